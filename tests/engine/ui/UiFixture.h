// A screen canvas built in code, with helpers to add elements and press the pointer.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestSupport.h"

class UiTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize({720.0f, 1280.0f});
        canvasObject = &W().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // A child of `parent` pinned at the canvas's lower-left corner, `size` units large, with
    // its lower-left corner at `at`; an Image unless `withImage` is false.
    engine::SceneObject& Element(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                 engine::SceneObject* parent = nullptr, bool withImage = true) {
        engine::SceneObject& o = W().CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rt = engine::RectTransform::Of(o);
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        if (withImage) o.AddComponent<engine::Image>();
        return o;
    }
    engine::SceneObject* Hit(engine::Vec2 p) {
        engine::UiSystem::Current().Layout();
        return engine::UiSystem::Current().Raycast(p);
    }
    void Down(engine::Vec2 p) {
        engine::Input::InjectPointerDown(p);
        Step();
    }
    void Move(engine::Vec2 p) {
        engine::Input::InjectPointerMove(p);
        Step();
    }
    void Up(engine::Vec2 p) {
        engine::Input::InjectPointerUp(p);
        Step();
    }

    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
