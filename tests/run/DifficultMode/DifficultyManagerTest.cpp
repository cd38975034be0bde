/*
 * Checks how DifficultyManager picks a profile for each mode, what the shipped profiles must
 * promise, and how the chosen mode survives scene loads and reaches the player. Most tests build a
 * manager through one helper and then read profiles, logs or collision state back from it. No
 * frame runs unless a test calls Step, so an assertion placed before Step covers what happens at
 * once and one placed after it covers what needs a frame.
 */
#include "run/DifficultMode/DifficultyManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "player/Player/GhostModePlayer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Difficulty : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With the cache emptied first, each test loads its profiles afresh instead of sharing
        // objects that an earlier test had loaded.
        Assets::ClearCache();
    }
    // A manager whose six slots hold the shipped profiles.
    static DifficultyManager* MakeShippedManager() {
        // The component belongs to its GameObject, so callers use the returned pointer without
        // deleting it. No frame has run when it is handed back.
        auto* m = GameObject::Create("DifficultyManager")->AddComponent<DifficultyManager>();
        m->vurloProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Vurlo");
        m->hayaletProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Hayalet");
        m->kolayProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Kolay");
        m->normalProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Normal");
        m->zorProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Zor");
        m->tehlikeliProfile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Tehlikeli");
        return m;
    }
};

TEST_F(Difficulty, EachModeGetsItsOwnProfileAndNormalOrAnUnknownValueTheNormalOne) {
    DifficultyManager* m = MakeShippedManager();
    struct Case {
        DifficultyMode mode;
        const DifficultyProfile* expected;
    };
    // Profiles are compared by address, so two slots with equal numbers would still be told apart.
    // The two casts make values that name no mode, and these must fall back to the Normal slot.
    const Case cases[] = {{DifficultyMode::Vurlo, m->vurloProfile.Get()},
                          {DifficultyMode::Hayalet, m->hayaletProfile.Get()},
                          {DifficultyMode::Kolay, m->kolayProfile.Get()},
                          {DifficultyMode::Normal, m->normalProfile.Get()},
                          {DifficultyMode::Zor, m->zorProfile.Get()},
                          {DifficultyMode::Tehlikeli, m->tehlikeliProfile.Get()},
                          {static_cast<DifficultyMode>(7), m->normalProfile.Get()},
                          {static_cast<DifficultyMode>(-1), m->normalProfile.Get()}};
    for (const Case& c : cases) {
        m->CurrentMode = c.mode;
        // A profile that failed to load would be null on both sides and the comparison below would
        // pass, so the expected pointer is checked first.
        ASSERT_NE(c.expected, nullptr);
        EXPECT_EQ(m->CurrentProfile(), c.expected) << DifficultyModeName(c.mode);
    }
    // The fallback to Normal is for unknown modes alone. A known mode with an empty slot yields
    // null, which callers of CurrentProfile have to expect.
    m->zorProfile = AssetRef<DifficultyProfile>();
    m->CurrentMode = DifficultyMode::Zor;
    EXPECT_EQ(m->CurrentProfile(), nullptr) << "an empty slot gives no profile";
}

TEST_F(Difficulty, TheShippedProfilesGrowHarderFromKolayToTehlikeliAndOnlyHayaletIsAGhost) {
    DifficultyManager* m = MakeShippedManager();
    const DifficultyMode ladder[] = {DifficultyMode::Kolay, DifficultyMode::Normal, DifficultyMode::Zor,
                                     DifficultyMode::Tehlikeli};
    // Starting at 1 compares each rung with the one before it, so three strict comparisons order
    // all four modes. Vurlo and Hayalet are not on the ladder and may hold values outside this
    // order.
    for (size_t i = 1; i < std::size(ladder); ++i) {
        const DifficultyProfile* easier = m->ProfileFor(ladder[i - 1]);
        const DifficultyProfile* harder = m->ProfileFor(ladder[i]);
        SCOPED_TRACE(DifficultyModeName(ladder[i]));
        EXPECT_GT(harder->viewDistance, easier->viewDistance);
        EXPECT_GT(harder->hearingRadius, easier->hearingRadius);
        EXPECT_GT(harder->chaseSpeed, easier->chaseSpeed);
        EXPECT_LT(harder->attackCooldown, easier->attackCooldown);
        EXPECT_LT(harder->stunDuration, easier->stunDuration);
    }
    for (const DifficultyMode mode : kAllDifficultyModes) {
        const DifficultyProfile* p = m->ProfileFor(mode);
        SCOPED_TRACE(DifficultyModeName(mode));
        // Comparing with the mode test checks both directions in one line: the flag must be set
        // for Hayalet and clear for the other modes.
        EXPECT_EQ(p->playerPassThroughWalls, mode == DifficultyMode::Hayalet);
        EXPECT_EQ(p->enemyCannotDetectPlayer, mode == DifficultyMode::Hayalet);
        EXPECT_GT(p->chaseSpeed, p->patrolSpeed);
        EXPECT_GE(p->lookAlignmentNeeded, 0.0f);
        EXPECT_LE(p->lookAlignmentNeeded, 1.0f);
    }
    // The ghost passes through doors but never through the house's walls and floors (it would fall).
    const DifficultyProfile* ghost = m->ProfileFor(DifficultyMode::Hayalet);
    // Equality, not a bit test: adding any further layer to the ghost's mask in the asset fails
    // here.
    EXPECT_EQ(ghost->ghostPassThroughLayers, LayerMask::GetMask({"Door"}));
    EXPECT_EQ(ghost->ghostPassThroughLayers & LayerMask::GetMask({"Environment", "Default"}), 0u);
}

