// NoteData: a readable note's content, a data asset (content/Data/Notes/*.json,
// {"type": "NoteData", "title": ..., "body": ..., "category": "Clue"}). Its journal identity is
// noteId, or the asset's file name when that is empty.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"

enum class NoteCategory : int32_t { Story = 0, Puzzle = 1, Clue = 2, Diary = 3, Other = 4 };

// "Story", "Puzzle", "Clue", "Diary" or "Other".
const char* NoteCategoryName(NoteCategory category);

class NoteData : public engine::DataAsset {
public:
    std::string noteId;  // empty: the asset's name
    std::string title;
    std::string body;
    NoteCategory category = NoteCategory::Other;
    engine::AssetRef<engine::Texture> icon;  // optional picture

    std::string NoteId() const;
};
