// The shipped sound library, bank and services: every sound key the game's components name is
// there with a clip that loads, and the boot scene brings both sound services up.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Audio/SoundBank.h"
#include "foundation/Audio/SoundLibrary.h"
#include "foundation/Audio/SoundManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test starts with an empty asset cache, so content put there under the same path by another
// test cannot stand in for the shipped content.
class SoundContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
    }
};

// Keys named by the game's components (and the surfaces footsteps pick by physics material).
const char* const kLibraryKeys[] = {
    "ui_click",         "ui_deny",           "ui_buy",           "ui_error",
    "door_open",        "door_close",        "door_lock",        "door_locked",
    "door_creak",       "step_concrete",     "step_wood",        "step_metal",
    "step_grass",       "step_carpet",       "step_tile",        "land",
    "pickup_generic",   "pickup_flashlight", "pickup_battery",   "pickup_note",
    "pickup_key",       "pickup_ammo",       "drop_generic",     "mainmenu",
    "music_game",       "gear_wrong",        "gear_true",        "gear_false",
    "metal_open",       "keypad_enter_code", "keypad_wrong",     "keypad_true",
    "key_sound",        "crowbar",           "flashlight",       "note",
    "valve_true",       "valve_turn_loop",   "valve_release",    "generator_empty",
    "generator_idle",   "enemy_hit",         "enemy_chase",      "heart_beat",
    "outside_ambiance", "basement_ambience", "ambience_factory", "coin_pickup"};

// Loops handed out through PlayAmbience: they must loop and be spatial.
const char* const kLoopKeys[] = {"outside_ambiance", "basement_ambience", "ambience_factory",
                                 "valve_turn_loop",  "enemy_chase",       "heart_beat"};

TEST_F(SoundContentTest, BootSceneStartsBothSoundServicesWithTheShippedContent) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    // The service is taken from its static instance after the load, since the scene and not the
    // test creates it. The null check has to stop the test because the loops below call through
    // the pointer.
    AudioManager* audio = AudioManager::Instance.Get();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(SoundManager::I.Get(), nullptr);
    for (const char* key : kLibraryKeys) {
        const AudioManager::AudioDef* def = audio->FindDef(key);
        // Stopping at the first missing key protects the next line, which follows def and its
        // clip.
        ASSERT_NE(def, nullptr) << key;
        EXPECT_GT(def->clip->length(), 0.0f) << key;
    }
    for (const char* key : kLoopKeys) {
        // There is no null check here because every loop key is also in kLibraryKeys and was found
        // above. A key added to kLoopKeys must be added there too, or a missing one would be
        // dereferenced.
        const AudioManager::AudioDef* def = audio->FindDef(key);
        EXPECT_TRUE(def->loop && def->spatial) << key;
    }
    // Four takes of every surface for variety.
    for (const char* surface : {"concrete", "wood", "metal", "grass", "carpet", "tile"}) {
        // Counting starts at 2 because the first take has no number: "step_wood" was checked
        // above, and this adds "step_wood_2" to "step_wood_4".
        for (int v = 2; v <= 4; ++v)
            EXPECT_NE(audio->FindDef(std::string("step_") + surface + "_" + std::to_string(v)), nullptr)
                << surface;
    }
    EXPECT_EQ(audio->musicA()->outputAudioMixerGroup.name(), "Music");
}

TEST_F(SoundContentTest, ShippedBankHasTheKeysItsServiceNamesWithLoadableClips) {
    auto bank = Assets::Load<SoundBank>("Audio/SoundBank");
    ASSERT_TRUE(bank);
    for (const char* key :
         {"main_menu_music", "click", "bg_main", "ui_click", "step_concrete", "door_open"}) {
        const SoundBank::Entry* entry = nullptr;
        // TryGet hands the entry back through its second argument, so the result must be checked
        // before entry is followed.
        ASSERT_TRUE(bank->TryGet(key, entry)) << key;
        ASSERT_FALSE(entry->clips.empty()) << key;
        // A clip reference converts to false when it does not resolve, so one bad clip among good
        // ones still fails the test.
        for (const auto& clip : entry->clips)
            EXPECT_TRUE(clip) << key;
    }
    const SoundBank::Entry* steps = nullptr;
    ASSERT_TRUE(bank->TryGet("step_wood", steps));
    // The bank keeps its four takes as clips under one key, while the library above gives each
    // take a key of its own.
    EXPECT_EQ(steps->clips.size(), 4u);
    EXPECT_EQ(steps->mixerGroup.name(), "Footstep");
}

TEST_F(SoundContentTest, ShippedMixerHasEveryParameterTheServicesDrive) {
    auto mixer = Assets::Load<AudioMixer>("Mixers/Main");
    ASSERT_TRUE(mixer);
    // GetFloat returns an optional that is empty for a name the mixer does not have, so the check
    // is for existence and ignores the level.
    for (const char* p : {"MusicVolDuck", "MasterVol", "MusicVol", "SFXVol", "UIVol", "Music", "SFX"})
        EXPECT_TRUE(mixer->GetFloat(p).has_value()) << p;
    // FindGroupIndex is expected to give 0 or more for a group that exists. "Footstep" is the
    // group the bank's wood steps use.
    for (const char* g : {"Master", "Music", "SFX", "UI", "Footstep", "Enemy", "Ambience"})
        EXPECT_GE(mixer->FindGroupIndex(g), 0) << g;
}

}  // namespace
