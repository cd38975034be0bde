/*
 * Runs the quest services from their prefab and follows quests from start to finish, along with
 * the objective counters and the stored record. A quest goes from the active list and queue to
 * current, is completed or failed, and lands in a cache and the log, while banner and HUD show it.
 * MakeServices has to come before the first Step, since that frame either restores the record
 * under SAVE_KEY or seeds the initial quests. Restore tests therefore write the record first. Two
 * tests without the fixture cover a relaunch over one prefs file and the record's text form.
 */
#include "run/Quest/QuestSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Prefs.h"
#include "run/Quest/QuestRecord.h"
#include "tests/run/Quest/QuestRig.h"

using namespace engine;
using questtest::QuestTest;

namespace {

TEST_F(QuestTest, FirstLaunchSeedsTheInitialQuestsShowsTheFirstAndStoresNothing) {
    MakeServices();
    Step();
    ASSERT_EQ(qs().activeQuests().size(), 3u);
    EXPECT_EQ(CurrentId(), "q_a");
    // The current quest counts as active but has left the queue, so three active quests leave two
    // waiting.
    EXPECT_EQ(qs().QueueLength(), 2u);
    EXPECT_EQ(BannerTitle(), "Birinci");
    EXPECT_FALSE(banner().descText->gameObject().activeSelf()) << "the banner shows the title only";
    EXPECT_EQ(HudTitle(), "Görev: Birinci");
    EXPECT_EQ(hud().descText->text, "İlk görev");
    EXPECT_FALSE(Prefs::HasKey(QuestSystem::SAVE_KEY));
    EXPECT_EQ(qs().activeListUI->RowCount(), 3u);
}

TEST_F(QuestTest, StartQuestWithOnlyAnIdTitlesItWithTheIdAndNeverDuplicatesAnActiveId) {
    MakeServices({});
    Step();
    qs().StartQuest("lonely");
    ASSERT_EQ(qs().activeQuests().size(), 1u);
    EXPECT_EQ(qs().activeQuests()[0]->title, "lonely");
    EXPECT_EQ(qs().activeQuests()[0]->description, "");
    EXPECT_EQ(qs().activeQuests()[0]->hintText, "");
    EXPECT_EQ(CurrentId(), "lonely");
    // Without this the key stored by the first StartQuest would make the last check pass by
    // itself.
    Prefs::DeleteKey(QuestSystem::SAVE_KEY);
    qs().StartQuest("lonely", "Başka");
    EXPECT_EQ(qs().activeQuests().size(), 1u);
    EXPECT_EQ(qs().activeQuests()[0]->title, "lonely");
    EXPECT_TRUE(Prefs::HasKey(QuestSystem::SAVE_KEY)) << "stored again";
}

// From completion on, the quest is out of the active list at once, yet current() keeps returning
// it while the banner shows it as finished. The next quest takes over between 1.5 and 2 s after
// completion.
TEST_F(QuestTest, CompletingTheCurrentQuestLogsItOnceAndTheNextComesAfterTheBannerHid) {
    MakeServices();
    Step();
    RunFor(1);
    qs().CompleteQuest("q_a");
    EXPECT_EQ(qs().completedCache().size(), 1u);
    EXPECT_EQ(qs().completedLog->RowCount(), 1u);
    EXPECT_EQ(HudTitle(), "<s>Görev: Birinci</s>");
    EXPECT_EQ(BannerTitle(), "Tamamlandı: Birinci");
    EXPECT_EQ(qs().activeQuests().size(), 2u);
    RunFor(1.5);
    EXPECT_EQ(CurrentId(), "q_a") << "still shown as finished";
    RunFor(0.5);
    EXPECT_EQ(CurrentId(), "q_b");
    EXPECT_EQ(BannerTitle(), "İkinci");
    EXPECT_EQ(HudTitle(), "Görev: İkinci");
    qs().CompleteQuest("q_a");
    EXPECT_EQ(qs().completedCache().size(), 1u) << "a finished quest is not finished again";
}

TEST_F(QuestTest, FinishingAWaitingQuestLeavesTheCurrentOneAndItIsPassedOverLater) {
    MakeServices();
    Step();
    // q_b leaves the active list here though it may still sit in the queue; when q_a is done, the
    // queue passes over it and goes on to q_c.
    qs().FailQuest("q_b");
    EXPECT_EQ(CurrentId(), "q_a");
    ASSERT_EQ(qs().failedCache().size(), 1u);
    EXPECT_EQ(qs().failedCache()[0]->questID, "q_b");
    EXPECT_EQ(qs().completedLog->RowCount(), 1u);
    EXPECT_FALSE(qs().IsQuestActive("q_b"));
    qs().CompleteQuest("q_a");
    RunFor(3);
    EXPECT_EQ(CurrentId(), "q_c") << "the failed q_b waiting in the queue is not shown";
    qs().CompleteQuest("nobody");
    EXPECT_EQ(qs().completedCache().size(), 1u);
    EXPECT_EQ(qs().activeQuests().size(), 1u);
}

// However the banner fails to call back, the queue moves on within a frame or two.
TEST_F(QuestTest, TheQueueMovesOnWhenTheBannerNeverCallsBack) {
    const std::vector<std::string> cases = {"no banner", "no panel", "a reminder replaces the sequence"};
    for (const std::string& how : cases) {
        SCOPED_TRACE(how);
        TearDown();
        SetUp();
        MakeServices();
        Step();
        if (how == "no banner") qs().questBanner = nullptr;
        if (how == "no panel") banner().panel = nullptr;
        qs().CompleteQuest("q_a");
        if (how == "a reminder replaces the sequence") {
            Step();
            qs().RemindQuest("q_a");
        }
        // Two frames, against the 1.5 s or more that a working banner takes, show that the queue
        // does not wait for a callback that cannot come.
        Step(2);
        EXPECT_EQ(CurrentId(), "q_b");
    }
}

TEST_F(QuestTest, ObjectiveCountersClampAndNeverClearTheirCompletedFlag) {
    MakeServices({});
    Step();
    // An empty title falls back to the id and a required of 0 is raised to 1, so the counter still
    // has a name and a goal.
    qs().InitOrUpdateObjective("repair_car", "tires", "", 0);
    ObjectiveState* st = qs().GetObjective("repair_car", "tires");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->title, "tires");
    EXPECT_EQ(st->required, 1);
    struct Case {
        const char* what;
        std::function<void()> act;
        int32_t current, required;
        bool completed;
    };
    // The rows run in order and build on one another. SetObjectiveProgress works the flag out
    // afresh: 7 of 4 clamps to 4 and completes, then -3 clamps to 0 and clears it. A required of 0
    // keeps the stored 4. InitOrUpdateObjective leaves the flag alone, so 4 of 6 still counts as
    // completed, and its blank title keeps Lastik.
    const std::vector<Case> cases = {
        {"raise required", [&] { qs().InitOrUpdateObjective("repair_car", "tires", "Lastik", 4); }, 0, 4,
         false},
        {"set 7 of 4", [&] { qs().SetObjectiveProgress("repair_car", "tires", 7, 4); }, 4, 4, true},
        {"set -3 keeps required", [&] { qs().SetObjectiveProgress("repair_car", "tires", -3, 0); }, 0, 4,
         false},
        {"step +3", [&] { qs().IncrementObjective("repair_car", "tires", 3); }, 3, 4, false},
        {"step -9", [&] { qs().IncrementObjective("repair_car", "tires", -9); }, 0, 4, false},
        {"complete", [&] { qs().CompleteObjective("repair_car", "tires"); }, 4, 4, true},
        {"raise again keeps completed", [&] { qs().InitOrUpdateObjective("repair_car", "tires", " ", 6); }, 4,
         6, true},
        {"blank ids ignored", [&] { qs().SetObjectiveProgress("repair_car", "  ", 1, 1); }, 4, 6, true},
        {"unknown counter ignored", [&] { qs().IncrementObjective("repair_car", "gas", 1); }, 4, 6, true},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(st->current, c.current) << c.what;
        EXPECT_EQ(st->required, c.required) << c.what;
        EXPECT_EQ(st->completed, c.completed) << c.what;
    }
    EXPECT_EQ(st->title, "Lastik");
    EXPECT_EQ(qs().GetObjective("repair_car", "gas"), nullptr);
    EXPECT_EQ(qs().GetAllObjectives("nothing"), nullptr);
    // The objective rows of the car show the counter.
    EXPECT_EQ(qs().questUI->RowText("tires")->text, "✓ Lastik");
}

