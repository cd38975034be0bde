// The gear board in the house drawn by the real GL ES renderer under SDL's offscreen video driver,
// played as a player would with the aim and the E key: the three loose gears fetched from the
// dining room, the storage crate and the workshop and put into the board's slots of their sizes;
// the right layout turns the gears and pulls the attic hatch open. The PNGs are kept in the build
// tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "support/WindowShots.h"
#include "world/Gears/GearBoardStation.h"
#include "world/Gears/GearPickup.h"

using namespace engine;

namespace {

class GearRoomScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();
        carrier = PlayerGearCarrier::Instance.Get();
        board = FindObjectOfType<GearBoardStation>();
        ASSERT_TRUE(carrier && board);
        Step(5);
    }
    static Vec3 CentreOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        const Collider* c = go ? go->GetComponentInChildren<Collider>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c ? c->bounds().center : Vec3(0);
    }
    // Takes the named gear with E and puts it into the board's slot with E.
    void Fetch(const char* gear, const Vec3& feet, const char* slot) {
        SCOPED_TRACE(gear);
        Aim(feet, CentreOf(gear));
        ASSERT_TRUE(hub->ActionShown()) << "the gear offers itself";
        PressE();
        ASSERT_TRUE(carrier->HasItem());
        Aim(kAtTheBoard, CentreOf(std::string("GearBoard/") + slot));
        ASSERT_TRUE(hub->ActionShown()) << "the board offers the slot";
        PressE();
        ASSERT_FALSE(carrier->HasItem()) << testsupport::TextAt("PlayerHUD/InfoPanel/InfoText");
    }

    static constexpr Vec3 kAtTheBoard{9.4f, -2.7f, 27.55f};
    PlayerGearCarrier* carrier = nullptr;
    GearBoardStation* board = nullptr;
};

TEST_F(GearRoomScreenshot, AGearCarriedThenTheBoardSolvedOpensTheAtticHatch) {
    EXPECT_EQ(board->PlacedCount(), 1) << "the drive gear sits on the board from the start";
    EXPECT_EQ(board->Total(), 4);

    // The small gear on the dining room's floor, in hand.
    Aim({-7.2f, 0, 11.6f}, CentreOf("Gear_Dining"));
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    ASSERT_TRUE(carrier->HasItem());
    Aim({-7.2f, 0, 11.6f}, {-7.2f, 1.2f, 8.0f});
    const float carried = Capture("gear_carried.png");
    EXPECT_GT(carried, 0.005f) << "the lit dining room with the gear before the player";

    Aim(kAtTheBoard, CentreOf("GearBoard/Slot_0"));
    PressE();
    EXPECT_EQ(testsupport::TextAt("PlayerHUD/InfoPanel/InfoText"), "Çarklar: 2/4");
    Fetch("Gear_Storage", {8.0f, 0, 11.0f}, "Slot_1");
    Fetch("Gear_Workshop", {-5.0f, -2.7f, 26.6f}, "Slot_2");
    EXPECT_TRUE(board->IsComplete());

    Aim(kAtTheBoard + Vec3(0.4f, 0, 0), CentreOf("GearBoard/Panel"), 200);
    Animator* boardAnim = board->boardAnimator.Get();
    ASSERT_NE(boardAnim, nullptr);
    EXPECT_TRUE(boardAnim->GetCurrentAnimatorStateInfo(0).IsName("Run")) << "the gears turn";
    const float solved = Capture("gear_board_solved.png");
    EXPECT_GT(solved, 0.005f);

    Animator* hatch = board->chainAnimator.Get();
    ASSERT_NE(hatch, nullptr);
    EXPECT_TRUE(hatch->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    Step(120);
    const Quat hinge = GameObject::Find("AtticHatch/Hinge")->transform().localRotation();
    EXPECT_LT(std::abs(hinge.w), 0.75f) << "the hatch stands open";
}

}  // namespace
