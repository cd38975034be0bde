// The secondary perception and melee check: ranges that follow the stealth upgrades, footsteps
// heard within the radius, and a melee check that only keeps its cooldown.
#include "enemy/Enemy/EnemyPerception.h"

#include <gtest/gtest.h>

#include "enemy/Enemy/EnemyMeleeAttack.h"
#include "engine/core/LayerMask.h"
#include "player/Player/PlayerNoiseEmitter.h"
#include "player/Player/PlayerUpgrades.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

class Perception : public EnemyRig {
protected:
    // The floor and the player come first, then the watcher with both components. The melee check
    // is given its perception before the step, so the first update already has it.
    void SetUp() override {
        EnemyRig::SetUp();
        OpenFloor();
        MakePlayer({0, 0, 5});
        GameObject* go = GameObject::Create("Watcher");
        go->transform().SetPosition({0, 1.0f, 0});
        perception = go->AddComponent<EnemyPerception>();
        perception->targetMask = 1u << engine::LayerMask::NameToLayer("Player");
        perception->obstacleMask = 1u << environment;
        melee = go->AddComponent<EnemyMeleeAttack>();
        melee->perception = perception;
        Step();
    }
    EnemyPerception* perception = nullptr;
    EnemyMeleeAttack* melee = nullptr;
};

TEST_F(Perception, RangesFollowTheStealthUpgrades) {
    EXPECT_FLOAT_EQ(perception->SightRange(), 12.0f);
    EXPECT_FLOAT_EQ(perception->HearingRange(), 9.6f);
    auto* upgrades = GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    upgrades->invisLevel = 10;
    upgrades->silenceLevel = 10;
    // Ten levels at 0.1 would take away the whole factor, 1 - 1.0 = 0, so the floor of 0.3
    // applies. The ranges don't shrink to a plain 30 percent, though: 12 * 0.3 would be 3.6, and
    // the sight range stays at 6.12.
    upgrades->invisPerLevel = 0.1f;  // down to the floor of 0.3
    upgrades->silencePerLevel = 0.1f;
    EXPECT_NEAR(perception->SightRange(), 6.12f, 1e-4f);
    EXPECT_NEAR(perception->HearingRange(), 5.68f, 1e-4f);
}

TEST_F(Perception, SeesThePlayerAheadAndHearsFootstepsWithinRange) {
    Step();
    EXPECT_TRUE(perception->canSeePlayer());
    EXPECT_EQ(perception->lastSeenPlayerPos, Vec3(0, 0, 5));
    // The watcher stands 1 m up, so this noise is about 9.55 m away, just inside the 9.6 m range.
    // The one at 9.8 is about 9.85 m away, just outside.
    PlayerNoiseEmitter::OnNoise.Raise({0, 0, 9.5f}, 1.0f);
    EXPECT_TRUE(perception->heardRecently);
    // Cleared by hand so that the second noise is judged by itself and not by what the first one
    // left.
    perception->heardRecently = false;
    PlayerNoiseEmitter::OnNoise.Raise({0, 0, 9.8f}, 1.0f);
    EXPECT_FALSE(perception->heardRecently);
    Solid({-2, 0, 2}, {2, 3, 2.2f}, -1, false);
    // The wall stands at z 2 to 2.2, between the watcher at 0 and the player at 5. A step is
    // needed for sight to be worked out again.
    Step();
    EXPECT_FALSE(perception->canSeePlayer()) << "not through a wall";
}

TEST_F(Perception, TheMeleeCheckKeepsOnlyItsCooldown) {
    PlacePlayer({0, 0, 1.0f});
    Step();
    ASSERT_TRUE(melee->CanAttackNow());
    melee->TryAttack();
    EXPECT_FLOAT_EQ(melee->cooldown(), 1.2f);
    EXPECT_FALSE(death->IsDying()) << "nothing happens to the player";
    hide->Set(true);
    // Read without a step in between: hiding cuts the running cooldown at once, from 1.2 to 0.6.
    // That is still above zero, so the next attack has to wait.
    EXPECT_FLOAT_EQ(melee->cooldown(), 0.6f) << "hiding halves the cooldown";
    EXPECT_FALSE(melee->CanAttackNow());
    hide->hidden = false;
}

}  // namespace
}  // namespace enemytest
