// Carving obstacles: a closed door blocks agents until it opens, agents walking toward a door that
// closes plan again and stop before it, turned and moved obstacles carve where they are, and many
// obstacles at once are all carved.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavFixtures.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshObstacle;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

class NavMeshObstacleTest : public NavTest {
protected:
    // A door leaf in the doorway of the Doorway level: 1 m wide, 2.1 m high, 0.1 m thick.
    NavMeshObstacle* Door(bool closed) {
        engine::GameObject* go = engine::GameObject::Create("Door");
        go->transform().SetPosition({5.1f, 0, 2.5f});
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->SetCenter({0, 1.05f, 0});
        obstacle->SetSize({0.1f, 2.1f, 1.0f});
        obstacle->SetCarving(closed);
        return obstacle;
    }
    NavMeshPathStatus Status(const Vec3& from, const Vec3& to) {
        NavMeshPath path;
        if (!NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path)) return NavMeshPathStatus::PathInvalid;
        return path.status;
    }
};

TEST_F(NavMeshObstacleTest, ClosedDoorBlocksTheAgentUntilItOpens) {
    Use(Doorway());
    NavMeshObstacle* door = Door(true);
    engine::NavMeshAgent* agent = Agent({2, 0, 2.5f});
    ASSERT_TRUE(agent->SetDestination({8, 0, 2.5f}));
    Step();
    EXPECT_TRUE(door->isCarved());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Waits before the leaf, its radius away.
    EXPECT_LT(Position(*agent).x, 5.0f - 0.3f);
    EXPECT_GT(Position(*agent).x, 4.0f);

    door->SetCarving(false);
    Step();
    EXPECT_FALSE(door->isCarved());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_NEAR(Position(*agent).x, 8.0f, 1e-3f);
}

TEST_F(NavMeshObstacleTest, DoorClosingAheadOfAWalkingAgentStopsItBeforeTheDoor) {
    Use(Doorway());
    NavMeshObstacle* door = Door(false);
    engine::NavMeshAgent* agent = Agent({1, 0, 2.5f});
    agent->SetSpeed(2.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, 2.5f}));
    while (Position(*agent).x < 3.0f)
        Step();
    const uint32_t plans = agent->pathPlans();
    door->SetCarving(true);
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_LT(Position(*agent).x, 5.0f - 0.3f);
    }
    EXPECT_EQ(agent->pathPlans(), plans + 1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshObstacleTest, ObstacleCarvesWhereItIsTurnedAndMoved) {
    NavBakeGeometry open;
    Floor(open, 0, 0, 6, 6);
    Use(open);
    // A fence 8 m long along its own X axis, across the middle of the floor.
    engine::GameObject* go = engine::GameObject::Create("Fence");
    go->transform().SetPosition({3, 0, 3});
    auto* fence = go->AddComponent<NavMeshObstacle>();
    fence->SetCenter({0, 1, 0});
    fence->SetSize({8, 2, 0.2f});
    const Vec3 south(1.5f, 0, 1), north(1.5f, 0, 5);
    struct Case {
        const char* name;
        float yaw;
        Vec3 position;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"across, west to east", 0, {3, 0, 3}, NavMeshPathStatus::PathPartial},
        {"turned north to south", 90, {3, 0, 3}, NavMeshPathStatus::PathComplete},
        {"turned back", 180, {3, 0, 3}, NavMeshPathStatus::PathPartial},
        {"moved off the floor", 0, {3, 0, 10}, NavMeshPathStatus::PathComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go->transform().SetPositionAndRotation(c.position, engine::math::Euler(0, c.yaw, 0));
        Step();
        EXPECT_EQ(Status(south, north), c.status);
    }
    // A move within the threshold leaves the carving as it is.
    go->transform().SetPosition({3, 0, 3});
    go->transform().SetRotation(engine::math::Euler(0, 0, 0));
    Step();
    ASSERT_EQ(Status(south, north), NavMeshPathStatus::PathPartial);
    const uint64_t version = Nav().mesh()->version();
    go->transform().SetPosition({3.02f, 0, 3});
    Step();
    EXPECT_EQ(Nav().mesh()->version(), version);
}

TEST_F(NavMeshObstacleTest, DisabledOrDestroyedObstaclesNoLongerBlock) {
    Use(Doorway());
    NavMeshObstacle* door = Door(true);
    Step();
    ASSERT_EQ(Status({2, 0, 2.5f}, {8, 0, 2.5f}), NavMeshPathStatus::PathPartial);
    door->SetEnabled(false);
    Step();
    EXPECT_EQ(Status({2, 0, 2.5f}, {8, 0, 2.5f}), NavMeshPathStatus::PathComplete);
    door->SetEnabled(true);
    Step();
    EXPECT_EQ(Status({2, 0, 2.5f}, {8, 0, 2.5f}), NavMeshPathStatus::PathPartial);
    engine::Destroy(&door->gameObject());
    Step(2);
    EXPECT_EQ(Status({2, 0, 2.5f}, {8, 0, 2.5f}), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, ManyObstaclesAddedInOneFrameAreAllCarved) {
    // 81 posts, one on each inner tile corner, each in four tiles: more requests and more tiles to
    // rebuild than Detour takes at once.
    NavBakeGeometry field;
    Floor(field, 0, 0, 64, 64);
    Use(field);
    std::vector<NavMeshObstacle*> posts;
    for (int i = 0; i < 81; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Post");
        go->transform().SetPosition(
            {6.4f * static_cast<float>(1 + i % 9), 0, 6.4f * static_cast<float>(1 + i / 9)});
        auto* post = go->AddComponent<NavMeshObstacle>();
        post->SetCenter({0, 0.5f, 0});
        post->SetSize({0.1f, 1, 0.1f});
        posts.push_back(post);
    }
    Step();
    for (NavMeshObstacle* post : posts) {
        EXPECT_TRUE(post->isCarved());
        engine::NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(post->transform().position(), hit, 0.2f, NavMesh::AllAreas))
            << post->transform().position().x << ", " << post->transform().position().z;
    }
}

}  // namespace
}  // namespace navtest
