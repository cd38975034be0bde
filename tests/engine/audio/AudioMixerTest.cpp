/*
 * Checks how a mixer turns its group tree and exposed parameters into one linear gain per group.
 * Mixers are read straight from JSON literals, then parameters are set in decibels and the
 * resulting volumes compared. Decibels add along the way from a group up to its root, which is the
 * same as multiplying linear gains. The last fixture runs a whole engine, because it looks groups
 * up by path in the game's own mixer asset.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Gives null if the asset read is not a mixer. The expected type is passed in, so the JSON may
// leave out its type field, as the broken tree below does.
std::shared_ptr<AudioMixer> ReadMixer(const nlohmann::json& j) {
    return std::dynamic_pointer_cast<AudioMixer>(Assets::ReadDataAsset(j, "test mixer", typeid(AudioMixer)));
}

// Brace depth matters here: nlohmann turns a list made up only of string-first pairs into an
// object and any other list into an array. Music has two parameters on purpose, and Footstep sits
// two levels below Master.
const nlohmann::json kTree = {{"type", "AudioMixer"},
                              {"groups",
                               {{{"name", "Master"}},
                                {{"name", "Music"}, {"parent", "Master"}},
                                {{"name", "SFX"}, {"parent", "Master"}, {"volume", -6}},
                                {{"name", "Footstep"}, {"parent", "SFX"}}}},
                              {"exposedParameters",
                               {{{"name", "MasterVol"}, {"group", "Master"}, {"value", 0}},
                                {{"name", "MusicVol"}, {"group", "Music"}, {"value", 0}},
                                {{"name", "MusicDuck"}, {"group", "Music"}, {"value", -12}},
                                {{"name", "FootVol"}, {"group", "Footstep"}, {"value", 0}}}}};

TEST(AudioMixer, GroupVolumeIsTheProductDownTheTree) {
    auto mixer = ReadMixer(kTree);
    ASSERT_TRUE(mixer);
    const int footstep = mixer->FindGroupIndex("Footstep");
    ASSERT_GE(footstep, 0);
    // Footstep hears SFX's -6 dB.
    EXPECT_NEAR(mixer->GroupVolume(footstep), AudioMixer::DbToLinear(-6), 1e-6);
    ASSERT_TRUE(mixer->SetFloat("MasterVol", -6));
    ASSERT_TRUE(mixer->SetFloat("FootVol", -20));
    // Master -6, SFX -6 and Footstep -20 add up to -32 dB.
    EXPECT_NEAR(mixer->GroupVolume(footstep), AudioMixer::DbToLinear(-32), 1e-6);
    // Two parameters on one group add up in dB.
    EXPECT_NEAR(mixer->GroupVolume(mixer->FindGroupIndex("Music")), AudioMixer::DbToLinear(-18), 1e-6);
    EXPECT_NEAR(mixer->GroupVolume(mixer->FindGroupIndex("Master")), AudioMixer::DbToLinear(-6), 1e-6);
}

TEST(AudioMixer, UnknownParameterIsRefusedAndChangesNothing) {
    auto mixer = ReadMixer(kTree);
    const uint64_t before = mixer->version();
    EXPECT_FALSE(mixer->SetFloat("NoSuchVol", -3));
    EXPECT_FALSE(mixer->GetFloat("NoSuchVol").has_value());
    EXPECT_FALSE(mixer->SetFloat("MusicVol", std::nanf("")));
    // Neither the unknown name nor the NaN may count as a change. A NaN let in here would spread
    // to the volume of every group below Music.
    EXPECT_EQ(mixer->version(), before);
    ASSERT_TRUE(mixer->GetFloat("MusicDuck").has_value());
    EXPECT_FLOAT_EQ(*mixer->GetFloat("MusicDuck"), -12.0f);
}

TEST(AudioMixer, ResetPutsDesignerValuesBack) {
    auto mixer = ReadMixer(kTree);
    ASSERT_TRUE(mixer->SetFloat("MusicDuck", 0));
    mixer->ResetParameters();
    EXPECT_FLOAT_EQ(*mixer->GetFloat("MusicDuck"), -12.0f);
}

TEST(AudioMixer, DecibelConversions) {
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(1.0f), 0.0f);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.0206f, 1e-3);
    // 20 * log10(0.0001) is exactly the -80 dB floor. Zero and negative input have no logarithm
    // and must land on the same floor instead of giving -infinity or NaN.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0001f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(-1.0f), -80.0f);
    EXPECT_NEAR(AudioMixer::DbToLinear(-6.0206f), 0.5f, 1e-4);
}

TEST(AudioMixer, BrokenTreesAreLoggedAndStillUsable) {
    LogCapture log;
    auto mixer = ReadMixer({{"groups",
                             {{{"name", "A"}, {"parent", "B"}, {"volume", -6}},
                              {{"name", "B"}, {"parent", "A"}, {"volume", -6}},
                              {{"name", "C"}, {"parent", "Nowhere"}}}},
                            {"exposedParameters", {{{"name", "X"}, {"group", "Missing"}}}}});
    ASSERT_TRUE(mixer);
    // The loop A -> B -> A is cut, so the walk ends; every volume is finite.
    for (int i = 0; i < mixer->groupCount(); ++i) {
        const float v = mixer->GroupVolume(i);
        // Even both -6 dB groups of the loop together give about 0.25, so a value of 0 or above 1
        // would mean that the walk went wrong.
        EXPECT_TRUE(v > 0.0f && v <= 1.0f) << mixer->GroupName(i);
    }
    EXPECT_TRUE(log.ContainsFragment("is its own ancestor"));
    EXPECT_TRUE(log.ContainsFragment("unknown parent 'Nowhere'"));
    EXPECT_TRUE(log.ContainsFragment("unknown group 'Missing'"));
    // A parameter aimed at no group can still be set; it simply moves nothing.
    EXPECT_TRUE(mixer->SetFloat("X", -10));
}

class AudioMixerGroupTest : public testsupport::EngineTest {};

TEST_F(AudioMixerGroupTest, FindsGroupsOfTheShippedMixerByPath) {
    Assets::ClearCache();
    AudioMixerGroup sfx = AudioMixerGroup::Find("Mixers/Main:SFX");
    ASSERT_TRUE(sfx);
    EXPECT_EQ(sfx.name(), "SFX");
    EXPECT_EQ(sfx.Path(), "Mixers/Main:SFX");
    EXPECT_EQ(AudioMixerGroup::Find("Mixers/Main:SFX"), sfx);
    LogCapture log;
    // Three ways to fail: an unknown group in a real mixer, a path without a group part, and an
    // unknown mixer. Each gives an empty handle.
    EXPECT_FALSE(AudioMixerGroup::Find("Mixers/Main:Nope"));
    EXPECT_FALSE(AudioMixerGroup::Find("Mixers/Main"));
    EXPECT_FALSE(AudioMixerGroup::Find("Mixers/Nope:SFX"));
    // A handle without a group leaves the sound at full volume, so a source with no group needs no
    // special case.
    EXPECT_EQ(AudioMixerGroup().Volume(), 1.0f);
}

}  // namespace
