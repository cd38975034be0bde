// Patrol routes: the stored form read strictly, the spawner building waypoints from an asset, and
// the developer recorder keeping a point every 2.5 m, refusing a one-point route and keeping one
// stored route per recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemy/PatrolPaths/PatrolPathSpawner.h"
#include "enemy/PatrolPaths/PatrolRecorder.h"
#include "enemy/PatrolPaths/PatrolRoute.h"
#include "engine/core/DevTools.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/CaseName.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

using engine::Vec3;

// Writes n copies of the same point with a comma before each but the first, so Points(0) would
// give an empty list. Repeated points are therefore no ground for refusal in the 1024-point row.
std::string Points(size_t n) {
    std::string s = "{\"pts\": [";
    for (size_t i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string("{\"x\": 1, \"y\": 0, \"z\": 2}");
    return s + "], \"loop\": true}";
}

// `points` matters only for accepted rows, so rejected ones leave it at 0.
struct RouteCase {
    std::string name;
    std::string json;
    bool accepted;
    size_t points = 0;
};

class StoredRoute : public ::testing::TestWithParam<RouteCase> {};

// An accepted route is also written out and read again, and must come back exactly equal,
// coordinates such as 3.06 included. A refused one must give a reason in `error`.
TEST_P(StoredRoute, ReadsOnlyAWellFormedFiniteRouteOfAtMost1024Points) {
    const RouteCase& c = GetParam();
    std::string error;
    const std::optional<PatrolRoute> route = PatrolRoute::Parse(c.json, error);
    ASSERT_EQ(route.has_value(), c.accepted) << error;
    if (route) {
        EXPECT_EQ(route->pts.size(), c.points);
        PatrolRoute again = *PatrolRoute::Parse(route->ToJson(), error);
        EXPECT_EQ(again.pts, route->pts);
        EXPECT_EQ(again.loop, route->loop);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

// 1024 points pass and 1025 are refused outright, not cut short. 1e999 does not fit a double, but
// 1e30 does and is still refused, so coordinates have a size limit besides having to be finite.
// The "loop" row has an empty list, which leaves the flag as its only fault.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredRoute,
    ::testing::Values(
        RouteCase{"TwoPoints", R"({"pts":[{"x":1,"y":0,"z":2},{"x":-3.5,"y":3.06,"z":7}],"loop":false})",
                  true, 2},
        RouteCase{"MaxPoints", Points(1024), true, 1024}, RouteCase{"OneTooMany", Points(1025), false},
        RouteCase{"Overflowing", R"({"pts":[{"x":1e999,"y":0,"z":2}],"loop":true})", false},
        RouteCase{"HugeCoordinate", R"({"pts":[{"x":1e30,"y":0,"z":2}],"loop":true})", false},
        RouteCase{"MissingY", R"({"pts":[{"x":1,"z":2}],"loop":true})", false},
        RouteCase{"TextCoordinate", R"({"pts":[{"x":"1","y":0,"z":2}],"loop":true})", false},
        RouteCase{"LoopNotBoolean", R"({"pts":[],"loop":1})", false},
        RouteCase{"NotAnObject", R"([1,2,3])", false}, RouteCase{"Truncated", R"({"pts":[{"x":1,)", false}),
    testsupport::CaseName());

// Two digits are the least, not a fixed width: 7 is padded to "07", while 100 keeps its three
// digits.
TEST(WaypointNames, CountWithTwoDigitsThenThree) {
    EXPECT_EQ(WaypointName(0), "WP_00");
    EXPECT_EQ(WaypointName(7), "WP_07");
    EXPECT_EQ(WaypointName(100), "WP_100");
}

// Player and enemy start about 15.8 m apart, beyond the enemy's 12 m sight, with the player behind
// it.
class PatrolPaths : public EnemyRig {
protected:
    void SetUp() override {
        EnemyRig::SetUp();
        // Opened afresh for each test, so a route stored by one recorder test cannot turn up in
        // the next.
        engine::Prefs::OpenInMemory();
        OpenFloor();
        MakePlayer({0, 0, -10});
        MakeEnemy({5, 0, 5});
    }
    void TearDown() override {
        engine::Prefs::Close();
        EnemyRig::TearDown();
    }
    PatrolRecorder* Recorder(const std::string& name) {
        auto* r = GameObject::Create(name)->AddComponent<PatrolRecorder>();
        // Set before the caller's first Step(), so the recorder has its enemy when it starts.
        r->enemy = enemy;
        return r;
    }
};

TEST_F(PatrolPaths, TheSpawnerBuildsNamedWaypointsAndHandsThemToTheEnemy) {
    auto asset = std::make_shared<PatrolPathAsset>();
    asset->points = {{1, 0, 1}, {3, 0, 1}, {3, 0, 4}};
    GameObject* go = GameObject::Create("Spawner");
    // Kept inactive while the fields are filled in, because the spawner does its work on
    // activation and would otherwise find neither asset nor enemy.
    go->SetActive(false);
    auto* spawner = go->AddComponent<PatrolPathSpawner>();
    spawner->asset = engine::AssetRef<PatrolPathAsset>(asset);
    spawner->enemy = enemy;
    go->SetActive(true);
    // Checked without a Step(): the waypoints must exist as soon as the object is active.
    ASSERT_EQ(enemy->patrolPoints.size(), 3u);
    EXPECT_EQ(enemy->patrolPoints[2]->gameObject().name(), "WP_02");
    EXPECT_EQ(enemy->patrolPoints[1]->position(), Vec3(3, 0, 1));
    EXPECT_EQ(enemy->patrolPoints[0]->parent()->gameObject().name(), "Patrol_Waypoints");
}

// The start counts as the first point, so ten metres give 10 / 2.5 + 1 = 5 points, at z = -10,
// -7.5, -5, -2.5 and 0.
TEST_F(PatrolPaths, RecordingAStraightTenMetreWalkKeepsAPointEveryTwoAndAHalfMetres) {
    if (!engine::kDevTools) GTEST_SKIP() << "the recorder is a developer tool";
    PatrolRecorder* rec = Recorder("Recorder");
    Step();
    rec->StartRecord();
    for (int i = 0; i <= 100; ++i) {
        // Each position is worked out from i and not added up, so rounding errors do not pile up
        // towards the 2.5 m marks. The Step() after it lets the recorder sample the walk every 0.1
        // m.
        PlacePlayer({0, 0, -10 + 0.1f * static_cast<float>(i)});
        Step();
    }
    rec->StopRecord();
    ASSERT_EQ(rec->points().size(), 5u);
    ASSERT_EQ(enemy->patrolPoints.size(), 5u);
    EXPECT_EQ(enemy->patrolPoints[4]->gameObject().name(), "WP_04");
    EXPECT_NEAR(enemy->patrolPoints[4]->position().z, 0.0f, 1e-4f);
    EXPECT_TRUE(engine::Prefs::HasKey(rec->PrefsKey()));

    // The next start of the scene loads it back.
    enemy->patrolPoints.clear();
    // The enemy's list was emptied first, so the five points can only come from the store.
    EXPECT_TRUE(rec->LoadFromPrefs());
    EXPECT_EQ(enemy->patrolPoints.size(), 5u);
}

TEST_F(PatrolPaths, StoppingWithOnePointWarnsAndStoresNothing) {
    if (!engine::kDevTools) GTEST_SKIP() << "the recorder is a developer tool";
    PatrolRecorder* rec = Recorder("Recorder");
    Step();
    // Starts after the first frame, so only messages from the recording itself are captured.
    engine::LogCapture log;
    rec->StartRecord();
    // The player stands still for ten frames, so the route never gets past its starting point.
    Step(10);
    rec->StopRecord();
    EXPECT_TRUE(log.Contains("[PatrolRecorder] >=2 nokta gerekli."));
    EXPECT_FALSE(engine::Prefs::HasKey(rec->PrefsKey()));
    EXPECT_TRUE(enemy->patrolPoints.empty());
}

TEST_F(PatrolPaths, TwoRecordersKeepTwoRoutesAndADamagedOneIsIgnored) {
    if (!engine::kDevTools) GTEST_SKIP() << "the recorder is a developer tool";
    PatrolRecorder* a = Recorder("RecorderA");
    PatrolRecorder* b = Recorder("RecorderB");
    EXPECT_NE(a->PrefsKey(), b->PrefsKey());
    // rfind with position 0 can match only at the start, so this checks that the key begins with
    // the prefix.
    EXPECT_EQ(a->PrefsKey().rfind("PATROL_PATH__", 0), 0u);
    // The first point is valid and the second is not. The whole route has to be refused, not
    // loaded up to the bad point.
    engine::Prefs::SetString(b->PrefsKey(),
                             R"({"pts":[{"x":1,"y":0,"z":1},{"x":"bad","y":0,"z":1}],"loop":true})");
    // Gives the enemy a one-point route of its own, so a failed load that cleared or replaced the
    // list would show.
    enemy->patrolPoints = {Waypoint({1, 0, 1})};
    engine::LogCapture log;
    EXPECT_FALSE(b->LoadFromPrefs());
    EXPECT_EQ(enemy->patrolPoints.size(), 1u) << "the scene's own route stays";
    EXPECT_TRUE(log.ContainsFragment("[PatrolRecorder]"));
    EXPECT_TRUE(engine::Prefs::HasKey(b->PrefsKey())) << "the stored text is kept, not overwritten";
}

}  // namespace
}  // namespace enemytest
