// HintToastItem: one toast of the hint stack: "<b>İpucu:</b> " and the hint, fading and sliding in,
// staying `hold` seconds and fading out, all on real time; then it hands itself back to its stack.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class CanvasGroup;
class Text;
class Image;
class RectTransform;
}  // namespace engine

class HintToastItem : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    engine::AssetRef<engine::Texture> hintSprite;
    float fadeIn = 0.2f;    // seconds of real time
    float hold = 3;         // seconds of real time; each show sets it
    float fadeOut = 0.25f;  // seconds of real time
    engine::Vec2 hiddenOffset{-40, 0};
    engine::Vec2 shownOffset{0, 0};

    void Show(const std::string& msg, float holdSeconds, std::function<void(HintToastItem&)> onHiddenCb);
    void ForceHide();
    engine::RectTransform* rt() const { return rt_.Get(); }

    void Awake() override;
    void Update() override;

private:
    engine::Task CoShow();
    void Hidden();

    engine::Ref<engine::RectTransform> rt_;
    engine::TaskHandle seq_;
    std::function<void(HintToastItem&)> onHidden_;
    bool hiddenPending_ = false;
};