TEST_F(QuestTest, TheStoredRecordHasExactlyThisLayout) {
    MakeServices({{"k", "Anahtar", "Bul", "Mutfak"}});
    Step();
    qs().InitOrUpdateObjective("repair_car", "gas", "Benzin", 5);
    qs().SetObjectiveProgress("repair_car", "gas", 2, 0);
    // Field names, their order and the nesting are compared as one string, so a change to the
    // writer shows here before it meets records already stored on players' devices.
    EXPECT_EQ(Prefs::GetString(QuestSystem::SAVE_KEY),
              R"({"active":[{"questID":"k","title":"Anahtar","description":"Bul","hintText":"Mutfak",)"
              R"("hintOffered":false,"isCompleted":false,"isFailed":false}],"completed":[],"failed":[],)"
              R"("currentId":"k","objectives":[{"questId":"repair_car","list":[{"id":"gas","title":"Benzin",)"
              R"("current":2,"required":5,"completed":false}]}]})");
}

TEST_F(QuestTest, PausingTheAppStoresTheRecord) {
    MakeServices();
    Step();
    EXPECT_FALSE(Prefs::HasKey(QuestSystem::SAVE_KEY));
    // False means the app comes back to the foreground, which stores nothing.
    qs().OnApplicationPause(false);
    EXPECT_FALSE(Prefs::HasKey(QuestSystem::SAVE_KEY));
    qs().OnApplicationPause(true);
    EXPECT_TRUE(Prefs::HasKey(QuestSystem::SAVE_KEY));
}

