// The valve puzzle with real animators and the interaction hub: turns counted and capped at their
// targets, the handles that must all be on, fitting a carried handle, the lock after each turn,
// the drain and the valves switched off, and the hub's valve buttons and prompts.
#include "world/Valves/ValvePuzzleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Localization/L.h"
#include "tests/world/PuzzleRig.h"
#include "world/Valves/ValveController.h"
#include "world/Valves/ValveHitProxy.h"

using namespace engine;

namespace {

// Builds one manager with a row of valves and plays turns on them. Targets are given per valve as
// separate right and left counts, and the puzzle is solved when every valve's two counts match its
// targets with all handles on.
class ValvePuzzle : public testsupport::PuzzleTest {
protected:
    // Valves side by side 1.5 m ahead, each with a handle model; `installed[i]` false: no handle yet.
    void MakePuzzle(const std::vector<bool>& installed, std::vector<int32_t> right,
                    std::vector<int32_t> left) {
        // The root stays inactive until the manager has its targets and its whole list of valves,
        // so nothing starts with a partial set.
        GameObject* root = GameObject::Create("ValvePuzzle");
        root->SetActive(false);
        drain = root->AddComponent<Animator>();
        drain->SetController(AssetRef<AnimatorController>::Load("Animators/ValveDrain"));
        puzzle = root->AddComponent<ValvePuzzleManager>();
        puzzle->drainAnimator = drain;
        puzzle->targetRight = std::move(right);
        puzzle->targetLeft = std::move(left);
        for (size_t i = 0; i < installed.size(); ++i) {
            GameObject* go = GameObject::Create("Valve_" + std::to_string(i), &root->transform());
            // Spacing is 1 m from x = -1: valve 0 is to the left, valve 1 straight ahead, valve 2
            // to the right, all at eye height so that a level look can hit them.
            go->transform().SetPosition({-1.0f + static_cast<float>(i), kEye.y, 1.5f});
            go->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.1f});
            GameObject* visual = GameObject::Create("Handle", &go->transform());
            auto* valve = go->AddComponent<ValveController>();
            // The index ties a valve to its entry in both target lists, so it has to match the
            // position in `installed`, `right` and `left`.
            valve->valveIndex = static_cast<int32_t>(i);
            valve->isInstalled = installed[i];
            valve->handleVisual = visual;
            valve->rotateLocalY = false;
            puzzle->valves.emplace_back(valve);
            valves.push_back(valve);
        }
        root->SetActive(true);
        Step();
    }
    // Turns and then waits out the turn lock (3 s of game time).
    void Turn(ValveController* v, bool right, int times = 1) {
        // 181 steps of 1/60 s are about 3.02 s, just over the lock. Without the wait, every turn
        // after the first would be refused and the count would stay at 1.
        for (int i = 0; i < times; ++i) {
            right ? v->RotateRight() : v->RotateLeft();
            Step(181);
        }
    }
    Vec3 At(size_t i) const { return valves[i]->transform().position(); }

    Animator* drain = nullptr;
    ValvePuzzleManager* puzzle = nullptr;
    // MakePuzzle appends to this list and does not empty it, so a test that builds a second puzzle
    // must clear it first.
    std::vector<ValveController*> valves;
};

// Valve 0 needs 3 right turns, valve 1 needs 2 left and valve 2 needs 1 left. Both rounds finish
// valve 0 first and differ in which of the others comes last, so the puzzle must be solved by
// whichever match completes the set.
TEST_F(ValvePuzzle, TurnsPastATargetChangeNothingAndTheLastMatchDrainsInAnyOrder) {
    struct Case {
        const char* name;
        bool secondValveFirst;
    };
    for (const Case& c : {Case{"second valve first", true}, Case{"third valve first", false}}) {
        SCOPED_TRACE(c.name);
        MakePuzzle({true, true, true}, {3, 0, 0}, {0, 2, 1});
        AudioSystem::Instance()->ClearRecentPlays();
        // Five right turns stop counting at the target of 3, and two left turns against a target
        // of 0 count nothing, so surplus turns cannot spoil a finished valve.
        Turn(valves[0], true, 5);
        Turn(valves[0], false, 2);
        EXPECT_EQ(valves[0]->RightCount, 3);
        EXPECT_EQ(valves[0]->LeftCount, 0);
        Turn(c.secondValveFirst ? valves[1] : valves[2], false, c.secondValveFirst ? 2 : 1);
        EXPECT_FALSE(puzzle->IsSolved);
        Turn(c.secondValveFirst ? valves[2] : valves[1], false, c.secondValveFirst ? 1 : 2);
        EXPECT_TRUE(puzzle->IsSolved);
        // The record of plays was cleared at the start of this round, so a single play means that
        // one sound went with this solution.
        EXPECT_EQ(Plays("valve_true"), 1);
        EXPECT_TRUE(drain->GetCurrentAnimatorStateInfo(0).IsName("Drain"));
        for (ValveController* v : valves)
            EXPECT_FALSE(v->enabled()) << "the valves stop working once drained";
        const int32_t before = valves[1]->LeftCount;
        valves[1]->RotateLeft();
        EXPECT_EQ(valves[1]->LeftCount, before) << "a solved puzzle turns nothing";
        // Destroying the root takes the valves along and leaves the stored pointers dangling; the
        // list is emptied before the next round builds and appends new ones.
        DestroyImmediate(&puzzle->gameObject());
        valves.clear();
    }
}

