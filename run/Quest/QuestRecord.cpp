/*
 * Converts the quest record to and from JSON text, and registers the fields of QuestData for
 * reflection. Writing emits every stored member. Reading is built from small helpers that return
 * false at the first wrong type, and that result passes up through the list and objective readers
 * until QuestSavePayloadFromJson gives nullopt. The member names are spelled separately for
 * writing and reading, and the two must stay equal, because a name that is not found counts as
 * missing and not as an error.
 */
#include "run/Quest/QuestRecord.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

void QuestData::Reflect(engine::StructBuilder<QuestData>& s) {
    s.Field("questID", &QuestData::questID);
    s.Field("title", &QuestData::title);
    s.Field("description", &QuestData::description);
    s.Field("hintText", &QuestData::hintText);
    s.Field("hintOffered", &QuestData::hintOffered);
    s.Field("isCompleted", &QuestData::isCompleted);
    s.Field("isFailed", &QuestData::isFailed);
}

namespace {

using Json = nlohmann::ordered_json;

Json QuestToJson(const QuestData& q) {
    // Json is the ordered variant, which keeps insertion order, so the order of these assignments
    // is the order in the stored text.
    Json j = Json::object();
    j["questID"] = q.questID;
    j["title"] = q.title;
    j["description"] = q.description;
    j["hintText"] = q.hintText;
    j["hintOffered"] = q.hintOffered;
    j["isCompleted"] = q.isCompleted;
    j["isFailed"] = q.isFailed;
    return j;
}

// Each reader leaves `out` alone when the member is missing and fails on a wrong type.
bool ReadString(const Json& j, const char* name, std::string& out) {
    // Uses find because operator[] on a const object requires the key to exist.
    const auto it = j.find(name);
    // A null string counts as missing, whereas null for a boolean or an integer is a wrong type
    // and fails the read.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& j, const char* name, bool& out) {
    const auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadInt(const Json& j, const char* name, int32_t& out) {
    const auto it = j.find(name);
    if (it == j.end()) return true;
    // True just for numbers written as integers, so 2.0 is refused.
    if (!it->is_number_integer()) return false;
    // Read at 64 bits and range-checked before narrowing, so 3000000000 is refused instead of
    // wrapping to a negative count.
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadQuest(const Json& j, QuestData& q) {
    if (!j.is_object()) return false;
    // Stops at the first failure and can leave `q` partly filled, which is why ReadQuestList
    // passes a local and drops it on failure.
    return ReadString(j, "questID", q.questID) && ReadString(j, "title", q.title) &&
           ReadString(j, "description", q.description) && ReadString(j, "hintText", q.hintText) &&
           ReadBool(j, "hintOffered", q.hintOffered) && ReadBool(j, "isCompleted", q.isCompleted) &&
           ReadBool(j, "isFailed", q.isFailed);
}

bool ReadQuestList(const Json& j, const char* name, std::vector<QuestData>& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const Json& e : *it) {
        QuestData q;
        if (!ReadQuest(e, q)) return false;
        out.push_back(std::move(q));
    }
    return true;
}

bool ReadObjective(const Json& j, ObjectiveState& o) {
    if (!j.is_object()) return false;
    o.required = 0;  // a stored counter without the member reads as 0, raised to 1 on restore
    return ReadString(j, "id", o.id) && ReadString(j, "title", o.title) && ReadInt(j, "current", o.current) &&
           ReadInt(j, "required", o.required) && ReadBool(j, "completed", o.completed);
}

}  // namespace

std::string QuestSavePayloadToJson(const QuestSavePayload& payload) {
    const auto quests = [](const std::vector<QuestData>& list) {
        Json arr = Json::array();
        for (const QuestData& q : list)
            arr.push_back(QuestToJson(q));
        return arr;
    };
    Json j = Json::object();
    j["active"] = quests(payload.active);
    j["completed"] = quests(payload.completed);
    j["failed"] = quests(payload.failed);
    j["currentId"] = payload.currentId;
    Json bundles = Json::array();
    // A bundle is written even when its list is empty, so a quest's entry survives a save and load
    // before it has counters.
    for (const ObjectiveBundle& b : payload.objectives) {
        Json list = Json::array();
        for (const ObjectiveState& o : b.list) {
            Json e = Json::object();
            e["id"] = o.id;
            e["title"] = o.title;
            e["current"] = o.current;
            e["required"] = o.required;
            e["completed"] = o.completed;
            list.push_back(std::move(e));
        }
        Json bj = Json::object();
        bj["questId"] = b.questId;
        bj["list"] = std::move(list);
        bundles.push_back(std::move(bj));
    }
    j["objectives"] = std::move(bundles);
    // dump() throws when a string is not valid UTF-8, so quest texts and ids must be UTF-8.
    return j.dump();
}

std::optional<QuestSavePayload> QuestSavePayloadFromJson(std::string_view text) {
    // The false argument turns parse exceptions off; bad text gives a discarded value, which the
    // next line tests.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // Filled locally and returned just on success, so a caller never sees a partial record.
    QuestSavePayload p;
    if (!ReadQuestList(j, "active", p.active) || !ReadQuestList(j, "completed", p.completed) ||
        !ReadQuestList(j, "failed", p.failed) || !ReadString(j, "currentId", p.currentId))
        return std::nullopt;
    const auto it = j.find("objectives");
    if (it == j.end() || it->is_null()) {
        // Lets a caller tell a record without the member from one with an empty array;
        // `objectives` is empty in both cases.
        p.hasObjectives = false;
        return p;
    }
    if (!it->is_array()) return std::nullopt;
    for (const Json& bj : *it) {
        if (!bj.is_object()) return std::nullopt;
        ObjectiveBundle b;
        if (!ReadString(bj, "questId", b.questId)) return std::nullopt;
        const auto lit = bj.find("list");
        // A bundle without a list is accepted and kept with no counters.
        if (lit != bj.end() && !lit->is_null()) {
            if (!lit->is_array()) return std::nullopt;
            for (const Json& oj : *lit) {
                ObjectiveState o;
                if (!ReadObjective(oj, o)) return std::nullopt;
                b.list.push_back(std::move(o));
            }
        }
        p.objectives.push_back(std::move(b));
    }
    return p;
}
