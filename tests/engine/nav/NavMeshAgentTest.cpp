// The navigation agent on small baked levels: arriving, stopping along the path, stopping and
// resuming, resets, unreachable destinations, cheap repeated destinations, acceleration, turning,
// ramps and stairs, warps, disabling, outside moves and repeatability.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavFixtures.h"

namespace navtest {
namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
namespace math = engine::math;

constexpr float kDt = 1.0f / 60.0f;

float Horizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Horizontal distance from `p` to the nearest wall of the L corridor (walls as x0, z0, x1, z1).
float WallClearance(const Vec3& p) {
    const float walls[][4] = {{-0.2f, -0.2f, 10.2f, 0}, {-0.2f, 2, 8, 2.2f},    {-0.2f, 0, 0, 2},
                              {10, 0, 10.2f, 10.2f},    {7.8f, 2.2f, 8, 10.2f}, {7.8f, 10, 10.2f, 10.2f}};
    float nearest = 1e9f;
    for (const auto& w : walls) {
        const float dx = std::max({w[0] - p.x, 0.0f, p.x - w[2]});
        const float dz = std::max({w[1] - p.z, 0.0f, p.z - w[3]});
        nearest = std::min(nearest, std::hypot(dx, dz));
    }
    return nearest;
}

class NavMeshAgentTest : public NavTest {};

TEST_F(NavMeshAgentTest, ArrivesAroundTheCornerWithRemainingDistanceExactlyZero) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    const Vec3 target(9, 0, 9);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // Around the inner corner: longer than the straight line through the wall.
    const float planned = agent->remainingDistance();
    EXPECT_GT(planned, math::Distance(Vec3(1, 0, 1), target) + 0.5f);

    int frames = 0;
    float last = planned;
    for (; frames < 1200 && !(agent->remainingDistance() == 0.0f); ++frames) {
        Step();
        const Vec3 p = Position(*agent);
        // Always inside the corridor, about the agent's radius (0.4 m) from its walls: the mesh's
        // outline may stray 0.13 m from the voxels.
        ASSERT_TRUE(p.x > 0 && p.x < 10 && p.z > 0 && p.z < 10 && (p.z < 2 || p.x > 8));
        ASSERT_GE(WallClearance(p), 0.26f) << "at " << p.x << ", " << p.z;
        EXPECT_LE(agent->remainingDistance(), last + 1e-4f);
        last = agent->remainingDistance();
    }
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(Horizontal(Position(*agent), target), 1e-3f);
    EXPECT_NEAR(Position(*agent).y, 0.0f, 0.1f);
    // No faster than the speed allows.
    EXPECT_GE(static_cast<float>(frames) * kDt, planned / agent->speed());
    Step(10);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceMeasuredAlongThePath) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    agent->SetStoppingDistance(3.5f);
    // Past the corner: the stop lies before the corner, about 1.5 m short of it.
    const Vec3 target(9, 0, 3.5f);
    ASSERT_TRUE(agent->SetDestination(target));
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_LE(agent->remainingDistance(), 3.5f);
    EXPECT_GT(agent->remainingDistance(), 3.5f - 0.01f);
    const Vec3 p = Position(*agent);
    EXPECT_LT(p.x, 7.5f);
    // Measured in a straight line it would have been close enough long before.
    EXPECT_LT(math::Distance(p, target), 3.5f - 0.3f);
    Step(30);
    EXPECT_EQ(Position(*agent), p);
}

TEST_F(NavMeshAgentTest, StopAndResumeKeepThePath) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    Step(40);
    agent->SetIsStopped(true);
    const Vec3 stoppedAt = Position(*agent);
    const float remaining = agent->remainingDistance();
    const uint32_t plans = agent->pathPlans();
    Step(60);
    EXPECT_EQ(Position(*agent), stoppedAt);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);

    agent->SetIsStopped(false);
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(Horizontal(Position(*agent), {9, 0, 9}), 1e-3f);
    EXPECT_EQ(agent->pathPlans(), plans);
}

