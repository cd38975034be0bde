/*
 * Opens its note in NotesManager on every reading and, on the first one, hands it to the journal
 * and may remove itself. The reader is opened before the removal, and what it shows belongs to the
 * manager, so it outlasts this object.
 */
#include "world/Notes/NoteItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "world/Notes/NotesManager.h"

using namespace engine;

ENGINE_COMPONENT(NoteItem) {
    type.Field("note", &NoteItem::note);
    type.Field("addToJournalOnFirstRead", &NoteItem::addToJournalOnFirstRead);
    type.Field("previewPrefab", &NoteItem::previewPrefab);
    type.Field("destroyOnPickup", &NoteItem::destroyOnPickup);
    type.Field("destroyRoot", &NoteItem::destroyRoot);
    type.Operation("TryRead", &NoteItem::TryRead);
}

void NoteItem::TryRead() {
    const NoteData* data = note.Get();
    if (!data) return;
    NotesManager* notes = NotesManager::Instance.Get();
    if (!notes) {
        Log::Error("[NoteItem] NotesManager.Instance bulunamadı.");
        return;
    }
    notes->OpenNoteWithPreview(note, previewPrefab);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("note");
    // Later readings end here. With addToJournalOnFirstRead off, every reading does, so the item
    // is never removed and firstReadDone stays false.
    if (firstReadDone || !addToJournalOnFirstRead) return;
    notes->AddNote(note);
    firstReadDone = true;
    if (destroyOnPickup) Destroy(destroyRoot ? &transform().root()->gameObject() : &gameObject());
}
