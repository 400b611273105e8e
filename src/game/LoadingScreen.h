// LoadingScreen: while its object is shown, its label reads `loadingText` followed by zero to
// three full stops, one more every 1/dotsSpeed seconds of game time, starting again after
// three. The text is written every frame, so nothing else should write that label.
//   { "type": "LoadingScreen", "loadingTMP": "Label", "loadingText": "Loading", "dotsSpeed": 1 }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

class LoadingScreen : public engine::Component {
public:
    void Update() override;

    // The text shown at a game time (seconds since start).
    static int DotsAt(double gameSeconds, float dotsSpeed);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Text> loadingTMP;
    std::string loadingText = "Loading";
    float dotsSpeed = 1.0f;
    std::string shown_;  // reused every frame
};
