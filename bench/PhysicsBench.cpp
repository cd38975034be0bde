// Physics figures on the test level (Scenes/TestLevel, built by the level builder):
//  - one fixed step with a walking player capsule, through our layer (PhysicsWorld::OnFixedStep:
//    build check, transform sync, Bullet step, write-back, contact callbacks), against a bare
//    Bullet world holding the same shapes stepped directly. Goal: ours at most 1.2x the bare cost.
//    The player is a Rigidbody + CapsuleCollider, or a CharacterController moved each step.
//  - nearest-hit ray casts per second through Physics::Raycast against raw btCollisionWorld::rayTest
//    over the same shapes. Goal: ours at least 0.8x the raw rate.
//  - CharacterController::Move on its own, for reference.
//  - ray and sphere queries right after one Transform moved (a collider's, or a camera's without
//    one), with 100, 1,000 and 10,000 colliders, against the same query with nothing moved. Goal:
//    within 1.5x of the unmoved query.
// Run from a release build: build/release/bench/PhysicsBench.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
const Vec3 kSpawn(0, 0, -4);

// The player walks a 2 m circle in the hall at 2 m/s.
Vec3 WalkVelocity(int step) {
    const float t = static_cast<float>(step) * kDt;
    return {2.0f * std::cos(t), 0, 2.0f * std::sin(t)};
}

struct LevelEngine {
    LevelEngine() {
        Log::SetQuiet(true);
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        engine = std::make_unique<Engine>();
        if (!SceneManager::LoadSceneNow("TestLevel")) Log::Error("[PhysicsBench] TestLevel did not load");
        world = PhysicsWorld::Current();
    }
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
};

// A bare Bullet world with the test level's static shapes (shared with ours, same poses) and the
// same solver settings, built the way a direct Bullet user would: static bodies, default filters.
struct BareWorld {
    explicit BareWorld(PhysicsWorld& ours, bool forceAllAabbs) {
        dispatcher = std::make_unique<btCollisionDispatcher>(&configuration);
        world =
            std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &configuration);
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(forceAllAabbs);
        for (const auto& slot : ours.bullet().slots()) {
            if (!slot || slot->kind != PhysicsProxy::Kind::Static || !slot->object) continue;
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot->object->getCollisionShape());
            info.m_startWorldTransform = slot->object->getWorldTransform();
            info.m_friction = 0.6f;
            statics.push_back(std::make_unique<btRigidBody>(info));
            world->addRigidBody(statics.back().get());
        }
    }
    ~BareWorld() {
        for (auto& body : statics)
            world->removeRigidBody(body.get());
        if (player) world->removeCollisionObject(player.get());
    }
    btDefaultCollisionConfiguration configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    btCapsuleShape capsule{0.4f, 1.0f};
    std::unique_ptr<btCollisionObject> player;
};

void BM_StepRigidbodyPlayer_Ours(benchmark::State& state) {
    LevelEngine level;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(kSpawn + Vec3(0, 0.9f, 0));
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    auto* body = player->AddComponent<Rigidbody>();
    body->SetMass(70);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    level.world->OnFixedStep(kDt);
    int step = 0;
    for (auto _ : state) {
        const Vec3 v = WalkVelocity(step++);
        body->SetVelocity({v.x, body->velocity().y, v.z});
        level.world->OnFixedStep(kDt);
    }
    benchmark::DoNotOptimize(player->transform().position());
}

void BM_StepRigidbodyPlayer_Bare(benchmark::State& state, bool forceAllAabbs) {
    LevelEngine level;
    level.world->Prepare();
    BareWorld bare(*level.world, forceAllAabbs);
    btVector3 inertia(0, 0, 0);
    bare.capsule.calculateLocalInertia(70, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(70, nullptr, &bare.capsule, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(ToBt(kSpawn + Vec3(0, 0.9f, 0)));
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody* rigid = body.get();
    rigid->setAngularFactor(btVector3(0, 0, 0));
    rigid->setSleepingThresholds(0.05f, 0.05f);
    bare.world->addRigidBody(rigid);
    bare.world->stepSimulation(kDt, 1, kDt);
    int step = 0;
    for (auto _ : state) {
        const Vec3 v = WalkVelocity(step++);
        rigid->setLinearVelocity(btVector3(v.x, rigid->getLinearVelocity().y(), v.z));
        rigid->activate(true);
        bare.world->stepSimulation(kDt, 1, kDt);
    }
    benchmark::DoNotOptimize(rigid->getWorldTransform());
    bare.world->removeRigidBody(rigid);
}

void BM_StepCharacterPlayer_Ours(benchmark::State& state) {
    LevelEngine level;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(kSpawn);
    auto* controller = player->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    controller->SetCenter({0, 0.9f, 0});
    level.world->OnFixedStep(kDt);
    int step = 0;
    Vec3 feet = kSpawn;
    for (auto _ : state) {
        // Placed as Move() places it once its sweeps are done (Move itself is timed below).
        feet += WalkVelocity(step++) * kDt;
        level.world->PlaceCharacter(*controller, feet + Vec3(0, 0.9f, 0));
        level.world->OnFixedStep(kDt);
    }
    benchmark::DoNotOptimize(player->transform().position());
}

void BM_StepCharacterPlayer_Bare(benchmark::State& state, bool forceAllAabbs) {
    LevelEngine level;
    level.world->Prepare();
    BareWorld bare(*level.world, forceAllAabbs);
    bare.player = std::make_unique<btCollisionObject>();
    bare.player->setCollisionShape(&bare.capsule);
    bare.player->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    bare.player->setActivationState(DISABLE_DEACTIVATION);
    // As in our world, a kinematic capsule meets neither static nor kinematic objects.
    bare.world->addCollisionObject(bare.player.get(), btBroadphaseProxy::KinematicFilter,
                                   btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                                                   btBroadphaseProxy::KinematicFilter));
    int step = 0;
    Vec3 feet = kSpawn;
    for (auto _ : state) {
        feet += WalkVelocity(step++) * kDt;
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(ToBt(feet + Vec3(0, 0.9f, 0)));
        bare.player->setWorldTransform(pose);
        bare.world->updateSingleAabb(bare.player.get());
        bare.world->stepSimulation(kDt, 1, kDt);
    }
    benchmark::DoNotOptimize(bare.player->getWorldTransform());
}

void BM_CharacterMove(benchmark::State& state) {
    LevelEngine level;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(kSpawn);
    auto* controller = player->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    controller->SetCenter({0, 0.9f, 0});
    controller->Move({0, -0.1f, 0});
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller->Move(WalkVelocity(step++) * kDt + Vec3(0, -0.02f, 0)));
    }
}

