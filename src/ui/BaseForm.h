// BaseForm: the small base of the interface's ready-made forms and widgets. Init() runs once at
// the form's first frame and calls InitInternal(); Show() and Hide() call ShowInternal() and
// HideInternal() and can be bound to buttons in content. With `showOnStart` the form also
// shows itself right after its Init.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class BaseForm : public engine::Component {
public:
    void Start() override;

    void Init();
    void Show();
    void Hide();
    bool IsInitialized() const { return initialized_; }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    virtual void InitInternal() {}
    virtual void ShowInternal() {}
    virtual void HideInternal() {}

    bool showOnStart = false;

private:
    bool initialized_ = false;
};
