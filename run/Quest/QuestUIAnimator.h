// QuestUIAnimator: the quest banner. A panel slides in from the left with a quest's title and
// description, stays for seconds of game time and slides out; a finished quest shows "Tamamlandı: "
// or "Başarısız: " before its title, slides out and then calls back. Slides run on real time, holds
// on game time. One sequence runs at a time: every start stops the previous one, which then never
// calls back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class RectTransform;
class Text;
class Image;
}  // namespace engine

class QuestUIAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> descRichText;
    engine::Ref<engine::Image> stateIcon;
    engine::AssetRef<engine::Texture> pendingSprite;
    engine::AssetRef<engine::Texture> completedSprite;
    engine::AssetRef<engine::Texture> failedSprite;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color completedColor{0.8f, 1, 0.8f, 1};
    engine::Color failedColor{1, 0.8f, 0.8f, 1};
    engine::Vec2 hiddenLeftPos{-1200, 0};
    engine::Vec2 visiblePos{40, 0};
    float slideDuration = 0.35f;  // seconds of real time
    bool autoHideOnShow = true;
    float holdSecondsOnShow = 5;          // seconds of game time
    float holdSecondsOnComplete = 1.25f;  // seconds of game time
    float holdSecondsOnFail = 1.25f;      // seconds of game time

    engine::Event<> OnBannerShown;
    engine::Event<> OnBannerHidden;

    void ShowQuest(const std::string& title, const std::string& description = {});
    void MarkCompletedAndHide(std::function<void()> onHidden = {});
    void MarkFailedAndHide(std::function<void()> onHidden = {});
    void HideNow();

    // Grows with every sequence started; with IsSequenceRunning it tells a waiter whether the
    // sequence it waits on is still the one on screen.
    uint64_t SequenceId() const { return sequenceId_; }
    bool IsSequenceRunning() const;

private:
    void Restart(engine::Task task);
    void WriteDescription(const std::string& description);
    engine::Task CoShow(std::string title, std::string description);
    engine::Task CoMark(std::string title, std::string description, engine::AssetRef<engine::Texture> icon,
                        engine::Color tint, float hold, std::string prefix, std::function<void()> onHidden);

    std::string lastTitle_;
    std::string lastDesc_;
    engine::TaskHandle co_;
    uint64_t sequenceId_ = 0;
};
