// NotesManager: the scene's note reader and journal. Reading a note shows its title, body and icon
// (and optionally a 3D model of it held before the camera); the journal lists every note collected
// in this scene, sorted by category and then title, and a row reopens its note. J toggles the
// journal, Escape closes the reader (or else the journal). The journal starts empty in every scene
// and is not stored. First instance wins.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "world/Notes/NoteData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// The journal's order: by category (in the order of its values), then by title compared
// ordinally ignoring case. True when a comes before b.
bool JournalBefore(const NoteData& a, const NoteData& b);

class NotesManager : public engine::Behaviour {
public:
    static engine::Ref<NotesManager> Instance;

    engine::Ref<engine::GameObject> readerPanel;  // required for reading
    engine::Ref<engine::Text> readerTitle, readerBody;
    engine::Ref<engine::Image> readerIcon;  // shown only for a note with an icon
    engine::Ref<engine::Button> readerCloseButton;
    engine::Ref<engine::GameObject> journalPanel;
    engine::Ref<engine::Transform> listContainer;  // parent of the journal rows
    engine::AssetRef<engine::Prefab> listItemPrefab;
    engine::Ref<engine::Text> emptyStateText;
    engine::Ref<engine::Transform> previewAnchor;    // created under the main camera when unset
    engine::Vec3 previewOffset{0.0f, -0.03f, 0.6f};  // metres, local
    engine::Vec3 previewEuler{0.0f, 180.0f, 0.0f};   // degrees, local
    engine::Vec3 previewScale{1.0f, 1.0f, 1.0f};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OpenNoteWithPreview(const engine::AssetRef<NoteData>& note,
                             const engine::AssetRef<engine::Prefab>& preview);
    void OpenNote(const engine::AssetRef<NoteData>& note);
    // Adds a note not yet in the journal and says "Not eklendi: <title>" on the info line.
    void AddNote(const engine::AssetRef<NoteData>& note);
    bool HasNote(const engine::AssetRef<NoteData>& note) const;
    void CloseReader();
    void ToggleJournal();
    void RefreshJournalList();
    void TogglePlayerLook(bool canLook);

    bool IsReaderOpen() const;
    bool IsJournalOpen() const;
    // The journal's notes in the order the list shows them.
    std::vector<engine::AssetRef<NoteData>> JournalOrder() const;
    engine::GameObject* SpawnedPreview() const { return spawnedPreview_.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return pooledItems_; }
    size_t NoteCount() const { return ownedNotes_.size(); }

private:
    void DestroyPreview();
    void SetCursorFree(bool free);

    engine::Ref<engine::Transform> createdAnchor_;  // the anchor made under the camera, if any
    engine::Ref<engine::GameObject> spawnedPreview_;
    std::map<std::string, engine::AssetRef<NoteData>> ownedNotes_;
    std::vector<engine::Ref<engine::GameObject>> pooledItems_;
    std::vector<engine::Subscription> rowClicks_;
    engine::Subscription closeClick_;
};
