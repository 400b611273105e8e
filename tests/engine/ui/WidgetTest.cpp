// Widgets: buttons with content click lists, sliders, toggles, input fields, text layout, and
// the content errors of interface objects.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vec2;

class Widgets : public UiTest {};

// Three ways to the same press: enabled, switched off by the button's own field, and switched off
// by a group above. The click count stays at 1 after the first.
TEST_F(Widgets, AButtonClicksOnlyWhileInteractableAndTintsWhilePressed) {
    engine::SceneObject& o = Element("Button", {0, 0}, {200, 100});
    auto& button = o.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Step();
    Down({50, 50});
    // The state colour is written to the image's tint, a field apart from its color.
    EXPECT_EQ(o.Get<engine::Image>()->tint, button.pressedColor);
    Up({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(o.Get<engine::Image>()->tint, button.normalColor);

    button.interactable = false;
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(o.Get<engine::Image>()->tint, button.disabledColor);

    // A group above that is not interactable switches the button off as well.
    button.interactable = true;
    // The button's own flag is true again, so only the group on the canvas object can stop this
    // click.
    canvasObject->AddComponent<engine::CanvasGroup>().interactable = false;
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 1);
}

// The track runs from x 100 to 500 and the values from 10 to 20. A press at 200 is (200 - 100) /
// 400 = 0.25 along, which gives 10 + 0.25 * 10 = 12.5.
TEST_F(Widgets, ASliderFollowsThePointerAndMovesItsFill) {
    engine::SceneObject& o = Element("Slider", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::Slider>();
    // The fill has no size of its own. The slider shows its value by moving the fill's anchors,
    // which are fractions of the parent.
    engine::SceneObject& fill = Element("Fill", {0, 0}, {0, 0}, &o);
    slider.fillRect.Reset(&engine::RectTransform::Of(fill));
    slider.minValue = 10;
    slider.maxValue = 20;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Step();
    Down({200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(slider.Value(), 12.5f);
    Move({400, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    Move({900, 120});  // beyond the end: clamped
    Up({900, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 20.0f);
    // Three entries for four pointer events: the release at the clamped position changes nothing
    // and so is not reported.
    EXPECT_EQ(heard, (std::vector<float>{12.5f, 17.5f, 20.0f}));
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(fill).anchorMax.x, 1.0f);

    slider.wholeNumbers = true;
    // 13.4 is rounded to 13, and the fill moves to (13 - 10) / 10 = 0.3 at once, without a frame
    // in between. The listener list stays at three entries.
    slider.SetValueWithoutNotify(13.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 13.0f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(fill).anchorMax.x, 0.3f);

    // Fields written directly show from the next frame on.
    slider.value = 15.0f;
    Step();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(fill).anchorMax.x, 0.5f);
    slider.value = 18.0f;
    // The fill now grows from the right: 18 is 0.8 of the range, so it spans from 1 - 0.8 = 0.2 to
    // 1.
    slider.direction = engine::SliderDirection::RightToLeft;
    Step();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(fill).anchorMin.x, 0.2f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(fill).anchorMax.x, 1.0f);
}

// The toggle starts on, so the first click reports false. The check mark is hidden through its
// tint alpha while its object stays active.
TEST_F(Widgets, AToggleFlipsOnClickAndShowsItsCheckMark) {
    engine::SceneObject& o = Element("Toggle", {0, 0}, {100, 100});
    engine::SceneObject& mark = Element("Check", {10, 10}, {80, 80}, &o);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic.Reset(mark.Get<engine::Image>());
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    Step();
    Down({50, 50});  // on the check mark, which bubbles up to the toggle
    Up({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(mark.Get<engine::Image>()->tint.a, 0.0f);
    // The silent setter still updates the check mark immediately, but the listener has heard only
    // the click.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(mark.Get<engine::Image>()->tint.a, 1.0f);
}

TEST_F(Widgets, AnInputFieldTakesTypingWhileFocusedAndSubmitsOnEnter) {
    engine::SceneObject& o = Element("Field", {0, 0}, {400, 80});
    engine::SceneObject& label = Element("Text", {0, 0}, {400, 80}, &o, false);
    auto& text = label.AddComponent<engine::Text>();
    auto& field = o.AddComponent<engine::InputField>();
    field.textComponent.Reset(&text);
    // The limit counts characters, not bytes. The three Cyrillic letters typed below already take
    // six bytes in UTF-8, yet three more characters fit after them.
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Step();

    // Text typed without focus is dropped, not kept for later: none of it appears once the field
    // is focused.
    engine::Input::InjectText("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field.GetText(), "");

    Down({50, 40});
    Up({50, 40});
    EXPECT_TRUE(field.IsFocused());
    engine::Input::InjectText("Жук");
    Step();
    engine::Input::InjectText("s\x01!");  // control characters never land in the text
    Step();
    EXPECT_EQ(field.GetText(), "Жукs!");
    // Two separate presses take away "!" and then "s". The release between them, with a frame of
    // its own, makes the second one count as a new press.
    engine::Input::InjectKey(engine::Key::Backspace, true);
    Step();
    engine::Input::InjectKey(engine::Key::Backspace, false);
    Step();
    engine::Input::InjectKey(engine::Key::Backspace, true);
    Step();
    EXPECT_EQ(field.GetText(), "Жук") << "backspace takes whole characters";
    // Three characters are present and the limit is 6, so "123" is accepted and the rest of the
    // same input is cut off.
    engine::Input::InjectText("1234567");
    Step();
    EXPECT_EQ(field.GetText(), "Жук123") << "up to the character limit";
    EXPECT_EQ(text.GetText(), "Жук123");
    // Return gives up the focus and reports the final text once, without a line break landing in
    // it.
    engine::Input::InjectKey(engine::Key::Return, true);
    Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Жук123"}));

    // Focused again, then a press elsewhere ends the edit too.
    Down({50, 40});
    Up({50, 40});
    // This point is outside the 400 x 80 field and hits no other element. The press alone ends the
    // edit, and the listener is called a second time although the text has not changed.
    Down({600, 600});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

// Works on the layout alone, with no world or canvas. One layout object serves all the cases, and
// each call replaces the lines and quads of the one before.
TEST(TextLayout, WrapsAtSpacesAlignsAndReadsCyrillic) {
    const engine::Font& font = *engine::Font::Default();
    // Every check below needs glyph measurements, so the test stops here if the default font could
    // not be loaded.
    ASSERT_TRUE(font.Ready());
    engine::TextLayout layout;
    engine::TextLayoutSettings s;
    s.fontSize = 20;
    const engine::UiRect narrow{{0, 0}, {120, 400}};
    layout.Layout(font, "один два три четыре", narrow, s);
    EXPECT_GT(layout.LineCount(), 1);
    EXPECT_LE(layout.Extent().x, 120.0f);
    // The words have 4 + 3 + 3 + 6 = 16 letters.
    EXPECT_EQ(layout.Quads().size(), 16u) << "one quad per letter, none for spaces";
    // One unit of slack over the width of 120, as a glyph's quad can reach slightly past the space
    // the letter takes up in the line.
    for (const auto& q : layout.Quads()) EXPECT_LE(q.max.x, 121.0f);

    // A word longer than the line breaks where it must; without wrapping it runs on.
    layout.Layout(font, "Ааааааааааааааааааааааааааа", narrow, s);
    EXPECT_GT(layout.LineCount(), 1);
    s.wrap = false;
    layout.Layout(font, "Ааааааааааааааааааааааааааа", narrow, s);
    EXPECT_EQ(layout.LineCount(), 1);

    // Alignment: the lower-right corner of the block at the rectangle's lower-right.
    s.alignment = engine::TextAnchor::LowerRight;
    layout.Layout(font, "Hi", {{0, 0}, {300, 100}}, s);
    // The last quad is the "i", whose right edge should be near x 300. The y axis points up, so
    // the bottom of the rectangle is y 0. The tolerances leave room for the blank margins around
    // glyphs.
    EXPECT_NEAR(layout.Quads().back().max.x, 300.0f, 3.0f);
    EXPECT_LT(layout.Quads().back().min.y, 10.0f);
    s.alignment = engine::TextAnchor::MiddleCenter;
    layout.Layout(font, "Hi", {{0, 0}, {300, 100}}, s);
    // The middle of the line, from the left edge of the first glyph to the right edge of the last,
    // against the middle of a rectangle 300 wide.
    const float mid = (layout.Quads().front().min.x + layout.Quads().back().max.x) * 0.5f;
    EXPECT_NEAR(mid, 150.0f, 3.0f);

    // Broken UTF-8 draws as a replacement, never reads past the end.
    layout.Layout(font, std::string_view("ok\xD0", 3), {{0, 0}, {300, 100}}, s);
    EXPECT_EQ(layout.Quads().size(), 3u);
}

// Checks content loading by its error texts, with no interface built in code.
class UiContent : public testing_support::WorldTest {
protected:
    // Places the given components, written as comma-separated JSON objects, on an object at the
    // path Canvas/Panel and loads that scene. Returns the errors one per line, so an empty result
    // means the content was accepted.
    std::string Load(const std::string& components) {
        // The type names in the JSON are looked up among the registered types, so this has to come
        // before the load.
        engine::RegisterEngineTypes();
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        // The scene text is supplied from memory under the name t.json, while the library is
        // rooted in the real content. That is why a sprite path such as ui/sprites/Coin.json can
        // resolve.
        lib->SetFileText("t.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Panel", "components": [)" +
                                       components + "]}]}]}");
        engine::ContentErrors errors;
        lib->LoadScene("t.json", errors);
        std::string all;
        for (const auto& e : errors) all += e.Text() + "\n";
        return all;
    }
};

TEST_F(UiContent, BadInterfaceFieldsAreErrorsThatNameFileObjectAndField) {
    // The valid case comes first. It shows that the wrapper scene adds no errors of its own, so
    // the ones below come from the single bad field in each.
    EXPECT_EQ(Load(R"({"type": "RectTransform"}, {"type": "Image", "sprite": "ui/sprites/Coin.json"},
                      {"type": "Button", "onClick": [{"target": "Canvas/Panel", "method": "Press"}]})"),
              "");
    const std::string badMethod =
        Load(R"({"type": "Button", "onClick": [{"target": "Canvas/Panel", "method": "Explode"}]})");
    EXPECT_NE(badMethod.find("t.json"), std::string::npos) << badMethod;
    EXPECT_NE(badMethod.find("Canvas/Panel"), std::string::npos) << badMethod;
    EXPECT_NE(badMethod.find("Button.onClick"), std::string::npos) << badMethod;
    EXPECT_NE(badMethod.find("\"Explode\""), std::string::npos) << badMethod;
    EXPECT_NE(badMethod.find("Press"), std::string::npos) << "lists what can be called: " << badMethod;

    const std::string badSprite = Load(R"({"type": "Image", "sprite": "ui/sprites/NoSuch.json"})");
    EXPECT_NE(badSprite.find("Image.sprite"), std::string::npos) << badSprite;
    // Anchors are fractions of the parent. The second component, 1.5, is out of range, and the
    // message has to quote the allowed range besides naming the field.
    const std::string badAnchor = Load(R"({"type": "RectTransform", "anchorMin": [0, 1.5]})");
    EXPECT_NE(badAnchor.find("RectTransform.anchorMin"), std::string::npos) << badAnchor;
    EXPECT_NE(badAnchor.find("[0, 1]"), std::string::npos) << badAnchor;
    const std::string badFont = Load(R"({"type": "Text", "font": "ui/NoFont.json"})");
    EXPECT_NE(badFont.find("Text.font"), std::string::npos) << badFont;
}

TEST_F(UiContent, ASpriteFileThatIsNotAnImageIsAnError) {
    engine::RegisterEngineTypes();
    testing_support::TempDir dir;
    testing_support::WriteFile(dir / "bad.png", "not a png");
    auto lib = engine::ContentLibrary::Create(dir.Path().string());
    // The image is named by its full path in the temporary directory. The file does exist, so the
    // error has to come from its contents and not from a failed lookup.
    lib->SetFileText("s.json", R"({"asset": "Sprite", "file": ")" + (dir / "bad.png") + R"("})");
    engine::ContentErrors errors;
    EXPECT_EQ(lib->LoadAsset("s.json", errors), nullptr);
    // Stops the test unless there is exactly one error, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text().find("Sprite.file"), std::string::npos) << errors[0].Text();
}

}  // namespace

#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"

namespace {

class UiTweens : public UiTest {};

// Four tweens run side by side on one object, each writing to a different component, and all last
// half a second.
TEST_F(UiTweens, FadesMovesAndSlidersReachTheirEndsAndStopWithTheirTarget) {
    engine::SceneObject& o = Element("Cover", {0, 0}, {100, 100});
    auto& image = *o.Get<engine::Image>();
    image.color = engine::Color::Black();
    auto& group = o.AddComponent<engine::CanvasGroup>();
    auto& slider = o.AddComponent<engine::Slider>();
    engine::UiTween::Fade(image, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::UiTween::Fade(group, 0.25f, 0.5f);
    engine::UiTween::AnchorPos(engine::RectTransform::Of(o), {40, 80}, 0.5f);
    engine::UiTween::Value(slider, 0.75f, 0.5f);
    // 16 frames are about 0.27 s, so the linear fade is under way but not finished.
    Step(16, 1.0 / 60.0);
    EXPECT_GT(image.color.a, 0.0f);
    EXPECT_LT(image.color.a, 1.0f);
    EXPECT_EQ(image.color.r, 0.0f) << "a fade keeps the colour";
    // 46 frames in total are about 0.77 s, past the end of all four. The alpha is compared exactly
    // because a finished tween must land on its end value.
    Step(30, 1.0 / 60.0);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(engine::RectTransform::Of(o).anchoredPosition, Vec2(40, 80));
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);

    // The fade lasts a second but gets only one frame before its image is removed. After that, no
    // tween may be left running.
    engine::UiTween::Fade(image, 1.0f, 1.0f);
    Step();
    engine::Destroy(&o);
    Step(90, 1.0 / 60.0);
    EXPECT_EQ(engine::Tween::RunningCount(), 0);
}

}  // namespace

namespace {

// The shipped scene of every widget, pressed through the pointer: the content bindings reach
// the methods they name.
TEST_F(UiContent, TheWidgetSceneIsWiredByItsContent) {
    engine::RegisterEngineTypes();
    // This fixture builds no canvas and sets no screen size. The pointer positions below are
    // worked out for 720 x 1280, so the size is set before the scene loads.
    engine::Input::SetScreenSize({720, 1280});
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    // The build list has this one scene, so it is loaded by index 0.
    W().SetBuildList(lib->MakeBuildEntries({"scenes/Widgets.json"}));
    ASSERT_NE(W().LoadSceneNow(0), nullptr);
    Step();
    auto* toggle = engine::FindFirst<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // The scene must start with the toggle on, otherwise the check for off after the click would
    // prove nothing.
    ASSERT_TRUE(toggle->IsOn());
    // The button: top-centre anchor, 170 left and 430 down, in a 720 x 1280 screen.
    engine::Input::InjectPointerDown({190, 850});
    Step();
    engine::Input::InjectPointerUp({190, 850});
    Step();
    EXPECT_FALSE(toggle->IsOn()) << "the button's click list flips the toggle";

    // The slider (560 wide at 560 down) drives the radial image's fill through its list.
    engine::Image* fill = nullptr;
    // The scene may hold many images, so the right one is picked by its object's name. The pointer
    // stays null if the name is not found, which the next check catches.
    for (auto* image : engine::FindAll<engine::Image>())
        if (image->GetSceneObject().Name() == "Radial") fill = image;
    ASSERT_NE(fill, nullptr);
    // The track starts at 360 - 280 = 80, and 140 is a quarter of its 560 units. The press at x
    // 220 should therefore set the fill to 0.25.
    engine::Input::InjectPointerDown({360 - 280 + 140, 1280 - 560});
    Step();
    engine::Input::InjectPointerUp({360 - 280 + 140, 1280 - 560});
    Step();
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-3f);
}

}  // namespace

namespace {

// Counts the calls of a member function, to be bound as a listener by object and method.
class Counter : public engine::Component {
public:
    void Count() { ++count; }
    int count = 0;
};

TEST_F(Widgets, AListenerBoundToARemovedComponentIsSkipped) {
    auto& button = Element("Button", {0, 0}, {100, 100}).AddComponent<engine::Button>();
    auto& kept = engine::CreateObject("Kept").AddComponent<Counter>();
    auto* gone = &engine::CreateObject("Gone").AddComponent<Counter>();
    button.onClick.AddListener(&kept, &Counter::Count);
    button.onClick.AddListener(gone, &Counter::Count);
    engine::Destroy(&gone->GetSceneObject());
    Step();
    // Runs the click list directly, without a pointer. The binding to the removed component is
    // still registered and must be passed over, not called.
    button.Press();
    EXPECT_EQ(kept.count, 1);
    // A binding is found again by the same pair of object and method. After this, a press must
    // leave the count at 1.
    button.onClick.RemoveListener(&kept, &Counter::Count);
    button.Press();
    EXPECT_EQ(kept.count, 1);
    button.onClick.AddListener(&kept, &Counter::Count);
    // The listener was bound again just before, so an unchanged count shows that clearing the list
    // also removes member bindings.
    button.onClick.RemoveAllListeners();
    button.Press();
    EXPECT_EQ(kept.count, 1);
}

}  // namespace
