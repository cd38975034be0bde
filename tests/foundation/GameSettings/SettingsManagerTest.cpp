// The volume and quality service over the real mixer asset and the real preferences store.
#include "foundation/GameSettings/SettingsManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kDb075 = -2.4987640f;  // 20 log10(0.75)

// Each test gets a fresh engine and the mixer from the asset files. Volumes are checked in two
// places, as decibels on the mixer and as 0 to 1 values in the store, because several rules change
// one and leave the other alone.
class SettingsManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();  // mixer parameters live in the cached asset
        EngineTest::SetUp();
        mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        ASSERT_TRUE(mixer);
    }
    // The service as the game's services prefab makes it; Start runs on the next frame.
    SettingsManager* Make(const char* name = "SettingsManager") {
        GameObject* go = GameObject::Create(name);
        // Kept inactive until the mixer is assigned, so the service does not wake without one.
        go->SetActive(false);
        auto* s = go->AddComponent<SettingsManager>();
        s->audioMixer = mixer;
        go->SetActive(true);
        return s;
    }
    // A parameter the mixer does not have gives 999, far from any expected level, so a wrong name
    // fails the check instead of passing as 0 dB.
    float Db(const char* param) const { return mixer->GetFloat(param).value_or(999.0f); }

    AssetRef<AudioMixer> mixer;
};

// The conversion is 20 log10(linear) with a floor of -80 dB: 0.5 gives -6.0206 and 0.0001 gives
// exactly 20 x -4 = -80. Zero and negative input have no usable logarithm, so they must land on
// the floor too.
TEST(SettingsDecibels, LinearToDecibels) {
    const std::pair<float, float> cases[] = {{0.0f, -80.0f},  {0.0001f, -80.0f}, {-1.0f, -80.0f},
                                             {0.75f, kDb075}, {0.5f, -6.0206f},  {1.0f, 0.0f}};
    for (const auto& [linear, db] : cases)
        EXPECT_NEAR(SettingsManager::LinearToDb(linear), db, 1e-3f) << linear;
}

TEST_F(SettingsManagerTest, FirstLaunchPlaysBothGroupsAtThreeQuartersAndStoresNothing) {
    // Recording starts before the service is made, so a default written back while it wakes or
    // starts would show up here.
    PrefsJournal journal;
    Make();
    Step();
    EXPECT_NEAR(Db("Music"), kDb075, 1e-4f);
    EXPECT_NEAR(Db("SFX"), kDb075, 1e-4f);
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "no stored level: the device's default";
}

TEST_F(SettingsManagerTest, VolumesAreClampedSetAndStoredWithAFlushEach) {
    SettingsManager* s = Make();
    Step();
    PrefsJournal journal;
    // Clamping comes before both uses: 1.7 becomes 1, which is 0 dB on the mixer and 1 in the
    // store. Likewise -0.5 below becomes 0, which is -80 dB.
    s->SetMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(Db("Music"), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY), 1.0f);
    s->SetSfxVolume(-0.5f);
    EXPECT_FLOAT_EQ(Db("SFX"), -80.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::SFX_KEY), 0.0f);
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"set MusicVolume", "save", "set SfxVolume", "save"}));
    s->SetMusicVolume(0.5f);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(s->GetSavedMusic01(), 0.5f);
}

// Muting touches the mixer alone, so the stored 0.5 is still there to restore from. Unmuting reads
// it back and sets it the normal way, hence the one write and flush in the journal.
TEST_F(SettingsManagerTest, MutingKeepsTheStoredVolumeForTheNextLaunch) {
    SettingsManager* s = Make();
    Step();
    s->SetMusicVolume(0.5f);
    PrefsJournal journal;
    s->MuteMusic(true);
    s->MuteSfx(true);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_FLOAT_EQ(Db("SFX"), -80.0f);
    EXPECT_TRUE(journal.Entries().empty()) << "muting stores nothing";
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY), 0.5f);
    s->MuteMusic(false);
    EXPECT_NEAR(Db("Music"), -6.0206f, 1e-3f);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set MusicVolume", "save"}));
}

// Zero is a real choice of the player and not a missing value: unmuting must not fall back to the
// three-quarter default.
TEST_F(SettingsManagerTest, UnmutingAVolumeOfZeroStoresZeroAgainAndStaysSilent) {
    SettingsManager* s = Make();
    Step();
    s->SetMusicVolume(0.0f);
    s->MuteMusic(false);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_TRUE(Prefs::HasKey(SettingsManager::MUSIC_KEY));
    // The fallback of 1 makes a lost key visible, since a missing key would otherwise read as the
    // same 0 the test expects.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY, 1.0f), 0.0f);
}

TEST_F(SettingsManagerTest, StoredVolumesApplyAtSceneStartABrokenOneReadsWithinRange) {
    // Stored before the service is made, because the service reads the values when it starts. 0.25
    // is -12.0412 dB; 7 is cut to 1 on reading, so it plays at 0 dB.
    Prefs::SetFloat(SettingsManager::MUSIC_KEY, 0.25f);
    Prefs::SetFloat(SettingsManager::SFX_KEY, 7.0f);
    SettingsManager* s = Make();
    Step();
    EXPECT_NEAR(Db("Music"), -12.0412f, 1e-3f);
    EXPECT_FLOAT_EQ(Db("SFX"), 0.0f) << "never louder than full volume";
    EXPECT_FLOAT_EQ(s->GetSavedSfx01(), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::SFX_KEY), 7.0f) << "the record is left as stored";
}

