// Hide spots: the prompt follows every body that enters or leaves the trigger, the keyboard
// controller hears of the spot through it, a door task without an animator ends at once, and the
// keyboard prompt's text follows the player's state.
#include "world/HideSpot/HideSpot.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "player/Hiding/PlayerHideController.h"
#include "support/EngineFixture.h"
#include "world/HideSpot/HidePromptUI.h"

using namespace engine;

namespace {

// Checks a closet's trigger, its door task and the prompt text that goes with hiding. The fixture
// sets up the spot with a prompt object, and bodies are moved in and out so that physics reports
// the entries and exits. The spot then switches the prompt and passes itself to a
// PlayerHideController on the body. The small runner behaviour exists to await the door task and
// record that it has ended.
class DoorTaskRunner : public Behaviour {
public:
    bool done = false;
    Task CoRun(HideSpot* spot) {
        co_await spot->PlayDoor(true);
        done = true;
    }
};

}  // namespace

ENGINE_COMPONENT(DoorTaskRunner) {}

namespace {

class HideSpots : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Bodies are placed in mid-air; without a pull on them, just the tests' own moves cause
        // trigger entries and exits.
        Physics::SetGravity(Vec3(0.0f));
        GameObject* closet = GameObject::Create("Closet");
        closet->transform().SetPosition(Vec3(0, 1, 0));
        auto* trigger = closet->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({2, 2, 2});
        spot = closet->AddComponent<HideSpot>();
        prompt = GameObject::Create("Prompt");
        // Starts hidden, so a visible prompt can only come from the spot.
        prompt->SetActive(false);
        spot->promptRoot = prompt;
        Step();
    }
    GameObject* Body(const char* name, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        return go;
    }
    void MoveTo(GameObject* go, Vec3 at) {
        // Body and transform are both set so that they agree, and the three frames after that give
        // physics time to report the trigger change.
        go->GetComponent<Rigidbody>()->SetPosition(at);
        go->transform().SetPosition(at);
        Step(3);
    }
    HideSpot* spot = nullptr;
    GameObject* prompt = nullptr;
};

TEST_F(HideSpots, EveryBodyLeavingHidesThePromptAndOnlyTheKeyboardPlayerIsToldTheSpot) {
    GameObject* player = Body("Player", Vec3(0, 1, 6));
    auto* keys = player->AddComponent<PlayerHideController>();
    GameObject* crate = Body("Crate", Vec3(3, 1, 6));
    Step(2);
    MoveTo(player, Vec3(0, 1, 0));
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(keys->NearbySpot(), spot);
    // Inside the box but about 0.71 from the player, more than the two radii of 0.3 together, so
    // the bodies do not push each other out.
    MoveTo(crate, Vec3(0.5f, 1, 0.5f));
    MoveTo(crate, Vec3(3, 1, 6));
    EXPECT_FALSE(prompt->activeSelf()) << "the crate leaving hides it though the player is still inside";
    EXPECT_EQ(keys->NearbySpot(), spot);
    MoveTo(player, Vec3(0, 1, 6));
    EXPECT_EQ(keys->NearbySpot(), nullptr);
}

TEST_F(HideSpots, WithoutADoorAnimatorTheDoorTaskEndsAtOnce) {
    auto* runner = GameObject::Create("Runner")->AddComponent<DoorTaskRunner>();
    // No frame is stepped before the check: the task has to run to its end inside StartTask.
    runner->StartTask(runner->CoRun(spot));
    EXPECT_TRUE(runner->done);
}

TEST_F(HideSpots, TheKeyboardPromptFollowsThePlayersState) {
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(Vec3(0, 0, 10));
    auto* keys = player->AddComponent<PlayerHideController>();
    GameObject* label = GameObject::Create("HidePrompt");
    auto* ui = label->AddComponent<HidePromptUI>();
    ui->text = label->AddComponent<Text>();
    ui->player = keys;
    Step();
    EXPECT_EQ(ui->text->text, "E: Dolaba Gir");
    // The player stands ten units away without a collider, so the spot is handed over directly
    // instead of through the trigger.
    keys->SetNearbySpot(spot, true);
    keys->Toggle();
    Step(3);  // no door animator: one door step of no time each
    ASSERT_TRUE(keys->IsHidden());
    EXPECT_EQ(ui->text->text, "E: Dolaptan Çık");
}

}  // namespace
