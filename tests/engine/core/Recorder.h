// Recorder: a component that writes every callback it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace coretest {

// Recorders append "label.callback@frame" strings to one list, such as "Ground1.Start@2", so the
// order of callbacks across objects can be read from it. The list lives as long as the process, so
// a test that reads it clears it first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "", int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        // Counted on each call, while the journal gets an entry only with logUpdates on.
        ++updates;
        if (logUpdates) Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnRemove() override {
        Note("OnRemove");
        if (onDestroy) onDestroy();
    }

    // Needs a running world, because the frame number is read through World::Current().
    void Note(const std::string& what) {
        Journal().push_back((label_.empty() ? Name() : label_) + "." + what + "@" +
                            std::to_string(engine::World::Current()->FrameCount()));
    }

    int updates = 0;
    bool logUpdates = false;
    std::function<void()> onStart, onUpdate, onDestroy;

private:
    std::string label_;
    int order_;
};

}  // namespace coretest