// 1,024 rays from eye height around the hall and the storage, in all directions, up to 20 m.
struct Ray {
    Vec3 origin, direction;
};
std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1024; ++i) {
        const bool hall = i % 2 == 0;
        const Vec3 origin = hall ? Vec3(-5 + 10 * next(), 1.6f, -5 + 10 * next())
                                 : Vec3(11 + 4 * next(), 1.6f, -7 + 10 * next());
        const float yaw = 6.2831853f * next(), pitch = -1.2f + 2.0f * next();
        rays.push_back(
            {origin, {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)}});
    }
    return rays;
}

void BM_Raycast_Ours(benchmark::State& state) {
    LevelEngine level;
    const std::vector<Ray> rays = Rays();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 1023];
        hits += Physics::Raycast(r.origin, r.direction, hit, 20.0f);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast_Bare(benchmark::State& state, unsigned flags) {
    LevelEngine level;
    level.world->Prepare();
    BareWorld bare(*level.world, false);
    const std::vector<Ray> rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 1023];
        const btVector3 from = ToBt(r.origin), to = ToBt(r.origin + r.direction * 20.0f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = flags;
        bare.world->rayTest(from, to, cb);
        hits += cb.hasHit();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A grid of `count` small static boxes and a camera; each iteration moves one transform (per
// `what`: 0 nothing, 1 a box, 2 the camera) and then runs one query (per `sphere`). A box moves for
// real: each pass over the grid shifts every box 1 cm along X, the next pass moves it back.
void QueryAfterMove(benchmark::State& state, int what, bool sphere) {
    Log::SetQuiet(true);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<GameObject*> boxes;
    std::vector<Vec3> homes;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Box");
        homes.emplace_back(static_cast<float>(i % side) * 2.0f, 0, static_cast<float>(i / side) * 2.0f);
        go->transform().SetPosition(homes.back());
        go->AddComponent<BoxCollider>();
        boxes.push_back(go);
    }
    GameObject* camera = GameObject::Create("Camera");
    PhysicsWorld::Current()->Prepare();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        ++i;
        if (what == 1) {
            const size_t box = i % boxes.size();
            const float shift = (i / boxes.size()) % 2 == 0 ? 0.01f : 0.0f;
            boxes[box]->transform().SetPosition(homes[box] + Vec3(shift, 0, 0));
        }
        if (what == 2) camera->transform().SetPosition({0, static_cast<float>(i & 7), 0});
        const Vec3 origin(static_cast<float>(i % side) * 2.0f, 5.0f, 1.0f);
        hits += sphere ? Physics::SphereCast(origin, 0.3f, {0, -1, 0}, hit, 10.0f)
                       : Physics::Raycast(origin, {0, -1, 0}, hit, 10.0f);
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(hits);
}

constexpr unsigned kSameFlags =
    btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

}  // namespace

BENCHMARK(BM_StepRigidbodyPlayer_Ours);
BENCHMARK_CAPTURE(BM_StepRigidbodyPlayer_Bare, same_aabb_policy, false);
BENCHMARK_CAPTURE(BM_StepRigidbodyPlayer_Bare, bullet_defaults, true);
BENCHMARK(BM_StepCharacterPlayer_Ours);
BENCHMARK_CAPTURE(BM_StepCharacterPlayer_Bare, same_aabb_policy, false);
BENCHMARK_CAPTURE(BM_StepCharacterPlayer_Bare, bullet_defaults, true);
BENCHMARK(BM_CharacterMove);
BENCHMARK_CAPTURE(QueryAfterMove, ray_nothing_moved, 0, false)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(QueryAfterMove, ray_after_collider_moved, 1, false)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(QueryAfterMove, ray_after_camera_moved, 2, false)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(QueryAfterMove, sphere_nothing_moved, 0, true)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(QueryAfterMove, sphere_after_collider_moved, 1, true)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(QueryAfterMove, sphere_after_camera_moved, 2, true)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Raycast_Ours);
BENCHMARK_CAPTURE(BM_Raycast_Bare, same_flags, kSameFlags);
BENCHMARK_CAPTURE(BM_Raycast_Bare, bullet_defaults, 0u);

BENCHMARK_MAIN();
