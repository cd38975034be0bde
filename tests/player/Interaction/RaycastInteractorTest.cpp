// The interaction hub over real physics: which row wins for each kind of target (what is offered,
// the text, the call a press makes and whether the state clears), the press ignore window, E on
// desktop, and the hide buttons.
#include "player/Interaction/RaycastInteractor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "player/Interaction/HideControl.h"
#include "support/InteractionRig.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Drawer/DrawerSlideController.h"
#include "world/Flashlight/BatteryPickup.h"
#include "world/Flashlight/FlashlightBattery.h"
#include "world/Flashlight/FlashlightPickup.h"
#include "world/HideSpot/HideSpot.h"
#include "world/Info/NoInteract.h"
#include "world/Info/ObjectInfo.h"
#include "world/Keys/KeyItem.h"
#include "world/Keys/ToolItem.h"
#include "world/Notes/NoteItem.h"
#include "world/Notes/NotesManager.h"

using namespace engine;
using testsupport::PlayedKeys;

// A hide controller the hub can find on the player: counts toggles and records the nearby spot.
class CountingHide : public Behaviour, public HideControl {
public:
    // The hub tells the controllers apart by this value, so two components of this one class can
    // play both parts.
    Kind kind = Kind::Touch;
    bool hidden = false;
    int toggles = 0;
    HideSpot* nearby = nullptr;
    Kind HideControlKind() const override { return kind; }
    bool IsHidden() const override { return hidden; }
    // Only counts. It leaves the hidden flag alone, so a test sets that flag itself when it needs
    // a hidden player.
    void Toggle() override { ++toggles; }
    void SetNearbySpot(HideSpot* spot) override { nearby = spot; }
};
ENGINE_COMPONENT(CountingHide) {}

