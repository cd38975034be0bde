// Kill volumes and saws with real physics and animation: the toxic pool and a saw blade kill
// through the player's own death component (so the day counter and the death flow both see it),
// the pool ignores a player for its delay in game time, the saw once per re-hit window in real
// time and not at all once stopped; a graceful stop ends the spin at the end of its turn.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/PlayerDeath.h"
#include "run/Days/DayManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "world/Hazards/HazardKillVolume.h"
#include "world/Hazards/SawController.h"
#include "world/Hazards/SawGroupController.h"
#include "world/Hazards/ToxicKillVolume.h"

using namespace engine;

namespace {

constexpr Vec3 kOutside{0, 0, -10};
constexpr Vec3 kInside{0, 0, 10};

class Hazards : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerDeath::ResetForNewRun();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        PlayerDeath::ResetForNewRun();
        EngineTest::TearDown();
    }

    // The player's root: tagged, a kinematic body and a capsule, and its death component.
    GameObject* MakePlayer() {
        player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(kOutside);
        Rigidbody* body = player->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        player->AddComponent<CapsuleCollider>();
        death = player->AddComponent<PlayerDeath>();
        return player;
    }
    DayManager* MakeDays() {
        days = GameObject::Create("Days")->AddComponent<DayManager>();
        days->respawnDelay = 100;  // stay in the death flow
        return days;
    }
    // A trigger box at kInside.
    static GameObject* Volume(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(kInside);
        BoxCollider* box = go->AddComponent<BoxCollider>();
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        return go;
    }
    // A spinning saw: the animator on the root, the blade as its animated child.
    SawController* MakeSaw(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Saw", parent ? &parent->transform() : nullptr);
        GameObject::Create("Blade", &go->transform());
        Animator* anim = go->AddComponent<Animator>();
        anim->SetController(AssetRef<AnimatorController>::Load("Animators/SawBlade"));
        return go->AddComponent<SawController>();
    }
    // Walks the player out of every volume and back in, a few physics steps each.
    void Reenter() {
        player->transform().SetPosition(kOutside);
        Step(3);
        player->transform().SetPosition(kInside);
        Step(3);
    }
    // A respawn as the death flow ends it: the player may die again.
    static void Revive() { PlayerDeath::ResetForNewRun(); }

    GameObject* player = nullptr;
    PlayerDeath* death = nullptr;
    DayManager* days = nullptr;
};

TEST_F(Hazards, ToxicPoolKillsThroughThePlayersDeathAndCostsADay) {
    MakePlayer();
    MakeDays();
    ToxicKillVolume* pool = Volume("Pool")->AddComponent<ToxicKillVolume>();
    pool->deathVfxPrefab = AssetRef<Prefab>::Load("Prefabs/ToxicSplash");
    ASSERT_TRUE(pool->deathVfxPrefab);
    Step(3);
    ASSERT_FALSE(death->IsDying());
    const int daysBefore = days->currentDay;
    player->transform().SetPosition(kInside);
    Step(3);
    EXPECT_TRUE(death->IsDying()) << "the pool must not go round the player's death component";
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    EXPECT_TRUE(days->IsProcessing());
    EXPECT_EQ(days->currentDay, daysBefore - 1);
    GameObject* splash = GameObject::Find("ToxicSplash");
    ASSERT_NE(splash, nullptr) << "the death effect";
    EXPECT_LT(math::Distance(splash->transform().position(), kInside), 1e-4f);
}

TEST_F(Hazards, ToxicPoolIgnoresThePlayerForItsDelayInGameTime) {
    MakePlayer();
    ToxicKillVolume* pool = Volume("Pool")->AddComponent<ToxicKillVolume>();
    pool->retriggerDelay = 1.0f;
    Step(3);
    player->transform().SetPosition(kInside);
    Step(3);
    ASSERT_TRUE(death->IsDying());
    EXPECT_TRUE(pool->IsCoolingDown(*player));

    Revive();
    Reenter();  // about 0.1 s later
    EXPECT_FALSE(death->IsDying()) << "back in within the delay";

    // Paused: real time runs on, the delay does not.
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_TRUE(pool->IsCoolingDown(*player));
    Time::SetTimeScale(1.0f);
    Step(60);
    EXPECT_FALSE(pool->IsCoolingDown(*player));
    Reenter();
    EXPECT_TRUE(death->IsDying()) << "a new kill once the delay has passed in game time";
}