TEST_F(Difficulty, ANewProfileAssetHasTheDesignersStartingValues) {
    // The JSON names just the type, so the values read below are the ones a profile has when its
    // data leaves a field out.
    const nlohmann::json j = {{"type", "DifficultyProfile"}};
    std::shared_ptr<DataAsset> asset = Assets::ReadDataAsset(j, "new profile", typeid(DifficultyProfile));
    // The cast yields a plain pointer into the object that asset owns, so asset has to stay in
    // scope while p is used.
    auto* p = dynamic_cast<DifficultyProfile*>(asset.get());
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->viewDistance, 12);
    EXPECT_FLOAT_EQ(p->stunDuration, 2.5f);
    EXPECT_TRUE(p->flashlightStunEnabled);
    EXPECT_FALSE(p->playerPassThroughWalls);
    EXPECT_EQ(p->ghostPassThroughLayers, 0u);
}

TEST_F(Difficulty, SetDifficultyChoosesTheModeAndLogsItsNameAtErrorLevel) {
    DifficultyManager* m = MakeShippedManager();
    EXPECT_EQ(m->CurrentMode, DifficultyMode::Vurlo) << "a new manager starts at Vurlo";
    // Capture starts after the manager is made, so the count of one error below belongs to
    // SetDifficulty alone.
    LogCapture log;
    m->SetDifficulty(DifficultyMode::Zor);
    EXPECT_EQ(m->CurrentMode, DifficultyMode::Zor);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[DIFFICULTY] Mod seçildi: Zor"));
}

TEST_F(Difficulty, TheFirstManagerWinsAndOutlivesSceneLoads) {
    DifficultyManager* first = MakeShippedManager();
    // A mode other than the starting Vurlo is needed here: a manager created anew after the load
    // would report Vurlo and fail the last check.
    first->CurrentMode = DifficultyMode::Tehlikeli;
    GameObject* second = GameObject::Create("Another");
    second->AddComponent<DifficultyManager>();
    // The Ref turns false once its object is destroyed, while the plain pointer second would
    // dangle after the Step below.
    const Ref<GameObject> secondRef = second;
    Step();
    EXPECT_EQ(DifficultyManager::Instance.Get(), first);
    EXPECT_FALSE(secondRef) << "the duplicate destroyed its own object";

    ASSERT_TRUE(SceneManager::LoadSceneFromJson({{"objects", nlohmann::json::array()}}, "Next"));
    Step();
    ASSERT_TRUE(DifficultyManager::Instance);
    EXPECT_EQ(DifficultyManager::Instance->CurrentMode, DifficultyMode::Tehlikeli);
}

// The scene-loaded handler runs after the new scene's objects exist and before their Start.
TEST_F(Difficulty, ALoadedSceneGetsGhostModeBeforeItsObjectsStart) {
    DifficultyManager* m = MakeShippedManager();
    m->CurrentMode = DifficultyMode::Hayalet;
    // The scene data stores a layer as its number, so the name is looked up instead of writing the
    // index into the JSON.
    const int player = LayerMask::NameToLayer("Player");
    const int door = LayerMask::NameToLayer("Door");
    const nlohmann::json scene = {{"objects",
                                   {{{"id", 1},
                                     {"name", "Player"},
                                     {"layer", player},
                                     {"components", {{{"type", "GhostModePlayer"}}}}}}}};
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "GhostScene"));
    auto* ghost = FindObjectOfType<GhostModePlayer>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->changedLayers, std::vector<int>{door}) << "applied by the handler, no frame has run";
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, door));
    // This frame runs the component's Start. Applying the pairs twice must leave one entry for the
    // door layer, not two.
    Step();
    EXPECT_EQ(ghost->changedLayers, std::vector<int>{door}) << "its own Start applies the same pairs again";
}

}  // namespace
