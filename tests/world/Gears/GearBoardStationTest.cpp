// The gear board with real physics, animators and the interaction hub: its counts from the start,
// wrong and right placements with their messages and sounds, taking gears back, the completion
// chain that runs once, and the hub's prompt at the board.
#include "world/Gears/GearBoardStation.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "support/CaseName.h"
#include "tests/world/PuzzleRig.h"
#include "world/Gears/GearSlot.h"

using namespace engine;

namespace {

// One slot for MakeBoard to build. A requiredId of -1 accepts any gear.
struct SlotSpec {
    int requiredId;
    float x;  // metres right of the aim line
    bool shownAtStart = false;
};

// Builds boards by hand on top of the puzzle rig, which supplies the carrier, hub, text and
// player. The helpers work on the board made last, so a test that makes several destroys each
// before the next.
class GearBoard : public testsupport::PuzzleTest {
protected:
    static constexpr float kBoardZ = 1.5f;

    // A board facing the camera; reveal-mode slots (each with an inactive "Reveal" model unless
    // shown at start), or snap-mode slots when `reveal` is false.
    GearBoardStation* MakeBoard(const std::vector<SlotSpec>& specs, bool reveal = true) {
        GameObject* root = GameObject::Create("Board");
        // The whole tree is built asleep, so the station and its slots wake together with their
        // ids and models already set. The station gathers its slots itself; nothing here fills
        // board->slots.
        root->SetActive(false);
        root->transform().SetPosition({0, kEye.y, kBoardZ});
        root->AddComponent<BoxCollider>()->SetSize({3.0f, 0.8f, 0.05f});
        for (size_t i = 0; i < specs.size(); ++i) {
            GameObject* slotGo = GameObject::Create("Slot_" + std::to_string(i), &root->transform());
            // Sets each slot in front of the board so that a ray from the camera meets it first:
            // the slot's collider spans z 1.43 to 1.47, while the board's front face is at 1.475.
            slotGo->transform().SetLocalPosition({specs[i].x, 0, -0.05f});
            slotGo->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.04f});
            slotGo->AddComponent<GearSlot>()->requiredId = specs[i].requiredId;
            // This child decides the slot's mode: with it the slot shows its own model, without it
            // the slot holds the placed gear itself.
            if (reveal) GameObject::Create("Reveal", &slotGo->transform())->SetActive(specs[i].shownAtStart);
        }
        board = root->AddComponent<GearBoardStation>();
        root->SetActive(true);
        Step();
        return board;
    }
    GearSlot* Slot(size_t i) const { return board->slots.at(i).Get(); }
    Vec3 SlotPoint(size_t i) const { return Slot(i)->transform().position(); }
    // An ASSERT needs a void function. Its failure ends Hold only, and the calling test goes on.
    void Hold(GearPickup* gear) { ASSERT_TRUE(carrier->TryPickupGear(gear)); }
    // Makes a new gear of the given id, takes it in hand and aims exactly at the slot. The hands
    // must be empty beforehand, or Hold fails.
    bool PlaceAt(int gearId, size_t slot) {
        Hold(Gear(gearId));
        return board->TryPlaceAny(carrier, SlotPoint(slot));
    }
    // A kinematic gear built from JSON in memory, with no gearId given, so the id a test reads
    // later must have been set by the slot that produced it.
    static AssetRef<Prefab> GearTemplate() {
        return AssetRef<Prefab>(
            std::make_shared<Prefab>(nlohmann::json{{"name", "MadeGear"},
                                                    {"components",
                                                     {{{"type", "GearPickup"}},
                                                      {{"type", "BoxCollider"}, {"size", {0.3, 0.05, 0.3}}},
                                                      {{"type", "Rigidbody"}, {"isKinematic", true}}}}}));
    }
    Animator* AddAnimator(const char* name, const char* controller) {
        GameObject* go = GameObject::Create(name);
        auto* anim = go->AddComponent<Animator>();
        anim->SetController(AssetRef<AnimatorController>::Load(controller));
        return anim;
    }

    GearBoardStation* board = nullptr;
};

