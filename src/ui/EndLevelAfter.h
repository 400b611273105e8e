// EndLevelAfter: ends the level by itself `seconds` after its first frame, won or lost. A tool
// for test content (levels that reach the result panels without a fight); no shipped level
// uses it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class EndLevelAfter : public engine::Component {
public:
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    float seconds = 1.0f;
    bool playerWin = true;
};