TEST_F(NavMeshAgentTest, WithoutAPathRemainingDistanceIsZeroAndTheAgentStands) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    Step(30);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vec3 at = Position(*agent);
    Step(30);
    EXPECT_EQ(Position(*agent), at);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
    Use(Island());
    NavMeshAgent* agent = Agent({2, 0, 2});
    ASSERT_TRUE(agent->SetDestination({16, 0, 2}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vec3 p = Position(*agent);
    EXPECT_NEAR(p.x, 9.6f, 0.15f);  // the main floor's east edge, less the agent's radius
    EXPECT_NEAR(p.z, 2.0f, 0.15f);

    // A destination nowhere near the mesh is refused and the path kept.
    const Vec3 end = agent->pathEndPosition();
    EXPECT_FALSE(agent->SetDestination({50, 0, 50}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathEndPosition(), end);
}

TEST_F(NavMeshAgentTest, SameOrNearbyDestinationEveryFrameKeepsThePathAndTheSpeed) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    agent->SetAcceleration(4.0f);
    float speed = 0;
    for (int i = 0; i < 60; ++i) {
        // A target drifting 1 cm a frame, as a chased player's position does.
        ASSERT_TRUE(agent->SetDestination({9, 0, 8.5f - 0.01f * static_cast<float>(i)}));
        Step();
        const float now = math::Magnitude(agent->velocity());
        EXPECT_GE(now, speed - 1e-3f) << "frame " << i;
        speed = now;
    }
    EXPECT_EQ(agent->pathPlans(), 1u);
    EXPECT_NEAR(agent->pathEndPosition().z, 8.5f - 0.59f, 1e-3f);
    EXPECT_NEAR(speed, 3.5f, 1e-3f);
    // Far from the planned destination: a new plan, and the speed carries on.
    ASSERT_TRUE(agent->SetDestination({9, 0, 3}));
    Step();
    EXPECT_EQ(agent->pathPlans(), 2u);
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 3.5f, 1e-3f);
}

