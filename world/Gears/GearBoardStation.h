// GearBoardStation: the gear board. The player places carried gears into its slots with the action
// button and takes them back with empty hands; a full board in the right layout plays the board's
// animation and then the chain's (which in the house runs the attic hatch), once. A full board in
// a wrong layout says so and stays full until gears are taken back.
//
//   board->TryPlaceAny(carrier, aimPoint);   // the hub's press with a gear in hand
//   board->TryTakeBack(carrier, aimPoint);   // the hub's press otherwise
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
}
class GearSlot;
class PlayerGearCarrier;

class GearBoardStation : public engine::Behaviour {
public:
    std::vector<engine::Ref<GearSlot>> slots;  // every slot under the board when empty at creation
    float snapScale = 1;                       // local scale of a gear snapped into a slot
    std::string progressFormat = "Çarklar: {0}/{1}";
    std::string wrongLayoutMsg = "Çark yerleşimleri hatalı. Doğru yerleştirmelisin.";
    std::string mustAimSlotMsg = "Bir yuvaya nişan almalısın.";
    std::string handsMustBeFree = "Önce elini boşaltmalısın.";
    float wrongLayoutDuration = 3;  // seconds
    engine::Ref<engine::Animator> boardAnimator;
    std::string boardTrigger = "Run", boardState;
    engine::Ref<engine::Animator> chainAnimator;
    std::string chainTrigger = "Run", chainState;
    float boardEnterTimeout = 0.4f;  // seconds of game time
    float boardFinishTimeout = 4;    // seconds of game time
    float boardToChainDelay = 0.3f;  // seconds of game time, when no board state is named
    engine::AssetRef<engine::AudioClip> boardSfx, chainSfx;           // at the board as each animation starts
    std::vector<engine::AssetRef<engine::Prefab>> pickupPrefabsById;  // index = gear id
    engine::AssetRef<engine::Prefab> defaultPickupPrefab;
    bool oneShot = true;
    bool debugLogs = false;
    bool _sequenceStarted = false;  // state

    void Awake() override;

    // Places the carried gear into the empty slot nearest `aimPoint` (world space).
    bool TryPlaceAny(PlayerGearCarrier* carrier, const engine::Vec3& aimPoint);
    // Takes the gear of the filled slot nearest `aimPoint` into the carrier's empty hands.
    bool TryTakeBack(PlayerGearCarrier* carrier, const engine::Vec3& aimPoint);

    bool AllCorrect() const;
    bool IsComplete() const { return AllCorrect(); }
    bool AllFilled() const;
    int PlacedCount() const;
    int Total() const { return static_cast<int>(slots.size()); }

    void StartCompletionSequence();
    // Null when neither the id's entry nor the default is set.
    const engine::Prefab* GetPickupPrefabForId(int id) const;

    // The hub's wrong-layout prompt asks this each frame it shows the prompt: true only on the
    // first frame of a run of consecutive frames, so the sound plays once per sighting or change.
    bool ShouldSoundWrongLayoutPrompt();

    engine::Task CoCompletion();

private:
    GearSlot* NearestSlot(const engine::Vec3& aimPoint, bool wantFilled) const;

    int64_t lastWrongPromptFrame_ = -2;
};

namespace GearBoardStationExtensions {
// True when a filled slot of the board has its aim point within `maxDist` metres of `aimPoint`.
bool CanTakeBackAt(const GearBoardStation* board, const engine::Vec3& aimPoint, float maxDist);
// Sweeps a 0.4 m sphere along the aim (`length` metres, triggers ignored) and returns the filled
// slot, among those it touches, whose snap point (else its own position) is nearest `aimPoint`,
// with that squared distance; null when it touches none.
GearSlot* NearestFilledSlotAlong(const engine::Vec3& origin, const engine::Vec3& direction, float length,
                                 const engine::Vec3& aimPoint, float& sqrDistance);
// A filled slot's snap point, else its own position.
engine::Vec3 SlotPosition(const GearSlot& slot);
}  // namespace GearBoardStationExtensions