TEST_F(QuestTest, AnUnreadableRecordIsKeptUnderABackupKeyAndTheInitialQuestsStart) {
    // Valid JSON, but with a number where the list belongs; the whole record counts as unreadable.
    Prefs::SetString(QuestSystem::SAVE_KEY, R"({"active": 7})");
    LogCapture log;
    MakeServices();
    Step();
    EXPECT_EQ(CurrentId(), "q_a");
    EXPECT_EQ(qs().activeQuests().size(), 3u);
    EXPECT_EQ(Prefs::GetString("QUEST_SAVE_V1_BACKUP"), R"({"active": 7})");
    EXPECT_TRUE(log.ContainsFragment("QUEST_SAVE_V1_BACKUP"));
    EXPECT_EQ(Prefs::GetString(QuestSystem::SAVE_KEY), R"({"active": 7})")
        << "untouched until the next change";
}

// Restores from hand-written records: which quest becomes current and what the counters hold.
TEST_F(QuestTest, RestoringPicksTheCurrentQuestAndRaisesStoredRequiredToOne) {
    struct Case {
        const char* what;
        const char* record;
        const char* current;
        size_t active;
    };
    // The records leave out most fields, which is accepted. Without a match for currentId the
    // first active quest is taken. The last record has a completed quest and no active one: it
    // still counts as a save, so nothing is seeded and nothing is current.
    const Case cases[] = {
        {"current id found", R"({"active":[{"questID":"x"},{"questID":"y"}],"currentId":"y"})", "y", 2},
        {"current id unknown", R"({"active":[{"questID":"x"},{"questID":"y"}],"currentId":"z"})", "x", 2},
        {"duplicate ids dropped", R"({"active":[{"questID":"x"},{"questID":"x","title":"2"}]})", "x", 1},
        {"no active quests", R"({"active":[],"completed":[{"questID":"q_a","isCompleted":true}]})", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Prefs::SetString(QuestSystem::SAVE_KEY, c.record);
        MakeServices();
        Step();
        EXPECT_EQ(CurrentId(), c.current);
        EXPECT_EQ(qs().activeQuests().size(), c.active) << "the initial quests are not seeded again";
        // Active quests that are not current are not queued again: with y current, x stays active
        // while the queue is empty.
        EXPECT_EQ(qs().QueueLength(), 0u);
    }
    TearDown();
    SetUp();
    // The list keeps tires and drops the entry whose id is empty, so its size is 1. The required
    // of 0 is raised to 1, but current stays 3 and is not clamped to it.
    Prefs::SetString(
        QuestSystem::SAVE_KEY,
        R"({"objectives":[{"questId":"repair_car","list":[{"id":"tires","current":3,"required":0},)"
        R"({"id":""}]},{"questId":"","list":[{"id":"lost"}]}]})");
    MakeServices();
    Step();
    ObjectiveState* st = qs().GetObjective("repair_car", "tires");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->required, 1);
    EXPECT_EQ(st->current, 3) << "taken as stored";
    EXPECT_EQ(qs().GetAllObjectives("repair_car")->size(), 1u);
}

