// The house drawn by the real GL ES renderer under SDL's offscreen video driver while the player
// hides, lights the way and reads: the view from inside the hall closet with the LEAVE button, the
// flashlight's cone in the dark basement after taking it from the landing shelf, and the hall note
// open in the reader (then kept in the journal). The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/Hiding/PlayerHideController_Mobile.h"
#include "support/WindowShots.h"
#include "world/Flashlight/FlashlightBattery.h"
#include "world/Flashlight/FlashlightController.h"
#include "world/Notes/NotesManager.h"

using namespace engine;

namespace {

class HouseHidingScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();
        hide = FindObjectOfType<PlayerHideController_Mobile>();
        ASSERT_TRUE(hide);
        Step(5);
    }
    bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }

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
