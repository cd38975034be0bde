// The achievements service: its twenty defaults, the reports as a table of stored counters, progress,
// claims paying into the wallet, and stored values it cannot trust.
#include "meta/Achievements/AchievementManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AchievementsTest : public testsupport::EngineTest {
protected:
    // The configs are set while the object is inactive, so the service finds them when it starts.
    // Left empty, the list is filled with the generated defaults, which also writes a log line;
    // tests that count log lines start their capture after this call.
    AchievementManager* Service(std::vector<AchievementConfig> configs = {}) {
        GameObject* go = GameObject::Create("AchievementManager");
        go->SetActive(false);
        auto* m = go->AddComponent<AchievementManager>();
        m->configs = std::move(configs);
        go->SetActive(true);
        return m;
    }
    CoinWallet* Wallet() { return GameObject::Create("Wallet")->AddComponent<CoinWallet>(); }
    // Counts the progress events raised while act runs. The subscription is a local, so it covers
    // just this call, and an event raised in a later frame is not counted.
    int Raised(AchievementManager* m, const std::function<void()>& act) {
        int raised = 0;
        Subscription s = m->OnAnyProgressChanged.Subscribe([&] { ++raised; });
        act();
        return raised;
    }
};

// The order matters as well as the ids, since the list is compared index by index. The size is
// asserted first so that the loop cannot run past the end of a shorter list.
TEST_F(AchievementsTest, AnEmptyListBecomesTheTwentyDefaultsInOrder) {
    LogCapture log;
    AchievementManager* m = Service();
    const std::vector<std::string> ids{"PLAY_1",       "PLAY_5",        "PLAY_20",        "MODE_HAYALET_1",
                                       "MODE_VURLO_1", "INVIS_5",       "INVIS_20",       "STUN_5",
                                       "STUN_20",      "DAYS_5",        "MIN_30",         "MIN_120",
                                       "COIN_GET_100", "COIN_GET_1000", "COIN_XCHG_1000", "COIN_XCHG_10000",
                                       "UP_TOTAL_5",   "UP_TOTAL_15",   "WIN_FIRST",      "WIN_ZOR_1"};
    ASSERT_EQ(m->AllConfigs().size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(m->AllConfigs()[i].id, ids[i]);
    const AchievementConfig& last = m->AllConfigs().back();
    // The three escaped bytes are UTF-8 for U+2019. The text can follow directly because "u" is
    // not a hex digit; a letter from a to f there would be read as part of the escape.
    EXPECT_EQ(last.title, "Zor\xE2\x80\x99un Efendisi") << "a typographic apostrophe";
    EXPECT_EQ(last.type, AchievementType::WinsOnZor);
    EXPECT_EQ(last.mode, DifficultyMode::Zor);
    EXPECT_EQ(last.rewardCoins, 60);
    EXPECT_EQ(m->AllConfigs()[3].mode, DifficultyMode::Hayalet);
    EXPECT_EQ(m->AllConfigs()[0].title, "İlk Oturum");
    EXPECT_EQ(m->AllConfigs()[0].description, "Oyuna 1 kez gir.");
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "[Achievements] Varsayılan 20 görev üretildi.");
}

// A list that was passed in is left as it is, repeats included. Lookup by id then gives the
// earlier row, so the second "A" can be seen in AllConfigs but not reached through FindConfig.
TEST_F(AchievementsTest, ADesignersListKeepsItsRepeatedIdsAndTheFirstWins) {
    AchievementManager* m =
        Service({{"A", "first", "", 1, 5, AchievementType::Sessions, DifficultyMode::Vurlo},
                 {"A", "second", "", 1, 9, AchievementType::Sessions, DifficultyMode::Vurlo}});
    ASSERT_EQ(m->AllConfigs().size(), 2u);
    EXPECT_EQ(m->AllConfigs()[1].id, "A");
    EXPECT_EQ(m->FindConfig("A")->title, "first");
}

