// Meshes loaded with their scenes: the test level's baked mesh, and missing, damaged or badly
// named meshes, which leave the scene without navigation and say so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInstance.h"
#include "tests/engine/nav/NavFixtures.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Loads scenes by name or from JSON built in the test, then checks which mesh the navigation
// service holds and what paths or agents can do on it. The first fixture uses the game's own
// scenes and content. The second writes mesh files into a temporary content root, so that a test
// can load a good mesh and then replace it with a bad one, none or another. Every load is expected
// to settle the mesh anew, with nothing left over from the scene before.
class TestLevelNavTest : public NavTest {};

TEST_F(TestLevelNavTest, TheTestLevelLoadsItsBakedMesh) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TestLevel"));
    EXPECT_EQ(Nav().meshName(), "TestLevel");
    ASSERT_NE(Nav().mesh(), nullptr);
    struct Case {
        const char* name;
        Vec3 from, to;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"hall to study", {0, 0, -4}, {2, 0, 9}, NavMeshPathStatus::PathComplete},
        {"hall to the storage room, only through the crawlspace",
         {0, 0, -4},
         {14, 0, -6},
         NavMeshPathStatus::PathPartial},
        {"storage floor up the stairs to the mezzanine",
         {12, 0, -6},
         {17, 1.8f, 0},
         NavMeshPathStatus::PathComplete},
        {"storage floor up the ramp", {12, 0, -6}, {15, 1.8f, -5}, NavMeshPathStatus::PathComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // CalculatePath has to succeed for the partial case too; only the status tells that the
        // storage room is out of reach.
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, c.status);
    }
    // A composed scene built on the level uses the level's mesh.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("PlayerTest"));
    EXPECT_EQ(Nav().meshName(), "TestLevel");
}

