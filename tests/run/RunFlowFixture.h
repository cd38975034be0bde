// The game as shipped, from "MainMenu": an engine over the game's own content only (so the real
// menu and game scenes load), a preferences file on disk in a fresh folder, scripted button
// presses, and helpers to step until something holds and to read a label by its path.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/LocalizationManager.h"
#include "meta/NetworkClock/TimeSync.h"
#include "player/Player/PlayerDeath.h"
#include "run/Days/DayManager.h"

namespace runtest {

class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "runflow-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        prefsFile = folder / "prefs.db";
        engine::Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        PlayerDeath::GlobalInvuln = false;
        options.prefsFile = prefsFile;
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::Content::ResetRoots();
        engine::Time::SetTimeScale(1);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void StartEngine() {
        TimeSync::ResetClock();
        engine_ = std::make_unique<engine::Engine>(options);
        engine::Prefs::SetString(LocalizationManager::PrefKey, "tr");
    }
    void StopEngine() {
        if (!engine_) return;
        engine::ScriptedInput::Stop();
        engine_.reset();
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
        PlayerDeath::GlobalInvuln = false;
        TimeSync::ResetClock();
    }

    void Step(int frames = 1) { engine_->StepFrames(frames, 1.0f / 60.0f); }
    // Steps until `done` holds, at most `maxFrames` frames; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Presses the named buttons as scripted input, one every other frame from the next frame on.
    void Press(const std::vector<std::string>& buttons) {
        engine::InputTimeline timeline;
        int64_t frame = 0;
        for (const std::string& name : buttons) {
            engine::InputTimelineEvent e;
            e.type = engine::InputEventType::Button;
            e.frame = frame;
            e.name = name;
            timeline.events.push_back(e);
            frame += 2;
        }
        engine::ScriptedInput::Play(std::move(timeline));
        StepUntil([] { return !engine::ScriptedInput::isPlaying(); }, 60);
        Step();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    // The start button, then the start clip, until the mode panel shows.
    void PressStart() {
        Press({"StartButton"});
        ASSERT_TRUE(
            StepUntil([] { return engine::GameObject::Find("MenuCanvas/ModePanel") != nullptr; }, 600));
        Step();
    }
    // The menu, then a mode chosen from it, until the game scene runs.
    void PlayModeFromMenu(const std::string& mode) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu"));
        Step(3);
        PressStart();
        Press({"Mode_" + mode});
        ASSERT_TRUE(StepUntil([] { return ActiveScene() == "GameScene"; }, 600));
        // The scripted deaths below stand for the enemy's hits; the enemy itself stays out of it.
        for (EnemyAI* enemy : engine::FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        Step(3);
    }
    // One death as the enemy's landed hit would report it; steps until the death flow has ended and
    // the window after a respawn has closed (or the run is lost).
    void DieOnce() {
        auto* death = engine::FindObjectOfType<PlayerDeath>();
        ASSERT_NE(death, nullptr);
        ASSERT_FALSE(PlayerDeath::GlobalInvuln) << "the player can be hit";
        death->Die();
        DayManager* days = DayManager::Instance.Get();
        ASSERT_NE(days, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !days->IsProcessing(); }, 600));
        if (!days->IsRunLost()) {
            ASSERT_TRUE(StepUntil([] { return !PlayerDeath::GlobalInvuln; }, 120));
        }
    }

    engine::EngineOptions options;
    std::filesystem::path folder;
    std::filesystem::path prefsFile;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace runtest
