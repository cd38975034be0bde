/*
 * Runs the quest flow: quests wait in a queue, one at a time is current and shown by the banner
 * and HUD, and the active list holds the open ones. Finishing marks the shared record, files it as
 * completed or failed and starts hiding the banner; AfterHidden, called back by the banner or
 * reached from Update, then lets the next quest start. Objective counters are kept apart from the
 * quests, under quest id and objective id. Starting or finishing a quest, or changing a counter,
 * saves the whole state, which Start reads back.
 */
#include "run/Quest/QuestSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "run/Hint/HintSystem.h"
#include "run/Quest/ActiveQuestListUI.h"
#include "run/Quest/CompletedQuestLog.h"
#include "run/Quest/CurrentObjectiveUI.h"
#include "run/Quest/QuestUIAnimator.h"
#include "run/Quest/QuestUIRuntime.h"
#include "run/StoredRecords/UnreadableRecord.h"

using namespace engine;

Ref<QuestSystem> QuestSystem::Instance;

ENGINE_COMPONENT(QuestSystem) {
    type.Field("questBanner", &QuestSystem::questBanner);
    type.Operation("CompleteQuest", &QuestSystem::CompleteQuest);
    type.Field("currentHUD", &QuestSystem::currentHUD);
    type.Field("completedLog", &QuestSystem::completedLog);
    type.Field("activeListUI", &QuestSystem::activeListUI);
    type.Field("questUI", &QuestSystem::questUI);
    type.Field("initialQuests", &QuestSystem::initialQuests);
    type.Field("enqueueOnStart", &QuestSystem::enqueueOnStart);
}

