/*
 * Checks the puzzle whenever a valve reports a change and runs the ending once all counts match.
 * Awake links the valves to this manager, and they report through that link. OnValveChanged caps
 * the reporting valve's counts if asked to, stops at a missing handle or a differing count, and
 * otherwise starts CoSolve, which marks the puzzle solved, starts the draining and later disables
 * the valves.
 */
#include "world/Valves/ValvePuzzleManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Valves/ValveController.h"

using namespace engine;

ENGINE_COMPONENT(ValvePuzzleManager) {
    type.Field("valves", &ValvePuzzleManager::valves);
    type.Field("targetRight", &ValvePuzzleManager::targetRight);
    type.Field("targetLeft", &ValvePuzzleManager::targetLeft);
    type.Field("drainAnimator", &ValvePuzzleManager::drainAnimator);
    type.Field("drainTrigger", &ValvePuzzleManager::drainTrigger);
    type.Field("drainState", &ValvePuzzleManager::drainState);
    type.Field("afterDrainDisableSeconds", &ValvePuzzleManager::afterDrainDisableSeconds);
    type.Field("requireAllInstalledBeforeTurning", &ValvePuzzleManager::requireAllInstalledBeforeTurning);
    type.Field("lockWhenSolved", &ValvePuzzleManager::lockWhenSolved);
    type.Field("needAllInstalledMsg", &ValvePuzzleManager::needAllInstalledMsg);
    type.Field("clampToTarget", &ValvePuzzleManager::clampToTarget);
    type.Field("oneShot", &ValvePuzzleManager::oneShot);
    type.Field("debugLogs", &ValvePuzzleManager::debugLogs);
}

void ValvePuzzleManager::Awake() {
    // Missing targets become 0 and surplus ones are dropped: with three valves, {2, 1} becomes {2,
    // 1, 0}.
    targetRight.resize(valves.size(), 0);
    targetLeft.resize(valves.size(), 0);
    for (const Ref<ValveController>& ref : valves)
        if (ValveController* valve = ref.Get()) valve->manager = this;
}

bool ValvePuzzleManager::AllInstalled() const {
    // Without this, an empty list would pass both this loop and the comparison in OnValveChanged
    // and count as solved.
    if (valves.empty()) return false;
    for (const Ref<ValveController>& ref : valves) {
        const ValveController* valve = ref.Get();
        if (!valve || !valve->isInstalled) return false;
    }
    return true;
}

void ValvePuzzleManager::OnValveChanged(ValveController* who) {
    if (IsSolved && oneShot) return;
    if (clampToTarget && who && who->valveIndex >= 0 &&
        who->valveIndex < static_cast<int32_t>(valves.size())) {
        const size_t i = static_cast<size_t>(who->valveIndex);
        const int32_t right = i < targetRight.size() ? targetRight[i] : 0;
        const int32_t left = i < targetLeft.size() ? targetLeft[i] : 0;
        // Capping before the comparison forgives surplus turns: with a right target of 2, a third
        // right turn falls back to 2 and still matches. The targets are picked by valveIndex, so
        // it must agree with the valve's place in the list.
        who->CapCounts(right, left);
    }
    if (!AllInstalled()) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo(needAllInstalledMsg, InfoImportance::Important, 1.2f);
        return;
    }
    for (size_t i = 0; i < valves.size(); ++i) {
        // Needs no null check, because AllInstalled has already refused a list with an empty
        // entry.
        const ValveController* valve = valves[i].Get();
        const int32_t right = i < targetRight.size() ? targetRight[i] : 0;
        const int32_t left = i < targetLeft.size() ? targetLeft[i] : 0;
        if (valve->RightCount != right || valve->LeftCount != left) return;
    }
    StartTask(CoSolve());
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("valve_true");
}

Task ValvePuzzleManager::CoSolve() {
    // Tested here as well, since CoSolve is public and can be started without OnValveChanged.
    if (IsSolved && oneShot) co_return;
    IsSolved = true;
    if (debugLogs) Log::Info("[ValvePuzzle] SOLVED – draining...");
    if (Animator* drain = drainAnimator.Get()) PlayTriggerOrState(drain, drainTrigger, drainState, 0.05f);
    co_await WaitSeconds(std::max(0.0f, afterDrainDisableSeconds));
    for (const Ref<ValveController>& ref : valves)
        if (ValveController* valve = ref.Get()) valve->SetEnabled(false);
}
