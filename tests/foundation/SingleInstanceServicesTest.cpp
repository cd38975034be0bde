// Single-instance services meeting a duplicate: the first one wins, and the duplicate destroys its
// own object in Awake and does nothing else. No Start, no update, nothing played or reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/DevTools.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "foundation/Audio/AmbienceDirector.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Audio/SoundManager.h"
#include "foundation/GameSettings/GameSettings.h"
#include "foundation/GameSettings/SettingsManager.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/UI/UIManager.h"
#include "meta/Achievements/AchievementManager.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SingleInstances : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
    }
    float Db(const char* parameter) const {
        return AssetRef<AudioMixer>::Load("Mixers/Main")->GetFloat(parameter).value_or(1000.0f);
    }
};

// Plays of clips named `name` since the last ClearRecentPlays.
int Plays(std::string_view name) {
    int n = 0;
    for (const AudioPlayRecord& p : AudioSystem::Instance()->RecentPlays())
        n += p.clip && p.clip->name() == name ? 1 : 0;
    return n;
}

// Objects of the loaded scenes (inactive ones too) carrying a component of `type`.
int Components(std::string_view type) {
    int n = 0;
    ForEachObject([&](GameObject& go) { n += go.GetComponent(type) ? 1 : 0; }, true);
    return n;
}

const nlohmann::json kServicesScene = {{"objects", {{{"id", 1}, {"prefab", "Prefabs/Services"}}}}};

// Repaired: a later load of a scene with the services prefab let every duplicate run its Start and
// one frame of updates before its deferred destroy; the duplicate AudioManager dipped
// "MusicVolDuck" to about -11 dB for that frame, the duplicate SettingsManager applied the stored
// volumes again over a muted one, and the duplicate wallet answered the developer key a second time.
TEST_F(SingleInstances, ASecondLoadOfTheServicesLeavesEveryFirstInstanceAloneAndDoesNothingElse) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(kServicesScene, "First"));
    Step(30);
    AudioManager* audio = AudioManager::Instance.Get();
    SoundManager* sound = SoundManager::I.Get();
    SettingsManager* settings = SettingsManager::Instance.Get();
    CoinWallet* wallet = CoinWallet::Instance.Get();
    LocalizationManager* localization = LocalizationManager::Instance.Get();
    GameSettings* gameSettings = GameSettings::Instance.Get();
    JoystickManager* joysticks = JoystickManager::Instance.Get();
    PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    ASSERT_TRUE(audio && sound && settings && wallet && localization && gameSettings && joysticks &&
                upgrades);
    ASSERT_FLOAT_EQ(Db("MusicVolDuck"), 0.0f);
    settings->MuteMusic(true);
    const int32_t coins = wallet->Coins();
    AudioSystem::Instance()->ClearRecentPlays();

    ASSERT_TRUE(SceneManager::LoadSceneFromJson(kServicesScene, "Second"));
    Input::InjectKey(KeyCode::H, true);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(Db("MusicVolDuck"), 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(AudioManager::Instance.Get(), audio);
    EXPECT_EQ(SoundManager::I.Get(), sound);
    EXPECT_EQ(SettingsManager::Instance.Get(), settings);
    EXPECT_EQ(CoinWallet::Instance.Get(), wallet);
    EXPECT_EQ(LocalizationManager::Instance.Get(), localization);
    EXPECT_EQ(GameSettings::Instance.Get(), gameSettings);
    EXPECT_EQ(JoystickManager::Instance.Get(), joysticks);
    EXPECT_EQ(PlayerUpgrades::Instance.Get(), upgrades);
    for (const char* type : {"AudioManager", "SoundManager", "SettingsManager", "CoinWallet",
                             "LocalizationManager", "GameSettings", "JoystickManager", "PlayerUpgrades"})
        EXPECT_EQ(Components(type), 1) << type;
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f) << "the muted music stays muted";
    EXPECT_EQ(wallet->Coins(), coins + (kDevTools ? 1000 : 0)) << "the developer key counted once";
    EXPECT_EQ(Plays("main_menu_music"), 0) << "no second menu track";
}

struct SceneServiceCase {
    const char* name;
    const char* type;
    // What the scene's two copies would have done twice.
    void (*check)();
};

class DuplicateInOneScene : public SingleInstances, public ::testing::WithParamInterface<SceneServiceCase> {};

// Repaired: the second director of a scene started a second world loop; a second panel registry
// reported the session start again.
TEST_P(DuplicateInOneScene, OnlyTheFirstOneActs) {
    const SceneServiceCase& c = GetParam();
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(kServicesScene, "Boot"));
    GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    Step(2);
    AudioSystem::Instance()->ClearRecentPlays();
    const nlohmann::json scene = {{"objects",
                                   {{{"id", 1}, {"name", "One"}, {"components", {{{"type", c.type}}}}},
                                    {{"id", 2}, {"name", "Two"}, {"components", {{{"type", c.type}}}}}}}};
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "Game"));
    Step(10);
    EXPECT_EQ(Components(c.type), 1);
    c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Services, DuplicateInOneScene,
    ::testing::Values(SceneServiceCase{"AmbienceDirector", "AmbienceDirector",
                                       [] {
                                           EXPECT_EQ(Plays("outside_ambiance"), 1);
                                           EXPECT_EQ(AmbienceDirector::Instance->loopCount(), 1u);
                                       }},
                      SceneServiceCase{"PanelRegistry", "UIManager",
                                       [] {
                                           EXPECT_EQ(AchievementManager::Instance->sessions, 1);
                                           EXPECT_EQ(Prefs::GetInt(AchievementManager::K_SESSIONS), 1);
                                       }}),
    [](const ::testing::TestParamInfo<SceneServiceCase>& info) { return std::string(info.param.name); });

}  // namespace
