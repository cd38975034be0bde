/*
 * Checks how the component turns pass-through layers into ignored pairs in the physics layer
 * table, and how it gives them back. The layers come from the difficulty profile or from a local
 * mask, and are applied at scene start, which here is the first Step, or by ReapplyGhost. Pairs
 * that it switched itself are kept in changedLayers, and RevertIgnores undoes just those.
 */
#include "player/Player/GhostModePlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

constexpr int kDoorLayer = 13;
constexpr int kEnemyLayer = 9;

class Ghost : public PlayerTest {
protected:
    // A manager in `mode` whose Hayalet profile passes through `ghostMask`; the other modes get a
    // plain profile.
    DifficultyManager* MakeManager(DifficultyMode mode, uint32_t ghostMask) {
        // Only the Hayalet profile carries the mask, so a test can hand the same mask to Zor and
        // expect no effect from it.
        auto plain = std::make_shared<DifficultyProfile>();
        auto ghost = std::make_shared<DifficultyProfile>();
        ghost->playerPassThroughWalls = true;
        ghost->ghostPassThroughLayers = ghostMask;
        auto* manager = GameObject::Create("DifficultyManager")->AddComponent<DifficultyManager>();
        manager->vurloProfile = plain;
        manager->hayaletProfile = ghost;
        manager->normalProfile = plain;
        manager->zorProfile = plain;
        manager->CurrentMode = mode;
        return manager;
    }
    GhostModePlayer* MakeGhost(int layer = kPlayerLayer) {
        GameObject* go = GameObject::Create("PlayerRoot");
        go->SetLayer(layer);
        return go->AddComponent<GhostModePlayer>();
    }
    static bool Ignored(int a, int b) { return Physics::GetIgnoreLayerCollision(a, b); }
};

TEST_F(Ghost, AProfileThatKeepsWallsSolidChangesNothing) {
    MakeManager(DifficultyMode::Zor, 0);
    GhostModePlayer* ghost = MakeGhost();
    Step();
    EXPECT_TRUE(ghost->changedLayers.empty());
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(Ignored(kPlayerLayer, layer)) << layer;
}

TEST_F(Ghost, TheGhostProfileIgnoresItsLayersAtSceneStartAndReapplyingKeepsEachOnce) {
    MakeManager(DifficultyMode::Hayalet, (1u << kDoorLayer) | (1u << kEnemyLayer));
    GhostModePlayer* ghost = MakeGhost();
    Step();
    EXPECT_TRUE(Ignored(kPlayerLayer, kDoorLayer));
    EXPECT_TRUE(Ignored(kPlayerLayer, kEnemyLayer));
    EXPECT_FALSE(Ignored(kPlayerLayer, kEnvironmentLayer));
    ghost->ReapplyGhost();
    ghost->ReapplyGhost();
    // The order is ascending by layer number, 9 before 13, although the mask above names the door
    // first.
    EXPECT_EQ(ghost->changedLayers, (std::vector<int>{kEnemyLayer, kDoorLayer}));
    EXPECT_TRUE(Ignored(kPlayerLayer, kDoorLayer));
}

TEST_F(Ghost, APairTheSceneAlreadyIgnoredStaysIgnoredAfterRevert) {
    // Set before the component starts, so that it finds this pair already ignored and must not
    // claim it. Otherwise the revert would make solid a pair that the scene itself had opened.
    Physics::IgnoreLayerCollision(kPlayerLayer, kDoorLayer, true);
    MakeManager(DifficultyMode::Hayalet, (1u << kDoorLayer) | (1u << kEnemyLayer));
    GhostModePlayer* ghost = MakeGhost();
    Step();
    EXPECT_EQ(ghost->changedLayers, std::vector<int>{kEnemyLayer})
        << "only the pair it switched is remembered";
    ghost->RevertIgnores();
    EXPECT_TRUE(Ignored(kPlayerLayer, kDoorLayer));
    EXPECT_FALSE(Ignored(kPlayerLayer, kEnemyLayer));
    EXPECT_TRUE(ghost->changedLayers.empty());
}

TEST_F(Ghost, LocalLayersApplyInEveryModeAndEvenWithoutAManager) {
    GhostModePlayer* ghost = MakeGhost();
    ghost->readFromDifficultyProfile = false;
    ghost->localGhostLayers = 1u << kDoorLayer;
    Step();
    EXPECT_TRUE(Ignored(kPlayerLayer, kDoorLayer));

    // Clearing the pair first makes the last check depend on ReapplyGhost and not on what the
    // first Step left behind.
    ghost->RevertIgnores();
    MakeManager(DifficultyMode::Zor, 0);
    ghost->ReapplyGhost();
    EXPECT_TRUE(Ignored(kPlayerLayer, kDoorLayer));
}

TEST_F(Ghost, DestroyingThePlayerGivesTheTableBack) {
    MakeManager(DifficultyMode::Hayalet, 1u << kDoorLayer);
    GhostModePlayer* ghost = MakeGhost();
    Step();
    ASSERT_TRUE(Ignored(kPlayerLayer, kDoorLayer));
    Destroy(&ghost->gameObject());
    Step();
    EXPECT_FALSE(Ignored(kPlayerLayer, kDoorLayer));
}

// The player's body dropped onto a door-layer slab: held by it in an ordinary mode, falling through
// it in ghost mode, while the floor below (another layer) holds it in both.
TEST_F(Ghost, TheBodyFallsThroughADoorLayerSlabOnlyInGhostMode) {
    for (const bool ghostMode : {false, true}) {
        SCOPED_TRACE(ghostMode ? "ghost" : "plain");
        // The fixture is already set up when the loop begins, so each pass closes it and opens a
        // fresh one. Without this the slab and the player of the first pass could still be there
        // in the second.
        TearDown();
        SetUp();
        MakeManager(ghostMode ? DifficultyMode::Hayalet : DifficultyMode::Zor, 1u << kDoorLayer);
        Floor();
        // The slab's top is at 2.05 + 0.1 / 2 = 2.1. A resting body's position is 1.0 above its
        // support, which gives 3.1 on the slab and 1.0 on the floor.
        Box("DoorSlab", {0, 2.05f, 0}, {4, 0.1f, 4})->gameObject().SetLayer(kDoorLayer);
        MakePlayer({0, 2.2f, 0});
        controller->gameObject().AddComponent<GhostModePlayer>();
        StepPhysics(150);
        if (ghostMode) {
            EXPECT_NEAR(body->position().y, 1.0f, 0.05f) << "through the slab, standing on the floor";
        } else {
            EXPECT_NEAR(body->position().y, 3.1f, 0.05f) << "standing on the slab";
        }
    }
}

}  // namespace
