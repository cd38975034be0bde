/*
 * Starts a scene load with activation held back, then lets a task decide when the switch may
 * happen. CoLoad first feeds the load's progress to the bar, then waits for the bar to fill, then
 * for the minimum time, and finally allows activation. `pending_` holds the load separately from
 * the task, so the task can be restarted without losing it.
 */
#include "run/Loading/SceneLoaderGame.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "run/Loading/UILoadingFill.h"

using namespace engine;

ENGINE_COMPONENT(SceneLoaderGame) {
    type.Field("uiFill", &SceneLoaderGame::uiFill);
    type.Field("nextScene", &SceneLoaderGame::nextScene);
    type.Field("autoStartOnEnable", &SceneLoaderGame::autoStartOnEnable);
    type.Field("enforceMinDisplayTime", &SceneLoaderGame::enforceMinDisplayTime);
    type.Field("minSeconds", &SceneLoaderGame::minSeconds);
    type.Operation("StartLoad", &SceneLoaderGame::StartLoad);
}

void SceneLoaderGame::OnEnable() {
    if (autoStartOnEnable) StartLoad();
}

bool SceneLoaderGame::IsLoading() const {
    return IsTaskRunning(loading_);
}

void SceneLoaderGame::StartLoad() {
    // Stops only the waiting; an unfinished load stays in `pending_` and goes to the new task.
    StopTask(loading_);
    if (!pending_ || pending_->isDone()) {
        pending_ = SceneManager::LoadSceneAsync(nextScene);
        pending_->SetAllowSceneActivation(false);
    }
    loading_ = StartTask(CoLoad(pending_));
}

Task SceneLoaderGame::CoLoad(std::shared_ptr<AsyncOperation> op) {
    // Counted from the start, so loading time is included: with 0.35 seconds asked and 0.3 used,
    // 0.05 remain. A negative minimum counts as 0.
    const double deadline =
        enforceMinDisplayTime ? Time::realtimeSinceStartup() + std::max(0.0f, minSeconds) : 0.0;
    while (!op->isDone() && op->progress() < 0.9f) {
        // Progress of 0.9 counts as fully loaded here, so 0.45 shows as half a bar.
        if (UILoadingFill* fill = uiFill.Get())
            fill->targetProgress = std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
        co_await NextFrame();
    }
    if (uiFill) {
        uiFill->targetProgress = 1;
        // The bar trails its target, so it gets time to catch up. `uiFill` is tested every frame
        // because it may vanish during the wait.
        while (uiFill && !uiFill->IsComplete())
            co_await NextFrame();
    }
    while (enforceMinDisplayTime && Time::realtimeSinceStartup() < deadline)
        co_await NextFrame();
    op->SetAllowSceneActivation(true);
    pending_.reset();
}
