/*
 * Passes a player's entry to the quest service and, on timers of its own, opens a button and
 * removes the zone. The service part starts the quest, has the rows redrawn, then reads the
 * resulting state to remind or to leave early. The timers come last, so a completed quest is the
 * one case that skips them.
 */
#include "run/Quest/QuestTrigger_ActivateUI.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "run/Quest/QuestSystem.h"
#include "run/Quest/QuestUIRuntime.h"

using namespace engine;

ENGINE_COMPONENT(QuestTrigger_ActivateUI) {
    type.Field("questID", &QuestTrigger_ActivateUI::questID);
    type.Field("customTitle", &QuestTrigger_ActivateUI::customTitle);
    type.Field("customDescription", &QuestTrigger_ActivateUI::customDescription);
    type.Field("startIfInactive", &QuestTrigger_ActivateUI::startIfInactive);
    type.Field("remindIfActive", &QuestTrigger_ActivateUI::remindIfActive);
    type.Field("destroyWhenCompleted", &QuestTrigger_ActivateUI::destroyWhenCompleted);
    type.Field("oneShot", &QuestTrigger_ActivateUI::oneShot);
    type.Field("remindCooldown", &QuestTrigger_ActivateUI::remindCooldown);
    type.Field("buttonRootToActivate", &QuestTrigger_ActivateUI::buttonRootToActivate);
    type.Field("buttonComponent", &QuestTrigger_ActivateUI::buttonComponent);
    type.Operation("HandleTrigger", &QuestTrigger_ActivateUI::HandleTrigger);
    type.Operation("butonaktif", &QuestTrigger_ActivateUI::butonaktif);
}

namespace {

bool IsBlankText(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void QuestTrigger_ActivateUI::Start() {
    TryAutoDestroy();
}

void QuestTrigger_ActivateUI::Update() {
    TryAutoDestroy();
}

void QuestTrigger_ActivateUI::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) HandleTrigger();
}

void QuestTrigger_ActivateUI::HandleTrigger() {
    const std::string title = IsBlankText(customTitle) ? std::string() : customTitle;
    const std::string desc = IsBlankText(customDescription) ? std::string() : customDescription;
    // Without a quest service the zone still opens its button: the quest part is skipped.
    QuestSystem* qs = QuestSystem::Instance.Get();
    if (!qs) Log::Warning("[QuestTrigger] QuestSystem yok; görev başlatılamadı: " + questID);
    if (qs) {
        qs->StartQuest(questID, title, desc);
        if (QuestUIRuntime* rows = qs->questUI.Get()) rows->RefreshAll(*qs);
        // A blank id skips the state checks but still falls through to the timers below.
        if (!IsBlankText(questID)) {
            if (qs->IsQuestCompleted(questID)) {
                if (destroyWhenCompleted) Destroy(&gameObject());
                // Applies with destroyWhenCompleted off too: the zone stays, but this entry
                // schedules no button.
                return;
            }
            if (qs->IsQuestActive(questID)) {
                // The state is read after the start call, so one entry can both start and remind:
                // with lastRemind_ at -999, an entry at 5 s gives 1004, over the default 3.
                if (remindIfActive && Time::time() - lastRemind_ >= remindCooldown) {
                    qs->RemindQuest(questID);
                    lastRemind_ = Time::time();
                }
            } else if (startIfInactive) {
                qs->StartQuest(questID, title, desc);
            }
        }
    }
    // The string must match the operation name registered above. An entry at 20 s opens the button
    // at 26 and, with oneShot, removes the object at 27; keep the removal later, because the
    // delayed call belongs to this object.
    Invoke("butonaktif", 6);
    if (oneShot) Destroy(&gameObject(), 7);
}

// Only switches things on, so a second call after a repeated entry sets the same state again. Root
// and button are each optional.
void QuestTrigger_ActivateUI::butonaktif() {
    if (GameObject* root = buttonRootToActivate.Get()) root->SetActive(true);
    if (Button* b = buttonComponent.Get()) b->interactable = true;
}

void QuestTrigger_ActivateUI::TryAutoDestroy() {
    QuestSystem* qs = QuestSystem::Instance.Get();
    if (destroyWhenCompleted && qs && !IsBlankText(questID) && qs->IsQuestCompleted(questID))
        Destroy(&gameObject());
}
