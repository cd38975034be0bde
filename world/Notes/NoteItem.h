// NoteItem: a note lying in the level. Reading it (the action button) opens the note reader; the
// first reading adds it to the journal and, by default, removes it from the world.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "world/Notes/NoteData.h"

class NoteItem : public engine::Behaviour {
public:
    engine::AssetRef<NoteData> note;
    bool addToJournalOnFirstRead = true;
    engine::AssetRef<engine::Prefab> previewPrefab;  // 3D model held before the camera; none: panel only
    bool destroyOnPickup = true;                     // removed after the first reading that adds it
    bool destroyRoot = false;    // remove the top object of the hierarchy instead of this one
    bool firstReadDone = false;  // run-time

    void TryRead();
};
