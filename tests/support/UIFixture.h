// A headless engine with a canvas, and small builders for UI elements and taps.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace testsupport {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 800;
        options_.windowHeight = 600;
        EngineTest::SetUp();
    }

    // A root canvas at 1:1 with an 800x600 screen.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::RectTransform::Of(*go);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {800, 600};
        return canvas;
    }

    // An element placed by anchors, pivot, anchored position and size.
    engine::RectTransform* MakeRect(const std::string& name, engine::Component& parent,
                                    engine::Vec2 anchoredPosition = {0, 0}, engine::Vec2 size = {100, 100},
                                    engine::Vec2 anchorMin = {0.5f, 0.5f},
                                    engine::Vec2 anchorMax = {0.5f, 0.5f},
                                    engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
        engine::RectTransform* rt = engine::RectTransform::Of(*go);
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = size;
        return rt;
    }

    template <class T>
    T* Add(engine::RectTransform* rt) {
        return rt->gameObject().AddComponent<T>();
    }

    // Presses and lifts finger `finger` at `p`, one frame each.
    void Tap(engine::Vec2 p, int finger = 1) {
        engine::Input::InjectTouchDown(finger, p);
        Step();
        engine::Input::InjectTouchUp(finger, p);
        Step();
    }
};

}  // namespace testsupport
