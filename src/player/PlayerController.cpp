// PlayerController (stand-in): registration only.
#include "player/PlayerController.h"

#include "engine/data/TypeRegistry.h"

// Registers a component with no fields or behaviour of its own.
void PlayerController::RegisterType(engine::TypeRegistry& r) {
    r.Component<PlayerController>("PlayerController");
}
