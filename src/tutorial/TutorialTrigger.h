// TutorialTrigger: rides with the player's character and announces each encounter zone it
// enters ("Trigger Zone") to GameC.TutorialStart with the saved level number. It fires on
// every such entry; the tutorial controller counts them.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class TutorialTrigger : public engine::Component {
public:
    void OnOverlapBegin(engine::Collider& other) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void TutorialStart();
};

}  // namespace Vendrel::UI