// The first holder of an id keeps it and later ones get a suffix: the second "X" becomes X_DUP2
// and the third X_DUP3. Claims are stored under ACH_CLAIM_ plus the id, so two rows sharing an id
// would also share one claim.
TEST_F(AchievementsTest, RepeatedIdsOfAGeneratedListAreMadeUnique) {
    std::vector<AchievementConfig> list(4);
    list[0].id = list[2].id = list[3].id = "X";
    list[1].id = "Y";
    MakeAchievementIdsUnique(list);
    EXPECT_EQ(list[0].id, "X");
    EXPECT_EQ(list[1].id, "Y");
    EXPECT_EQ(list[2].id, "X_DUP2");
    EXPECT_EQ(list[3].id, "X_DUP3");
}

// One report and the one stored key it is checked against. A report that touches several counters
// appears in several rows.
struct ReportCase {
    std::string name;
    std::function<void()> report;
    std::string key;
    // A float so that one field serves both the minutes and the whole-number counters, which are
    // cast back to int for the comparison.
    float stored;  // the key's value after the report
    // Progress events expected from the report: 1 when it is accepted, 0 when it is ignored. An
    // ignored report must not save either.
    int raised;
};

class Reports : public AchievementsTest, public ::testing::WithParamInterface<ReportCase> {};

// The journal is made after the service, so the save count belongs to the report alone.
TEST_P(Reports, CountStoreAndAnnounce) {
    const ReportCase& c = GetParam();
    AchievementManager* m = Service();
    PrefsJournal journal;
    EXPECT_EQ(Raised(m, c.report), c.raised);
    // Minutes are the one counter here kept as a float. The default of -1 makes a key that was
    // never written fail, since every expected value is 0 or more. For an ignored report the
    // default is 0 instead, because its key may rightly be missing.
    if (c.key == "ACH_MINUTES")
        EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key, -1), c.stored);
    else
        EXPECT_EQ(Prefs::GetInt(c.key, c.raised ? -1 : 0), static_cast<int>(c.stored));
    // An accepted report is written in one save, even when it changes several counters, as a won
    // run changes both minutes and wins.
    if (c.raised) {
        EXPECT_EQ(journal.SaveCount(), 1);
        // Every save writes all six per-mode play keys.
        for (DifficultyMode mode : kAllDifficultyModes)
            EXPECT_NE(std::find(journal.Entries().begin(), journal.Entries().end(),
                                "set " + AchievementManager::ModeKey(mode)),
                      journal.Entries().end());
    } else {
        EXPECT_EQ(journal.SaveCount(), 0);
    }
}

// Run lengths are given in seconds and stored as minutes: 90 gives 1.5 and 30 gives 0.5. A
// negative length adds nothing but the run still counts as reported, so it saves and announces,
// while zero or negative coins are dropped before either. In the last row no PlayerUpgrades
// exists, so there is no total to read and nothing happens.
INSTANTIATE_TEST_SUITE_P(
    Table, Reports,
    ::testing::Values(
        ReportCase{"Session", [] { AchievementsEvents::SessionStarted(); }, "ACH_SESSIONS", 1, 1},
        ReportCase{"Mode played", [] { AchievementsEvents::ModePlayed(DifficultyMode::Hayalet); },
                   "ACH_PLAYS_Hayalet", 1, 1},
        ReportCase{"Invisibility", [] { AchievementsEvents::InvisibilityUsed(); }, "ACH_INVIS", 1, 1},
        ReportCase{"Stun", [] { AchievementsEvents::EnemyStunned(); }, "ACH_STUNS", 1, 1},
        ReportCase{"Day lost", [] { AchievementsEvents::DayLost(); }, "ACH_DAYSLOST", 1, 1},
        ReportCase{"Won on Zor minutes", [] { AchievementsEvents::RunEnded(true, DifficultyMode::Zor, 90); },
                   "ACH_MINUTES", 1.5f, 1},
        ReportCase{"Won on Zor wins", [] { AchievementsEvents::RunEnded(true, DifficultyMode::Zor, 90); },
                   "ACH_WINS_ZOR", 1, 1},
        ReportCase{"Won on Kolay no Zor win",
                   [] { AchievementsEvents::RunEnded(true, DifficultyMode::Kolay, 0); }, "ACH_WINS_ZOR", 0,
                   1},
        ReportCase{"Lost on Zor half a minute",
                   [] { AchievementsEvents::RunEnded(false, DifficultyMode::Zor, 30); }, "ACH_MINUTES", 0.5f,
                   1},
        ReportCase{"Lost no win", [] { AchievementsEvents::RunEnded(false, DifficultyMode::Zor, 30); },
                   "ACH_WINS_ANY", 0, 1},
        ReportCase{"Negative seconds still save",
                   [] { AchievementsEvents::RunEnded(false, DifficultyMode::Zor, -3); }, "ACH_MINUTES", 0, 1},
        ReportCase{"Coins collected", [] { AchievementsEvents::CoinsCollected(7); }, "ACH_COINS_GET", 7, 1},
        ReportCase{"Zero coins ignored", [] { AchievementsEvents::CoinsCollected(0); }, "ACH_COINS_GET", 0,
                   0},
        ReportCase{"Negative coins ignored", [] { AchievementsEvents::CoinsCollected(-5); }, "ACH_COINS_GET",
                   0, 0},
        ReportCase{"Coins converted", [] { AchievementsEvents::CoinsConverted(40); }, "ACH_COINS_XCHG", 40,
                   1},
        ReportCase{"Without upgrades nothing", [] { AchievementsEvents::UpgradesChanged(); }, "ACH_UP_TOTAL",
                   0, 0}),
    testsupport::CaseName());

