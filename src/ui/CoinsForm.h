// CoinsForm: the coin counter. From the game's start-up on it shows the saved coin count and
// follows every change of it, whatever makes the change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class CoinsForm : public engine::Component {
public:
    void Start() override;
    void OnRemove() override;

    void Show();

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Init();
    void SetConsCount(int count);

    engine::Ref<engine::Text> coinsCount;
    bool subscribed_ = false;
};
