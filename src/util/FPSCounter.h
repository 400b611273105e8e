// FPSCounter: shows how many frames one second of game time took, renewed about once a second,
// in its label and as the "FPS" line of the debug overlay (category "Performance").
//   { "type": "FPSCounter", "counterText": "Label" }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

class FPSCounter : public engine::Component {
public:
    void Start() override;

    // The count shown last (0 before the first second has passed).
    int LastCount() const { return lastCount_; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine Count();

    engine::Ref<engine::Text> counterText;
    int lastCount_ = 0;
};