// 2147483600 + 1000 would pass the int32 maximum by 953, so the counter stops at 2147483647. The
// second report starts from the maximum itself and must leave it there. The preference is set
// before the service is created because the counters are loaded as it starts.
TEST_F(AchievementsTest, CountersSaturateInsteadOfWrappingRound) {
    Prefs::SetInt("ACH_COINS_GET", 2147483600);
    AchievementManager* m = Service();
    AchievementsEvents::CoinsCollected(1000);
    EXPECT_EQ(m->coinsCollected, 2147483647);
    AchievementsEvents::CoinsCollected(1000);
    EXPECT_EQ(Prefs::GetInt("ACH_COINS_GET"), 2147483647);
}

// The coins are stored before the wallet exists, so it starts with enough to pay for three levels.
// The purchases alone must bring the total to 3, with no report made by the test.
TEST_F(AchievementsTest, TheUpgradeTotalFollowsPurchasesAndNeverGoesDown) {
    Prefs::SetInt(CoinWallet::KEY, 1000);
    GameObject* services = GameObject::Create("Services");
    auto* upgrades = services->AddComponent<PlayerUpgrades>();
    services->AddComponent<CoinWallet>();
    AchievementManager* m = Service();
    int32_t level = 0, spent = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(upgrades->TryUpgrade(UpgradeType::Speed, level, spent));
    EXPECT_EQ(m->upgradesTotal, 3);
    EXPECT_EQ(Prefs::GetInt("ACH_UP_TOTAL"), 3);
    // Lowers the live level sum to 0. The report that follows must keep the higher stored total,
    // or progress already earned would be lost.
    upgrades->SetLevel(UpgradeType::Speed, 0);
    AchievementsEvents::UpgradesChanged();
    EXPECT_EQ(Prefs::GetInt("ACH_UP_TOTAL"), 3);
}

// The service runs a frame with no upgrades to follow, then they appear with levels 4 and 2. It
// notices them on its next step, not at the moment they are created, so the total goes from 0 to 6
// only after Step.
TEST_F(AchievementsTest, CreatedBeforeTheUpgradesItCatchesUpWithThemOnceTheyExist) {
    AchievementManager* m = Service();
    Step();
    Prefs::SetInt(PlayerUpgrades::K_INVIS, 4);
    Prefs::SetInt(PlayerUpgrades::K_SILENCE, 2);
    GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    EXPECT_EQ(m->upgradesTotal, 0);
    Step();
    EXPECT_EQ(m->upgradesTotal, 6);
    // A service that subscribed again on every frame would announce more than once here.
    EXPECT_EQ(Raised(m, [] { PlayerUpgrades::Instance->OnUpgradesChanged.Raise(); }), 1) << "subscribed once";
}

