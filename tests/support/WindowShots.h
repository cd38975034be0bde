// Pictures a player would see: the real GL ES 3.0 renderer in a window (SDL's offscreen driver on
// a machine without a display), one drawn frame captured into the build tree as a PNG to look at,
// and the small measures the pictures are checked by. `HouseShotTest` is the house scene in such a
// window with the player's body, view and interaction hub at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"

namespace testsupport {

constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;

// Asks the engine for a real window of the picture's size on the GL ES 3.0 path.
inline void UseShotWindow(engine::EngineOptions& options) {
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    options.headless = false;
    options.windowWidth = kShotWidth;
    options.windowHeight = kShotHeight;
}

// Draws one more frame through `step`, keeps it as GAME_BINARY_DIR/<file> and returns it (null,
// with a failure, when nothing was drawn).
inline std::shared_ptr<engine::Texture> CaptureFrame(engine::Engine& e, const std::function<void()>& step,
                                                     const std::string& file) {
    auto* render = e.GetSystem<engine::RenderSystem>();
    EXPECT_NE(render, nullptr);
    if (!render) return nullptr;
    render->RequestCapture();
    step();
    std::shared_ptr<engine::Texture> frame = render->TakeCapture();
    EXPECT_TRUE(frame);
    if (frame) {
        EXPECT_TRUE(engine::TryWritePngFile(*frame, GAME_BINARY_DIR "/" + file));
    }
    return frame;
}

// Mean brightness (0..1) over every eighth pixel of each eighth row.
inline float MeanBrightness(const engine::Texture& frame) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8) {
            const engine::Color c = frame.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

// The frame's pixel under a point in UI coordinates (origin bottom left, as RectTransform's).
inline engine::Color PixelAt(const engine::Texture& frame, engine::Vec2 p) {
    return frame.GetPixel(static_cast<int>(p.x), frame.height() - 1 - static_cast<int>(p.y));
}

// Screen rectangle of the UI object at `path` (empty, with a failure, when it is missing).
inline engine::Rect ScreenRect(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? engine::RectTransform::Find(*go)->worldRect() : engine::Rect{};
}

// Pixels inside `r` for which `test` holds.
inline int CountPixels(const engine::Texture& frame, const engine::Rect& r,
                       const std::function<bool(const engine::Color&)>& test) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
            n += test(PixelAt(frame, {x + 0.5f, y + 0.5f}));
    return n;
}

// The text of the Text component at `path`, or "" when there is none.
inline std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}

// The house scene in a window. Derived fixtures call HouseShotTest::SetUp first and stop when it
// failed (HasFatalFailure).
class HouseShotTest : public EngineTest {
protected:
    void SetUp() override {
        UseShotWindow(options_);
        EngineTest::SetUp();
        PlayerDeath::GlobalInvuln = false;
        render = engine().GetSystem<engine::RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
        body = engine::FindObjectOfType<FPSCharacterController>();
        look = engine::FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        ASSERT_TRUE(body && look && hub);
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        PlayerDeath::GlobalInvuln = false;
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // For pictures of the house's things: its enemy would end them early.
    static void SendTheEnemyAway() {
        for (EnemyAI* enemy : engine::FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
    }
    // Feet at `feet`, the view on `point`, then `settle` more frames.
    void Aim(const engine::Vec3& feet, const engine::Vec3& point, int settle = 10) {
        AimFrom(*body, *look, feet, point, [this](int n) { Step(n); });
        Step(settle);
    }
    void PressE() {
        engine::Input::InjectKey(engine::KeyCode::E, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::E, false);
        Step();
    }
    // Captures the next frame into the build tree; the mean brightness of the whole frame.
    float Capture(const std::string& file) {
        auto frame = CaptureFrame(
            engine(), [this] { Step(); }, file);
        return frame ? MeanBrightness(*frame) : 0.0f;
    }

    engine::RenderSystem* render = nullptr;
    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    RaycastInteractor* hub = nullptr;
};

}  // namespace testsupport
