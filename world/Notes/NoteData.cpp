/*
 * Registers the note asset's fields, maps categories to and from their names, and works out the id
 * under which the journal stores a note.
 */
#include "world/Notes/NoteData.h"

#include "engine/core/Reflection.h"

using namespace engine;

// These names must match the ones in NoteCategoryName; a new category has to be added in both
// places.
template <>
struct engine::EnumNames<NoteCategory> {
    static const std::vector<std::pair<std::string, NoteCategory>>& Get() {
        static const std::vector<std::pair<std::string, NoteCategory>> names = {
            {"Story", NoteCategory::Story},
            {"Puzzle", NoteCategory::Puzzle},
            {"Clue", NoteCategory::Clue},
            {"Diary", NoteCategory::Diary},
            {"Other", NoteCategory::Other}};
        return names;
    }
};

ENGINE_DATA_ASSET(NoteData) {
    type.Field("noteId", &NoteData::noteId);
    type.Field("title", &NoteData::title);
    type.Field("body", &NoteData::body);
    type.Field("category", &NoteData::category);
    type.Field("icon", &NoteData::icon);
}

const char* NoteCategoryName(NoteCategory category) {
    switch (category) {
        case NoteCategory::Story:
            return "Story";
        case NoteCategory::Puzzle:
            return "Puzzle";
        case NoteCategory::Clue:
            return "Clue";
        case NoteCategory::Diary:
            return "Diary";
        // Shares the final return with values outside the enum, so the result is never null.
        case NoteCategory::Other:
            break;
    }
    return "Other";
}

// Without a noteId, the folder and the last extension are cut from the path:
// "Data/Notes/attic.json" gives "attic", and "a.b.json" gives "a.b". Renaming such an asset
// therefore changes its identity, and two of the same name in different folders share one.
std::string NoteData::NoteId() const {
    if (!noteId.empty()) return noteId;
    const std::string& path = Path();
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}