struct RootCase {
    const char* name;
    bool tagOnCollider;  // the collider's own object is the tagged root
    bool bodyOnRoot;     // otherwise: the rigid body sits on the tagged root
    bool toxicKills;
    bool sawKills;
};

class HazardRoots : public Hazards, public ::testing::WithParamInterface<RootCase> {};

// The pool finds the player through the collider's rigid body or hierarchy root; the saw only
// counts a collider on the tagged object itself.
TEST_P(HazardRoots, WhichCollidersCountAsThePlayer) {
    const RootCase& c = GetParam();
    GameObject* root = GameObject::Create("PlayerRoot");
    root->SetTag("Player");
    GameObject* part = c.tagOnCollider ? root : GameObject::Create("Body", &root->transform());
    Collider* collider = part->AddComponent<CapsuleCollider>();
    if (c.bodyOnRoot) root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    PlayerDeath* rootDeath = root->AddComponent<PlayerDeath>();

    ToxicKillVolume* pool = GameObject::Create("Pool")->AddComponent<ToxicKillVolume>();
    EXPECT_EQ(pool->FindPlayerRoot(*collider) == root, c.toxicKills);
    HazardKillVolume* saw = GameObject::Create("SawVolume")->AddComponent<HazardKillVolume>();
    EXPECT_EQ(saw->TryHit(&collider->gameObject()), c.sawKills);
    EXPECT_EQ(rootDeath->IsDying(), c.sawKills);
}

INSTANTIATE_TEST_SUITE_P(Table, HazardRoots,
                         ::testing::Values(RootCase{"TaggedCollider", true, false, true, true},
                                           RootCase{"ChildOfTaggedBody", false, true, true, false},
                                           RootCase{"ChildOfTaggedRoot", false, false, true, false}),
                         testsupport::CaseName());

TEST_F(Hazards, SawKillsOncePerRehitWindowOfRealTimeEvenWhilePaused) {
    MakePlayer();
    MakeDays();
    HazardKillVolume* saw = Volume("SawVolume")->AddComponent<HazardKillVolume>();
    Step(3);
    const int daysBefore = days->currentDay;
    player->transform().SetPosition(kInside);
    Step(3);
    EXPECT_TRUE(death->IsDying()) << "the saw must not go round the player's death component";
    EXPECT_EQ(days->currentDay, daysBefore - 1);

    // The game is paused: no physics contacts come, but one reported contact is judged on real time.
    Revive();
    Time::SetTimeScale(0.0f);
    Step(30);  // 0.5 s of real time since the kill, and a little
    EXPECT_FALSE(saw->TryHit(player)) << "inside the 0.75 s window";
    EXPECT_FALSE(death->IsDying());
    Step(18);  // 0.8 s
    EXPECT_TRUE(saw->TryHit(player));
    EXPECT_TRUE(death->IsDying());
}

TEST_F(Hazards, ASawSetToKillOnCollisionIgnoresTriggerContacts) {
    MakePlayer();
    Volume("SawVolume")->AddComponent<HazardKillVolume>()->useTrigger = false;
    Step(3);
    player->transform().SetPosition(kInside);
    Step(3);
    EXPECT_FALSE(death->IsDying());
}