// A match is an exact count, not "at least": valve 0 stands at 2 against a target of 1, so
// bringing valve 1 to its target does not solve the puzzle. The cap normally prevents this state.
TEST_F(ValvePuzzle, WithoutTheCapAValveTurnedPastItsTargetCanNoLongerMatch) {
    MakePuzzle({true, true}, {1, 1}, {0, 0});
    puzzle->clampToTarget = false;
    Turn(valves[0], true, 2);
    EXPECT_EQ(valves[0]->RightCount, 2);
    Turn(valves[1], true);
    EXPECT_FALSE(puzzle->IsSolved);
}

// The refused press must not restart the lock either: 170 + 11 steps are 181 from the first press,
// about 3.02 s, and the valve is free again by then.
TEST_F(ValvePuzzle, ASecondPressWhileTheValveTurnsDoesNothing) {
    MakePuzzle({true}, {5}, {0});
    valves[0]->RotateRight();
    EXPECT_TRUE(valves[0]->IsTurning());
    Step(170);  // 2.83 s of game time
    valves[0]->RotateRight();
    EXPECT_EQ(valves[0]->RightCount, 1);
    Step(11);
    EXPECT_FALSE(valves[0]->IsTurning());
    valves[0]->RotateRight();
    EXPECT_EQ(valves[0]->RightCount, 2);
}

TEST_F(ValvePuzzle, ATurnRotatesTheHandleOneStepAboutItsAxis) {
    MakePuzzle({true}, {5}, {5});
    const Transform& handle = valves[0]->handleVisual->transform();
    auto turnedBy = [&](float degrees) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 0.9999 allows a difference of
        // about 1.6 degrees.
        return std::abs(glm::dot(handle.localRotation(), math::AngleAxis(degrees, Vec3(0, 0, 1)))) > 0.9999f;
    };
    Turn(valves[0], true);
    EXPECT_TRUE(turnedBy(-30)) << "right: 30 degrees clockwise about the valve's forward axis";
    // Turns add up: -30 from the right turn plus twice 30 to the left gives +30. A left turn
    // therefore undoes a right one on the model, though the two are counted separately.
    Turn(valves[0], false, 2);
    EXPECT_TRUE(turnedBy(30));
}

// Valve 0 has its handle and a right turn still to make, but the gap at valve 1 blocks it. The two
// messages differ because a valve names its own missing handle first, and the others' only when
// its own is fitted.
TEST_F(ValvePuzzle, NoValveTurnsWhileAnyHandleIsMissing) {
    MakePuzzle({true, false}, {1, 0}, {0, 0});
    EXPECT_FALSE(valves[1]->handleVisual->activeSelf()) << "no handle model without its handle";
    valves[0]->RotateRight();
    EXPECT_EQ(valves[0]->RightCount, 0);
    EXPECT_EQ(text->text, "Önce tüm vana kollarını tak.");
    valves[1]->RotateRight();
    EXPECT_EQ(text->text, "Vana kolu eksik.");
    EXPECT_EQ(valves[1]->RightCount, 0);
}

// Covers the fitting from an empty hand to the last valve. The first attempt has nothing to fit
// and must fail with a message and no change.
TEST_F(ValvePuzzle, FittingTheCarriedHandleInstallsItAndEmptiesTheHand) {
    MakePuzzle({false, false}, {0, 0}, {0, 0});
    EXPECT_FALSE(valves[0]->TryAttachHandleFromCarrier());
    EXPECT_EQ(text->text, "Elinde vana kolu yok.");

    ValveHandlePickup* handle = Handle();
    // Watches the carried object itself; it turns false once the object is destroyed, which is
    // checked after a step has passed.
    const Ref<GameObject> carried = &handle->gameObject();
    handle->Collect(player);
    ASSERT_TRUE(carrier->HasValve());
    EXPECT_TRUE(handle->GetComponent<Collider>()->isTrigger()) << "inert in the hand";
    EXPECT_TRUE(valves[0]->TryAttachHandleFromCarrier());
    EXPECT_TRUE(valves[0]->isInstalled);
    EXPECT_TRUE(valves[0]->handleVisual->activeSelf());
    EXPECT_FALSE(carrier->HasValve());
    EXPECT_EQ(text->text, "Önce tüm vana kollarını tak.") << "the other valve still lacks its handle";
    Step();
    EXPECT_FALSE(carried) << "the carried handle is used up";
    // Asking again at a fitted valve succeeds without a handle in hand, so a repeated call is
    // harmless and uses nothing up.
    EXPECT_TRUE(valves[0]->TryAttachHandleFromCarrier()) << "already fitted";

    // The second handle completes the set; zero targets everywhere: solved at once.
    Handle()->Collect(player);
    // Fitting a handle also checks for the solution. With all targets at zero no turn is ever
    // needed, so without that check the puzzle could never be solved.
    EXPECT_TRUE(valves[1]->TryAttachHandleFromCarrier());
    EXPECT_TRUE(puzzle->IsSolved);
}

