/*
 * Keeps one row per quest ID in rows_ and brings it in line with the list given to Refresh: known
 * rows are filled again, missing ones are created and the rest are destroyed. The other setters
 * look a row up by ID and do nothing when there is none. Refresh clears and hides every progress
 * line it binds, so progress has to be set again after it.
 */
#include "run/Quest/ActiveQuestListUI.h"

#include <set>

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "run/Quest/ActiveQuestListItem.h"

using namespace engine;

ENGINE_COMPONENT(ActiveQuestListUI) {
    type.Field("content", &ActiveQuestListUI::content);
    type.Field("itemPrefab", &ActiveQuestListUI::itemPrefab);
    type.Field("defaultColor", &ActiveQuestListUI::defaultColor);
    type.Field("doneColor", &ActiveQuestListUI::doneColor);
}

void ActiveQuestListUI::Awake() {
    cg_ = gameObject().GetComponent<CanvasGroup>();
}

void ActiveQuestListUI::ForceOpaqueRecursively() {
    // Only the list's own group is also made to take input; the loop at the end raises alpha
    // alone.
    if (CanvasGroup* g = cg_.Get()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    std::vector<CanvasGroup*> groups;
    for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
        t->gameObject().GetComponents<CanvasGroup>(groups);
    gameObject().GetComponentsInChildren<CanvasGroup>(groups, true);
    for (CanvasGroup* g : groups)
        g->alpha = 1;
}

// Gives null for an unknown ID and also for an entry whose row is gone, so Refresh creates a new
// row in both cases.
ActiveQuestListItem* ActiveQuestListUI::Row(const std::string& questID) const {
    const auto it = rows_.find(questID);
    return it == rows_.end() ? nullptr : it->second.Get();
}

void ActiveQuestListUI::Refresh(const std::vector<std::shared_ptr<QuestData>>& activeQuests) {
    ForceOpaqueRecursively();
    std::set<std::string> seen;
    for (const auto& q : activeQuests) {
        if (!q) continue;
        // Noted before the row is looked up, so the clean-up loop below keeps this ID. If an ID
        // comes twice, both entries share one row and the later one's texts stay.
        seen.insert(q->questID);
        ActiveQuestListItem* row = Row(q->questID);
        if (!row && content && itemPrefab) {
            if (GameObject* go = Instantiate(*itemPrefab, &content->gameObject().transform())) {
                go->SetName("QuestItem_" + q->questID);
                row = go->GetComponent<ActiveQuestListItem>();
                // Only a row with the component is stored, so each entry is made from a usable
                // row.
                if (row) rows_[q->questID] = row;
            }
        }
        if (!row) continue;
        // Bind has to come first: it writes the title without a strike, and SetCompletedVisual
        // then adds one if the quest is done.
        row->Bind(q->questID, q->title, q->description);
        row->SetCompletedVisual(q->isCompleted, ForceA1(defaultColor), ForceA1(doneColor));
        row->SetProgressVisible(false);
    }
    // Removes what the new list no longer holds: with rows A, B and C and active quests A and C,
    // only B goes. erase returns the next iterator, so the loop steps forward itself only for kept
    // rows.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        if (ActiveQuestListItem* row = it->second.Get()) Destroy(&row->gameObject());
        it = rows_.erase(it);
    }
}

void ActiveQuestListUI::SetDone(const std::string& questID, bool done) {
    if (ActiveQuestListItem* row = Row(questID))
        row->SetCompletedVisual(done, ForceA1(defaultColor), ForceA1(doneColor));
}

void ActiveQuestListUI::SetProgress(const std::string& questID, int current, int total,
                                    const std::string& extraInfo, bool show) {
    ActiveQuestListItem* row = Row(questID);
    if (!row) return;
    // The count appears only for a positive total: 3 of 10 gives "3/10", and with the extra text
    // "bonus" it gives "3/10  bonus". A total of 0 leaves just "bonus", or an empty line that
    // stays hidden even if `show` is true.
    std::string text = total > 0 ? Format("{0}/{1}", current, total) : std::string();
    if (!extraInfo.empty()) text = text.empty() ? extraInfo : text + "  " + extraInfo;
    row->SetProgress(text);
    row->SetProgressVisible(show);
}

// Replaces the whole progress line with the given text, with no count added.
void ActiveQuestListUI::SetProgressText(const std::string& questID, const std::string& text, bool show) {
    ActiveQuestListItem* row = Row(questID);
    if (!row) return;
    row->SetProgress(text);
    row->SetProgressVisible(show);
}
