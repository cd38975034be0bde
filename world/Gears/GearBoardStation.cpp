/*
 * Runs a board of gear slots: it places and takes back gears, and plays the completion animations
 * once every slot holds the right gear. Awake collects the slots, links them to the board and
 * marks those already showing a gear. TryPlaceAny and TryTakeBack choose a slot by its distance to
 * the aim point, and the slot does the actual transfer. A placement that fills the board correctly
 * starts CoCompletion, which plays the board first and the chain after it. The extension functions
 * answer aiming questions without changing the board.
 */
#include "world/Gears/GearBoardStation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Gears/GearPickup.h"
#include "world/Gears/GearSlot.h"

using namespace engine;

ENGINE_COMPONENT(GearBoardStation) {
    type.Field("slots", &GearBoardStation::slots);
    type.Field("snapScale", &GearBoardStation::snapScale);
    type.Field("progressFormat", &GearBoardStation::progressFormat);
    type.Field("wrongLayoutMsg", &GearBoardStation::wrongLayoutMsg);
    type.Field("mustAimSlotMsg", &GearBoardStation::mustAimSlotMsg);
    type.Field("handsMustBeFree", &GearBoardStation::handsMustBeFree);
    type.Field("wrongLayoutDuration", &GearBoardStation::wrongLayoutDuration);
    type.Field("boardAnimator", &GearBoardStation::boardAnimator);
    type.Field("boardTrigger", &GearBoardStation::boardTrigger);
    type.Field("boardState", &GearBoardStation::boardState);
    type.Field("chainAnimator", &GearBoardStation::chainAnimator);
    type.Field("chainTrigger", &GearBoardStation::chainTrigger);
    type.Field("chainState", &GearBoardStation::chainState);
    type.Field("boardEnterTimeout", &GearBoardStation::boardEnterTimeout);
    type.Field("boardFinishTimeout", &GearBoardStation::boardFinishTimeout);
    type.Field("boardToChainDelay", &GearBoardStation::boardToChainDelay);
    type.Field("boardSfx", &GearBoardStation::boardSfx);
    type.Field("chainSfx", &GearBoardStation::chainSfx);
    type.Field("pickupPrefabsById", &GearBoardStation::pickupPrefabsById);
    type.Field("defaultPickupPrefab", &GearBoardStation::defaultPickupPrefab);
    type.Field("oneShot", &GearBoardStation::oneShot);
    type.Field("debugLogs", &GearBoardStation::debugLogs);
    type.Operation("StartCompletionSequence", &GearBoardStation::StartCompletionSequence);
}

namespace {

void Tell(std::string_view message, InfoImportance level, float seconds) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(message, level, seconds);
}

void PlayUI(std::string_view key) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI(key);
}

// The gear in the carrier's hand: its gear slot, else a gear parented under it.
GearPickup* CarriedGear(PlayerGearCarrier& carrier) {
    // The carried item may be something other than a gear; the cast then gives null and the
    // children are searched.
    if (auto* gear = dynamic_cast<GearPickup*>(carrier.Carried())) return gear;
    return carrier.GetComponentInChildren<GearPickup>(true);
}

// Whether `go` shows once `root` is active: it and every object up to `root` are switched on. Read
// from the objects' own switches, since while the board wakes the objects under it may not have
// taken their place in the active scene yet.
bool ShownUnder(const GameObject& go, const Transform& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        // Tested before the switch, so the board's own active state doesn't count. A shown model
        // under a switched-off parent below the board gives false.
        if (t == &root) return true;
        if (!t->gameObject().activeSelf()) return false;
    }
    return go.activeInHierarchy();  // not under the board: as the scene has it
}

}  // namespace

void GearBoardStation::Awake() {
    // The search runs only for an empty list; slots set by hand are kept in their given order.
    if (slots.empty()) {
        std::vector<GearSlot*> found;
        GetComponentsInChildren<GearSlot>(found, true);
        for (GearSlot* s : found)
            slots.emplace_back(s);
    }
    // Every slot settles its own references first, whether or not it has woken yet, so that a
    // reveal model shown from the start is seen here.
    for (const Ref<GearSlot>& ref : slots) {
        GearSlot* slot = ref.Get();
        if (!slot) continue;
        slot->ResolveReferences();
        slot->board = this;
    }
    // A second pass, because MarkFilledAtStart should run only after every slot has its references
    // and its board.
    for (const Ref<GearSlot>& ref : slots) {
        GearSlot* slot = ref.Get();
        if (!slot) continue;
        const GameObject* reveal = slot->revealVisual.Get();
        if (reveal && ShownUnder(*reveal, transform())) slot->MarkFilledAtStart();
    }
    if (debugLogs) Log::Info(Format("[GearBoard] Init {0}/{1}", PlacedCount(), Total()));
}