// One achievement, the reports made to it, and the progress expected afterwards. The mode field
// matters for ModePlays; the WinsOnZor row sets a different mode to show that it is not used
// there.
struct ProgressCase {
    std::string name;
    AchievementType type;
    DifficultyMode mode;
    // May be zero or negative in the table; such a goal acts as 1, so it is not complete before
    // something has been counted.
    int32_t goal;
    std::function<void()> reports;
    float value;
    bool claimable;
};

class Progress : public AchievementsTest, public ::testing::WithParamInterface<ProgressCase> {};

// The reward is 10 and no wallet exists, yet CanClaim may still be true: it looks at progress and
// at the claim, while the wallet matters only when TryClaim pays.
TEST_P(Progress, IsWorkedOutFromTheCounters) {
    const ProgressCase& c = GetParam();
    AchievementManager* m = Service({{"T", "t", "d", c.goal, 10, c.type, c.mode}});
    c.reports();
    EXPECT_FLOAT_EQ(m->GetProgress("T").value, c.value);
    EXPECT_FALSE(m->GetProgress("T").claimed);
    EXPECT_EQ(m->CanClaim("T"), c.claimable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Progress,
    ::testing::Values(
        ProgressCase{"First win counts once", AchievementType::FirstWin, DifficultyMode::Vurlo, 1,
                     [] {
                         // Three wins, but a first win reads as 1 and not 3.
                         for (int i = 0; i < 3; ++i)
                             AchievementsEvents::RunEnded(true, DifficultyMode::Kolay, 10);
                     },
                     1, true},
        ProgressCase{"Goal zero completes at one", AchievementType::Sessions, DifficultyMode::Vurlo, 0,
                     [] { AchievementsEvents::SessionStarted(); }, 1, true},
        ProgressCase{"Goal zero not before one", AchievementType::Sessions, DifficultyMode::Vurlo, -4, [] {},
                     0, false},
        ProgressCase{"Plays of its own mode", AchievementType::ModePlays, DifficultyMode::Hayalet, 2,
                     [] {
                         // Of these two plays just the Hayalet one counts, giving 1 of the 2
                         // needed.
                         AchievementsEvents::ModePlayed(DifficultyMode::Hayalet);
                         AchievementsEvents::ModePlayed(DifficultyMode::Vurlo);
                     },
                     1, false},
        ProgressCase{"Zor wins ignore the mode field", AchievementType::WinsOnZor, DifficultyMode::Kolay, 1,
                     [] { AchievementsEvents::RunEnded(true, DifficultyMode::Zor, 1); }, 1, true},
        ProgressCase{"Minutes are fractional", AchievementType::CumulativeMinutes, DifficultyMode::Vurlo, 1,
                     [] { AchievementsEvents::RunEnded(false, DifficultyMode::Normal, 45); }, 0.75f, false},
        ProgressCase{"Unknown type reads zero", static_cast<AchievementType>(42), DifficultyMode::Vurlo, 1,
                     [] { AchievementsEvents::SessionStarted(); }, 0, false}),
    testsupport::CaseName());

// A session is reported first, so PLAY_1 itself could be claimed and "play_1" fails for its case
// alone.
TEST_F(AchievementsTest, AnUnknownIdHasNoProgressAndCannotBeClaimed) {
    AchievementManager* m = Service();
    AchievementsEvents::SessionStarted();
    EXPECT_FLOAT_EQ(m->GetProgress("NOPE").value, 0.0f);
    EXPECT_FALSE(m->CanClaim("NOPE"));
    EXPECT_FALSE(m->TryClaim("NOPE"));
    EXPECT_FALSE(m->CanClaim("play_1")) << "ids are case-sensitive";
}

// The coins are saved before the claim, so a stop between the two saves cannot leave a claim
// marked as taken with its reward unpaid. The refused second claim leaves the wallet at 10.
TEST_F(AchievementsTest, AClaimPaysOnceStoresTheClaimAndAnnouncesIt) {
    CoinWallet* wallet = Wallet();
    AchievementManager* m = Service();
    EXPECT_FALSE(m->TryClaim("PLAY_1")) << "not reached yet";
    AchievementsEvents::SessionStarted();
    PrefsJournal journal;
    EXPECT_EQ(Raised(m, [&] { EXPECT_TRUE(m->TryClaim("PLAY_1")); }), 1);
    EXPECT_EQ(wallet->Coins(), 10);
    EXPECT_EQ(Prefs::GetInt("ACH_CLAIM_PLAY_1"), 1);
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"set PLAYER_COINS", "save", "set ACH_CLAIM_PLAY_1", "save"}));
    EXPECT_TRUE(m->IsClaimed("PLAY_1"));
    EXPECT_TRUE(m->GetProgress("PLAY_1").claimed);
    EXPECT_FALSE(m->TryClaim("PLAY_1"));
    EXPECT_EQ(wallet->Coins(), 10);
    // More progress after the claim must not open it again.
    AchievementsEvents::SessionStarted();
    EXPECT_FALSE(m->CanClaim("PLAY_1")) << "claimed for good";
}