namespace {

bool IsBlank(std::string_view s) {
    // An empty string counts as blank too, since all_of over nothing is true.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

QuestRef FindById(const std::vector<QuestRef>& list, std::string_view id) {
    for (const QuestRef& q : list) {
        if (q && q->questID == id) return q;
    }
    return nullptr;
}

}  // namespace

void QuestSystem::Awake() {
    // An object that loses the claim must not be kept across scene loads; Start and the pause and
    // quit saves also skip it by comparing with Instance.
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void QuestSystem::OnDestroy() {
    // Cleared by the owner alone, so destroying a duplicate leaves the real instance registered.
    if (Instance.Get() == this) Instance = nullptr;
}

void QuestSystem::Start() {
    if (Instance.Get() != this || started_) return;
    started_ = true;
    const bool restored = LoadQuestsFromPrefs();
    if (!restored && enqueueOnStart) {
        for (const QuestData& entry : initialQuests) {
            // A new record keeps the serialized entry untouched, and this constructor leaves
            // hintOffered, isCompleted and isFailed false whatever the entry holds.
            auto q =
                std::make_shared<QuestData>(entry.questID, entry.title, entry.description, entry.hintText);
            EnqueueQuest(q);
            // Queue and active list share one record: a quest finished through the list while it
            // waits is also marked in the queue, where TryStartNextIfIdle passes over it.
            AddActiveIfNotExists(q);
        }
    }
    RefreshActiveUI();
    // Does nothing after a load that picked a current quest, because it returns while current_ is
    // set.
    TryStartNextIfIdle();
    RefreshAllObjectives();
}

void QuestSystem::Update() {
    // A finished current quest whose banner sequence ended or was replaced without calling back
    // (no banner, no panel to slide, a later show) would hold the queue for good: move on.
    if (!current_ || !current_->IsFinished()) return;
    QuestUIAnimator* banner = questBanner.Get();
    // The id test matters when the banner is running but shows a later sequence than the one
    // Finish started; the finished quest must not wait for that one.
    const bool stillShowing =
        waitingForBanner_ && banner && banner->SequenceId() == bannerWait_ && banner->IsSequenceRunning();
    if (!stillShowing) AfterHidden();
}

void QuestSystem::OnApplicationPause(bool paused) {
    if (paused && Instance.Get() == this) SaveQuestsToPrefs();
}

void QuestSystem::OnApplicationQuit() {
    if (Instance.Get() == this) SaveQuestsToPrefs();
}

void QuestSystem::StartQuest(std::string_view questID, std::string_view title, std::string_view desc,
                             std::string_view hint) {
    // Just the active list is checked: an id already on it adds no second record, while one that
    // was finished and removed gets a fresh record.
    if (!FindById(activeQuests_, questID)) {
        auto q =
            std::make_shared<QuestData>(std::string(questID), std::string(IsBlank(title) ? questID : title),
                                        std::string(desc), std::string(hint));
        queue_.push_back(q);
        activeQuests_.push_back(q);
    }
    // Comes before the save so that a quest started here is already stored as currentId.
    TryStartNextIfIdle();
    RefreshActiveUI();
    SaveQuestsToPrefs();
}

void QuestSystem::EnqueueQuest(QuestRef quest) {
    // Queues and nothing more: adding to the active list, starting, refreshing and saving are left
    // to the caller.
    if (quest) queue_.push_back(std::move(quest));
}

void QuestSystem::TryStartNextIfIdle() {
    if (current_) return;
    // A quest finished while it waited has nothing left to show: it is passed over.
    while (!queue_.empty() && (!queue_.front() || queue_.front()->IsFinished()))
        queue_.erase(queue_.begin());
    if (queue_.empty()) return;
    current_ = queue_.front();
    // The quest leaves the queue when it becomes current, but an entry on the active list stays
    // there until Finish removes it.
    queue_.erase(queue_.begin());
    ShowCurrentAsCurrent(false);
}

void QuestSystem::ShowCurrentAsCurrent(bool withDescription) {
    if (QuestUIAnimator* banner = questBanner.Get()) {
        if (withDescription)
            banner->ShowQuest(current_->title, current_->description);
        else
            banner->ShowQuest(current_->title);
    }
    if (CurrentObjectiveUI* hud = currentHUD.Get()) hud->SetObjective(current_->title, current_->description);
    if (HintSystem* hints = HintSystem::Instance.Get()) hints->OnQuestBecameCurrent(current_);
}

void QuestSystem::CompleteQuest(std::string_view questID) {
    Finish(questID, true);
}

void QuestSystem::FailQuest(std::string_view questID) {
    Finish(questID, false);
}

// Works in two steps that may meet the same record: first the current quest with its HUD and
// banner, then the active-list entry with its log row. An id found in neither place changes no
// quest and just refreshes and saves.
void QuestSystem::Finish(std::string_view questID, bool success) {
    std::vector<QuestRef>& cache = success ? completedCache_ : failedCache_;
    // A quest already finished stays as it was finished: no second entry, no second log row.
    if (current_ && current_->questID == questID && !current_->IsFinished()) {
        (success ? current_->isCompleted : current_->isFailed) = true;
        cache.push_back(current_);
        if (CurrentObjectiveUI* hud = currentHUD.Get()) {
            if (success)
                hud->MarkCompleted();
            else
                hud->MarkFailed();
        }
        // Cleared before looking for a banner, so that without one Update sees no wait and moves
        // on to the next quest.
        waitingForBanner_ = false;
        if (QuestUIAnimator* banner = questBanner.Get()) {
            // Holds a Ref and not a bare `this`, because the callback may come after this object
            // is gone; it is resolved when called.
            const auto onHidden = [self = Ref<QuestSystem>(this)] {
                if (QuestSystem* qs = self.Get()) qs->AfterHidden();
            };
            // The sequence about to start; a callback that comes at once clears the wait again.
            bannerWait_ = banner->SequenceId() + 1;
            // With SequenceId at 7 the wait is for 8; should Update then read 9, another sequence
            // has replaced this one and the wait ends.
            waitingForBanner_ = true;
            if (success)
                banner->MarkCompletedAndHide(onHidden);
            else
                banner->MarkFailedAndHide(onHidden);
        }
    }
    const auto it = std::find_if(activeQuests_.begin(), activeQuests_.end(),
                                 [&](const QuestRef& q) { return q && q->questID == questID; });
    if (it != activeQuests_.end()) {
        // Copied before the erase, which invalidates `it` and could otherwise release the last
        // owner of a record still used below.
        QuestRef q = *it;
        (success ? q->isCompleted : q->isFailed) = true;
        activeQuests_.erase(it);
        // Compares pointers, not ids: a quest that was also current was put in the cache above and
        // must not be added twice.
        if (std::find(cache.begin(), cache.end(), q) == cache.end()) cache.push_back(q);
        if (CompletedQuestLog* log = completedLog.Get()) log->AddCompleted(*q, success);
    }
    RefreshActiveUI();
    SaveQuestsToPrefs();
}

void QuestSystem::AfterHidden() {
    waitingForBanner_ = false;
    // Must be cleared first, since TryStartNextIfIdle returns at once while a quest is current.
    current_ = nullptr;
    TryStartNextIfIdle();
}

void QuestSystem::RemindQuest(std::string_view id) {
    QuestUIAnimator* banner = questBanner.Get();
    if (!banner) return;
    // The current quest is tried first because one added through EnqueueQuest alone is not on the
    // active list. Reminding changes just the banner, not the queue or the current quest.
    QuestRef q = current_ && current_->questID == id ? current_ : FindById(activeQuests_, id);
    if (q) banner->ShowQuest(q->title, q->description);
}

bool QuestSystem::IsQuestActive(std::string_view id) const {
    const QuestRef q = FindById(activeQuests_, id);
    // A quest still waiting its turn counts as active as long as it is on the list; being current
    // is not required.
    return q && !q->IsFinished();
}

bool QuestSystem::IsQuestCompleted(std::string_view id) const {
    if (FindById(completedCache_, id)) return true;
    // Covers a record that is on the active list with its flag already set, for example one loaded
    // that way.
    for (const QuestRef& q : activeQuests_) {
        if (q && q->questID == id && q->isCompleted) return true;
    }
    return false;
}

ObjectiveMap* QuestSystem::FindObjectives(std::string_view questId) {
    for (auto& [id, map] : objectives_) {
        if (id == questId) return &map;
    }
    return nullptr;
}

const ObjectiveMap* QuestSystem::GetAllObjectives(std::string_view questId) const {
    for (const auto& [id, map] : objectives_) {
        if (id == questId) return &map;
    }
    return nullptr;
}

ObjectiveMap& QuestSystem::ObjectivesFor(std::string_view questId) {
    if (ObjectiveMap* map = FindObjectives(questId)) return *map;
    // The first use of a quest id creates its empty list, so callers can add to the result
    // directly.
    objectives_.emplace_back(std::string(questId), ObjectiveMap{});
    return objectives_.back().second;
}

ObjectiveState* QuestSystem::GetObjective(std::string_view questId, std::string_view objectiveId) {
    ObjectiveMap* map = FindObjectives(questId);
    if (!map) return nullptr;
    for (const auto& st : *map) {
        if (st->id == objectiveId) return st.get();
    }
    return nullptr;
}

void QuestSystem::InitOrUpdateObjective(std::string_view questId, std::string_view objectiveId,
                                        std::string_view title, int32_t required) {
    if (IsBlank(questId) || IsBlank(objectiveId)) return;
    ObjectivesFor(questId);
    required = std::max(1, required);
    ObjectiveState* st = GetObjective(questId, objectiveId);
    if (st) {
        // An existing counter keeps its current value, and a blank title keeps the old one.
        // Completion can be gained here, when the new requirement is already met, but not lost.
        if (!IsBlank(title)) st->title = std::string(title);
        st->required = required;
        if (st->current >= st->required) st->completed = true;
    } else {
        auto fresh = std::make_unique<ObjectiveState>();
        fresh->id = std::string(objectiveId);
        fresh->title = std::string(IsBlank(title) ? objectiveId : title);
        fresh->required = required;
        // Taken before the move. The counter lives on the heap behind a unique_ptr, so the pointer
        // stays valid while the list takes ownership and when it grows later.
        st = fresh.get();
        ObjectivesFor(questId).push_back(std::move(fresh));
    }
    RefreshObjectiveRow(questId, *st);
    SaveQuestsToPrefs();
}

void QuestSystem::SetObjectiveProgress(std::string_view questId, std::string_view objectiveId,
                                       int32_t currentValue, int32_t required) {
    if (IsBlank(questId) || IsBlank(objectiveId)) return;
    ObjectiveState* st = GetObjective(questId, objectiveId);
    // Progress never creates a counter; InitOrUpdateObjective has to come first.
    if (!st) return;
    // Zero or less keeps the stored requirement. With 4 stored, a value of 9 becomes 4 and
    // completes the counter, and a later 3 opens it again.
    if (required > 0) st->required = required;
    st->current = std::clamp(currentValue, 0, std::max(0, st->required));
    st->completed = st->current >= st->required;
    RefreshObjectiveRow(questId, *st);
    SaveQuestsToPrefs();
}

void QuestSystem::IncrementObjective(std::string_view questId, std::string_view objectiveId, int32_t step) {
    if (IsBlank(questId) || IsBlank(objectiveId)) return;
    ObjectiveState* st = GetObjective(questId, objectiveId);
    if (!st) return;
    // Added at 64 bits so that a large step cannot overflow before the clamp. Steps may be
    // negative: 1 with a step of -3 gives -2, which is stored as 0.
    const int64_t sum = static_cast<int64_t>(st->current) + step;
    st->current = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::max(0, st->required)));
    st->completed = st->current >= st->required;
    RefreshObjectiveRow(questId, *st);
    SaveQuestsToPrefs();
}

