// The quest system's stored record ("QUEST_SAVE_V1"): the active, completed and failed quests, the
// current quest's id and the objective counters per quest id, as JSON whose members are the
// record's fields in declaration order:
//   {"active": [quest...], "completed": [...], "failed": [...], "currentId": "...",
//    "objectives": [{"questId": "...", "list": [{"id", "title", "current", "required", "completed"}]}]}
// and a quest is {"questID", "title", "description", "hintText", "hintOffered", "isCompleted",
// "isFailed"}. Reading accepts missing members (they keep their defaults) and refuses any member of
// the wrong type, so a damaged record is never half-read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/Quest/QuestData.h"

// One objective counter of a quest.
struct ObjectiveState {
    std::string id;
    std::string title;
    int32_t current = 0;
    int32_t required = 1;
    bool completed = false;
};

struct ObjectiveBundle {
    std::string questId;
    std::vector<ObjectiveState> list;
};

struct QuestSavePayload {
    std::vector<QuestData> active;
    std::vector<QuestData> completed;
    std::vector<QuestData> failed;
    std::string currentId;
    std::vector<ObjectiveBundle> objectives;
    bool hasObjectives = true;  // false when a read record had no "objectives" member
};

std::string QuestSavePayloadToJson(const QuestSavePayload& payload);
// Nullopt when the text is not a record (not JSON, not an object, a member of the wrong type).
std::optional<QuestSavePayload> QuestSavePayloadFromJson(std::string_view text);