// Nothing may be stored when the reward cannot be paid, or the achievement would be used up for no
// coins. The service looks for the wallet at the time of the claim, so one created later is enough
// and no restart is needed.
TEST_F(AchievementsTest, AClaimWithNoWalletIsRefusedAndStaysClaimable) {
    AchievementManager* m = Service();
    AchievementsEvents::SessionStarted();
    LogCapture log;
    EXPECT_FALSE(m->TryClaim("PLAY_1"));
    EXPECT_FALSE(Prefs::HasKey("ACH_CLAIM_PLAY_1"));
    EXPECT_TRUE(m->CanClaim("PLAY_1"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    CoinWallet* wallet = Wallet();
    EXPECT_TRUE(m->TryClaim("PLAY_1"));
    EXPECT_EQ(wallet->Coins(), 10);
}

// With a reward of 0 there is nothing to pay, so the missing wallet that blocks a paid claim does
// not matter.
TEST_F(AchievementsTest, ARewardlessClaimNeedsNoWallet) {
    AchievementManager* m =
        Service({{"FREE", "t", "d", 1, 0, AchievementType::Sessions, DifficultyMode::Vurlo}});
    AchievementsEvents::SessionStarted();
    EXPECT_TRUE(m->TryClaim("FREE"));
    EXPECT_TRUE(m->IsClaimed("FREE"));
}

// The second service has to rebuild everything from the preferences: one session, one Zor win, 120
// s as 2 minutes, one play and the claim.
TEST_F(AchievementsTest, CountersAndClaimsSurviveARestart) {
    {
        Wallet();
        AchievementManager* m = Service();
        AchievementsEvents::SessionStarted();
        AchievementsEvents::RunEnded(true, DifficultyMode::Zor, 120);
        AchievementsEvents::ModePlayed(DifficultyMode::Tehlikeli);
        ASSERT_TRUE(m->TryClaim("PLAY_1"));
        // Destroyed at once, not at the end of a frame; with the old service still alive, the new
        // one would remove itself as a duplicate.
        DestroyImmediate(&m->gameObject());
    }
    AchievementManager* m = Service();
    EXPECT_EQ(m->sessions, 1);
    EXPECT_EQ(m->winsZor, 1);
    EXPECT_FLOAT_EQ(m->minutesPlayed, 2.0f);
    EXPECT_EQ(m->playsPerMode[DifficultyMode::Tehlikeli], 1);
    // All six modes have an entry after loading, though a single one was played.
    EXPECT_EQ(m->playsPerMode.size(), 6u);
    EXPECT_TRUE(m->IsClaimed("PLAY_1"));
}

// One value put into the preferences before the service starts, and whether loading it should log
// a warning.
struct StoredCase {
    std::string name;
    std::function<void()> store;
    bool warned;
};

class StoredValues : public AchievementsTest, public ::testing::WithParamInterface<StoredCase> {};

// The capture starts before the service because the warnings come while it loads. Each row stores
// a single bad value and leaves the other keys unset, so all three counters must read 0 in a
// warned case, whichever key was bad.
TEST_P(StoredValues, ThatCannotBeCountsReadAsZeroAndAreLogged) {
    const StoredCase& c = GetParam();
    c.store();
    LogCapture log;
    AchievementManager* m =
        Service({{"S", "t", "d", 1, 0, AchievementType::Sessions, DifficultyMode::Vurlo}});
    // Looks for warnings alone, so log lines of other levels do not affect the result.
    const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(),
                                    [](const LogLine& l) { return l.level == LogLevel::Warning; });
    EXPECT_EQ(warned, c.warned);
    EXPECT_GE(m->sessions, 0);
    EXPECT_GE(m->minutesPlayed, 0.0f);
    EXPECT_GE(m->playsPerMode[DifficultyMode::Zor], 0);
    if (c.warned) {
        EXPECT_EQ(m->sessions, 0);
        EXPECT_FLOAT_EQ(m->minutesPlayed, 0.0f);
        EXPECT_EQ(m->playsPerMode[DifficultyMode::Zor], 0);
    }
}

// Two kinds of bad value are tried: the right type but below zero, and the wrong type. A stored
// 2.5 is refused as a session count and not rounded to a whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValues,
    ::testing::Values(StoredCase{"Good counts", [] { Prefs::SetInt("ACH_SESSIONS", 4); }, false},
                      StoredCase{"Negative sessions", [] { Prefs::SetInt("ACH_SESSIONS", -7); }, true},
                      StoredCase{"Text sessions", [] { Prefs::SetString("ACH_SESSIONS", "lots"); }, true},
                      StoredCase{"Float sessions", [] { Prefs::SetFloat("ACH_SESSIONS", 2.5f); }, true},
                      StoredCase{"Negative minutes", [] { Prefs::SetFloat("ACH_MINUTES", -30.0f); }, true},
                      StoredCase{"Text minutes", [] { Prefs::SetString("ACH_MINUTES", "x"); }, true},
                      StoredCase{"Negative plays", [] { Prefs::SetInt("ACH_PLAYS_Zor", -1); }, true}),
    testsupport::CaseName());

