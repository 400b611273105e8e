// UiTypes: registers the ui area's component types and asset kinds for content files.
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"

namespace engine {

// Hands the one registry to each ui class in turn, so that the class describes itself there, and
// then gives UiMethods the names of the widget methods that content may call. The names go into a
// table of their own, which takes no registry. Each quoted name is what content files refer to, so
// the C++ method behind it can be renamed freely, while a changed string breaks the files that use
// it.
void RegisterUiTypes(TypeRegistry& r) {
    Sprite::RegisterType(r);
    Font::RegisterType(r);
    RectTransform::RegisterType(r);
    Canvas::RegisterType(r);
    CanvasGroup::RegisterType(r);
    Graphic::RegisterType(r);
    Image::RegisterType(r);
    Text::RegisterType(r);
    Selectable::RegisterType(r);
    Button::RegisterType(r);
    Toggle::RegisterType(r);
    Slider::RegisterType(r);
    InputField::RegisterType(r);

    // What click and change lists may call on the widgets themselves.
    UiMethods::Register<Toggle>("Flip", &Toggle::Flip);
    UiMethods::Register<Toggle>("SetIsOn", &Toggle::SetIsOn);
    UiMethods::Register<Slider>("SetValue", &Slider::SetValue);
    UiMethods::Register<Image>("SetFillAmount", &Image::SetFillAmount);
    UiMethods::Register<Text>("SetString", &Text::SetString);
    UiMethods::Register<Button>("Press", &Button::Press);
}

}  // namespace engine
