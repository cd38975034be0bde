/*
 * Turns a player death into a lost day. HandlePlayerDeath starts DeathFlow, which drops what the
 * player holds, takes a day, fades to black and then either respawns the player or ends the run.
 * The fades and the popup are tasks the flow awaits, and they run on real time, so a stopped game
 * clock does not hold them up. isProcessing_ covers one running flow, while runLost_ shuts out
 * deaths after the run has ended.
 */
#include "run/Days/DayManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/L.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "player/Tools/PlayerToolManager.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"

using namespace engine;

Ref<DayManager> DayManager::Instance;

ENGINE_COMPONENT(DayManager) {
    type.Field("maxDays", &DayManager::maxDays);
    type.Field("currentDay", &DayManager::currentDay);
    type.Field("respawnDelay", &DayManager::respawnDelay);
    type.Field("respawnPoint", &DayManager::respawnPoint);
    type.Field("dayText", &DayManager::dayText);
    type.Field("showMaxInCounter", &DayManager::showMaxInCounter);
    type.Field("dayCounterGroup", &DayManager::dayCounterGroup);
    type.Field("blackout", &DayManager::blackout);
    type.Field("fadeDuration", &DayManager::fadeDuration);
    type.Field("gameOverPanel", &DayManager::gameOverPanel);
    type.Field("dayPopupGroup", &DayManager::dayPopupGroup);
    type.Field("dayPopupText", &DayManager::dayPopupText);
    type.Field("showPopupOnRespawn", &DayManager::showPopupOnRespawn);
    type.Field("showPopupOnStart", &DayManager::showPopupOnStart);
    type.Field("hideCounterDuringPopup", &DayManager::hideCounterDuringPopup);
    type.Field("popupFadeIn", &DayManager::popupFadeIn);
    type.Field("popupHold", &DayManager::popupHold);
    type.Field("popupFadeOut", &DayManager::popupFadeOut);
    type.Field("playerRoot", &DayManager::playerRoot);
    type.Field("onGameOverTeleport", &DayManager::onGameOverTeleport);
    type.Field("disableControlsDuringRespawn", &DayManager::disableControlsDuringRespawn);
    type.Operation("HandlePlayerDeath", &DayManager::HandlePlayerDeath);
}

namespace {
// Zero alpha only makes the group invisible; the two flags also keep it from catching clicks meant
// for what lies behind it. A null group is accepted.
void Hide(CanvasGroup* g) {
    if (!g) return;
    g->alpha = 0;
    g->blocksRaycasts = false;
    g->interactable = false;
}
}  // namespace

void DayManager::Awake() {
    (void)ClaimFirstInstance(this, Instance);
}

void DayManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one in place.
    if (Instance.Get() == this) Instance = nullptr;
}

void DayManager::Start() {
    // The inner max keeps the upper bound at 1 or more, as clamp needs. With maxDays 3 a
    // currentDay of 5 becomes 3; with maxDays 0 it becomes 1.
    currentDay = std::clamp(currentDay, 1, std::max(1, maxDays));
    // References set in the scene win; the tag search only fills empty ones.
    if (!playerRoot) playerRoot = GameObject::FindWithTag("Player");
    if (!respawnPoint) {
        if (GameObject* spawn = GameObject::FindWithTag("Respawn")) respawnPoint = &spawn->transform();
    }
    Hide(blackout.Get());
    Hide(dayPopupGroup.Get());
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    UpdateDayUI();
    if (showPopupOnStart) StartTask(CoShowDayPopup());
}

void DayManager::UpdateDayUI() {
    Text* text = dayText.Get();
    if (!text) return;
    text->text =
        showMaxInCounter ? L::F("day.counter.max", currentDay, maxDays) : L::F("day.counter", currentDay);
}

// A second report of the same death during the flow is ignored, so it costs one day, not two.
void DayManager::HandlePlayerDeath() {
    // A flow cannot run on an inactive object; starting one would leave the counter stuck.
    if (isProcessing_ || runLost_ || !gameObject().activeInHierarchy()) return;
    StartTask(DeathFlow());
}

// Switches components on the player root and not the object itself, which stays active and can
// still be moved and queried.
void DayManager::SetPlayerActive(bool on) {
    GameObject* root = playerRoot.Get();
    if (!root) return;
    if (auto* controller = root->GetComponent<FPSCharacterController>()) controller->SetEnabled(on);
    if (auto* animator = root->GetComponent<Animator>()) animator->SetEnabled(on);
}

void DayManager::RespawnPlayer() {
    GameObject* root = playerRoot.Get();
    Transform* point = respawnPoint.Get();
    // Without a player or a respawn point nothing moves, and the flow carries on with the player
    // where they died.
    if (!root || !point) return;
    auto* collider = root->GetComponent<CharacterController>();
    // Off while the player is moved, so the controller cannot interfere with the jump; it must be
    // switched on again below.
    if (collider) collider->SetEnabled(false);
    auto* body = root->GetComponent<Rigidbody>();
    if (body) {
        // Clears the motion left from the death, or the player would arrive still falling or
        // spinning.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->Sleep();
    }
    const Vec3 position = point->position();
    const Quat rotation = point->rotation();
    root->transform().SetPositionAndRotation(position, rotation);
    if (body) {
        // The body gets the same pose as the transform, so physics does not go on from the old
        // place.
        body->SetPosition(position);
        body->SetRotation(rotation);
    }
    if (collider) collider->SetEnabled(true);
    UpdateDayUI();
}

namespace {
// Falls back to a scene search when no instance is registered.
PlayerToolManager* SceneToolManager() {
    if (PlayerToolManager* tools = PlayerToolManager::Instance.Get()) return tools;
    return FindObjectOfType<PlayerToolManager>();
}
}  // namespace