void QuestSystem::CompleteObjective(std::string_view questId, std::string_view objectiveId) {
    if (IsBlank(questId) || IsBlank(objectiveId)) return;
    ObjectiveState* st = GetObjective(questId, objectiveId);
    if (!st) return;
    // Raises the count to the requirement but never lowers one that is already above it.
    st->current = std::max(st->current, st->required);
    st->completed = true;
    RefreshObjectiveRow(questId, *st);
    SaveQuestsToPrefs();
}

void QuestSystem::RefreshObjectiveRow(std::string_view questId, const ObjectiveState& st) {
    if (QuestUIRuntime* rows = questUI.Get()) rows->RefreshObjective(questId, &st);
}

void QuestSystem::RefreshAllObjectives() {
    if (QuestUIRuntime* rows = questUI.Get()) rows->RefreshAll(*this);
}

void QuestSystem::AddActiveIfNotExists(const QuestRef& quest) {
    if (quest && !FindById(activeQuests_, quest->questID)) activeQuests_.push_back(quest);
}

void QuestSystem::RefreshActiveUI() {
    if (ActiveQuestListUI* list = activeListUI.Get()) list->Refresh(activeQuests_);
}

void QuestSystem::SaveQuestsToPrefs() {
    QuestSavePayload p;
    // Dereferenced without a test, as are the two caches below, so null must never be put in these
    // lists; the code that fills them here adds only real records.
    for (const QuestRef& q : activeQuests_)
        p.active.push_back(*q);
    for (const QuestRef& q : completedCache_)
        p.completed.push_back(*q);
    for (const QuestRef& q : failedCache_)
        p.failed.push_back(*q);
    p.currentId = current_ ? current_->questID : std::string();
    for (const auto& [id, map] : objectives_) {
        ObjectiveBundle b{id, {}};
        for (const auto& st : map)
            b.list.push_back(*st);
        p.objectives.push_back(std::move(b));
    }
    Prefs::SetString(SAVE_KEY, QuestSavePayloadToJson(p));
    Prefs::Save();
}