TEST_F(GearBoard, ASlotShownAtStartCountsAndTheNextPlacementsReportProgressThenAWrongLayout) {
    MakeBoard({{0, -0.5f, true}, {1, 0}, {2, 0.5f}});
    Animator* boardAnim = AddAnimator("BoardAnim", "Animators/GearBoard");
    board->boardAnimator = boardAnim;
    EXPECT_EQ(board->PlacedCount(), 1);
    EXPECT_EQ(board->Total(), 3);
    EXPECT_TRUE(Slot(0)->filled);
    // A slot filled from the start counts as holding its own required gear, so it is correct
    // without any placement.
    EXPECT_EQ(Slot(0)->_currentId, 0);

    AudioSystem::Instance()->ClearRecentPlays();
    // Gear 2 goes into the slot that wants 1. A wrong gear is still accepted and counted, so the
    // progress text moves to 2/3 with nothing said about the mistake until the board is full.
    ASSERT_TRUE(PlaceAt(2, 1));
    EXPECT_EQ(text->text, "Çarklar: 2/3");
    EXPECT_EQ(text->color, Color(1, 1, 1, 1));
    EXPECT_EQ(Plays("gear_false"), 1);
    EXPECT_FALSE(carrier->HasItem()) << "the slot took the gear out of the hand";
    EXPECT_TRUE(Slot(1)->revealVisual->activeSelf()) << "the slot's own model shows";

    ASSERT_TRUE(PlaceAt(1, 2));
    Step();
    EXPECT_TRUE(board->AllFilled());
    EXPECT_FALSE(board->AllCorrect());
    EXPECT_EQ(text->text, "Çark yerleşimleri hatalı. Doğru yerleştirmelisin.");
    EXPECT_EQ(Plays("gear_true"), 1);
    // The bound is a little under 3 because one step has passed since the message was put up.
    EXPECT_GT(hub->infoStickyUntil() - Time::realtimeSinceStartup(), 2.9) << "kept up for 3 s";
    // Leaves time for the board to start moving if a full but wrong layout were taken for a
    // finished one.
    Step(30);
    EXPECT_TRUE(boardAnim->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "no animation runs";
    EXPECT_FALSE(board->_sequenceStarted);
}

TEST_F(GearBoard, TheRightLayoutRunsTheBoardThenTheChainOnceOnly) {
    MakeBoard({{0, -0.5f}, {1, 0}, {2, 0.5f}});
    Animator* boardAnim = AddAnimator("BoardAnim", "Animators/GearBoard");
    Animator* chainAnim = AddAnimator("Hatch", "Animators/AtticHatch");
    board->boardAnimator = boardAnim;
    board->chainAnimator = chainAnim;
    // Needed for the take-back further down: a reveal slot keeps no gear object, so it has to make
    // one from a template.
    board->defaultPickupPrefab = GearTemplate();
    ASSERT_TRUE(PlaceAt(0, 0));
    ASSERT_TRUE(PlaceAt(1, 1));
    EXPECT_EQ(text->text, "Çarklar: 2/3");
    ASSERT_TRUE(PlaceAt(2, 2));
    EXPECT_TRUE(board->IsComplete());
    Step(3);
    EXPECT_TRUE(boardAnim->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(chainAnim->GetCurrentAnimatorStateInfo(0).IsName("Closed")) << "the chain waits 0.3 s";
    Step(24);
    EXPECT_TRUE(chainAnim->GetCurrentAnimatorStateInfo(0).IsName("Open"));

    // Emptied and filled right again: the sequence does not run a second time.
    chainAnim->Play("Closed", 0);
    // Taking one gear out undoes AllFilled, and the same gear then goes back from the hand. The
    // layout becomes right a second time, which is the event that must not restart the sequence.
    ASSERT_TRUE(board->TryTakeBack(carrier, SlotPoint(2)));
    EXPECT_TRUE(carrier->HasItem());
    EXPECT_FALSE(board->AllFilled());
    ASSERT_TRUE(board->TryPlaceAny(carrier, SlotPoint(2)));
    EXPECT_TRUE(board->AllCorrect());
    // More steps than the 27 in which the hatch opened the first time, so a second run would have
    // shown by now.
    Step(40);
    EXPECT_TRUE(chainAnim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST_F(GearBoard, TheStartFilledSlotsAreMarkedWhicheverWakesFirst) {
    // With an active root each slot wakes as it is added, before the station exists; with an
    // inactive one everything wakes at SetActive below. Both orders must mark the same slot and
    // link it to the board.
    for (const bool slotsFirst : {false, true}) {
        SCOPED_TRACE(slotsFirst ? "slots wake before the board" : "the board wakes before its slots");
        GameObject* root = GameObject::Create("Board");
        root->SetActive(slotsFirst);
        GearSlot* slot = nullptr;
        for (int i = 0; i < 2; ++i) {
            GameObject* slotGo = GameObject::Create("Slot_" + std::to_string(i), &root->transform());
            GameObject::Create("Model", &slotGo->transform());
            // The model is nested one level deeper than in MakeBoard, so the slot has to search
            // below its direct children. It is made before the GearSlot so that it is there when
            // an active slot wakes.
            GameObject::Create("Reveal", slotGo->transform().Find("Model"))->SetActive(i == 0);
            GearSlot* s = slotGo->AddComponent<GearSlot>();
            // In the slots-first round this is set after the slot has woken, yet _currentId must
            // still come out as 4. The id therefore cannot be fixed at the moment of waking.
            s->requiredId = 4 + i;
            if (i == 0) slot = s;
        }
        auto* b = root->AddComponent<GearBoardStation>();
        root->SetActive(true);
        Step();
        EXPECT_EQ(b->PlacedCount(), 1);
        EXPECT_TRUE(slot->filled);
        EXPECT_EQ(slot->_currentId, 4);
        EXPECT_EQ(slot->board.Get(), b);
        DestroyImmediate(root);
    }
}

TEST_F(GearBoard, AGearGoesToTheNearestEmptySlotAndTheEarlierOneOnATie) {
    struct Case {
        const char* name;
        float aimX;
        size_t expected;
    };
    // The slots are at -0.5 and 0.3. Aiming at -0.3 is 0.2 from the left and 0.6 from the right;
    // 0.1 is the reverse; -0.1 is 0.4 from both, and the tie goes to the lower index.
    for (const Case& c : {Case{"nearer the left slot", -0.3f, 0}, Case{"nearer the right slot", 0.1f, 1},
                          Case{"half way", -0.1f, 0}}) {
        SCOPED_TRACE(c.name);
        MakeBoard({{-1, -0.5f}, {-1, 0.3f}});
        Hold(Gear(7));
        // The aim lies at the slots' own height and depth, so only x decides the distance.
        ASSERT_TRUE(board->TryPlaceAny(carrier, Vec3(c.aimX, kEye.y, kBoardZ - 0.05f)));
        EXPECT_TRUE(Slot(c.expected)->filled);
        // With exactly two slots, 1 - expected is the other one.
        EXPECT_FALSE(Slot(1 - c.expected)->filled);
        EXPECT_TRUE(Slot(c.expected)->IsCorrectlyFilled()) << "-1 takes any gear";
        DestroyImmediate(&board->gameObject());
    }
}

TEST_F(GearBoard, RefusalsSayWhyAndLeaveTheBoardAsItWas) {
    MakeBoard({{0, -0.5f, true}, {1, 0.5f}});
    // Nothing in hand: no placement.
    EXPECT_FALSE(board->TryPlaceAny(carrier, SlotPoint(1)));
    // A missing carrier is refused like an empty hand.
    EXPECT_FALSE(board->TryPlaceAny(nullptr, SlotPoint(1)));
    // Full hands: no take-back.
    ASSERT_TRUE(carrier->TryPickupValve(Handle()));
    // Anything held blocks a take-back, even a valve that has nothing to do with gears. The valve
    // is removed afterwards because PlaceAt needs free hands.
    EXPECT_FALSE(board->TryTakeBack(carrier, SlotPoint(0)));
    EXPECT_EQ(text->text, "Önce elini boşaltmalısın.");
    EXPECT_TRUE(Slot(0)->filled);
    (void)carrier->TakeValveFromHands();
    ASSERT_TRUE(PlaceAt(1, 1));
    Hold(Gear(3));
    // The aim is right on a filled slot, but only empty ones are candidates and none is left. The
    // gear must stay in the hand.
    EXPECT_FALSE(board->TryPlaceAny(carrier, SlotPoint(1)));
    EXPECT_EQ(text->text, "Bir yuvaya nişan almalısın.") << "no empty slot is left";
    EXPECT_TRUE(carrier->HasItem());
}

TEST_F(GearBoard, TakingBackFromARevealSlotMakesAGearFromItsTemplateOrRefusesWithoutOne) {
    // Both slots are filled from the start, so no gear object was ever placed in them and each
    // must make one when emptied.
    MakeBoard({{0, -0.5f, true}, {1, 0.5f, true}});
    // The list is indexed by gear id: id 0 has an empty entry and id 1 a usable template. With no
    // default set yet, only slot 1 can give its gear back.
    board->pickupPrefabsById = {AssetRef<Prefab>(), GearTemplate()};
    {
        // Captures the log in this block only, around the one take-back that is expected to
        // complain.
        LogCapture log;
        EXPECT_FALSE(board->TryTakeBack(carrier, SlotPoint(0)));
        EXPECT_TRUE(log.Contains("[GearSlot] pickupPrefab yok (id=0)."));
        EXPECT_TRUE(Slot(0)->filled) << "the slot keeps its gear";
        EXPECT_FALSE(carrier->HasItem());
    }
    ASSERT_TRUE(board->TryTakeBack(carrier, SlotPoint(1)));
    ASSERT_TRUE(carrier->HasItem());
    // The template has no id of its own, so the 1 comes from the slot.
    EXPECT_EQ(dynamic_cast<GearPickup*>(carrier->Carried())->gearId, 1);
    EXPECT_FALSE(Slot(1)->filled);
    // Here -1 means the slot holds nothing, unlike in requiredId, where it means any gear will do.
    EXPECT_EQ(Slot(1)->_currentId, -1);
    EXPECT_FALSE(Slot(1)->revealVisual->activeSelf());

    // The default is used when the entry for an id is empty, so the slot that refused above now
    // gives its gear.
    board->defaultPickupPrefab = GearTemplate();
    (void)carrier->TakeFromHands();
    ASSERT_TRUE(board->TryTakeBack(carrier, SlotPoint(0))) << "the default template stands in";
    EXPECT_EQ(dynamic_cast<GearPickup*>(carrier->Carried())->gearId, 0);
}

TEST_F(GearBoard, ASnapSlotHoldsTheCarriedGearItselfAndGivesItBack) {
    MakeBoard({{5, 0}}, false);
    // Set before the placement, when the gear takes on its scale in the slot.
    board->snapScale = 0.5f;
    GearPickup* gear = Gear(5);
    Hold(gear);
    ASSERT_TRUE(board->TryPlaceAny(carrier, SlotPoint(0)));
    Step();
    // The carried object itself becomes the slot's child, centred and scaled, and its body is
    // kinematic so physics does not move it. The take-back below must return this same pointer,
    // not a copy made from a template.
    EXPECT_EQ(gear->transform().parent(), &Slot(0)->transform());
    EXPECT_EQ(gear->transform().localPosition(), Vec3(0));
    EXPECT_EQ(gear->transform().localScale(), Vec3(0.5f));
    EXPECT_TRUE(gear->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(board->IsComplete());

    ASSERT_TRUE(board->TryTakeBack(carrier, SlotPoint(0)));
    EXPECT_EQ(carrier->Carried(), gear);
    EXPECT_FALSE(Slot(0)->filled);
}

TEST_F(GearBoard, TheHubOffersPlacingTakingBackAndTellsTheBoardsState) {
    MakeBoard({{0, -0.5f, true}, {1, 0.5f}});
    // Empty hands: the button only near a filled slot.
    struct Case {
        const char* name;
        Vec3 aim;
        bool offered;
    };
    // The filled slot is at -0.5: aiming at -0.2 is 0.3 m away and offers the take-back, aiming at
    // 0.5 is 1 m away and shows the progress text instead.
    for (const Case& c :
         {Case{"0.3 m from the filled slot", {-0.2f, kEye.y, kBoardZ}, true},
          Case{"on the empty slot, 1 m from the filled one", {0.5f, kEye.y, kBoardZ}, false}}) {
        SCOPED_TRACE(c.name);
        LookAt(c.aim);
        Step();
        EXPECT_EQ(hub->ActionShown(), c.offered);
        if (!c.offered) {
            EXPECT_EQ(text->text, "Çarklar: 1/2");
        }
    }
    // A gear in hand: offered until the layout is right.
    Hold(Gear(1));
    LookAt({0.5f, kEye.y, kBoardZ});
    Step();
    EXPECT_TRUE(hub->ActionShown());
    // Lets the hub's ignore window run out first, so that the press is acted on.
    WaitPastIgnoreWindow();
    Press();
    EXPECT_TRUE(board->IsComplete());
    EXPECT_FALSE(carrier->HasItem());
    // Another gear is put in hand so that the missing button is due to the solved board and not to
    // empty hands.
    Hold(Gear(1));
    Step(2);
    EXPECT_FALSE(hub->ActionShown()) << "nothing more to place on a solved board";
}

TEST_F(GearBoard, TheWrongLayoutPromptSoundsOnceEachTimeItComesIntoView) {
    MakeBoard({{0, -0.5f, true}, {1, 0.5f}});
    // On the board, whose half width is 1.5, but 0.8 m from the nearest slot, so the hub shows the
    // board's state and offers no action.
    const Vec3 awayFromEverySlot{1.3f, kEye.y, kBoardZ};
    // Far above the board, which reaches only 0.4 m up from eye height, so the ray misses it.
    const Vec3 nothing{0, kEye.y + 6, kBoardZ};
    LookAt(nothing);
    // Gear 0 in the slot that wants 1 makes the board full but wrong. The camera already looks
    // away, so the placement does not bring up the aimed prompt.
    ASSERT_TRUE(PlaceAt(0, 1));
    Step(200);  // past the placement's own message
    AudioSystem::Instance()->ClearRecentPlays();
    LookAt(awayFromEverySlot);
    Step(30);
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_EQ(text->text, "Çark yerleşimleri hatalı. Doğru yerleştirmelisin.");
    EXPECT_EQ(Plays("gear_false"), 1) << "once, not every frame it is aimed at";
    // The sound is tied to the prompt appearing, so the aim has to leave the board for some steps
    // before it can be heard again.
    LookAt(nothing);
    Step(5);
    LookAt(awayFromEverySlot);
    Step(10);
    EXPECT_EQ(Plays("gear_false"), 2) << "again once it comes back into view";
}

TEST_F(GearBoard, ACollectedGearIsInertInHandAndAFreeBodyAgainWhenDropped) {
    GearPickup* gear = Gear(2, {0, kEye.y, 1.2f});
    // Freed first, so that the kinematic state checked after Collect is the pickup's doing and not
    // how the gear was made.
    gear->GetComponent<Rigidbody>()->SetIsKinematic(false);
    gear->Collect(player);
    ASSERT_EQ(carrier->Carried(), gear);
    const Rigidbody* rb = gear->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_FALSE(gear->GetComponent<Collider>()->enabled());
    EXPECT_EQ(gear->gameObject().layer(), LayerMask::NameToLayer("Ignore Raycast"));
    // Called directly, without a drop, to show that it undoes the whole carried state: body,
    // gravity, collider and layer. Missing one of them would leave a dropped gear that falls
    // through things or cannot be aimed at.
    gear->SetCarriedPhysics(false);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_TRUE(gear->GetComponent<Collider>()->enabled());
    EXPECT_EQ(gear->gameObject().layer(), 0);
}

}  // namespace
