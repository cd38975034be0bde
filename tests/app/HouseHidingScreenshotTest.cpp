// The house drawn by the real GL ES renderer under SDL's offscreen video driver while the player
// hides, lights the way and reads: the view from inside the hall closet with the LEAVE button, the
// flashlight's cone in the dark basement after taking it from the landing shelf, and the hall note
// open in the reader (then kept in the journal). The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Hiding/PlayerHideController_Mobile.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Flashlight/FlashlightBattery.h"
#include "world/Flashlight/FlashlightController.h"
#include "world/Notes/NotesManager.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class HouseHidingScreenshot : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = kWidth;
        options_.windowHeight = kHeight;
        EngineTest::SetUp();
        render = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // These scenes are about the house's things; its enemy would end them early.
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        hide = FindObjectOfType<PlayerHideController_Mobile>();
        ASSERT_TRUE(body && look && hub && hide);
        Step(5);
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }
    void Aim(const Vec3& feet, const Vec3& point) {
        testsupport::AimFrom(*body, *look, feet, point, [this](int n) { Step(n); });
        Step(10);
    }
    void PressE() {
        Input::InjectKey(KeyCode::E, true);
        Step();
        Input::InjectKey(KeyCode::E, false);
        Step();
    }
    bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // Captures the next frame into the build tree; the mean brightness of the whole frame.
    float Capture(const std::string& name) {
        render->RequestCapture();
        Step();
        auto frame = render->TakeCapture();
        EXPECT_TRUE(frame);
        if (!frame) return 0;
        EXPECT_TRUE(TryWritePngFile(*frame, GAME_BINARY_DIR "/" + name));
        double sum = 0;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8) {
                const Color c = frame->GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return static_cast<float>(sum / ((kWidth / 8) * (kHeight / 8)));
    }

    RenderSystem* render = nullptr;
    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    RaycastInteractor* hub = nullptr;
    PlayerHideController_Mobile* hide = nullptr;
};

TEST_F(HouseHidingScreenshot, ViewFromInsideTheHallCloset) {
    Aim({0.0f, 0, 1.2f}, {1.1f, 1.4f, 1.0f});
    ASSERT_TRUE(Shown("HideEnterButton"));
    EXPECT_FALSE(hub->ActionShown());
    PressE();
    Step(150);
    ASSERT_TRUE(hide->IsHidden());
    EXPECT_LT(math::Distance(body->transform().position(),
                             GameObject::Find("Closet_Hall/InsidePoint")->transform().position()),
              0.05f);
    EXPECT_TRUE(Shown("HideExitButton"));
    EXPECT_FALSE(Shown("HideEnterButton"));
    Capture("house_closet_inside.png");
    PressE();
    Step(150);
    EXPECT_FALSE(hide->IsHidden());
    EXPECT_TRUE(body->enabled());
}

TEST_F(HouseHidingScreenshot, FlashlightConeInTheBasement) {
    GameObject* pickup = GameObject::Find("FlashlightPickup");
    ASSERT_NE(pickup, nullptr);
    Aim({1.6f, -2.7f, 25.6f}, pickup->transform().position());
    ASSERT_TRUE(hub->ActionShown());
    EXPECT_EQ(hub->infoText->text, "El feneri.");
    PressE();
    Step(10);
    EXPECT_FALSE(pickup->activeSelf());
    ASSERT_TRUE(Shown("FlashlightButton"));
    ASSERT_TRUE(Shown("BatteryPanel"));
    GameObject::Find("FlashlightButton")->GetComponent<Button>()->Press();
    auto* light = FindObjectOfType<FlashlightController>();
    ASSERT_TRUE(light && light->IsOn());
    Aim({0.0f, -2.7f, 27.0f}, {-2.0f, -1.8f, 27.5f});
    Step(60);
    const float lit = Capture("house_flashlight_cone.png");
    auto* battery = FindObjectOfType<FlashlightBattery>();
    ASSERT_NE(battery, nullptr);
    EXPECT_LT(battery->CurrentBattery(), 100.0f);
    GameObject::Find("FlashlightButton")->GetComponent<Button>()->Press();
    Step(2);
    EXPECT_GT(lit, Capture("house_flashlight_off.png")) << "the cone lights the landing";
}

TEST_F(HouseHidingScreenshot, HallNoteOpenInTheReader) {
    GameObject* note = GameObject::Find("Note_Welcome");
    ASSERT_NE(note, nullptr);
    Aim({-0.9f, 0, 2.0f}, note->transform().position());
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(20);
    NotesManager* notes = NotesManager::Instance.Get();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->IsReaderOpen());
    EXPECT_EQ(notes->NoteCount(), 1u);
    EXPECT_EQ(GameObject::Find("Note_Welcome"), nullptr) << "taken from the console";
    Capture("house_note_open.png");
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
    EXPECT_FALSE(notes->IsReaderOpen());
    Input::InjectKey(KeyCode::J, true);
    Step();
    Input::InjectKey(KeyCode::J, false);
    Step(5);
    EXPECT_TRUE(notes->IsJournalOpen());
    ASSERT_EQ(notes->Rows().size(), 1u);
    Capture("house_journal.png");
}

}  // namespace