Task DayManager::DeathFlow() {
    isProcessing_ = true;
    // Whatever path the death came by, a tool still in hand falls where the player died, so the
    // respawn's clearing of the hand never destroys it; so does whatever is carried.
    if (PlayerToolManager* tools = SceneToolManager(); tools && tools->currentTool != ToolType::None) {
        GameObject* root = playerRoot.Get();
        // The manager's own position stands in when there is no player root.
        tools->DropCurrentToolAt(root ? root->transform().position() : tools->transform().position());
    }
    if (PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get())
        carrier->DropAllImmediate(playerRoot ? playerRoot->transform().position() : Vec3(0, 0, 0));
    if (disableControlsDuringRespawn) SetPlayerActive(false);
    // Days count down: from 3 a death leads to day 2 and a respawn, from 1 it leads to 0 and the
    // end of the run.
    currentDay = std::max(0, currentDay - 1);
    UpdateDayUI();
    // Awaited in full, so that with a blackout group set the teleport happens behind a black
    // screen.
    co_await FadeBlack(1.0f, fadeDuration);

    if (currentDay > 0) {
        if (respawnDelay > 0) co_await WaitSecondsRealtime(respawnDelay);
        RespawnPlayer();
        // Raised after the move, so listeners find the player already at the respawn point.
        PlayerDeath::RaiseRespawned();
        // The popup runs to its end before the blackout starts to lift.
        if (showPopupOnRespawn) co_await CoShowDayPopup();
        co_await FadeBlack(0.0f, fadeDuration);
        if (PlayerToolManager* tools = SceneToolManager()) {
            // The tool was already dropped at the start of the flow, so emptying the hand loses
            // nothing. The next call then restores its pickup if that has vanished in the
            // meantime.
            tools->ForceClearInHand(true);
            tools->EnsureLastDroppedExists();
        }
        // Controls return only once the fade is over, so the player cannot walk about unseen.
        if (disableControlsDuringRespawn) SetPlayerActive(true);
        if (GameObject* root = playerRoot.Get()) {
            if (auto* death = root->GetComponent<PlayerDeath>()) death->ResetProcessing();
        }
        isProcessing_ = false;
        co_return;
    }

    // Outlasts isProcessing_, which is cleared at the end, so later deaths start no new flow.
    runLost_ = true;
    if (RoundScoreManager* round = RoundScoreManager::Instance.Get()) round->EndRun(false);
    if (StatsManager* stats = StatsManager::Instance.Get()) stats->EndRun(false);
    // This branch neither lifts the blackout nor gives the controls back, unlike the respawn
    // above.
    if (onGameOverTeleport) RespawnPlayer();
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(true);
    if (RunSessionTracker* tracker = RunSessionTracker::Instance.Get()) tracker->FinishAndPersist("GameOver");
    isProcessing_ = false;
}

// Moves alpha in a straight line from its present value, so a fade begun halfway does not jump.
// From 0 to 1 over 0.5 seconds, alpha is 0.2 after 0.1 seconds.
Task DayManager::FadeBlack(float target, float duration) {
    CanvasGroup* group = blackout.Get();
    if (!group) co_return;
    // Set before the first step: clicks are blocked as soon as darkening begins and let through as
    // soon as it starts to clear.
    group->blocksRaycasts = target > 0.001f;
    const float start = group->alpha;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        // Looked up again each frame, because the group may be destroyed while the task waits.
        if (CanvasGroup* g = blackout.Get())
            g->alpha = start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        co_await NextFrame();
    }
    // Lands exactly on the target, and does the whole change at once when the duration is 0 or
    // less.
    if (CanvasGroup* g = blackout.Get()) g->alpha = target;
}

Task DayManager::CoShowDayPopup() {
    if (!dayPopupGroup || !dayPopupText) co_return;
    if (hideCounterDuringPopup) {
        if (CanvasGroup* counter = dayCounterGroup.Get()) counter->alpha = 0;
    }
    dayPopupText->text = L::F("day.popup", currentDay);
    dayPopupGroup->blocksRaycasts = false;
    dayPopupGroup->interactable = false;

    float elapsed = 0;
    // A fade time of 0 skips the loop, which also avoids dividing by it.
    while (elapsed < popupFadeIn) {
        elapsed += Time::unscaledDeltaTime();
        if (CanvasGroup* g = dayPopupGroup.Get()) g->alpha = std::clamp(elapsed / popupFadeIn, 0.0f, 1.0f);
        co_await NextFrame();
    }
    if (CanvasGroup* g = dayPopupGroup.Get()) g->alpha = 1;

    // The hold ends at a fixed moment on the real clock, so frame times do not add up to an error;
    // a negative hold counts as 0.
    const double holdUntil = Time::realtimeSinceStartup() + std::max(0.0f, popupHold);
    while (Time::realtimeSinceStartup() < holdUntil)
        co_await NextFrame();

    elapsed = 0;
    while (elapsed < popupFadeOut) {
        elapsed += Time::unscaledDeltaTime();
        if (CanvasGroup* g = dayPopupGroup.Get())
            g->alpha = 1.0f - std::clamp(elapsed / popupFadeOut, 0.0f, 1.0f);
        co_await NextFrame();
    }
    if (CanvasGroup* g = dayPopupGroup.Get()) g->alpha = 0;
    if (hideCounterDuringPopup) {
        // Goes to full alpha, whatever the counter had before the popup.
        if (CanvasGroup* counter = dayCounterGroup.Get()) counter->alpha = 1;
    }
}
