// Coins over spawn points: which points get a coin, where it lands, how it comes back on game time,
// and what taking one pays, through real triggers and ray casts.
#include "meta/Coins/CoinSpawnManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "meta/Achievements/AchievementManager.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/Coins/CoinSpawnPoint.h"
#include "meta/Coins/GoldPickup.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/Stats/StatsManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr const char* kTestCoin = "Prefabs/TestCoin";

class CoinSpawnTest : public testsupport::EngineTest {
protected:
    // The base set-up runs first because the assets and objects below are made inside the engine
    // it starts.
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the draws from the engine's Random repeat, so a failure can be run
        // again with the same placement.
        Random::InitState(1234);
        // Puts the prefab straight into the asset cache under the path that the tests later load.
        // Its amount of 3 is the figure behind the wallet checks below.
        Assets::Put(kTestCoin, std::make_shared<Prefab>(nlohmann::json::parse(R"({
            "name": "TestCoin", "layer": 2,
            "components": [{"type": "SphereCollider", "center": [0, 0.3, 0], "radius": 0.4},
                           {"type": "GoldPickup", "amount": 3}]})")));
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        // The box is 1 m high and centred at y = -0.5, so its top lies at y = 0. It reaches 40 m
        // to each side of the origin.
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    }
    // The cache is cleared here so that the test coin doesn't stay loaded for tests that run
    // later.
    void TearDown() override {
        Assets::ClearCache();
        EngineTest::TearDown();
    }

    // Names count up from Point1 in order of creation, which the log test relies on. The default
    // range {0, 0} means that a taken coin doesn't come back.
    CoinSpawnPoint* Point(const Vec3& at, Vec2 respawn = {0, 0}) {
        GameObject* go = GameObject::Create("Point" + std::to_string(++pointCount_));
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<CoinSpawnPoint>();
        p->respawnDelayRange = respawn;
        return p;
    }
    // Points on a line, 1.9 m apart (twenty of them fit on the floor).
    std::vector<CoinSpawnPoint*> Points(int n, Vec2 respawn = {0, 0}) {
        std::vector<CoinSpawnPoint*> list;
        // With twenty points the last one stands at 19 * 1.9 = 36.1 m, still inside the floor's 40
        // m.
        for (int i = 0; i < n; ++i)
            list.push_back(Point({i * 1.9f, 0, 0}, respawn));
        return list;
    }
    // A spawner that finds the scene's points itself and places at its first frame.
    CoinSpawnManager* Spawner(int count, float jitter = 0.0f) {
        GameObject* go = GameObject::Create("CoinSpawnManager");
        // The object stays inactive until its fields are set, so the manager starts with the
        // prefab, count and jitter already in place. Points have to be created before this call to
        // be part of the placement.
        go->SetActive(false);
        auto* s = go->AddComponent<CoinSpawnManager>();
        s->coinPrefab = AssetRef<Prefab>::Load(kTestCoin);
        s->spawnCount = count;
        s->spawnJitterRadius = jitter;
        go->SetActive(true);
        Step();
        return s;
    }
    // The transform marks the feet, and the capsule's centre is lifted 1 m above it. The tag is
    // what lets this walker take coins.
    CharacterController* Walker(const Vec3& feet) {
        GameObject* go = GameObject::Create("Player");
        go->SetTag("Player");
        go->transform().SetPosition(feet);
        auto* c = go->AddComponent<CharacterController>();
        c->SetCenter({0, 1, 0});
        c->SetRadius(0.4f);
        return c;
    }
    // Moves along +z and steps the engine by the same fixed time, so movement and trigger checks
    // keep pace. If the fixed step is 0.02 s, 60 frames at 3 m/s cover 3.6 m, well past a coin at
    // z = 2.
    void Walk(CharacterController* c, int frames, float metresPerSecond = 3.0f) {
        for (int i = 0; i < frames; ++i) {
            // The small downward part keeps the controller pressed to the floor while it walks.
            c->Move(Vec3(0, -0.05f, metresPerSecond * Time::fixedDeltaTime()));
            Step(1, Time::fixedDeltaTime());
        }
    }
    CoinWallet* Wallet() {
        GameObject* go = GameObject::Create("Wallet");
        return go->AddComponent<CoinWallet>();
    }
    int pointCount_ = 0;
};

// One row of the placement table. A positive spawnCount asks for that many coins, capped by the
// number of points. At zero or below, each point is decided by chance instead.
struct CountCase {
    std::string name;
    int points;
    int spawnCount;
    float chance;
    size_t expected;
};

