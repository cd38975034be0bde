// ActiveQuestListUI: one row per active quest, keyed by quest id and rebuilt from the quest
// system's active list after every change; rows keep their places while their quests stay active.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "run/Quest/QuestData.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

class ActiveQuestListItem;

class ActiveQuestListUI : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> content;
    engine::AssetRef<engine::Prefab> itemPrefab;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color doneColor{0.4f, 1, 0.4f, 1};

    void Refresh(const std::vector<std::shared_ptr<QuestData>>& activeQuests);
    void SetDone(const std::string& questID, bool done);
    void SetProgress(const std::string& questID, int current, int total, const std::string& extraInfo,
                     bool show);
    void SetProgressText(const std::string& questID, const std::string& text, bool show);
    void ForceOpaqueRecursively();
    static engine::Color ForceA1(engine::Color c) { return {c.r, c.g, c.b, 1}; }
    ActiveQuestListItem* Row(const std::string& questID) const;
    size_t RowCount() const { return rows_.size(); }

    void Awake() override;

private:
    engine::Ref<engine::CanvasGroup> cg_;
    std::map<std::string, engine::Ref<ActiveQuestListItem>> rows_;
};
