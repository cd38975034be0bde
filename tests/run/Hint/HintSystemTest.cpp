/*
 * Follows a hint from the offer to the log: HintSystem times the current quest, the prompt slides
 * in, the player watches an ad or skips, and a revealed hint goes to the log and to a toast. The
 * quest services come from QuestTest and must exist before the accessors here are used. Slides and
 * timers run on real time, so tests advance them with RunFor, even with the game paused.
 */
#include "run/Hint/HintSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "meta/Ads/AdManager.h"
#include "run/Hint/HintLogManager.h"
#include "run/Hint/HintPromptUI.h"
#include "run/Hint/HintToastItem.h"
#include "run/Hint/HintToastUI.h"
#include "tests/run/Quest/QuestRig.h"

using namespace engine;
using questtest::QuestTest;

namespace {

class Hints : public QuestTest {
protected:
    // These accessors dereference without a check, so they are usable only after MakeServices.
    // Once a test clears hintPrompt, prompt() must not be called.
    HintSystem& hints() { return *HintSystem::Instance; }
    HintPromptUI& prompt() { return *hints().hintPrompt; }
    HintToastUI& toasts() { return *hints().hintToast; }
    float PromptX() { return prompt().panel->anchoredPosition.x; }
    // Kept apart from MakeServices so that a test can run without an ad service.
    void MakeAdManager() { GameObject::Create("AdManager")->AddComponent<AdManager>(); }
};

TEST_F(Hints, AMinuteOfRealTimeOnOneQuestOffersItsHintEvenWithTheGamePaused) {
    MakeServices();
    MakeAdManager();
    Step();
    ASSERT_EQ(hints().trackingQuest()->questID, "q_a");
    Time::SetTimeScale(0);
    // Half a second short of the minute, so the prompt must still be off screen. The next second
    // crosses 60 s and leaves time for the slide.
    RunFor(59.5);
    EXPECT_LT(PromptX(), -1000);
    RunFor(1);
    EXPECT_FLOAT_EQ(PromptX(), 40) << "slid in on real time";
    EXPECT_EQ(prompt().messageText->text, "Reklam izleyip ipucu almak ister misin?");
    EXPECT_TRUE(qs().current()->hintOffered);
    prompt().watchAdButton->Press();
    RunFor(0.5);
    EXPECT_LT(PromptX(), -1000) << "slid out again";
    ASSERT_EQ(HintLogManager::Instance->hints().size(), 1u);
    EXPECT_EQ(HintLogManager::Instance->hints()[0], "İpucu A");
    ASSERT_EQ(toasts().live().size(), 1u);
    EXPECT_EQ(toasts().live()[0]->text->text, "<b>İpucu:</b> İpucu A");
    RunFor(4.5);
    EXPECT_TRUE(toasts().live().empty()) << "the toast ran its course with the game paused";
    EXPECT_EQ(toasts().PoolSize(), 1u);
    Time::SetTimeScale(1);
    // Never offered again, not even after another minute on the same quest.
    hints().OnQuestBecameCurrent(qs().current());
    RunFor(61);
    EXPECT_LT(PromptX(), -1000);
}

TEST_F(Hints, FinishingTheQuestInTimeMeansNoOfferAndTheNextQuestCountsAfresh) {
    MakeServices();
    Step();
    RunFor(50);
    qs().CompleteQuest("q_a");
    // CompleteQuest sets the flag, but the running timer notices it on its next frame, hence the
    // Step.
    Step();
    EXPECT_FALSE(hints().running()) << "stopped by the finished flag within a frame";
    RunFor(3);
    EXPECT_EQ(hints().trackingQuest()->questID, "q_b");
    EXPECT_LT(hints().timer(), 2.0f);
    // Together with the earlier 50 s and 3 s this passes a minute, so a timer carried over from
    // q_a would have offered by now.
    RunFor(20);
    EXPECT_LT(PromptX(), -1000);
}

TEST_F(Hints, AQuestWithoutAHintIsNotOfferedAndABlankHintIsBorrowedFromTheInitialQuests) {
    MakeServices({{"q_c", "Üçüncü", "", ""}});
    Step();
    LogCapture log;
    RunFor(61);
    EXPECT_TRUE(log.Contains("[HintSystem] OfferHint quest=q_c, hasHint=False, hintOffered=False"));
    // Finding no hint does not use up the offer, so the quest can still get one later.
    EXPECT_FALSE(qs().current()->hintOffered);
    EXPECT_LT(PromptX(), -1000);
    // A zone starts the quest with no hint; its initial entry lends one at the offer.
    qs().initialQuests = {{"door", "Kapı", "", "Şifre notta."}};
    qs().StartQuest("door");
    // The started quest waits behind q_c. Completing q_c and running for 3 s lets it become
    // current.
    qs().CompleteQuest("q_c");
    RunFor(3);
    ASSERT_EQ(CurrentId(), "door");
    hints().OfferHint(qs().current());
    // The borrowed text is written into the current quest itself, so later steps read it from
    // there.
    EXPECT_EQ(qs().current()->hintText, "Şifre notta.");
    prompt().skipButton->Press();
    EXPECT_TRUE(qs().current()->hintOffered) << "skipping uses the offer up";
    EXPECT_TRUE(HintLogManager::Instance->hints().empty());
}

TEST_F(Hints, WithoutAPromptTheOfferIsLostAndWithoutAnAdServiceTheHintComesFree) {
    MakeServices();
    Step();
    hints().hintPrompt = nullptr;
    LogCapture log;
    hints().OfferHint(qs().current());
    EXPECT_TRUE(log.Contains("[HintSystem] hintPrompt not set!"));
    // The offer is marked as used even though nothing was shown, so the player is not asked again
    // for this quest.
    EXPECT_TRUE(qs().current()->hintOffered);
    hints().ShowRewardedFor(qs().current());
    EXPECT_TRUE(log.Contains("[HintSystem] AdManager missing, simüle başarı veriliyor."));
    EXPECT_EQ(HintLogManager::Instance->hints().size(), 1u);
}

TEST_F(Hints, FourQuickHintsKeepThreeToastsReusingHiddenItems) {
    MakeServices();
    Step();
    HintToastUI& stack = toasts();
    // No time passes between the calls, so the limit of three and the closing up have to happen
    // inside ShowHint and can't wait for an animation.
    for (const char* h : {"bir", "iki", "üç", "dört"})
        stack.ShowHint(h, 3.5f);
    ASSERT_EQ(stack.live().size(), 3u);
    EXPECT_EQ(stack.live()[0]->text->text, "<b>İpucu:</b> iki") << "the oldest left at once";
    // The pool was still empty when the fourth toast was needed, so a fourth item was made before
    // the oldest was hidden.
    EXPECT_EQ(stack.MadeCount(), 4u);
    EXPECT_EQ(stack.PoolSize(), 1u);
    EXPECT_FLOAT_EQ(stack.live()[0]->rt()->anchoredPosition.y, 0) << "the rest closed up";
    // The second toast sits one item height of 56 plus a gap of 8 below the first, at -64.
    EXPECT_FLOAT_EQ(stack.live()[1]->rt()->anchoredPosition.y, -(56 + 8));
    stack.ShowHint("beş", 3.5f);
    EXPECT_EQ(stack.MadeCount(), 4u) << "a hidden item is reused";
    RunFor(5);
    EXPECT_TRUE(stack.live().empty());
    // All four made items end up in the pool; a smaller number would mean one was lost or
    // destroyed.
    EXPECT_EQ(stack.PoolSize(), 4u);
}

TEST_F(Hints, TheHintLogListsRevealedHintsInOrderWhenOpened) {
    MakeServices();
    Step();
    HintLogManager& log = *HintLogManager::Instance;
    EXPECT_FALSE(log.panel->activeSelf());
    // A hint of spaces alone is dropped, which is why two rows are expected after three calls.
    log.AddHint("  ");
    log.AddHint("ilk");
    log.AddHint("ikinci");
    log.TogglePanel();
    EXPECT_TRUE(log.panel->activeSelf());
    ASSERT_EQ(log.RowCount(), 2u);
    std::vector<Text*> texts;
    log.listContainer->gameObject().GetComponentsInChildren<Text>(texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "ilk");
    EXPECT_EQ(texts[1]->text, "ikinci");
    log.TogglePanel();
    EXPECT_FALSE(log.panel->activeSelf());
}

}  // namespace