TEST_F(Hazards, AStoppedSawIsHarmlessAndAStoppingOneStillKills) {
    MakePlayer();
    SawController* saw = MakeSaw();
    Animator* anim = saw->GetComponent<Animator>();
    HazardKillVolume* volume = Volume("SawVolume")->AddComponent<HazardKillVolume>();
    volume->sawAnimator = anim;
    Step(3);
    anim->Play("Spin", 0, 2.3f);
    saw->RequestStopGracefully();
    EXPECT_TRUE(saw->IsStopping());
    EXPECT_FALSE(volume->IsHarmless()) << "dangerous while it finishes its turn";
    player->transform().SetPosition(kInside);
    Step(3);
    EXPECT_TRUE(death->IsDying());

    Revive();
    Step(60);
    ASSERT_FALSE(saw->IsStopping());
    EXPECT_TRUE(volume->IsHarmless());
    Reenter();
    EXPECT_FALSE(death->IsDying()) << "a stopped blade cuts nothing";

    // A saw that counts as stopped in an idle state, at full speed.
    anim->speed = 1.0f;
    volume->stoppedStateName = "Idle";
    EXPECT_FALSE(volume->IsHarmless());
    anim->Play("Idle", 0);
    EXPECT_TRUE(volume->IsHarmless());
}

struct StopCase {
    const char* name;
    float startAt;  // normalised time of the spin when the stop is asked for
    float maxWait;  // seconds of game time
    float stopsAt;  // normalised time at which the blade stands still
    int early;      // frames it may stop before that: a cut-short wait counts game time, not turns
};

class SawStops : public Hazards, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SawStops, AtTheEndOfTheTurnThatIsPlaying) {
    const StopCase& c = GetParam();
    SawController* saw = MakeSaw();
    saw->maxWait = c.maxWait;
    Animator* anim = saw->GetComponent<Animator>();
    Step();
    anim->Play("Spin", 0, c.startAt);
    saw->RequestStopGracefully();
    for (int i = 0; i < 600 && saw->IsStopping(); ++i)
        Step(1, 1.0f / 120.0f);
    ASSERT_FALSE(saw->IsStopping());
    EXPECT_EQ(anim->speed, 0.0f);
    const float stoppedAt = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // One frame of 1/120 s is 1/60 of the 0.5 s turn.
    EXPECT_GE(stoppedAt, c.stopsAt - static_cast<float>(c.early) / 60.0f - 1e-4f);
    EXPECT_LE(stoppedAt, c.stopsAt + 1.0f / 60.0f + 1e-4f);
    Step(30);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, stoppedAt) << "the blade stands still";
    saw->Resume();
    Step(6);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(Table, SawStops,
                         ::testing::Values(StopCase{"MidTurn", 2.3f, 10.0f, 3.0f, 0},
                                           StopCase{"AtATurnsEnd", 3.0f, 10.0f, 4.0f, 0},
                                           StopCase{"NoWait", 2.3f, 0.0f, 2.3f, 0},
                                           StopCase{"ShortWait", 2.1f, 0.2f, 2.5f, 2}),
                         testsupport::CaseName());

TEST_F(Hazards, IdleStateStopAndGroup) {
    SawController* a = MakeSaw();
    SawController* b = MakeSaw();
    b->freezeBySpeed = false;
    b->idleStateName = "Idle";
    GameObject* shelf = GameObject::Create("Shelf");
    SawController* inactive = MakeSaw(shelf);
    SawController* gone = MakeSaw();
    SawGroupController* group = GameObject::Create("Saws")->AddComponent<SawGroupController>();
    group->saws = {a, b, inactive, gone, nullptr};
    Step();
    shelf->SetActive(false);
    Destroy(&gone->gameObject());
    Step();
    group->StopAllGracefully();
    EXPECT_TRUE(a->IsStopping());
    EXPECT_TRUE(b->IsStopping());
    EXPECT_FALSE(inactive->IsStopping()) << "an inactive saw ignores the stop";
    Step(60);
    EXPECT_EQ(a->GetComponent<Animator>()->speed, 0.0f);
    Animator* idle = b->GetComponent<Animator>();
    EXPECT_EQ(idle->speed, 1.0f);
    EXPECT_TRUE(idle->GetCurrentAnimatorStateInfo(0).IsName("Idle") ||
                idle->GetNextAnimatorStateInfo(0).IsName("Idle"));
    group->ResumeAll();
    EXPECT_EQ(a->GetComponent<Animator>()->speed, 1.0f);
}

}  // namespace