bool GearBoardStation::AllCorrect() const {
    // Without this check a board with no slots would pass the loop and count as solved.
    if (slots.empty()) return false;
    for (const Ref<GearSlot>& ref : slots) {
        const GearSlot* slot = ref.Get();
        // An empty reference counts as not correct, so the board can't be completed while one is
        // in the list. AllFilled treats it the same way.
        if (!slot || !slot->IsCorrectlyFilled()) return false;
    }
    return true;
}

bool GearBoardStation::AllFilled() const {
    if (slots.empty()) return false;
    for (const Ref<GearSlot>& ref : slots) {
        const GearSlot* slot = ref.Get();
        if (!slot || !slot->filled) return false;
    }
    return true;
}

int GearBoardStation::PlacedCount() const {
    int count = 0;
    for (const Ref<GearSlot>& ref : slots)
        if (const GearSlot* slot = ref.Get(); slot && slot->filled) ++count;
    return count;
}

// Compares squared distances, which order slots the same way without a square root. Placing asks
// for empty slots and taking back for filled ones; null means that no such slot exists. There is
// no distance limit, so even a far slot can be chosen.
GearSlot* GearBoardStation::NearestSlot(const Vec3& aimPoint, bool wantFilled) const {
    GearSlot* best = nullptr;
    float bestDistance = 0;
    for (const Ref<GearSlot>& ref : slots) {
        GearSlot* slot = ref.Get();
        if (!slot || slot->filled != wantFilled) continue;
        const float d = math::SqrMagnitude(slot->AimPoint() - aimPoint);
        if (!best || d < bestDistance) {  // strictly nearer: the earlier slot wins a tie
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}

bool GearBoardStation::TryPlaceAny(PlayerGearCarrier* carrier, const Vec3& aimPoint) {
    // Empty hands return without a message; the one below is for a carrier holding something that
    // isn't a gear.
    if (!carrier || !carrier->HasItem()) return false;
    GearPickup* gear = CarriedGear(*carrier);
    if (!gear) {
        Tell("Elinde çark yok.", InfoImportance::Important, 1.0f);
        return false;
    }
    GearSlot* slot = NearestSlot(aimPoint, false);
    if (!slot) {
        Tell(mustAimSlotMsg, InfoImportance::Important, 1.0f);
        return false;
    }
    // The gear leaves the hands only after the slot has accepted it, so a refused placement
    // changes nothing in the carrier.
    if (!slot->PlaceAny(gear, snapScale)) return false;
    (void)carrier->TakeFromHands();

    // The slots are counted after the placement, so the new gear is included: the second gear on a
    // board of four reports 2 of 4, and the fourth takes this branch.
    if (AllFilled()) {
        if (AllCorrect()) {
            StartCompletionSequence();
        } else {
            Tell(wrongLayoutMsg.empty() ? std::string("Çarkları doğru yuvalara yerleştirmelisin.")
                                        : wrongLayoutMsg,
                 InfoImportance::Important, wrongLayoutDuration);
        }
        // This sound marks a full board, whether or not the layout is right.
        PlayUI("gear_true");
    } else {
        Tell(Format(progressFormat, PlacedCount(), Total()), InfoImportance::Normal, 1.0f);
        PlayUI("gear_false");
    }
    return true;
}

bool GearBoardStation::TryTakeBack(PlayerGearCarrier* carrier, const Vec3& aimPoint) {
    if (!carrier) return false;
    // Checks HasAnything, where placing checks HasItem, and does so before looking for a slot, so
    // full hands get their own message.
    if (carrier->HasAnything()) {
        Tell(handsMustBeFree, InfoImportance::Important, 1.0f);
        return false;
    }
    GearSlot* slot = NearestSlot(aimPoint, true);
    if (!slot) {
        Tell(mustAimSlotMsg, InfoImportance::Important, 1.0f);
        return false;
    }
    return slot->TakeBackTo(carrier);
}

const Prefab* GearBoardStation::GetPickupPrefabForId(int id) const {
    // An id outside the list, a negative one or an entry without a prefab falls through to the
    // default, which can itself be null.
    if (id >= 0 && id < static_cast<int>(pickupPrefabsById.size())) {
        if (const Prefab* p = pickupPrefabsById[static_cast<size_t>(id)].Get()) return p;
    }
    return defaultPickupPrefab.Get();
}

void GearBoardStation::StartCompletionSequence() {
    // With oneShot set, only the first call starts the sequence; without it, every call starts
    // another run.
    if (_sequenceStarted && oneShot) return;
    _sequenceStarted = true;
    StartTask(CoCompletion());
}

// True only on the first frame of an unbroken run of calls. Calls on frames 10, 11 and 12 give
// true, false, false, and one on frame 20 gives true again. Each call records its frame, so a
// second call in the same frame gives false.
bool GearBoardStation::ShouldSoundWrongLayoutPrompt() {
    const int64_t frame = Time::frameCount();
    const bool firstOfRun = lastWrongPromptFrame_ != frame && lastWrongPromptFrame_ != frame - 1;
    lastWrongPromptFrame_ = frame;
    return firstOfRun;
}

Task GearBoardStation::CoCompletion() {
    // Read before the first wait, so both sounds play where the board stood when the sequence
    // began.
    const Vec3 at = transform().position();
    if (Animator* board = boardAnimator.Get()) {
        PlayTriggerOrState(board, boardTrigger, boardState, 0.05f);
        if (boardSfx) AudioSource::PlayClipAtPoint(boardSfx, at, 1.0f);
        // The waits need a state name to watch. Without one, boardToChainDelay sets the gap
        // instead; it isn't used when a name is given.
        if (!boardState.empty()) {
            // A timeout of 0 or less skips its wait. The waits take the boardAnimator reference,
            // not the raw pointer, which could go stale while the task is suspended.
            if (boardEnterTimeout > 0)
                co_await CoWaitForStateEnter(boardAnimator, boardState, 0, boardEnterTimeout);
            if (boardFinishTimeout > 0)
                co_await CoWaitForStateFinish(boardAnimator, boardState, 0,
                                              std::max(0.1f, 0.4f * boardFinishTimeout), boardFinishTimeout);
        } else {
            co_await WaitSeconds(std::max(0.0f, boardToChainDelay));
        }
    }
    // Looked up only after the board's waits. With no board animator the chain starts at once.
    if (Animator* chain = chainAnimator.Get()) {
        PlayTriggerOrState(chain, chainTrigger, chainState, 0.05f);
        if (chainSfx) AudioSource::PlayClipAtPoint(chainSfx, at, 1.0f);
    }
}

namespace GearBoardStationExtensions {

Vec3 SlotPosition(const GearSlot& slot) {
    const Transform* snap = slot.snapPoint.Get();
    return snap ? snap->position() : slot.transform().position();
}

bool CanTakeBackAt(const GearBoardStation* board, const Vec3& aimPoint, float maxDist) {
    if (!board) return false;
    for (const Ref<GearSlot>& ref : board->slots) {
        const GearSlot* slot = ref.Get();
        if (!slot || !slot->filled) continue;
        // Both sides are squared: a maxDist of 0.5 compares against 0.25, and a slot at exactly
        // that distance counts.
        if (math::SqrMagnitude(SlotPosition(*slot) - aimPoint) <= maxDist * maxDist) return true;
    }
    return false;
}

// Sweeps a sphere of radius 0.4 along the ray and picks the filled slot nearest to aimPoint, not
// the first one hit. sqrDistance is written only when a slot is found, so callers must check the
// result for null before reading it.
GearSlot* NearestFilledSlotAlong(const Vec3& origin, const Vec3& direction, float length,
                                 const Vec3& aimPoint, float& sqrDistance) {
    GearSlot* best = nullptr;
    for (const RaycastHit& hit : Physics::SphereCastAll(origin, 0.4f, direction, length, Physics::kAllLayers,
                                                        QueryTriggerInteraction::Ignore)) {
        GearSlot* slot = hit.collider ? hit.collider->GetComponentInParent<GearSlot>() : nullptr;
        if (!slot || !slot->filled) continue;
        const float d = math::SqrMagnitude(SlotPosition(*slot) - aimPoint);
        // Several colliders of one slot may be hit; the repeats have the same distance and change
        // nothing.
        if (!best || d < sqrDistance) {
            best = slot;
            sqrDistance = d;
        }
    }
    return best;
}

}  // namespace GearBoardStationExtensions
