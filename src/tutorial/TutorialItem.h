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
    // Ends the hint's loop while its object stays on screen (a level-0 panel whose icon has
    // flown to the legend); the base stops its routines, a hint with a moving part hides it.
    virtual void Finish();

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Vendrel::UI
