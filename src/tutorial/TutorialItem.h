// TutorialItem: one hint of the tutorial, a small looping interface animation. The controller
// shows it with Play() and hides it by deactivating its object, which also ends its loop (the
// engine ends the routines of an inactive object); the next Play() starts a fresh loop.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class TutorialItem : public engine::Component {
public:
    // Shows the hint: the base only activates the item's own object.
    virtual void Play();

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Vendrel::UI