// An int is accepted where minutes are expected as a float, with no loss, while a float in place
// of a counter is refused.
TEST_F(AchievementsTest, WholeMinutesAreReadToo) {
    Prefs::SetInt("ACH_MINUTES", 12);
    AchievementManager* m = Service();
    EXPECT_FLOAT_EQ(m->minutesPlayed, 12.0f);
}

// PLAY_1 holds text and is asked about twice but logged once, so a screen that asks every frame
// would not flood the log. PLAY_5 holds a readable 2, which is simply not a claim and adds no
// line.
TEST_F(AchievementsTest, AnUnreadableClaimCountsAsNotClaimedAndIsLoggedOnce) {
    Prefs::SetString("ACH_CLAIM_PLAY_1", "yes");
    Prefs::SetInt("ACH_CLAIM_PLAY_5", 2);
    AchievementManager* m = Service();
    LogCapture log;
    EXPECT_FALSE(m->IsClaimed("PLAY_1"));
    EXPECT_FALSE(m->IsClaimed("PLAY_1"));
    EXPECT_FALSE(m->IsClaimed("PLAY_5")) << "only 1 means claimed";
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The Step lets the second service finish removing itself before the objects are counted. A save
// count of 0 shows that it wrote nothing over the counters of the first.
TEST_F(AchievementsTest, ALaterServiceRemovesItselfAndTouchesNothing) {
    AchievementManager* first = Service();
    PrefsJournal journal;
    Service();
    Step();
    EXPECT_EQ(AchievementManager::Instance.Get(), first);
    EXPECT_EQ(FindObjectsOfType<AchievementManager>().size(), 1u);
    EXPECT_EQ(journal.SaveCount(), 0);
}

}  // namespace
