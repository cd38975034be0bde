// The basement's hazards in the house as the player meets them, drawn by the real GL ES renderer
// under SDL's offscreen video driver: the keypad by the saw corridor opens its code panel, a wrong
// code marks a dot, the code from the study's note opens the door and stops the spinning saws, and
// the player walks past them; a running saw and the toxic pool each cost a day. The PNGs are kept
// in the build tree for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/L.h"
#include "player/Player/PlayerDeath.h"
#include "run/Days/DayManager.h"
#include "run/Quest/QuestSystem.h"
#include "support/WindowShots.h"
#include "world/Door/DoorController.h"
#include "world/Hazards/SawController.h"
#include "world/Hazards/SawGroupController.h"
#include "world/Keypad/CodeLockable.h"
#include "world/Keypad/CodePanelUI.h"
#include "world/Notes/NoteData.h"
#include "world/Notes/NoteItem.h"

using namespace engine;

namespace {

class HouseHazards : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();  // these tests count deaths: only the hazards may kill
        PlayerDeath::ResetForNewRun();
        lock = FindObjectOfType<CodeLockable>();
        panel = FindObjectOfType<CodePanelUI>(true);
        saws = FindObjectOfType<SawGroupController>();
        ASSERT_TRUE(lock && panel && saws);
        door = lock->connectedDoor.Get();
        ASSERT_NE(door, nullptr);
        Step(5);
    }
    void TearDown() override {
        PlayerDeath::ResetForNewRun();
        HouseShotTest::TearDown();
    }
    // Presses the panel's buttons as the scene binds them: digits, 'C' clear, 'E' enter.
    void TypeOnPanel(std::string_view keys) {
        for (char k : keys) {
            const std::string name = k == 'C' ? "Clear" : k == 'E' ? "Enter" : std::string("Key") + k;
            GameObject* go = GameObject::Find("CodePanelUI/Panel/Frame/" + name);
            ASSERT_NE(go, nullptr) << name;
            go->GetComponent<Button>()->Press();
            Step();
        }
    }
    // Turns toward `to` and holds W until the feet are there (on the floor plane).
    void WalkTo(const Vec3& to) {
        const Vec3 from = body->transform().position();
        Aim(from, to + Vec3(0, 1.6f, 0));
        Input::InjectKey(KeyCode::W, true);
        for (int i = 0; i < 60 * 4; ++i) {
            const Vec3 p = body->transform().position();
            if (std::hypot(p.x - to.x, p.z - to.z) < 0.12f) break;
            Step();
        }
        Input::InjectKey(KeyCode::W, false);
        Step();
    }
    bool AnySawRunning() const {
        for (const Ref<SawController>& saw : saws->saws)
            if (saw && saw->animator && saw->animator->speed > 0) return true;
        return false;
    }
    PlayerDeath* Death() const { return body->GetComponent<PlayerDeath>(); }

    CodeLockable* lock = nullptr;
    CodePanelUI* panel = nullptr;
    SawGroupController* saws = nullptr;
    DoorController* door = nullptr;
};

TEST_F(HouseHazards, TheStudyNoteCarriesTheKeypadsCode) {
    bool found = false;
    for (NoteItem* note : FindObjectsOfType<NoteItem>())
        if (const NoteData* data = note->note.Get(); data && data->body.find("6 8 2 9") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(lock->correctCode, "6829");
    EXPECT_EQ(saws->saws.size(), 3u);
    EXPECT_EQ(door->doorType, DoorType::CodeLocked);
    EXPECT_TRUE(door->isLocked);
}

TEST_F(HouseHazards, TheKeypadOpensItsPanelAndTheRightCodeStopsTheSaws) {
    Aim({0, -2.7f, 30.0f}, {0, -2.3f, 38.0f});
    EXPECT_TRUE(AnySawRunning());
    EXPECT_GT(Capture("saw_corridor_running.png"), 0.003f);

    Aim({0.6f, -2.7f, 27.9f}, lock->transform().position());
    EXPECT_EQ(hub->infoText->text, L::Tr("codelock.locked.info"));
    EXPECT_GT(Capture("keypad_prompt.png"), 0.003f);
    PressE();
    ASSERT_TRUE(panel->IsOpen());
    TypeOnPanel("1111E");
    EXPECT_EQ(panel->failedAttempts(), 1);
    Step(10);
    EXPECT_GT(Capture("keypad_panel_wrong_code.png"), 0.01f);
    Step(60);
    TypeOnPanel("68");
    EXPECT_GT(Capture("keypad_panel_typing.png"), 0.01f);
    TypeOnPanel("29E");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(lock->isUnlocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(QuestSystem::Instance->IsQuestCompleted("open_code_door"));
    Step(60);
    EXPECT_FALSE(AnySawRunning()) << "every saw stands still at the end of its turn";

    // Past the still blades, which stand on alternate sides.
    Aim({0.31f, -2.7f, 29.6f}, {0.31f, -1.1f, 45.0f});
    EXPECT_GT(Capture("saw_corridor_stopped.png"), 0.003f);
    for (const Vec3& to : {Vec3(0.31f, -2.7f, 33.0f), Vec3(-0.31f, -2.7f, 33.8f), Vec3(-0.31f, -2.7f, 36.2f),
                           Vec3(0.31f, -2.7f, 37.0f), Vec3(0.31f, -2.7f, 38.75f)})
        WalkTo(to);
    EXPECT_GT(body->transform().position().z, 38.6f) << "the corridor is passable past the stopped saws";
    EXPECT_FALSE(Death()->IsDying());
}

TEST_F(HouseHazards, ARunningSawAndTheToxicPoolEachCostADay) {
    DayManager* days = DayManager::Instance.Get();
    ASSERT_NE(days, nullptr);
    const int before = days->currentDay;
    body->GetComponent<Rigidbody>()->SetPosition({0.45f, -2.7f, 31.9f});
    Step(10);
    EXPECT_TRUE(Death()->IsDying()) << "the saw kills through the player's death";
    EXPECT_EQ(days->currentDay, before - 1);
    for (int i = 0; i < 60 * 10 && days->IsProcessing(); ++i)
        Step();
    ASSERT_FALSE(days->IsProcessing());
    Step(90);  // past the invulnerability after the respawn

    // Off the ledge into the pool.
    body->GetComponent<Rigidbody>()->SetPosition({6.0f, -2.9f, 34.0f});
    for (int i = 0; i < 120 && !Death()->IsDying(); ++i)
        Step();
    EXPECT_TRUE(Death()->IsDying()) << "the pool kills through the player's death";
    EXPECT_EQ(days->currentDay, before - 2);
    Step(20);
    Capture("toxic_pool_death.png");
}

}  // namespace
