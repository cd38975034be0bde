// The banner's timings, the objective HUD's lines and the quest lists, on the game's own widgets.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "run/Quest/ActiveQuestListItem.h"
#include "run/Quest/ObjectiveRowUI.h"
#include "run/Quest/ObjectiveTextHUD.h"
#include "run/Quest/QuestLogItem.h"
#include "run/Quest/RichText.h"
#include "tests/run/Quest/QuestRig.h"

using namespace engine;
using questtest::QuestTest;

namespace {

// The labels belong to no canvas; the tests read only their text, colour and active state.
Text* MakeText(const char* name, const std::string& value = {}) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Of(*go);
    Text* t = go->AddComponent<Text>();
    t->text = value;
    return t;
}

TEST_F(QuestTest, TheBannerSlidesInOnRealTimeAndHoldsOnGameTime) {
    MakeServices({});
    Step();
    QuestUIAnimator& b = banner();
    b.ShowQuest("Başlık", "Açıklama");
    // Read without stepping a frame, so ShowQuest itself must place the banner off-screen.
    EXPECT_LT(BannerX(), -1000) << "starts off-screen";
    // With the scale at 0, game time stands still while stepped frames still advance real time.
    // That separates the two clocks: 0.4 s is enough to finish the slide, and ten more seconds use
    // up none of the hold.
    Time::SetTimeScale(0);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX()) << "the slide runs with the game paused";
    RunFor(10);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX()) << "the hold waits for game time";
    Time::SetTimeScale(1);
    RunFor(4.9);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX());
    // 5.5 s of game time in total, which leaves half a second after the 5 s hold for the slide
    // out.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(BannerX(), -1200) << "slid out after 5 s of game time";
    // A second show while one is on screen starts again from the hidden position.
    b.ShowQuest("Bir", "");
    RunFor(1);
    b.ShowQuest("İki", "");
    EXPECT_LT(BannerX(), -1000);
    Time::SetTimeScale(1);
}

