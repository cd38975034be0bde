// QuestSystem: the game's one quest service. Quests wait in a first-in, first-out queue; at most
// one is current (the banner and the HUD show it); the active list holds every started quest not
// yet finished; finished quests go to the completed or failed list. World objects report progress
// by string ids. Named objective counters are kept per quest id. The lists, the current quest's id
// and the counters are stored under "QUEST_SAVE_V1" after every change and when the app is paused
// or quits (the queue is not). The first instance survives scene loads; a later one destroys its
// own object. A stored record that cannot be read is kept under a backup key and the initial quests
// start again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "run/Quest/QuestRecord.h"

class QuestUIAnimator;
class CurrentObjectiveUI;
class CompletedQuestLog;
class ActiveQuestListUI;
class QuestUIRuntime;

using QuestRef = std::shared_ptr<QuestData>;

// The counters of one quest id, in insertion order; the pointers stay valid while the service lives.
using ObjectiveMap = std::vector<std::unique_ptr<ObjectiveState>>;

class QuestSystem : public engine::Behaviour {
public:
    static engine::Ref<QuestSystem> Instance;
    static constexpr const char* SAVE_KEY = "QUEST_SAVE_V1";

    engine::Ref<QuestUIAnimator> questBanner;
    engine::Ref<CurrentObjectiveUI> currentHUD;
    engine::Ref<CompletedQuestLog> completedLog;
    engine::Ref<ActiveQuestListUI> activeListUI;
    engine::Ref<QuestUIRuntime> questUI;
    std::vector<QuestData> initialQuests;
    bool enqueueOnStart = true;

    // A blank title becomes the id; a blank description or hint stays empty.
    void StartQuest(std::string_view questID, std::string_view title = {}, std::string_view desc = {},
                    std::string_view hint = {});
    void EnqueueQuest(QuestRef quest);
    void TryStartNextIfIdle();
    void CompleteQuest(std::string_view questID);
    void FailQuest(std::string_view questID);
    // The banner's callback once a finished quest has been shown and slid out.
    void AfterHidden();
    void RemindQuest(std::string_view id);
    bool IsQuestActive(std::string_view id) const;
    bool IsQuestCompleted(std::string_view id) const;

    void InitOrUpdateObjective(std::string_view questId, std::string_view objectiveId, std::string_view title,
                               int32_t required);
    void SetObjectiveProgress(std::string_view questId, std::string_view objectiveId, int32_t currentValue,
                              int32_t required);
    void IncrementObjective(std::string_view questId, std::string_view objectiveId, int32_t step);
    void CompleteObjective(std::string_view questId, std::string_view objectiveId);
    // The live counter, or null when either id is unknown.
    ObjectiveState* GetObjective(std::string_view questId, std::string_view objectiveId);
    const ObjectiveMap* GetAllObjectives(std::string_view questId) const;

    void AddActiveIfNotExists(const QuestRef& quest);
    void RefreshActiveUI();
    void SaveQuestsToPrefs();
    bool LoadQuestsFromPrefs();
    static QuestRef Clone(const QuestData& q);
    void ClearSaves();

    const QuestRef& current() const { return current_; }
    const std::vector<QuestRef>& activeQuests() const { return activeQuests_; }
    const std::vector<QuestRef>& completedCache() const { return completedCache_; }
    const std::vector<QuestRef>& failedCache() const { return failedCache_; }
    size_t QueueLength() const { return queue_.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Finish(std::string_view questID, bool success);
    void ShowCurrentAsCurrent(bool withDescription);
    void RefreshAllObjectives();
    void RefreshObjectiveRow(std::string_view questId, const ObjectiveState& st);
    ObjectiveMap* FindObjectives(std::string_view questId);
    ObjectiveMap& ObjectivesFor(std::string_view questId);

    std::vector<QuestRef> queue_;  // front first
    QuestRef current_;
    std::vector<QuestRef> activeQuests_;
    std::vector<QuestRef> completedCache_;
    std::vector<QuestRef> failedCache_;
    std::vector<std::pair<std::string, ObjectiveMap>> objectives_;
    bool started_ = false;
    // The banner sequence the finished current quest waits on; the queue moves on by itself when
    // that sequence ends or is replaced without calling back.
    uint64_t bannerWait_ = 0;
    bool waitingForBanner_ = false;
};