TEST(QuestRelaunch, EveryListCounterAndTheCurrentQuestSurviveARelaunch) {
    const auto dir = std::filesystem::temp_directory_path() / ("quests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    EngineOptions options;
    options.prefsFile = dir / "prefs.db";
    // One launch: an engine, the services and their first frame, then the body. The engine ends
    // with the lambda, so the second call gets its quest state from the prefs file.
    auto launch = [&](auto&& body) {
        Engine engine(options);
        auto prefab = AssetRef<Prefab>::Load("Prefabs/QuestServices");
        GameObject* root = Instantiate(*prefab);
        root->GetComponent<QuestSystem>()->initialQuests = questtest::ThreeQuests();
        engine.StepFrames(1, 1.0f / 60);
        body(*QuestSystem::Instance, engine);
    };
    launch([](QuestSystem& qs, Engine& engine) {
        qs.CompleteQuest("q_a");
        qs.FailQuest("q_c");
        qs.InitOrUpdateObjective("repair_car", "battery", "Akü", 1);
        engine.StepFrames(180, 1.0f / 60);
        // ASSERT returns from this lambda and not from the test, so the second launch runs even if
        // it fails.
        ASSERT_EQ(qs.current()->questID, "q_b");
        qs.SaveQuestsToPrefs();
    });
    launch([](QuestSystem& qs, Engine&) {
        ASSERT_TRUE(qs.current());
        EXPECT_EQ(qs.current()->questID, "q_b");
        EXPECT_EQ(qs.questBanner->titleText->text, "İkinci");
        EXPECT_TRUE(qs.questBanner->descText->gameObject().activeSelf()) << "restored with its description";
        // The initial quests were set for this launch too, so a single active quest proves that
        // the record won over seeding.
        ASSERT_EQ(qs.activeQuests().size(), 1u);
        ASSERT_EQ(qs.completedCache().size(), 1u);
        EXPECT_TRUE(qs.IsQuestCompleted("q_a"));
        ASSERT_EQ(qs.failedCache().size(), 1u);
        EXPECT_EQ(qs.completedLog->RowCount(), 2u);
        ASSERT_NE(qs.GetObjective("repair_car", "battery"), nullptr);
        EXPECT_EQ(qs.GetObjective("repair_car", "battery")->title, "Akü");
    });
    Content::ResetRoots();
    std::filesystem::remove_all(dir);
}

TEST(QuestRecordText, ReadsWhatItWritesAndRefusesWrongTypes) {
    QuestSavePayload p;
    p.active.push_back({"a", "A", "", "h"});
    p.active[0].hintOffered = true;
    p.currentId = "a";
    p.objectives.push_back({"repair_car", {{"key", "Anahtar", 1, 1, true}}});
    const std::optional<QuestSavePayload> back = QuestSavePayloadFromJson(QuestSavePayloadToJson(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(QuestSavePayloadToJson(*back), QuestSavePayloadToJson(p));
    for (const char* bad :
         {"", "[]", "nonsense", R"({"currentId":3})", R"({"active":[{"hintOffered":"yes"}]})",
          R"({"objectives":[{"questId":"r","list":[{"current":"two"}]}]})"}) {
        EXPECT_FALSE(QuestSavePayloadFromJson(bad)) << bad;
    }
    // An empty object is a valid record; the flag says that the objectives list was absent.
    EXPECT_FALSE(QuestSavePayloadFromJson("{}")->hasObjectives);
}

}  // namespace