class SpawnCounts : public CoinSpawnTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SpawnCounts, PlacesOneCoinEachOnDistinctPoints) {
    const CountCase& c = GetParam();
    std::vector<CoinSpawnPoint*> points = Points(c.points);
    GameObject* go = GameObject::Create("CoinSpawnManager");
    go->SetActive(false);
    auto* s = go->AddComponent<CoinSpawnManager>();
    s->coinPrefab = AssetRef<Prefab>::Load(kTestCoin);
    s->spawnCount = c.spawnCount;
    // Set by hand because Spawner() has no argument for the chance, and it must be in place before
    // the object is activated.
    s->spawnChance = c.chance;
    s->spawnJitterRadius = 0;
    go->SetActive(true);
    Step();
    EXPECT_EQ(s->ActiveCoins().size(), c.expected);
    // Collects the points that hold a coin. Together with the ActiveCoins size, an equal count
    // here shows that no point got two coins and no coin lacks a point.
    std::set<const CoinSpawnPoint*> used;
    for (CoinSpawnPoint* p : points)
        if (GameObject* coin = s->CoinAt(p)) {
            used.insert(p);
            EXPECT_EQ(coin->name(), "Coin");
            const Vec3 at = coin->transform().position();
            EXPECT_NEAR(at.x, p->transform().position().x, 1e-4f) << "no jitter: on the point";
            EXPECT_NEAR(at.y, 0.01f, 1e-4f) << "dropped onto the floor, hovering 1 cm";
            ASSERT_NE(coin->GetComponent<GoldPickup>(), nullptr);
            EXPECT_EQ(coin->GetComponent<GoldPickup>()->originPoint.Get(), p);
        }
    EXPECT_EQ(used.size(), c.expected);
}

// The chance rows use only 0 and 1, since a value between them would make the expected count
// depend on the draws. The 0.6 in the first two rows has no effect on their result: 8 wanted from
// 5 points gives 5, and 8 from 20 gives 8.
INSTANTIATE_TEST_SUITE_P(Table, SpawnCounts,
                         ::testing::Values(CountCase{"Eight of five points", 5, 8, 0.6f, 5},
                                           CountCase{"Eight of twenty points", 20, 8, 0.6f, 8},
                                           CountCase{"Each point by chance one", 6, 0, 1.0f, 6},
                                           CountCase{"Each point by chance zero", 6, 0, 0.0f, 0},
                                           CountCase{"Negative count by chance one", 4, -3, 1.0f, 4}),
                         testsupport::CaseName());

TEST_F(CoinSpawnTest, UnusablePointsStayOutOfThePlacement) {
    std::vector<CoinSpawnPoint*> points = Points(4);
    points[1]->enabledPoint = false;
    points[2]->SetEnabled(false);
    points[3]->gameObject().SetActive(false);
    // Asks for more coins than there are points, so an empty point can't be explained by the count
    // running out.
    CoinSpawnManager* s = Spawner(8);
    EXPECT_NE(s->CoinAt(points[0]), nullptr);
    EXPECT_EQ(s->CoinAt(points[1]), nullptr);
    EXPECT_EQ(s->CoinAt(points[2]), nullptr);
    EXPECT_EQ(s->CoinAt(points[3]), nullptr);
    EXPECT_EQ(s->ActiveCoins().size(), 1u);
}

// Neighbours stand 1.6 m apart and each coin may move 0.75 m, so two free draws could end up 1.6 -
// 1.5 = 0.1 m from each other. The 0.6 m check therefore holds only if the placement looks at the
// coins already set down.
TEST_F(CoinSpawnTest, JitterKeepsCoinsNearTheirPointAndApartFromEachOther) {
    std::vector<CoinSpawnPoint*> points;
    for (int i = 0; i < 6; ++i)
        points.push_back(Point({i * 1.6f, 0, 0}));
    CoinSpawnManager* s = Spawner(6, 0.75f);
    std::vector<Vec3> at;
    for (CoinSpawnPoint* p : points) {
        GameObject* coin = s->CoinAt(p);
        ASSERT_NE(coin, nullptr);
        const Vec3 c = coin->transform().position(), b = p->transform().position();
        EXPECT_LE(std::hypot(c.x - b.x, c.z - b.z), 0.75f + 1e-4f);
        at.push_back(c);
    }
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            EXPECT_GE(std::hypot(at[i].x - at[j].x, at[i].z - at[j].z), 0.6f - 1e-4f) << i << " and " << j;
}

// The points are 0.2 m apart, less than the 0.6 m that jittered coins keep. Spacing must not cost
// a point its coin: the second one still lands exactly on its own point.
TEST_F(CoinSpawnTest, PointsTooCloseStillGetTheirCoinWithoutJitter) {
    CoinSpawnPoint* a = Point({0, 0, 0});
    CoinSpawnPoint* b = Point({0.2f, 0, 0});
    CoinSpawnManager* s = Spawner(2, 0.0f);
    ASSERT_NE(s->CoinAt(a), nullptr);
    ASSERT_NE(s->CoinAt(b), nullptr);
    EXPECT_NEAR(s->CoinAt(b)->transform().position().x, 0.2f, 1e-4f);
}