TEST_F(TestLevelNavTest, TheHousesPatrolRoomsAreReachableFromTheHall) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("House"));
    EXPECT_EQ(Nav().meshName(), "House");
    const Vec3 hall(0, 0, 1.5f);
    struct Case {
        const char* room;
        Vec3 at;
    };
    // The enemy's routes: the ground floor, the upper corridor and the open basement rooms; and
    // down the steps into the sunken valve room and up again into the generator room.
    const Case cases[] = {
        {"living room", {-5.7f, 0, 2.4f}},       {"dining room", {-5.7f, 0, 9.3f}},
        {"kitchen", {-5.7f, 0, 15.1f}},          {"upper corridor", {0, 3.06f, 12}},
        {"basement landing", {0, -2.7f, 26.9f}}, {"workshop", {-6.7f, -2.7f, 27.9f}},
        {"valve room", {-6.7f, -3.06f, 33.6f}},  {"generator room", {-6.7f, -2.7f, 38.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(hall, c.at, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        // A complete status alone does not show where the path ended. The distance includes
        // height, so an end on the wrong level fails: the valve room lies 0.36 m below the
        // generator room, more than the 0.2 m allowed.
        EXPECT_LT(engine::math::Distance(path.corners.back(), c.at), 0.2f);
    }
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
    EXPECT_EQ(Nav().meshName(), "House");
}

class NavMeshLoadingTest : public NavTest {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so different tests of this fixture never
        // share files.
        root_ = std::filesystem::temp_directory_path() /
                ("navload-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_ / "NavMeshes");
        NavTest::SetUp();
        // Set after the base SetUp, so these roots hold whatever that has configured. The game's
        // own content folders stay in the list beside the temporary one.
        engine::Content::SetRoots({root_, GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    }
    void TearDown() override {
        // The base teardown runs while the folder still exists; the files go only after it.
        NavTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a scene load asks for them. Binary mode keeps newline bytes from being
        // translated.
        std::ofstream(root_ / "NavMeshes" / (name + ".navmesh"), std::ios::binary) << bytes;
    }
    // The scene has settings but no objects. Its name is always "Room", which the expected message
    // for a wrongly typed name quotes.
    bool LoadScene(const nlohmann::json& settings) {
        return engine::SceneManager::LoadSceneFromJson(
            {{"settings", settings}, {"objects", nlohmann::json::array()}}, "Room");
    }
    std::filesystem::path root_;
};

TEST_F(NavMeshLoadingTest, ABadMeshLeavesTheSceneWithoutNavigationAndSaysWhy) {
    std::string good = Bake(Island()).Serialize();
    std::string damaged = good;
    // Flipping one bit always changes the byte, and the middle lies well away from the format tag
    // at the start.
    damaged[damaged.size() / 2] ^= 1;
    Write("Damaged", damaged);
    Write("Garbage", "not a mesh at all");
    Write("Island", good);
    struct Case {
        // Held as JSON rather than as a string, so that a case can give a number.
        nlohmann::json name;
        const char* line;
    };
    const Case cases[] = {
        {"Missing", "[NavMesh] NavMeshes/Missing.navmesh: file not found; navigation is off"},
        {"Damaged",
         "[NavMesh] NavMeshes/Damaged.navmesh: the file is damaged (checksum mismatch); navigation is off"},
        {"Garbage", "[NavMesh] NavMeshes/Garbage.navmesh: not a navigation mesh file; navigation is off"},
        {"../Island", "[NavMesh] '../Island' is not a mesh name; navigation is off"},
        {42, "[NavMesh] scene 'Room': 'navMesh' is not a name; navigation is off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A good mesh is loaded again for every case. Without it, the null check below would pass
        // from the second case on merely because the case before had left no mesh.
        ASSERT_TRUE(LoadScene({{"navMesh", "Island"}}));
        ASSERT_NE(Nav().mesh(), nullptr);
        engine::LogCapture log;
        // The scene itself still has to load; a bad mesh costs it navigation only.
        ASSERT_TRUE(LoadScene({{"navMesh", c.name}}));
        EXPECT_TRUE(log.Contains(c.line));
        // Exactly one error, so the failure is not reported a second time further up.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(Nav().mesh(), nullptr);
        // Agents stand, queries find nothing, nothing breaks.
        engine::NavMeshAgent* agent = Agent({2, 0, 2});
        EXPECT_FALSE(agent->SetDestination({8, 0, 8}));
        Step(5);
        EXPECT_EQ(Position(*agent), Vec3(2, 0, 2));
        engine::NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 1.0f, NavMesh::AllAreas));
    }
}

TEST_F(NavMeshLoadingTest, ASceneWithoutAMeshHasNoNavigationAndNoComplaint) {
    Write("Island", Bake(Island()).Serialize());
    ASSERT_TRUE(LoadScene({{"navMesh", "Island"}}));
    ASSERT_NE(Nav().mesh(), nullptr);
    engine::LogCapture log;
    // The settings have no "navMesh" key at all, which is a valid choice, unlike the wrongly typed
    // value above. The old mesh must still go.
    ASSERT_TRUE(LoadScene(nlohmann::json::object()));
    EXPECT_EQ(Nav().mesh(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(NavMeshLoadingTest, AgentsOfTheOldSceneThatStayMoveOnTheNewMesh) {
    Write("Island", Bake(Island()).Serialize());
    Write("Corridor", Bake(LCorridor()).Serialize());
    ASSERT_TRUE(LoadScene({{"navMesh", "Island"}}));
    engine::NavMeshAgent* agent = Agent({2, 0, 2});
    engine::DontDestroyOnLoad(&agent->gameObject());
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    Step(10);
    // Both levels have floor at this point, so the agent already stands on the corridor when the
    // new mesh arrives.
    agent->transform().SetPosition({1, 0, 1});
    ASSERT_TRUE(LoadScene({{"navMesh", "Corridor"}}));
    // The old path was planned on the island's polygons and means nothing on the new mesh.
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    // The default limit of 1200 frames is 20 s, enough for 70 m at the agent's 3.5 m/s, far more
    // than the corridor's length.
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_NEAR(Position(*agent).z, 9.0f, 1e-3f);
}

}  // namespace
}  // namespace navtest
