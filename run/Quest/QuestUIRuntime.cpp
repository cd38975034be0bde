/*
 * Shows objective counters as text rows. RefreshAll walks the counters of this widget's quest id
 * and hands each one to RefreshObjective, which finds its row through RowText or makes it from the
 * template, then rewrites text and color.
 */
#include "run/Quest/QuestUIRuntime.h"

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Quest/QuestSystem.h"

using namespace engine;

ENGINE_COMPONENT(QuestUIRuntime) {
    type.Field("questId", &QuestUIRuntime::questId);
    type.Field("contentParent", &QuestUIRuntime::contentParent);
    type.Field("rowPrefab", &QuestUIRuntime::rowPrefab);
}

Text* QuestUIRuntime::RowText(std::string_view objectiveId) const {
    const auto it = rows_.find(objectiveId);
    return it == rows_.end() ? nullptr : it->second.Get();
}

void QuestUIRuntime::RefreshObjective(std::string_view qId, const ObjectiveState* st) {
    // Counters of other quests are ignored here, so a caller need not filter by quest id first.
    if (qId != questId || !st || !contentParent || !rowPrefab) return;
    Text* text = RowText(st->id);
    if (!text) {
        GameObject* row = Instantiate(*rowPrefab, &contentParent->gameObject().transform());
        if (!row) return;
        text = row->GetComponentInChildren<Text>(true);
        if (!text) return;
        rows_[st->id] = text;
    }
    if (st->completed) {
        text->text = "✓ " + st->title;
        text->color = Color(0.25f, 0.85f, 0.35f, 1);
    } else {
        // A count is shown from a required amount of 2 up: 1 of 3 gives "title (1/3)", while a
        // required amount of 1 gives the bare title.
        text->text =
            st->required >= 2 ? Format("{0} ({1}/{2})", st->title, st->current, st->required) : st->title;
        // White is set again because a reused row may still be green from a completed state.
        text->color = Color(1, 1, 1, 1);
    }
}

void QuestUIRuntime::RefreshAll(const QuestSystem& qs) {
    const ObjectiveMap* map = qs.GetAllObjectives(questId);
    if (!map) return;
    for (const auto& st : *map)
        RefreshObjective(questId, st.get());
}
