// ClaimInstance: how the game's singletons publish themselves. A component takes its class's
// static Instance only when the slot is empty; a removed instance reads as empty (Ref), so a
// later duplicate leaves the first one in place and a newcomer after a removal takes over.
#pragma once

#include "engine/core/Ref.h"

template <class T, class Self>
bool ClaimInstance(engine::Ref<T>& slot, Self* self) {
    if (slot) return false;
    slot = self;
    return true;
}