TEST_F(SettingsManagerTest, WithoutAMixerOrWithAWrongNameItSaysSoAndStillStores) {
    SettingsManager* s = Make();
    Step();
    // An empty mixer reference makes the set fail on the mixer side, while storing still has to
    // happen. Further down the mixer is back but the parameter name is wrong, which must end the
    // same way.
    s->audioMixer = AssetRef<AudioMixer>();
    LogCapture log;
    s->SetMusicVolume(0.4f);
    EXPECT_TRUE(log.Contains("[Settings] AudioMixer atanmadı!"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY), 0.4f);
    s->audioMixer = mixer;
    s->sfxParam = "Effects";
    s->SetSfxVolume(0.3f);
    EXPECT_TRUE(
        log.Contains("[Settings] Exposed param bulunamadı: 'Effects'. Mixer’daki adıyla birebir aynı mı?"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::SFX_KEY), 0.3f);
    // One error for the missing mixer and one for the unknown parameter; the calls log nothing
    // else at this level.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Repaired: the stored and requested quality level used to go to the engine unchecked, so a level
// from another device's table (or a broken record) asked for a level that does not exist.
TEST_F(SettingsManagerTest, QualityLevelsAreClampedWhenSetAndWhenApplied) {
    SettingsManager* s = Make();
    Step();
    struct Case {
        int requested;
        int level;
    };
    // The levels here run from 0 to 2, so a request of 7 becomes 2 and -1 becomes 0, while 1
    // passes unchanged.
    for (const Case& c : {Case{7, 2}, Case{-1, 0}, Case{1, 1}}) {
        LogCapture log;
        s->SetGraphicsQuality(c.requested);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.requested;
        // The fallback of -9 is no valid level, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY, -9), c.level) << "stores the level it chose";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the engine never sees a level it lacks";
    }
    // Applying clamps the value it uses but does not write it back, unlike SetGraphicsQuality
    // above: a stored 9 runs as level 2 and stays 9 in the store.
    for (const Case& c : {Case{9, 2}, Case{-4, 0}, Case{0, 0}}) {
        Prefs::SetInt(SettingsManager::GRAPHICS_KEY, c.requested);
        LogCapture log;
        s->ApplySavedSettings();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.requested;
        // Render scale is 0.5 at level 0 and 1 at the two others, so it shows that the switch
        // reached the costly settings as well as the level number.
        EXPECT_FLOAT_EQ(QualitySettings::renderScale(), c.level == 0 ? 0.5f : 1.0f)
            << "expensive changes too";
        EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY), c.requested)
            << "the record is left as stored";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(SettingsManagerTest, TheFirstServiceWinsAndSurvivesSceneChanges) {
    SettingsManager* first = Make();
    // The second service wakes while the first is already registered, so its object is the one
    // removed; by the next frame Find no longer returns it.
    Make("Duplicate");
    Step();
    EXPECT_EQ(SettingsManager::Instance.Get(), first);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"), "Next"));
    Step();
    EXPECT_EQ(SettingsManager::Instance.Get(), first);
}

// The store on disk: what one launch sets, the next launch plays.
class SettingsAcrossLaunches : public SettingsManagerTest {
protected:
    // The preferences path has to be in the options before the base SetUp builds the engine from
    // them. The process id in the folder name keeps test processes running side by side apart, and
    // anything left under that name is cleared first.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("settings-launch-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options_.prefsFile = dir / "prefs.db";
        SettingsManagerTest::SetUp();
    }
    // The engine is shut down before the folder goes, so the store's file is no longer in use when
    // it is deleted.
    void TearDown() override {
        SettingsManagerTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Stands in for quitting and starting the game again. The old engine is destroyed before the
    // new one opens the same store file, and the mixer reference and asset cache are dropped so
    // that the old volumes cannot survive in memory.
    void Relaunch() {
        mixer = AssetRef<AudioMixer>();
        engine_.reset();
        Assets::ClearCache();
        engine_ = std::make_unique<Engine>(options_);
        mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
    }
    std::filesystem::path dir;
};

TEST_F(SettingsAcrossLaunches, VolumesAndQualityComeBackAfterARestart) {
    SettingsManager* s = Make();
    Step();
    s->SetMusicVolume(0.3f);
    s->SetSfxVolume(0.6f);
    s->SetGraphicsQuality(0);
    s->MuteMusic(true);
    // The service made above went with the old engine, so its pointer must not be used past this
    // point; a new one is made below.
    Relaunch();
    EXPECT_NEAR(Db("Music"), 0.0f, 1e-6f) << "a fresh mixer before the service starts";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    Make();
    Step();
    // 0.3 is about -10.46 dB. The mute was set last, so a stored mute would show here as -80.
    EXPECT_NEAR(Db("Music"), 20.0f * std::log10(0.3f), 1e-4f) << "muting was not kept";
    EXPECT_NEAR(Db("SFX"), 20.0f * std::log10(0.6f), 1e-4f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.5f);
}

}  // namespace
