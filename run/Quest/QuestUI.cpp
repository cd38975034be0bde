/*
 * Rebuilds one text from a quest list, a line for each quest in list order, replacing what stood
 * there.
 */
#include "run/Quest/QuestUI.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(QuestUI) {
    type.Field("questListText", &QuestUI::questListText);
}

void QuestUI::UpdateQuestList(const std::vector<QuestData>& quests) {
    Text* t = questListText.Get();
    if (!t) return;
    std::string out;
    for (const QuestData& q : quests) {
        // Completed is tested first, so a quest with both flags set shows as completed.
        const char* label = q.isCompleted ? "<color=green>[Tamamlandı]</color>"
                            : q.isFailed  ? "<color=red>[Başarısız]</color>"
                                          : "<color=yellow>[Aktif]</color>";
        out += std::string(label) + " " + q.title + "\n";
    }
    t->text = out;
}
