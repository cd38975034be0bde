/*
 * Slides one panel in and out to announce a quest and later its result. Each announcement is a
 * task, and Restart keeps a single one alive by stopping the old before starting the new.
 * ShowQuest stores the title and description that the two mark calls reuse, so it normally runs
 * before them.
 */
#include "run/Quest/QuestUIAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Quest/UISlide.h"

using namespace engine;

ENGINE_COMPONENT(QuestUIAnimator) {
    type.Field("panel", &QuestUIAnimator::panel);
    type.Field("titleText", &QuestUIAnimator::titleText);
    type.Field("descText", &QuestUIAnimator::descText);
    type.Field("descRichText", &QuestUIAnimator::descRichText);
    type.Field("stateIcon", &QuestUIAnimator::stateIcon);
    type.Field("pendingSprite", &QuestUIAnimator::pendingSprite);
    type.Field("completedSprite", &QuestUIAnimator::completedSprite);
    type.Field("failedSprite", &QuestUIAnimator::failedSprite);
    type.Field("activeColor", &QuestUIAnimator::activeColor);
    type.Field("completedColor", &QuestUIAnimator::completedColor);
    type.Field("failedColor", &QuestUIAnimator::failedColor);
    type.Field("hiddenLeftPos", &QuestUIAnimator::hiddenLeftPos);
    type.Field("visiblePos", &QuestUIAnimator::visiblePos);
    type.Field("slideDuration", &QuestUIAnimator::slideDuration);
    type.Field("autoHideOnShow", &QuestUIAnimator::autoHideOnShow);
    type.Field("holdSecondsOnShow", &QuestUIAnimator::holdSecondsOnShow);
    type.Field("holdSecondsOnComplete", &QuestUIAnimator::holdSecondsOnComplete);
    type.Field("holdSecondsOnFail", &QuestUIAnimator::holdSecondsOnFail);
    type.Operation("HideNow", &QuestUIAnimator::HideNow);
}

bool QuestUIAnimator::IsSequenceRunning() const {
    return IsTaskRunning(co_);
}

// A stopped task never reaches its onHidden callback. The number changes with each replacement, so
// a caller that noted it can tell that its own sequence is gone.
void QuestUIAnimator::Restart(Task task) {
    ++sequenceId_;
    StopTask(co_);
    co_ = StartTask(std::move(task));
}

void QuestUIAnimator::ShowQuest(const std::string& title, const std::string& description) {
    lastTitle_ = title;
    lastDesc_ = description;
    Restart(CoShow(title, description));
}

// After ShowQuest with the title "Key" the banner reads "Tamamlandı: Key"; the fallback text
// serves when the stored title is empty.
void QuestUIAnimator::MarkCompletedAndHide(std::function<void()> onHidden) {
    Restart(CoMark(lastTitle_.empty() ? "Görev tamamlandı" : lastTitle_, lastDesc_, completedSprite,
                   completedColor, holdSecondsOnComplete, "Tamamlandı: ", std::move(onHidden)));
}

void QuestUIAnimator::MarkFailedAndHide(std::function<void()> onHidden) {
    Restart(CoMark(lastTitle_.empty() ? "Görev başarısız" : lastTitle_, lastDesc_, failedSprite, failedColor,
                   holdSecondsOnFail, "Başarısız: ", std::move(onHidden)));
}

// Jumps out of view without a slide and drops the stopped task's callback; the event is raised
// even without a panel.
void QuestUIAnimator::HideNow() {
    ++sequenceId_;
    StopTask(co_);
    if (RectTransform* rt = panel.Get()) rt->anchoredPosition = hiddenLeftPos;
    OnBannerHidden.Raise();
}

// Fills whichever of the two texts are set. An empty description switches their objects off, and
// the next non-empty one switches them on again.
void QuestUIAnimator::WriteDescription(const std::string& description) {
    for (Text* t : {descText.Get(), descRichText.Get()}) {
        if (!t) continue;
        t->text = description;
        t->color = Color(1, 1, 1, 1);
        t->gameObject().SetActive(!description.empty());
    }
    Log::Info("[QuestUI] Açıklama: '" + description + "' (descText " + (descText ? "var" : "yok") +
              ", descRichText " + (descRichText ? "var" : "yok") + ")");
}

// The strings are taken by value because the task outlives the call that started it; references
// could dangle after the first co_await.
Task QuestUIAnimator::CoShow(std::string title, std::string description) {
    if (!panel) co_return;
    if (Text* t = titleText.Get()) {
        t->supportRichText = true;
        t->color = activeColor;
        t->text = title;
    }
    WriteDescription(description);
    if (Image* icon = stateIcon.Get(); icon && pendingSprite) icon->sprite = pendingSprite;
    panel->anchoredPosition = hiddenLeftPos;
    co_await SlideAnchored(panel, hiddenLeftPos, visiblePos, slideDuration);
    OnBannerShown.Raise();
    // With auto-hide off or a hold of 0, the banner stays in view until another sequence or
    // HideNow moves it.
    if (autoHideOnShow && holdSecondsOnShow > 0) {
        co_await WaitSeconds(holdSecondsOnShow);
        if (!panel) co_return;
        co_await SlideAnchored(panel, panel->anchoredPosition, hiddenLeftPos, slideDuration);
        OnBannerHidden.Raise();
    }
}

Task QuestUIAnimator::CoMark(std::string title, std::string description, AssetRef<Texture> icon, Color tint,
                             float hold, std::string prefix, std::function<void()> onHidden) {
    // Ends without calling onHidden, so a waiting caller must also watch whether the sequence
    // still runs.
    if (!panel) co_return;
    if (Text* t = titleText.Get()) {
        t->supportRichText = true;
        t->color = tint;
        t->text = prefix + title;
    }
    WriteDescription(description);
    if (Image* img = stateIcon.Get(); img && icon) img->sprite = icon;
    const Vec2 offset = panel->anchoredPosition - visiblePos;
    // Compares the squared distance, so about 0.32 units count as in place: an offset of 0.3 gives
    // 0.09 and only the text changes, while 0.4 gives 0.16 and the panel slides in from the hidden
    // side.
    if (offset.x * offset.x + offset.y * offset.y > 0.1f) {
        panel->anchoredPosition = hiddenLeftPos;
        co_await SlideAnchored(panel, hiddenLeftPos, visiblePos, slideDuration);
        OnBannerShown.Raise();
    }
    if (hold > 0) co_await WaitSeconds(hold);
    // The panel may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!panel) co_return;
    co_await SlideAnchored(panel, panel->anchoredPosition, hiddenLeftPos, slideDuration);
    OnBannerHidden.Raise();
    // Runs last, so whatever it triggers finds the panel already hidden. The test matters because
    // calling an empty std::function throws.
    if (onHidden) onHidden();
}
