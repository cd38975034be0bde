/*
 * Guards a death with two flags: one per player for the death under way, and one static flag for
 * protection. Die sets both, and ResetProcessing clears the first and lets a timed task clear the
 * second.
 */
#include "player/Player/PlayerDeath.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "player/Tools/PlayerToolManager.h"
#include "run/Days/DayManager.h"
#include "world/Kid/CarryDropOnDeath.h"

using namespace engine;

bool PlayerDeath::GlobalInvuln = false;
Event<> PlayerDeath::OnPlayerRespawned;

ENGINE_COMPONENT(PlayerDeath) {
    type.Field("invulnAfterRespawn", &PlayerDeath::invulnAfterRespawn);
    type.Operation("Die", &PlayerDeath::Die);
    type.Operation("ResetProcessing", &PlayerDeath::ResetProcessing);
}

void PlayerDeath::Die() {
    if (processing_ || GlobalInvuln) return;
    processing_ = true;
    GlobalInvuln = true;
    const Vec3 p = transform().position();
    // Carried things and the tool are dropped at the position read above, before the day manager
    // takes over and may move the player.
    CarryDropOnDeath::TryDropAt(p);
    PlayerToolManager* tools = PlayerToolManager::Instance.Get();
    if (!tools) tools = FindObjectOfType<PlayerToolManager>();
    Log::Info(Format("[PD] Die() @ ({0:F2}, {1:F2}, {2:F2})  tmNull={3}", p.x, p.y, p.z, tools == nullptr));
    if (tools) tools->DropCurrentToolAt(p);
    if (DayManager* days = DayManager::Instance.Get()) days->HandlePlayerDeath();
}

void PlayerDeath::RaiseRespawned() {
    if (OnPlayerRespawned.HasSubscribers()) OnPlayerRespawned.Raise();
}

void PlayerDeath::ResetProcessing() {
    processing_ = false;
    // An earlier window still running would clear the flag at its own end and cut the new window
    // short.
    StopAllTasks();
    // A task cannot run on an inactive object; leave the player hittable rather than protected
    // for good.
    if (!gameObject().activeInHierarchy()) {
        GlobalInvuln = false;
        return;
    }
    StartTask(CoPostRespawnInvuln(invulnAfterRespawn));
}

void PlayerDeath::ResetForNewRun() {
    GlobalInvuln = false;
    for (PlayerDeath* death : FindObjectsOfType<PlayerDeath>(true)) {
        death->processing_ = false;
        // Also ends a protection window left from the previous run, so it cannot touch the flag
        // during the new one.
        death->StopAllTasks();
    }
}

Task PlayerDeath::CoPostRespawnInvuln(float duration) {
    GlobalInvuln = true;
    // Real time keeps running when game time is slowed or stopped. A negative duration counts as
    // zero, so the loop is skipped and protection ends at once.
    const double until = Time::realtimeSinceStartup() + std::max(0.0f, duration);
    while (Time::realtimeSinceStartup() < until)
        co_await NextFrame();
    GlobalInvuln = false;
}
