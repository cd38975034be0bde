/*
 * Checks the small components that turn pickup, drop and menu events into plays on the audio
 * service. A test calls an adapter, or lets a frame start it, then judges the outcome by the audio
 * system's record of recent plays, the music source or the captured log. Each clip is named after
 * its key, so the last clip's name tells which key was played. The service is made inside the
 * tests that want it, because others check what happens without one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Audio/MenuMusicStarter.h"
#include "foundation/Audio/PickupAudioAdapter.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioAdaptersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
    }
    AudioManager* MakeManager() {
        GameObject* go = GameObject::Create("Audio");
        // The object stays inactive while the lists are filled, so the service wakes with its
        // sounds already in place.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        for (const char* key : {"pickup_generic", "pickup_key", "drop_generic", "metal_drop", "mainmenu"}) {
            AudioManager::AudioDef d;
            d.key = key;
            d.clip = testsupport::SineClip(key, 1.0f);
            (std::string_view(key) == "mainmenu" ? m->music : m->sfx).push_back(d);
        }
        go->SetActive(true);
        // Starts the record empty, so that LastPlayed reports what the test itself caused.
        AudioSystem::Instance()->ClearRecentPlays();
        return m;
    }
    std::string LastPlayed() const {
        const auto plays = AudioSystem::Instance()->RecentPlays();
        // An empty record has no last element, so it is answered with an empty string.
        return plays.empty() ? std::string() : plays.back().clip->name();
    }
};

TEST_F(AudioAdaptersTest, PickupKeysByTypeWithCustomFallingBackToGeneric) {
    using T = PickupAudioAdapter::PickupType;
    const std::pair<T, const char*> cases[] = {
        {T::Generic, "pickup_generic"}, {T::Flashlight, "pickup_flashlight"},
        {T::Battery, "pickup_battery"}, {T::Note, "pickup_note"},
        {T::Key, "pickup_key"},         {T::Ammo, "pickup_ammo"},
        {T::Custom, "pickup_generic"}};
    for (const auto& [type, key] : cases)
        EXPECT_EQ(PickupAudioAdapter::KeyFor(type, ""), key);
    // A custom type uses its own key when it has one; the table above covers the empty one, which
    // gives pickup_generic.
    EXPECT_EQ(PickupAudioAdapter::KeyFor(T::Custom, "crate_pick"), "crate_pick");
}

TEST_F(AudioAdaptersTest, PickupAndDropPlayInThreeDAtTheSoundPoint) {
    MakeManager();
    GameObject* item = GameObject::Create("Item");
    item->transform().SetPosition(Vec3(1, 0, 0));
    GameObject* point = GameObject::Create("Point");
    point->transform().SetPosition(Vec3(4, 2, 0));
    auto* adapter = item->AddComponent<PickupAudioAdapter>();
    adapter->type = PickupAudioAdapter::PickupType::Key;
    adapter->OnPickedUp();
    EXPECT_EQ(LastPlayed(), "pickup_key");
    // With no sound point set yet, the item's own position is used. Setting sfxPoint below moves
    // the next play to (4, 2, 0).
    EXPECT_EQ(AudioSystem::Instance()->RecentPlays().back().position, Vec3(1, 0, 0));
    adapter->sfxPoint = &point->transform();
    adapter->OnDropped();
    EXPECT_EQ(LastPlayed(), "drop_generic");
    EXPECT_EQ(AudioSystem::Instance()->RecentPlays().back().position, Vec3(4, 2, 0));
    EXPECT_FLOAT_EQ(AudioSystem::Instance()->RecentPlays().back().spatialBlend, 1.0f);
    // A designer event with a key plays that key; an empty one is reported by the service.
    ASSERT_TRUE(TypeRegistry::Call(*adapter, "OnDroppedWithKey", std::string("metal_drop")));
    EXPECT_EQ(LastPlayed(), "metal_drop");
    LogCapture log;
    // An empty key is passed on as it is and not replaced by drop_generic, which the call without
    // an argument plays.
    adapter->OnDropped("");
    EXPECT_TRUE(log.Contains("[Audio] key not found/empty: "));
}

TEST_F(AudioAdaptersTest, AdaptersWithoutTheServicePlayNothing) {
    GameObject* item = GameObject::Create("Item");
    auto* adapter = item->AddComponent<PickupAudioAdapter>();
    adapter->OnPickedUp();
    adapter->OnDropped();
    EXPECT_TRUE(AudioSystem::Instance()->RecentPlays().empty());
}

TEST_F(AudioAdaptersTest, MenuMusicStarterStartsTheMenuTrackAndSaysSo) {
    AudioManager* m = MakeManager();
    LogCapture log;
    GameObject::Create("Menu")->AddComponent<MenuMusicStarter>();
    // One frame runs the starter's start-up code.
    Step();
    EXPECT_TRUE(log.Contains("[TEST] PlayMusic(mainmenu) çağrıldı."));
    EXPECT_TRUE(m->musicA()->isPlaying());
    EXPECT_EQ(m->musicA()->clip->name(), "mainmenu");
}

TEST_F(AudioAdaptersTest, MenuMusicStarterWithoutTheServiceLogsAnError) {
    LogCapture log;
    GameObject::Create("Menu")->AddComponent<MenuMusicStarter>();
    Step();
    EXPECT_TRUE(log.Contains("AudioManager yok!"));
    // The count shows that the message is logged at error level and that no second error follows
    // it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