TEST_F(CoinSpawnTest, WithoutGroundTheCoinKeepsThePointsHeight) {
    CoinSpawnPoint* p = Point({0, 12, 0});  // the floor is more than 8 m below
    CoinSpawnManager* s = Spawner(1);
    ASSERT_NE(s->CoinAt(p), nullptr);
    // Exactly 12, not 12.01: the 1 cm hover is added only when ground was found.
    EXPECT_FLOAT_EQ(s->CoinAt(p)->transform().position().y, 12.0f);
}

TEST_F(CoinSpawnTest, WalkingIntoACoinPaysOnceEverywhereAndDestroysIt) {
    CoinWallet* wallet = Wallet();
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<AchievementManager>();
    auto* stats = services->AddComponent<StatsManager>();
    auto* round = GameObject::Create("Round")->AddComponent<RoundScoreManager>();
    stats->BeginRun(DifficultyMode::Normal);
    CoinSpawnPoint* p = Point({0, 0, 2});
    CoinSpawnManager* s = Spawner(1);
    GameObject* coin = s->CoinAt(p);
    ASSERT_NE(coin, nullptr);
    // The prefab's JSON mentions neither a trigger flag nor a Rigidbody, so both have to be
    // supplied when the coin comes to life.
    EXPECT_TRUE(coin->GetComponent<Collider>()->isTrigger()) << "a coin is always a trigger";
    ASSERT_NE(coin->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(coin->GetComponent<Rigidbody>()->isKinematic());

    // The walker's radius and the coin's are 0.4 m each, so they meet after about 1.2 m of the way
    // to z = 2. The remaining frames walk on through the spot, where a second payment would show
    // up.
    Walk(Walker({0, 0, 0}), 60);
    EXPECT_EQ(wallet->Coins(), 3);
    EXPECT_EQ(stats->CurrentSessionGold(), 3);
    EXPECT_EQ(round->CoinsThisRun(), 3);
    EXPECT_EQ(AchievementManager::Instance->coinsCollected, 3);
    EXPECT_EQ(Prefs::GetInt("ACH_COINS_GET"), 3);
    EXPECT_EQ(s->CoinAt(p), nullptr);
    EXPECT_TRUE(s->ActiveCoins().empty());
}

TEST_F(CoinSpawnTest, ACoinTouchedTwiceBeforeItIsGonePaysOnce) {
    CoinWallet* wallet = Wallet();
    CoinSpawnPoint* p = Point({0, 0, 0});
    CoinSpawnManager* s = Spawner(1);
    // This pointer is used after the coin is collected. That works because no frame is stepped
    // between the touches and the last check.
    GoldPickup* pickup = s->CoinAt(p)->GetComponent<GoldPickup>();
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* body = player->AddComponent<BoxCollider>();
    auto* hand = GameObject::Create("Hand", &player->transform())->AddComponent<BoxCollider>();
    // The hand carries the tag itself, so its touch can only be turned down because the coin is
    // already collected, not because of a wrong tag.
    hand->gameObject().SetTag("Player");
    // Two of the player's colliders reach the coin in the same physics step.
    pickup->OnTriggerEnter(*body);
    // A second payment would bring the wallet to 6.
    pickup->OnTriggerEnter(*hand);
    EXPECT_EQ(wallet->Coins(), 3);
    EXPECT_TRUE(pickup->IsCollected());
}

TEST_F(CoinSpawnTest, OnlyThePlayerTakesACoin) {
    CoinWallet* wallet = Wallet();
    CoinSpawnPoint* p = Point({0, 0, 2});
    CoinSpawnManager* s = Spawner(1);
    GameObject* walker = GameObject::Create("Enemy");
    walker->SetTag("Enemy");
    auto* c = walker->AddComponent<CharacterController>();
    c->SetCenter({0, 1, 0});
    // The same start, pace and number of frames as the player's walk, so the tag is what decides
    // the different outcome.
    Walk(c, 60);
    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_NE(s->CoinAt(p), nullptr);
}

// No wallet, statistics, achievements or round score exist here. Collecting has to go through to
// the end without them.
TEST_F(CoinSpawnTest, TakenWithoutServicesTheCoinIsStillGone) {
    CoinSpawnPoint* p = Point({0, 0, 2});
    CoinSpawnManager* s = Spawner(1);
    Walk(Walker({0, 0, 0}), 60);
    EXPECT_EQ(s->CoinAt(p), nullptr);
}

TEST_F(CoinSpawnTest, RespawnsAfterADelayOfGameTimeDrawnFromEitherOrder) {
    CoinSpawnPoint* p = Point({0, 0, 0}, {5, 2});  // written max first
    CoinSpawnManager* s = Spawner(1);
    s->CoinAt(p)->GetComponent<GoldPickup>()->Collect();
    // One frame for the taken coin to go and the wait to be registered.
    Step();
    EXPECT_EQ(s->CoinAt(p), nullptr);
    EXPECT_TRUE(s->IsRespawning(p));

    Time::SetTimeScale(0);
    // Longer than the longest delay of 5 s, so a wait counted in real time would already have
    // brought the coin back.
    Step(600, 0.02f);  // 12 s of real time with the game paused
    EXPECT_EQ(s->CoinAt(p), nullptr) << "the wait runs on game time";
    Time::SetTimeScale(1);

    Step(95, 0.02f);  // 1.9 s: before the shortest delay
    EXPECT_EQ(s->CoinAt(p), nullptr);
    Step(160, 0.02f);  // 5.1 s in all: past the longest
    ASSERT_NE(s->CoinAt(p), nullptr);
    EXPECT_FALSE(s->IsRespawning(p));
    EXPECT_EQ(s->CoinAt(p)->GetComponent<GoldPickup>()->originPoint.Get(), p);
}

// {0, 0} stands for no respawn, not for an immediate one. The 1000 frames make 20 s of game time.
TEST_F(CoinSpawnTest, APointWithoutARespawnRangeStaysEmpty) {
    CoinSpawnPoint* p = Point({0, 0, 0});
    CoinSpawnManager* s = Spawner(1);
    s->CoinAt(p)->GetComponent<GoldPickup>()->Collect();
    Step(1000, 0.02f);
    EXPECT_EQ(s->CoinAt(p), nullptr);
    EXPECT_FALSE(s->IsRespawning(p));
}

// enabledPoint is looked at when coins are first placed, but a respawn already waiting goes ahead.
// Equal ends fix the delay at 1 s, and 60 frames of 0.02 s make 1.2 s.
TEST_F(CoinSpawnTest, AWaitingRespawnStillComesAfterThePointIsSwitchedOff) {
    CoinSpawnPoint* p = Point({0, 0, 0}, {1, 1});
    CoinSpawnManager* s = Spawner(1);
    s->CoinAt(p)->GetComponent<GoldPickup>()->Collect();
    p->enabledPoint = false;
    Step(60, 0.02f);
    EXPECT_NE(s->CoinAt(p), nullptr);
}

TEST_F(CoinSpawnTest, StackedPointsAreReportedWhenDiagnosing) {
    Point({1, 0, 1});
    // 1 mm away in x and half a metre higher: the points count as stacked because height is left
    // out and x and z are compared with some tolerance.
    Point({1.001f, 0.5f, 1});
    GameObject* go = GameObject::Create("CoinSpawnManager");
    go->SetActive(false);
    auto* s = go->AddComponent<CoinSpawnManager>();
    s->debugLogs = true;
    // Capturing starts before the activation, so the manager's report begins at the first captured
    // line.
    LogCapture log;
    go->SetActive(true);
    Step();
    // One heading and one line for each of the two points. The assertion also guards the indexing
    // below.
    ASSERT_GE(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "[CoinSpawn] Aynı XZ pozisyonda 2 point var. (Hepsi üst üste olabilir)");
    // rfind with position 0 tests for a prefix, which leaves the format of the coordinates open.
    EXPECT_EQ(log.Lines()[1].text.rfind("  - Point1 @ ", 0), 0u);
}

// Each draw gets the number of items still open and picks the one to swap to the end of that
// range. Drawing 0 each time gives 3 1 2 0, then 2 1 3 0, then 1 2 3 0. No draw is made for the
// last single item.
TEST_F(CoinSpawnTest, TheShuffleRunsFromTheEnd) {
    std::vector<int> items{0, 1, 2, 3};
    std::vector<int> draws;
    ShuffleFromEnd(items, [&](int n) {
        draws.push_back(n);
        return 0;
    });
    EXPECT_EQ(draws, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(CoinSpawnTest, TheGameCoinPaysFiveWithItsSound) {
    CoinWallet* wallet = Wallet();
    const Prefab* coin = AssetRef<Prefab>::Load("Prefabs/Coin").Get();
    ASSERT_NE(coin, nullptr);
    // Instantiated directly with no spawn manager in the scene, so the pickup has to pay without
    // an origin point.
    GameObject* go = Instantiate(*coin, Vec3(0, 0, 2), math::Identity());
    ASSERT_NE(go, nullptr);
    GoldPickup* pickup = go->GetComponent<GoldPickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->pickSfx);
    Walk(Walker({0, 0, 0}), 60);
    EXPECT_EQ(wallet->Coins(), 5);
}

}  // namespace