TEST_F(QuestTest, AFinishedQuestOnScreenHoldsWithoutSlidingInAgainAndCallsBackOnce) {
    MakeServices({});
    Step();
    QuestUIAnimator& b = banner();
    // The empty title makes the banner fall back on its default wording, which is why a generic
    // text follows the prefix in both finish messages below.
    b.ShowQuest("", "");
    RunFor(1);
    int calls = 0;
    int shown = 0;
    // Subscribed after the first slide-in, so the counter sees only later ones. The subscription
    // is declared after the counter its lambda refers to, and so is destroyed before it.
    Subscription s = b.OnBannerShown.Subscribe([&] { ++shown; });
    b.MarkFailedAndHide([&] { ++calls; });
    EXPECT_EQ(BannerTitle(), "Başarısız: Görev başarısız");
    EXPECT_FLOAT_EQ(BannerX(), VisibleX());
    RunFor(1.2);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX());
    EXPECT_EQ(calls, 0);
    // 1.8 s after the failure; the callback falls between 1.2 s and this point.
    RunFor(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown, 0) << "no second slide-in";
    RunFor(2);
    EXPECT_EQ(calls, 1);
    // After it slid out, a completion slides in first.
    b.MarkCompletedAndHide([&] { ++calls; });
    EXPECT_EQ(BannerTitle(), "Tamamlandı: Görev tamamlandı");
    RunFor(0.4);
    EXPECT_EQ(shown, 1);
    // A later show replaces the sequence: its callback never comes.
    b.ShowQuest("Yeni", "");
    // Longer than the 1.8 s within which the earlier callback came, so a surviving one would have
    // shown up here.
    RunFor(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(QuestTest, ObjectiveHudLinesTakeCountsAndOneStrikeAndAreFoundByTrimmedIds) {
    MakeServices({});
    Step();
    CurrentObjectiveUI& h = hud();
    Text* tires = MakeText("TiresLine", "Lastikler");
    Text* oil = MakeText("OilLine", "Motor Yağı");
    h.lines = {{"  q_repair_tires ", tires}, {"q_repair_oil", oil}};
    // The lines were assigned after the HUD was created, so the lookup has to be rebuilt before
    // any ID is found. The first ID carries spaces at both ends and is looked up without them.
    h.BuildMap();
    h.SetLineDone("q_repair_tires", true);
    // Repeated on purpose: a line already struck must not get a second pair of tags, and the
    // single undo below must restore the plain text.
    h.SetLineDone("q_repair_tires", true);
    EXPECT_EQ(tires->text, "<s>Lastikler</s>");
    EXPECT_EQ(tires->color, h.completeColor);
    h.SetLineDone("q_repair_tires", false);
    EXPECT_EQ(tires->text, "Lastikler");
    struct Case {
        const char* override_;
        int cur, total;
        const char* expected;
    };
    // The cases run in order on one label and build on each other. Placeholders are filled in, a
    // text without them gets the count appended, and an empty text reuses what the label shows:
    // "Lastik (3/4)" loses its count and becomes "Lastik (4/4)".
    const Case cases[] = {
        {"Lastikler: {0}/{1}", 2, 4, "Lastikler: 2/4"},
        {"Lastik", 3, 4, "Lastik (3/4)"},
        {"", 4, 4, "Lastik (4/4)"},  // the line's own count is replaced
    };
    // Starts from a finished line, so the first progress call must also remove the strike and
    // bring back the active colour. Even 4/4 does not mark the line as done.
    h.SetLineDone("q_repair_tires", true);
    for (const Case& c : cases) {
        h.SetLineProgress("q_repair_tires", c.cur, c.total, c.override_);
        EXPECT_EQ(tires->text, c.expected) << c.override_;
        EXPECT_EQ(tires->color, h.activeColor);
    }
    LogCapture log;
    EXPECT_EQ(h.GetLine("q_repair_battery"), nullptr);
    EXPECT_TRUE(log.ContainsFragment("[HUD] Satır bulunamadı: 'q_repair_battery'"));
    h.SetObjective("Arabayı tamir et", "");
    h.MarkFailed();
    EXPECT_EQ(HudTitle(), "<s>Görev: Arabayı tamir et</s>");
    EXPECT_EQ(h.titleText->color, h.failColor);
}

TEST_F(QuestTest, TheActiveListKeepsItsRowsInPlaceAndTheLogStrikesFinishedQuests) {
    MakeServices({{"a", "<s>A</s>", "", ""}, {"b", "B", "desc", ""}, {"c", "C", "", ""}, {"d", "D", "", ""}});
    Step();
    ActiveQuestListUI& list = *qs().activeListUI;
    ASSERT_EQ(list.RowCount(), 4u);
    EXPECT_EQ(list.Row("a")->titleText->text, "A") << "strike tags are stripped";
    EXPECT_EQ(list.Row("a")->gameObject().name(), "QuestItem_a");
    // Taken while the row exists; after the removal the list can no longer supply it.
    const Ref<GameObject> d = &list.Row("d")->gameObject();
    qs().CompleteQuest("d");
    Step();
    EXPECT_EQ(list.RowCount(), 3u);
    EXPECT_FALSE(d) << "the finished quest's row is gone";
    EXPECT_EQ(list.Row("a")->gameObject().transform().GetSiblingIndex(), 0);
    EXPECT_EQ(list.Row("c")->gameObject().transform().GetSiblingIndex(), 2);
    struct Case {
        int current, total;
        const char* extra;
        const char* expected;
    };
    // A total of 0 leaves the count out, and two spaces separate a count from the extra text. The
    // empty case comes last so that a label which was showing has to be switched off.
    const Case cases[] = {
        {0, 0, "yalnız", "yalnız"}, {1, 4, "ek", "1/4  ek"}, {2, 3, "", "2/3"}, {0, 0, "", ""}};
    for (const Case& c : cases) {
        list.SetProgress("b", c.current, c.total, c.extra, true);
        EXPECT_EQ(list.Row("b")->progressText->text, c.expected);
        EXPECT_EQ(list.Row("b")->progressText->gameObject().activeSelf(), std::string(c.expected) != "");
    }
    qs().FailQuest("b");
    ASSERT_EQ(qs().completedLog->RowCount(), 2u);
    // The log keeps finishing order: "d", completed earlier, is row 0 and "b", failed just now, is
    // row 1.
    std::vector<QuestLogItem*> rows;
    qs().completedLog->content->gameObject().GetComponentsInChildren<QuestLogItem>(rows, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->titleText->text, "<s>B</s>");
    EXPECT_EQ(rows[1]->titleText->color, rows[1]->failColor);
    EXPECT_EQ(rows[0]->titleText->color, rows[0]->completeColor);
}

TEST_F(QuestTest, ObjectiveTextLinesAndRowsShowTheirCounts) {
    GameObject* go = GameObject::Create("HudLines");
    go->SetActive(false);
    auto* lines = go->AddComponent<ObjectiveTextHUD>();
    Text* tires = MakeText("Tires");
    lines->lines.push_back({});
    // The text and base text are set before activation, since the first check expects the label to
    // be written by activation alone.
    lines->lines[0].text = tires;
    lines->lines[0].baseText = "Lastikler";
    go->SetActive(true);
    EXPECT_EQ(tires->text, "• Lastikler");
    // No key is set on the line here; "TIRES" and "tires" both reach the one whose label object is
    // named "Tires". The current value is capped at the total, so 5 of 4 shows as 4/4, and
    // reaching the total ticks the line.
    lines->SetProgress("TIRES", 5, 4);
    EXPECT_EQ(tires->text, "✓ Lastikler (4/4)");
    // Only the mark changes back; the last count stays.
    lines->SetDone("tires", false);
    EXPECT_EQ(tires->text, "• Lastikler (4/4)");

    GameObject* rowGo = GameObject::Create("Row");
    auto* row = rowGo->AddComponent<ObjectiveRowUI>();
    row->titleText = MakeText("Title");
    row->progressText = MakeText("Progress");
    // A 0/1 objective switches its count label off, and binding the same row to 2/5 must switch it
    // on again.
    row->Bind({"key", "Anahtar", 0, 1, false});
    EXPECT_FALSE(row->progressText->gameObject().activeSelf());
    row->Bind({"gas", "Benzin", 2, 5, false});
    EXPECT_TRUE(row->progressText->gameObject().activeSelf());
    EXPECT_EQ(row->progressText->text, "2/5");
    // An opening tag without its closing partner is removed too.
    EXPECT_EQ(StripStrike("<s>a</s><s>b"), "ab");
}

}  // namespace