TEST_F(NavMeshAgentTest, AcceleratesAtItsRateUpToItsSpeed) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    agent->SetAcceleration(8.0f);
    agent->SetSpeed(3.0f);
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    Step(15);  // 0.25 s
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 2.0f, 0.01f);
    EXPECT_NEAR(math::Magnitude(agent->desiredVelocity()), 3.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 3.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, MovesOnGameTime) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    agent->SetAcceleration(1000.0f);
    agent->SetSpeed(2.0f);
    ASSERT_TRUE(agent->SetDestination({9, 0, 1}));
    engine::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(Position(*agent), Vec3(1, Position(*agent).y, 1));
    engine::Time::SetTimeScale(0.5f);
    Step(60);  // one real second, half a second of game time: 1 m at 2 m/s
    EXPECT_NEAR(Position(*agent).x, 2.0f, 0.01f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMovementAtItsAngularSpeed) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    agent->SetAngularSpeed(120.0f);
    ASSERT_TRUE(agent->SetDestination({7, 0, 1}));  // due east, the agent faces north
    Step();
    EXPECT_NEAR(agent->transform().eulerAngles().y, 2.0f, 0.01f);
    Step(44);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(agent->transform().eulerAngles().x, 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, ClimbsARampAndStairsOnTheirSurface) {
    struct Case {
        const char* name;
        NavBakeGeometry level;
        Vec3 start, target;
        float expectedY;
    };
    std::vector<Case> cases;
    cases.push_back({"ramp", Ramps(), {2, 0, 2}, {12, 1.456f, 2}, 1.456f});
    cases.push_back({"stairs", Stairs(), {2, 0, 1}, {11, 1.8f, 1}, 1.8f});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.level);
        NavMeshAgent* agent = Agent(c.start);
        ASSERT_TRUE(agent->SetDestination(c.target));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        for (int i = 0; i < 600 && agent->remainingDistance() > 0; ++i) {
            Step();
            // On the mesh's surface: no higher or lower than the mesh point under it.
            engine::NavMeshHit hit;
            ASSERT_TRUE(
                engine::NavMesh::SamplePosition(Position(*agent), hit, 0.3f, engine::NavMesh::AllAreas));
            EXPECT_NEAR(hit.distance, 0.0f, 0.02f);
        }
        EXPECT_EQ(agent->remainingDistance(), 0.0f);
        // Heights follow the polygons' corners, which may cut a few centimetres under a ramp's top.
        EXPECT_NEAR(Position(*agent).y, c.expectedY, 0.15f);
        engine::DestroyImmediate(&agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, WarpPlacesOnTheMeshAndDropsThePath) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    ASSERT_TRUE(agent->Warp({5, 1.0f, 1}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_NEAR(Position(*agent).y, 0.0f, 0.1f);
    EXPECT_NEAR(Position(*agent).x, 5.0f, 1e-4f);
    const Vec3 at = Position(*agent);
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_EQ(Position(*agent), at);
    Step(10);
    EXPECT_EQ(Position(*agent), at);
}

TEST_F(NavMeshAgentTest, DisabledAgentStandsAndRefusesDestinations) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    Step(10);
    agent->SetEnabled(false);
    const Vec3 at = Position(*agent);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({9, 0, 9}));
    Step(30);
    EXPECT_EQ(Position(*agent), at);

    // Carried somewhere else while disabled, it starts from there once enabled again.
    agent->transform().SetPosition({9, 0.3f, 5});
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    EXPECT_NEAR(Position(*agent).y, 0.0f, 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), 4.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, MovedByOtherCodeItGoesOnFromWhereItWasPut) {
    Use(LCorridor());
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
    Step(20);
    agent->transform().SetPosition({9, 0, 6});
    Step();
    EXPECT_NEAR(Position(*agent).x, 9.0f, 0.01f);
    EXPECT_NEAR(Position(*agent).z, 6.0f, 0.1f);
    EXPECT_LT(agent->remainingDistance(), 3.1f);
    ASSERT_GT(RunUntilArrived(*agent), 0);
    EXPECT_LT(Horizontal(Position(*agent), {9, 0, 9}), 1e-3f);
    // A destination set right after a move is planned from where the agent now is.
    agent->transform().SetPosition({5, 0, 1});
    ASSERT_TRUE(agent->SetDestination({2, 0, 1}));
    EXPECT_NEAR(agent->remainingDistance(), 3.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshTheAgentIdlesAndSaysSoOnce) {
    engine::LogCapture log;
    NavMeshAgent* agent = Agent({1, 0, 1});
    EXPECT_FALSE(agent->SetDestination({9, 0, 9}));
    EXPECT_FALSE(agent->SetDestination({9, 0, 8}));
    Step(30);
    EXPECT_EQ(Position(*agent), Vec3(1, 0, 1));
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsFragment("[NavMeshAgent] 'Walker': SetDestination needs"));
}

// Four agents patrol the corridor's ends for 10,000 frames; the positions of every frame.
std::vector<Vec3> Patrol() {
    engine::Engine engine;
    engine::NavigationSystem::Current()->UseMesh(Bake(LCorridor()), "Fixture");
    const Vec3 points[] = {{1, 0, 1}, {9, 0, 9}, {9, 0, 1}, {5, 0, 1.5f}};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->transform().SetPosition(points[i]);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(2.0f + 0.5f * static_cast<float>(i));
        agent->SetStoppingDistance(0.1f * static_cast<float>(i));
        agents.push_back(agent);
    }
    std::vector<int> next = {1, 2, 3, 0};
    std::vector<Vec3> trace;
    for (int frame = 0; frame < 10000; ++frame) {
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (!a->hasPath() || a->remainingDistance() <= a->stoppingDistance()) {
                a->SetDestination(points[next[i]]);
                next[i] = (next[i] + 1) % 4;
            }
        }
        engine.Step(kDt);
        for (NavMeshAgent* a : agents)
            trace.push_back(a->transform().position());
    }
    return trace;
}

TEST(NavMeshAgentRepeatability, TenThousandStepsTwiceGiveIdenticalPositions) {
    engine::Log::SetQuiet(true);
    const std::vector<Vec3> first = Patrol();
    const std::vector<Vec3> second = Patrol();
    engine::Log::SetQuiet(false);
    ASSERT_EQ(first.size(), second.size());
    size_t moved = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i]) << "differs at sample " << i;
        if (i >= 4 && first[i] != first[i - 4]) ++moved;
    }
    // They kept walking, not stuck somewhere.
    EXPECT_GT(moved, first.size() / 2);
}

}  // namespace
}  // namespace navtest