// False means that nothing was restored, which lets Start queue the initial quests: no key, a
// blank or "null" text, or an unreadable record.
bool QuestSystem::LoadQuestsFromPrefs() {
    if (!Prefs::HasKey(SAVE_KEY)) return false;
    const std::string text = Prefs::GetString(SAVE_KEY);
    if (IsBlank(text) || text == "null") return false;
    std::optional<QuestSavePayload> p = QuestSavePayloadFromJson(text);
    if (!p) {
        // Keep what the player had where no save can overwrite it; the quests start from the top.
        KeepUnreadableRecord(SAVE_KEY, text, "[QuestSystem]");
        return false;
    }
    // Cleared only after the text was read in full, so a refused record leaves the present state
    // as it was.
    activeQuests_.clear();
    completedCache_.clear();
    failedCache_.clear();
    queue_.clear();
    current_ = nullptr;
    waitingForBanner_ = false;
    objectives_.clear();
    // A repeated id on the active list keeps its first entry; the completed and failed lists are
    // taken as stored.
    for (const QuestData& q : p->active)
        AddActiveIfNotExists(Clone(q));
    for (const QuestData& q : p->completed)
        completedCache_.push_back(Clone(q));
    for (const QuestData& q : p->failed)
        failedCache_.push_back(Clone(q));
    // Log rows are not stored but rebuilt here, completed quests first and then failed ones, not
    // in the order they were finished.
    if (CompletedQuestLog* log = completedLog.Get()) {
        for (const QuestRef& q : completedCache_)
            log->AddCompleted(*q, true);
        for (const QuestRef& q : failedCache_)
            log->AddCompleted(*q, false);
    }
    for (const ObjectiveBundle& b : p->objectives) {
        if (b.questId.empty()) continue;
        ObjectiveMap& map = ObjectivesFor(b.questId);
        for (const ObjectiveState& stored : b.list) {
            if (stored.id.empty()) continue;
            auto st = std::make_unique<ObjectiveState>(stored);
            // A requirement of 0 would count as met at once on the next progress call, even with a
            // count of 0.
            st->required = std::max(1, st->required);
            const auto same =
                std::find_if(map.begin(), map.end(), [&](const auto& e) { return e->id == stored.id; });
            // For a repeated objective id the later entry replaces the earlier one and keeps its
            // place in the row order.
            if (same != map.end())
                *same = std::move(st);
            else
                map.push_back(std::move(st));
        }
    }
    RefreshActiveUI();
    // The stored id can name a quest no longer active: Finish saves while the finished quest is
    // still current but already off the list. The first active quest is then taken instead.
    QuestRef pick = p->currentId.empty() ? nullptr : FindById(activeQuests_, p->currentId);
    if (!pick && !activeQuests_.empty()) pick = activeQuests_.front();
    if (pick) {
        current_ = pick;
        ShowCurrentAsCurrent(true);
    }
    RefreshAllObjectives();
    return true;
}

QuestRef QuestSystem::Clone(const QuestData& q) {
    // Copies the flags as well, unlike the new records made in Start, so hintOffered survives a
    // reload.
    return std::make_shared<QuestData>(q);
}

void QuestSystem::ClearSaves() {
    // Removes just the stored record; the quests in memory stay, and the next save writes them
    // again.
    Prefs::DeleteKey(SAVE_KEY);
}