namespace {

// One target: what is built 2 m in front of the eye (its collider on `hit`, possibly a child of the
// object with the components), what aiming offers and shows, and what a press does.
struct RowCase {
    // Also becomes the test's name suffix, so it has to be unique and made of letters and digits.
    const char* name;
    // Called while the root is inactive, so components can be added and configured in any order
    // before they wake.
    std::function<GameObject*(GameObject* root)> build;  // returns the object the ray hits
    // Offered means the action button is shown. Available is wider: a hide spot counts as
    // available although it brings up only the hide buttons.
    bool offered;
    bool available;
    const char* info;               // the line's text while aimed at; nullptr: the line is hidden
    std::function<bool()> pressed;  // true once the press made its call; nullptr: no call to see
    // True when the press itself drops the current target and hides the button.
    bool clears;
};

// Placed at eye height, so the ray from the camera runs straight into it.
GameObject* Root() {
    GameObject* go = GameObject::Create("Target");
    go->transform().SetPosition(Vec3(0, 1.6f, 2));
    return go;
}
GameObject* Collider(GameObject* owner) {
    owner->AddComponent<BoxCollider>();
    return owner;
}
// Puts the collider on a child, so the object hit is not the one with the components and the hub
// has to find them on a parent.
GameObject* ChildCollider(GameObject* owner) {
    GameObject* child = GameObject::Create("Part", &owner->transform());
    child->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    return child;
}
ObjectInfo* Info(GameObject* go, const char* text, InfoImportance level = InfoImportance::Normal) {
    auto* info = go->AddComponent<ObjectInfo>();
    info->infoText = text;
    info->importance = level;
    return info;
}
template <class T>
T* Find() {
    return FindObjectOfType<T>();
}

// A battery HUD at half charge, as the flashlight pickup leaves it (active).
FlashlightBattery* HalfBattery() {
    GameObject* go = GameObject::Create("BatteryHUD");
    // Inactive while the starting charge is set, so the battery wakes with 50 percent.
    go->SetActive(false);
    auto* battery = go->AddComponent<FlashlightBattery>();
    battery->initialBatteryPercent = 50;
    go->SetActive(true);
    return battery;
}

// A notes manager with a reader panel, and a note item on `owner`.
NoteItem* Note(GameObject* owner) {
    GameObject* ui = GameObject::Create("NotesUI");
    // The manager stays inactive until its reader panel is assigned.
    ui->SetActive(false);
    auto* manager = ui->AddComponent<NotesManager>();
    manager->readerPanel = GameObject::Create("Reader", &ui->transform());
    ui->SetActive(true);
    // The note is built in memory and wrapped in an asset reference, so the rows need no note
    // file.
    auto data = std::make_shared<NoteData>();
    data->title = "Hoş geldin";
    auto* item = owner->AddComponent<NoteItem>();
    item->note = AssetRef<NoteData>(data);
    return item;
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures.
// Without it the struct would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row gives, in order, the name, the builder, offered, available, the line's text, the check
// after the press, and whether the press clears. Several rows add an ObjectInfo although the
// expected text is nullptr, which shows that the line stays hidden even when there is a text to
// show.
const RowCase kRowCases[] = {
    {"HideSpotOffersOnlyTheHideButtons",
     [](GameObject* r) {
         // The hide spot silences its own info line and gets no action button, and an ordinary
         // press on it neither calls nor clears anything.
         r->AddComponent<HideSpot>();
         Info(r, "Dolap.");
         return ChildCollider(r);
     },
     false, true, nullptr, nullptr, false},
    {"BatteryIsOfferedAndCharges",
     [](GameObject* r) {
         // The HUD starts at 50 and the check after the press expects 75, so the pickup is worth
         // 25 points.
         HalfBattery();
         r->AddComponent<BatteryPickup>();
         Info(r, "Pil.");
         return ChildCollider(r);
     },
     true, true, "Pil.", [] { return Find<FlashlightBattery>()->CurrentBattery() == 75.0f; }, true},
    {"FlashlightPickupIsOfferedAndTaken",
     [](GameObject* r) {
         // The check looks the object up by name a frame after the press, once its destruction has
         // taken effect.
         r->AddComponent<FlashlightPickup>();
         Info(r, "Fener.");
         return Collider(r);
     },
     true, true, "Fener.", [] { return GameObject::Find("Target") == nullptr; }, true},
    {"NoteIsOfferedAndLeavesTheLineAlone",
     [](GameObject* r) {
         Note(r);
         Info(r, "Not.");
         return Collider(r);
     },
     true, true, nullptr, [] { return NotesManager::Instance->NoteCount() == 1; }, true},
    {"NotePassesNoInteract",
     [](GameObject* r) {
         // NoInteract does not stop a note: it is offered and taken just as in the row above.
         r->AddComponent<NoInteract>();
         Note(r);
         return Collider(r);
     },
     true, true, nullptr, [] { return NotesManager::Instance->NoteCount() == 1; }, true},
    {"PlainWallOffersNothing", [](GameObject* r) { return Collider(r); }, false, false, nullptr, nullptr,
     false},
    {"DeskShowsItsOwnInfoWithoutButton",
     [](GameObject* r) {
         // An object with nothing to use still shows its own text, and a press leaves that text
         // standing.
         Info(r, "Eski bir çalışma masası.");
         return Collider(r);
     },
     false, false, "Eski bir çalışma masası.", nullptr, false},
    {"DoorOffersAndShowsItsInfo",
     [](GameObject* r) {
         r->AddComponent<DoorController>();
         Info(r, "Mutfak kapısı.");
         return ChildCollider(r);
     },
     true, true, "Mutfak kapısı.", [] { return Find<DoorController>()->isOpen; }, true},
    {"NoInteractSilencesADoor",
     [](GameObject* r) {
         // Aiming offers nothing and hides the text, but a press made anyway still clears the
         // target. The plain wall differs here, as a press on it clears nothing.
         r->AddComponent<NoInteract>();
         r->AddComponent<DoorController>();
         Info(r, "Kapı.");
         return Collider(r);
     },
     false, false, nullptr, nullptr, true},
    {"DrawerPassesNoInteract",
     [](GameObject* r) {
         // The marker sits on the parent and the collider on the drawer below it, and the drawer
         // is offered all the same.
         r->AddComponent<NoInteract>();
         GameObject* d = GameObject::Create("Drawer", &r->transform());
         d->AddComponent<DrawerSlideController>();
         return Collider(d);
     },
     true, true, nullptr, [] { return Find<DrawerSlideController>()->isOpen; }, true},
    {"KeyOnAChildColliderIsOfferedAndTaken",
     [](GameObject* r) {
         r->AddComponent<KeyItem>()->keyID = "cellar";
         Info(r, "Bodrum anahtarı.", InfoImportance::Important);
         return ChildCollider(r);
     },
     true, true, "Bodrum anahtarı.", [] { return KeyInventory::Current()->HasKey("cellar"); }, true},
    {"HammerOnAChildColliderIsOfferedAndTaken",
     [](GameObject* r) {
         // No tool is named here, so the row also relies on the item's default being the hammer.
         r->AddComponent<ToolItem>();
         return ChildCollider(r);
     },
     true, true, nullptr, [] { return ToolInventory::Current()->HasTool("Hammer"); }, true},
    {"DrawerOffersWithItsInfo",
     [](GameObject* r) {
         r->AddComponent<DrawerSlideController>();
         Info(r, "Çekmece.");
         return Collider(r);
     },
     true, true, "Çekmece.", [] { return Find<DrawerSlideController>()->isOpen; }, true},
    {"AnimatorWithOpenTriggerOffersAndFiresIt",
     [](GameObject* r) {
         // No door script is present, so the offer rests on the animator alone. The info text
         // stays hidden for this kind of target.
         GameObject::Create("Hinge", &r->transform());
         r->AddComponent<Animator>()->SetController(
             AssetRef<AnimatorController>::Load("Animators/ClosetDoor"));
         Info(r, "Dolap.");
         return Collider(r);
     },
     true, true, nullptr,
     [] {
         // A frame after the press the animator may still be blending, so Open counts as the
         // current or as the next state.
         const Animator* a = Find<Animator>();
         return a->GetCurrentAnimatorStateInfo(0).IsName("Open") ||
                a->GetNextAnimatorStateInfo(0).IsName("Open");
     },
     true},
    {"AnimatorWithoutOpenFallsBackToOwnInfo",
     [](GameObject* r) {
         // This controller has no open trigger, so there is no button and the object's own text is
         // shown instead. A press still clears the target.
         GameObject::Create("Handle", &r->transform());
         r->AddComponent<Animator>()->SetController(AssetRef<AnimatorController>::Load("Animators/Lever"));
         Info(r, "Kol.");
         return Collider(r);
     },
     false, false, "Kol.", nullptr, true},
    {"HingedDoubleDoorIsOfferedByTheFallback",
     [](GameObject* r) {
         r->AddComponent<DoubleDoorController>();
         Info(r, "Çift kapı.");
         return Collider(r);
     },
     true, true, "Çift kapı.", [] { return Find<DoubleDoorController>()->isOpen; }, true},
    {"AnimatedDoubleDoorIsOfferedByItsOpenState",
     [](GameObject* r) {
         GameObject::Create("LeftHinge", &r->transform());
         GameObject::Create("RightHinge", &r->transform());
         r->AddComponent<Animator>()->SetController(
             AssetRef<AnimatorController>::Load("Animators/AnimatedDoubleDoor"));
         r->AddComponent<DoubleDoorController_Anim>();
         return Collider(r);
     },
     true, true, nullptr, [] { return Find<DoubleDoorController_Anim>()->isOpen; }, true},
    {"LockedKeypadDoorPressCallsNothingButClears",
     [](GameObject* r) {
         // The door is offered, but pressing it must change nothing. The check is already true
         // before the press, so it proves that the door is still closed and locked and not that a
         // call was made. The state clears even so.
         auto* d = r->AddComponent<DoorController>();
         d->doorType = DoorType::CodeLocked;
         d->isLocked = true;
         return Collider(r);
     },
     true, true, nullptr,
     [] {
         const DoorController* d = Find<DoorController>();
         return !d->isOpen && d->isLocked;
     },
     true},
    {"SingleAndDoubleDoorAboveAreBothUsed",
     [](GameObject* r) {
         // The ray hits a single door whose parent is a double door. One press has to open both,
         // so finding the first must not end the search for the second.
         r->AddComponent<DoubleDoorController>();
         GameObject* leaf = GameObject::Create("Leaf", &r->transform());
         leaf->AddComponent<DoorController>();
         return Collider(leaf);
     },
     true, true, nullptr,
     [] { return Find<DoorController>()->isOpen && Find<DoubleDoorController>()->isOpen; }, true},
};

class HubRows : public testsupport::InteractionTest, public ::testing::WithParamInterface<RowCase> {};

// Runs one row: build the target, aim for a frame, compare what is offered and shown, then press
// and compare what was called and cleared.
TEST_P(HubRows, OfferTextCallAndClear) {
    const RowCase& c = GetParam();
    GameObject* root = Root();
    root->SetActive(false);
    GameObject* hit = c.build(root);
    root->SetActive(true);
    Step();
    // The target is the object with the collider, not the parent with the components. An ASSERT,
    // since the remaining checks mean nothing if the ray hit something else.
    ASSERT_EQ(hub->currentTarget.Get(), hit);
    EXPECT_EQ(hub->ActionShown(), c.offered);
    EXPECT_EQ(button->activeSelf(), c.offered);
    EXPECT_EQ(hub->InteractAvailable, c.available);
    if (c.info) {
        EXPECT_TRUE(hub->targetVisible());
        EXPECT_EQ(text->text, c.info);
    } else {
        EXPECT_FALSE(hub->targetVisible());
    }
    // A press made earlier would be dropped by the ignore window, and the checks after it would
    // fail for the wrong reason.
    WaitPastIgnoreWindow();
    EXPECT_EQ(hub->ActionShown(), c.offered) << "the offer holds frame after frame";
    // A player presses only a shown button; where nothing is offered the press is made anyway to
    // see that nothing matches and nothing is cleared.
    Press();
    // Read before the next frame, because the ray still hits the object and the following Step
    // would set the target again.
    EXPECT_EQ(hub->currentTarget.Get() == nullptr, c.clears);
    EXPECT_EQ(button->activeSelf(), c.offered && !c.clears);
    // Gives destruction and the animator a frame to take effect before the row's check runs.
    Step();
    if (c.pressed) {
        EXPECT_TRUE(c.pressed());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, HubRows, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Hub : public testsupport::InteractionTest {
protected:
    DoorController* Door() {
        GameObject* go = Box("Door", 2.0f);
        return go->AddComponent<DoorController>();
    }
};

TEST_F(Hub, PressInsideTheIgnoreWindowIsDroppedAndOneJustAfterActs) {
    DoorController* door = Door();
    Step(1, 0.01f);  // the button appears
    ASSERT_TRUE(hub->ActionShown());
    const double shownAt = hub->uiShownAt();
    Step(11, 0.01f);  // 0.11 s
    Press();
    EXPECT_FALSE(door->isOpen);
    Step(2, 0.01f);  // 0.13 s
    // The window counts from the moment the button appeared. If each aimed frame renewed that
    // time, the window would never end while the player kept looking at the door.
    EXPECT_EQ(hub->uiShownAt(), shownAt) << "aiming on at the door does not restamp the show time";
    Press();
    EXPECT_TRUE(door->isOpen);
}

// The door is a toggle, so it reveals which presses arrived: the first opens it, the second is
// dropped and leaves it open, and the third closes it. The window guards against one tap opening
// the door and shutting it again.
TEST_F(Hub, ButtonComingBackAfterAPressOpensANewIgnoreWindow) {
    DoorController* door = Door();
    WaitPastIgnoreWindow();
    Press();
    EXPECT_FALSE(button->activeSelf());
    Step();  // still aimed at: the button is back
    EXPECT_TRUE(button->activeSelf());
    Press();
    EXPECT_TRUE(door->isOpen) << "the second press fell inside the new window";
    WaitPastIgnoreWindow();
    Press();
    EXPECT_FALSE(door->isOpen);
}

TEST_F(Hub, RefusalVanishesForAFrameThenFadesBackInAsThePrompt) {
    GameObject* go = Box("Door", 2.0f);
    auto* door = go->AddComponent<DoorController>();
    go->AddComponent<ObjectInfo>();
    door->doorType = DoorType::Stuck;
    WaitPastIgnoreWindow();
    Press();
    // Read before a Step, since the next frame aims at the door again and brings the line back.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // the hub cleared the line at once
    Step();
    EXPECT_EQ(text->text, "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!");
    // One frame later the refusal is the door's text and the panel has only begun to fade in from
    // zero. A value near one would mean that the line was never cleared.
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 0.2f);
    Step(60);
    EXPECT_GT(group->alpha, 0.99f);
}

TEST_F(Hub, KeyUnlockMessageStaysUpForItsWindow) {
    GameObject* go = Box("Door", 2.0f);
    auto* door = go->AddComponent<DoorController>();
    go->AddComponent<ObjectInfo>()->infoText = "Kilitli kapı.";
    door->doorType = DoorType::Locked;
    door->isLocked = true;
    door->requiredKeyID = "cellar";
    keys->AddKey("cellar");
    WaitPastIgnoreWindow();
    Press();
    // The wait stays inside the 2.8 s for which a temporary message lasts at least. Aiming at the
    // door all that time must not overwrite or hide the message.
    Step(150);  // 2.5 s: the door's info is now empty, the window still holds the line
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(hub->targetVisible());
    EXPECT_EQ(text->text, "Kapı açıldı.");
}

TEST_F(Hub, MissHidesEverything) {
    GameObject* go = Box("Door", 2.0f);
    go->AddComponent<DoorController>();
    go->AddComponent<ObjectInfo>()->infoText = "Kapı.";
    Step();
    ASSERT_TRUE(hub->ActionShown());
    // The door is moved away and not destroyed, so the target is lost through distance alone.
    go->transform().SetPosition({0, 1.6f, 20});  // out of reach
    Step();
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_FALSE(hub->InteractAvailable);
    EXPECT_FALSE(hub->targetVisible());
    EXPECT_EQ(hub->currentTarget.Get(), nullptr);
}

TEST_F(Hub, TriggerCollidersAreIgnoredByTheAim) {
    // Fills the view 1 m ahead, in front of the door at 2 m. If the ray counted triggers, the zone
    // would become the target.
    GameObject* zone = Box("Zone", 1.0f, {3, 3, 0.2f});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    DoorController* door = Door();
    Step();
    EXPECT_EQ(hub->currentTarget.Get(), &door->gameObject());
}

TEST_F(Hub, ObjectsOnTheIgnoreRaycastLayerDoNotStopTheAim) {
    GameObject* carried = Box("CarriedCan", 1.0f, {0.5f, 0.5f, 0.5f});
    // The same arrangement with a solid box. Only its layer lets the ray pass through to the door.
    carried->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    DoorController* door = Door();
    Step();
    EXPECT_EQ(hub->currentTarget.Get(), &door->gameObject());
}

TEST_F(Hub, EPressesTheShownButton) {
    DoorController* door = Door();
    // The key goes through the same ignore window as the button, so it has to wait too.
    WaitPastIgnoreWindow();
    Input::InjectKey(KeyCode::E, true);
    Step();
    Input::InjectKey(KeyCode::E, false);
    Step();
    EXPECT_TRUE(door->isOpen);
}

TEST_F(Hub, DisablingHidesTheButtonAndTheLineFlags) {
    Door();
    Step();
    ASSERT_TRUE(button->activeSelf());
    hub->SetEnabled(false);
    // Checked without a Step, so the hiding has to happen during the disabling itself. A disabled
    // hub would not get another frame to do it.
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(hub->InteractAvailable);
    EXPECT_FALSE(hub->targetVisible());
}

TEST_F(Hub, WithoutCameraNothingIsOffered) {
    Door();
    Step();
    // The camera is taken away while the button is up, so the hub has to withdraw an existing
    // offer and not merely avoid making one.
    hub->fpsCamera.Reset();
    Step();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(hub->InteractAvailable);
}

// Replaces the rig's hub with one created after the player, so that the hide controllers exist by
// the time it looks for them.
class HideButtons : public testsupport::InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        touch = player->AddComponent<CountingHide>();
        keyboard = player->AddComponent<CountingHide>();
        keyboard->kind = HideControl::Kind::Keyboard;
        GameObject* hubGo = GameObject::Create("Interactor2");
        // Activated only once the camera is assigned.
        hubGo->SetActive(false);
        hub = hubGo->AddComponent<RaycastInteractor>();  // the last hub created takes Instance
        hub->fpsCamera = camera;
        hubGo->SetActive(true);
        Step();
        // Clears the sounds recorded so far, so the tests can compare the whole list of played
        // keys.
        AudioSystem::Instance()->ClearRecentPlays();
    }
    CountingHide* touch = nullptr;
    CountingHide* keyboard = nullptr;
};

TEST_F(HideButtons, AimingAtASpotOffersEnterOrExitAndThePressWritesTheSpot) {
    GameObject* canvas = GameObject::Create("HideHUD");
    GameObject* enter = GameObject::Create("HideEnterButton", &canvas->transform());
    GameObject* exit = GameObject::Create("HideExitButton", &canvas->transform());
    // The buttons are assigned while the hub is already running, and it picks them up on the next
    // frame.
    hub->hideEnterButton = enter;
    hub->hideExitButton = exit;
    GameObject* closet = Box("Closet", 2.0f);
    auto* spot = closet->AddComponent<HideSpot>();
    Step();
    EXPECT_TRUE(enter->activeSelf());
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_EQ(hub->currentHideSpot.Get(), spot);
    EXPECT_FALSE(hub->ActionShown());
    // Pressed one frame after the button appeared, with no wait, so E on a hide button is not held
    // back by the ignore window.
    Input::InjectKey(KeyCode::E, true);
    Step();
    Input::InjectKey(KeyCode::E, false);
    // Both controllers are told of the spot, whichever of them ends up using it.
    EXPECT_EQ(touch->nearby, spot);
    EXPECT_EQ(keyboard->nearby, spot);
    EXPECT_EQ(touch->toggles, 1) << "E presses the shown hide button";
    // Set by hand, because the counting controller does not hide by itself.
    touch->hidden = true;
    Step();
    EXPECT_FALSE(enter->activeSelf());
    EXPECT_TRUE(exit->activeSelf());
    Destroy(closet);
    Step(2);
    EXPECT_FALSE(exit->activeSelf()) << "a miss hides the hide buttons";
}

TEST_F(HideButtons, ControllersAreFoundOnThePlayerByKind) {
    EXPECT_EQ(RaycastInteractor::Instance.Get(), hub);
    EXPECT_EQ(hub->playerHideMobile.Get(), touch);
    EXPECT_EQ(hub->playerHide.Get(), keyboard);
}

// Calls the handler directly, with no spot aimed at. Both controllers are toggled, but the sound
// is played once and not once for each controller.
TEST_F(HideButtons, EnterTogglesBothControllersAndPlaysTheSound) {
    hub->OnPressHideEnter();
    Step();
    EXPECT_EQ(touch->toggles, 1);
    EXPECT_EQ(keyboard->toggles, 1);
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"metal_open"});
}

TEST_F(HideButtons, ExitTogglesOnlyWhileHiddenButAlwaysPlaysTheSound) {
    // Nobody is hidden yet, so nothing is toggled, but this call already accounts for the first of
    // the two sounds below.
    hub->OnPressHideExit();
    EXPECT_EQ(touch->toggles + keyboard->toggles, 0);
    // One hidden controller is enough for the player to count as hidden, and the exit then toggles
    // both of them.
    keyboard->hidden = true;
    EXPECT_TRUE(hub->IsPlayerHidden());
    hub->OnPressHideExit();
    Step();
    EXPECT_EQ(touch->toggles, 1);
    EXPECT_EQ(keyboard->toggles, 1);
    EXPECT_EQ(PlayedKeys(), (std::vector<std::string>{"metal_open", "metal_open"}));
}

}  // namespace