// The turn buttons take the place of the usual action button, yet the hub still reports an
// interaction as available.
TEST_F(ValvePuzzle, TheHubShowsTheTurnButtonsAtATurnableValveAndTheyTurnIt) {
    GameObject* left = GameObject::Create("ValveLeft", panel->transform().parent());
    left->AddComponent<Button>();
    GameObject* right = GameObject::Create("ValveRight", panel->transform().parent());
    right->AddComponent<Button>();
    hub->valveLeftButton = left;
    hub->valveRightButton = right;
    hub->Start();  // binds the buttons as at scene start
    MakePuzzle({true}, {4}, {4});
    LookAt(At(0));
    Step();
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(hub->InteractAvailable);
    right->GetComponent<Button>()->onClick.Invoke();
    // The count goes up on the press, not when the three-second turn ends.
    EXPECT_EQ(valves[0]->RightCount, 1);
    Step();
    EXPECT_FALSE(right->GetComponent<Button>()->interactable) << "greyed while the valve turns";
    // Waits out the lock; the left button shares it with the right one, since both turn the same
    // valve.
    Step(181);
    EXPECT_TRUE(right->GetComponent<Button>()->interactable);
    left->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(valves[0]->LeftCount, 1);

    LookAt(At(0) + Vec3(0, 5, 0));  // a miss hides them again
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(ValvePuzzle, TheHubOffersFittingOnlyWithAHandleInHandAndSaysWhatStopsAValve) {
    // The one left turn still due at valve 0 keeps the puzzle unsolved while the handle is fitted;
    // it is made at the end to drain the water.
    MakePuzzle({true, false}, {0, 0}, {1, 0});
    LookAt(At(1));
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_EQ(text->text, L::Tr("valve.handle.missing"));
    LookAt(At(0));
    EXPECT_EQ(text->text, L::TrOr(puzzle->needAllInstalledMsg, "valve.all.required"));

    Handle()->Collect(player);
    LookAt(At(1));
    EXPECT_TRUE(hub->ActionShown());
    WaitPastIgnoreWindow();
    Press();
    EXPECT_TRUE(valves[1]->isInstalled);
    EXPECT_FALSE(carrier->HasValve());

    // A press at a valve with nothing in hand to fit says so.
    valves[1]->isInstalled = false;
    // The installed flag was cleared by hand, which brings back a valve without a handle while the
    // player's hand is empty again.
    Step();
    ASSERT_FALSE(hub->ActionShown());
    // No action button is shown here, so the target is set and the interaction called directly to
    // reach the refusal.
    hub->currentTarget = &valves[1]->gameObject();
    Step(12);
    hub->OnUIInteract();
    EXPECT_EQ(text->text, L::Tr("valve.handle.attach.fail"));

    // Drained: the line says so.
    valves[1]->isInstalled = true;
    // Turning needs every handle on, which is why the flag is restored first; this turn then meets
    // the last target, 1 to the left.
    Turn(valves[0], false);
    ASSERT_TRUE(puzzle->IsSolved);
    LookAt(At(0));
    Step(200);
    EXPECT_EQ(text->text, L::Tr("water.drained"));
}

TEST_F(ValvePuzzle, AProxyColliderStandsForItsValve) {
    MakePuzzle({true}, {4}, {0});
    GameObject* proxyGo = Box("PipeProxy", 1.4f, {0.2f, 0.2f, 0.1f});
    // The proxy stands at x = 0.8, well away from valve 0 at x = -1, so the aim cannot touch the
    // valve's own collider and the result has to come through the proxy's link.
    proxyGo->transform().SetPosition({0.8f, kEye.y, 1.4f});
    proxyGo->AddComponent<ValveHitProxy>()->valve = valves[0];
    LookAt(proxyGo->transform().position());
    Step();
    EXPECT_EQ(hub->currentValve.Get(), valves[0]);
}

}  // namespace
