// StarsUI: a row of star images; SetCount(n) shows the first n as stars and the rest as empty
// star backgrounds.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class StarsUI : public engine::Component {
public:
    void SetCount(int count);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    // For a list that passes a number (a slider).
    void SetCountFrom(float count);

    std::vector<engine::Ref<engine::Image>> stars;
    std::shared_ptr<engine::Sprite> starIcon;
    std::shared_ptr<engine::Sprite> starBackgroundIcon;
};

}  // namespace Vendrel::UI
