// Image: draws a sprite (or a plain rectangle without one) in its RectTransform.
// Simple stretches the sprite over the rectangle (or, with preserveAspect, fits it inside,
// centred); Sliced keeps the sprite's border corners at their pixel size and stretches the
// middle; Filled shows `fillAmount` of it: horizontally from the left (origin 0) or the right
// (1), vertically from the bottom (0) or the top (1), or radially around the centre starting
// at the bottom (0), right (1), top (2) or left (3), clockwise or not.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = amount; }

    void Populate(UiMeshWriter& writer, const UiRect& rect, float alpha) override;

private:
    void PopulateSliced(UiMeshWriter& w, const UiTexture& tex, const UiRect& rect, const uint8_t c[4]);
    void PopulateRadial(UiMeshWriter& w, const UiTexture& tex, const UiRect& rect, const uint8_t c[4]);
};

}  // namespace engine
