// Small levels for navigation tests, baked in-process with the real Recast and loaded into the
// engine's navigation service. Floors are 0.2 m slabs whose tops lie at y = 0 unless said;
// walls are 3 m high and 0.2 m thick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBakeGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "support/EngineFixture.h"

namespace navtest {

using engine::NavBakeGeometry;
using engine::Vec3;

// A box from `min` to `max`.
inline void Block(NavBakeGeometry& g, const Vec3& min, const Vec3& max) {
    g.AddBox(glm::translate(engine::Mat4(1.0f), (min + max) * 0.5f) *
             glm::scale(engine::Mat4(1.0f), max - min));
}

// A floor slab over x0..x1, z0..z1 with its top at `y`.
inline void Floor(NavBakeGeometry& g, float x0, float z0, float x1, float z1, float y = 0) {
    Block(g, {x0, y - 0.2f, z0}, {x1, y, z1});
}

// A 3 m wall on the floor over x0..x1, z0..z1 (one of the two is 0.2 m thin).
inline void Wall(NavBakeGeometry& g, float x0, float z0, float x1, float z1, float bottom = 0,
                 float top = 3) {
    Block(g, {x0, bottom, z0}, {x1, top, z1});
}

// An L-shaped corridor 2 m wide: east along z 0..2 from x 0 to 10, then north along x 8..10 to z 10.
inline NavBakeGeometry LCorridor() {
    NavBakeGeometry g;
    Floor(g, 0, 0, 10, 2);
    Floor(g, 8, 2, 10, 10);
    Wall(g, -0.2f, -0.2f, 10.2f, 0);  // south
    Wall(g, -0.2f, 2, 8, 2.2f);       // north of the east leg
    Wall(g, -0.2f, 0, 0, 2);          // west end
    Wall(g, 10, 0, 10.2f, 10.2f);     // east
    Wall(g, 7.8f, 2.2f, 8, 10.2f);    // west of the north leg
    Wall(g, 7.8f, 10, 10.2f, 10.2f);  // north end
    return g;
}

// A 10 x 10 m floor and, 4 m east of it, a 4 x 4 m island nothing leads to.
inline NavBakeGeometry Island() {
    NavBakeGeometry g;
    Floor(g, 0, 0, 10, 10);
    Floor(g, 14, 0, 18, 4);
    return g;
}

// Two rooms (z 0..5) either side of a wall at x 5..5.2 with a doorway `width` wide from z 2 (plus
// `shift`, to try it at other places on the voxel grid).
inline NavBakeGeometry Doorway(float width = 1.0f, float shift = 0.0f) {
    NavBakeGeometry g;
    Floor(g, 0, 0, 10.2f, 5);
    const float z0 = 2 + shift, z1 = z0 + width;
    Wall(g, 5 + shift, 0, 5.2f + shift, z0);
    Wall(g, 5 + shift, z1, 5.2f + shift, 5);
    Wall(g, 5 + shift, z0, 5.2f + shift, z1, 2.1f, 3);  // over the door
    return g;
}

// A tilted slab: its walking surface runs from `low` (x, y, z of the middle of its low edge) `run`
// metres east, rising `rise`, `width` metres wide along z.
inline void Ramp(NavBakeGeometry& g, const Vec3& low, float run, float rise, float width) {
    const float length = std::sqrt(run * run + rise * rise);
    const float angle = std::atan2(rise, run);
    const Vec3 mid = low + Vec3(run / 2, rise / 2, 0);
    const Vec3 down = Vec3(std::sin(angle), -std::cos(angle), 0) * 0.1f;
    g.AddBox(glm::translate(engine::Mat4(1.0f), mid + down) *
             glm::rotate(engine::Mat4(1.0f), angle, Vec3(0, 0, 1)) *
             glm::scale(engine::Mat4(1.0f), Vec3(length, 0.2f, width)));
}

// A floor (x 0..6, z 0..10); a 20 degree ramp up to a platform 1.5 m high (z 0..4), and a
// 50 degree ramp up to a platform 2.4 m high (z 6..10).
inline NavBakeGeometry Ramps() {
    NavBakeGeometry g;
    Floor(g, 0, 0, 6, 10);
    Ramp(g, {6, 0, 2}, 4.0f, 4.0f * std::tan(20.0f * engine::math::kDeg2Rad), 4);
    Floor(g, 10, 0, 14, 4, 4.0f * std::tan(20.0f * engine::math::kDeg2Rad));
    Ramp(g, {6, 0, 8}, 2.0f, 2.0f * std::tan(50.0f * engine::math::kDeg2Rad), 4);
    Floor(g, 8, 6, 12, 10, 2.0f * std::tan(50.0f * engine::math::kDeg2Rad));
    return g;
}

// A floor (x 0..6, z 0..2), ten solid steps of `rise` up and 0.28 m deep eastward, and a landing.
inline NavBakeGeometry Stairs(float rise = 0.18f) {
    NavBakeGeometry g;
    Floor(g, 0, 0, 6, 2);
    for (int i = 0; i < 10; ++i) {
        const float x = 6 + 0.28f * static_cast<float>(i);
        Block(g, {x, -0.2f, 0}, {x + 0.28f, rise * static_cast<float>(i + 1), 2});
    }
    Floor(g, 8.8f, 0, 12, 2, rise * 10);
    return g;
}

// A corridor (x 0..12, z 0..2) whose middle (x 5..7) has a ceiling `clearance` metres high.
inline NavBakeGeometry LowCeiling(float clearance) {
    NavBakeGeometry g;
    Floor(g, 0, 0, 12, 2);
    Wall(g, 0, -0.2f, 12, 0);
    Wall(g, 0, 2, 12, 2.2f);
    Block(g, {5, clearance, 0}, {7, 3, 2});
    return g;
}

inline engine::NavMeshData Bake(const NavBakeGeometry& g) {
    std::string error;
    std::optional<engine::NavMeshData> data = engine::NavMeshBuilder::Build(g, engine::NavSettings{}, error);
    EXPECT_TRUE(data) << error;
    return data ? std::move(*data) : engine::NavMeshData{};
}

class NavTest : public testsupport::EngineTest {
protected:
    engine::NavigationSystem& Nav() { return *engine::NavigationSystem::Current(); }
    void Use(const NavBakeGeometry& g) { ASSERT_TRUE(Nav().UseMesh(Bake(g), "Fixture")); }

    engine::NavMeshAgent* Agent(const Vec3& at, float speed = 3.5f) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(speed);
        return agent;
    }
    // Frames of 1/60 s until the agent has arrived (remaining distance within its stopping distance,
    // standing still); the frames it took, or -1.
    int RunUntilArrived(engine::NavMeshAgent& agent, int maxFrames = 1200) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (agent.remainingDistance() <= agent.stoppingDistance() + 1e-3f &&
                engine::math::Magnitude(agent.velocity()) == 0.0f)
                return i;
        }
        return -1;
    }
    static Vec3 Position(const engine::NavMeshAgent& agent) { return agent.transform().position(); }
};

}  // namespace navtest
