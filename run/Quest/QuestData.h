// QuestData: one quest as the quest system, its banner, its lists and the hint system share it. A
// live quest is one record held by shared pointer in the queue, as the current quest and on the
// active list at once, so a flag set through one is seen through all.
#pragma once

#include <string>

namespace engine {
template <class T>
class StructBuilder;
}

struct QuestData {
    std::string questID;
    std::string title;
    std::string description;
    std::string hintText;
    bool hintOffered = false;
    bool isCompleted = false;
    bool isFailed = false;

    QuestData() = default;
    QuestData(std::string id, std::string title_, std::string desc, std::string hint)
        : questID(std::move(id)),
          title(std::move(title_)),
          description(std::move(desc)),
          hintText(std::move(hint)) {}

    bool IsFinished() const { return isCompleted || isFailed; }

    static void Reflect(engine::StructBuilder<QuestData>& s);
};
