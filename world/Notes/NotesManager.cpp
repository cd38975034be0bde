/*
 * Runs the note reader and the journal, and owns the collected notes, keyed by NoteId. Opening a
 * note fills the reader panel, frees the cursor and may hang a 3D model before the camera; closing
 * it undoes all three. Adding a note rebuilds the journal rows, and a click on a row opens that
 * note in the reader again. Whether a panel is open is read from its own active flag, so no second
 * state has to be kept in step.
 */
#include "world/Notes/NotesManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/UI/ListItemView.h"
#include "player/Interaction/RaycastInteractor.h"

using namespace engine;

Ref<NotesManager> NotesManager::Instance;

ENGINE_COMPONENT(NotesManager) {
    type.Field("readerPanel", &NotesManager::readerPanel);
    type.Field("readerTitle", &NotesManager::readerTitle);
    type.Field("readerBody", &NotesManager::readerBody);
    type.Field("readerIcon", &NotesManager::readerIcon);
    type.Field("readerCloseButton", &NotesManager::readerCloseButton);
    type.Field("journalPanel", &NotesManager::journalPanel);
    type.Field("listContainer", &NotesManager::listContainer);
    type.Field("listItemPrefab", &NotesManager::listItemPrefab);
    type.Field("emptyStateText", &NotesManager::emptyStateText);
    type.Field("previewAnchor", &NotesManager::previewAnchor);
    type.Field("previewOffset", &NotesManager::previewOffset);
    type.Field("previewEuler", &NotesManager::previewEuler);
    type.Field("previewScale", &NotesManager::previewScale);
    type.Operation("CloseReader", &NotesManager::CloseReader);
    type.Operation("ToggleJournal", &NotesManager::ToggleJournal);
    type.Operation("RefreshJournalList", &NotesManager::RefreshJournalList);
    type.Operation("TogglePlayerLook", &NotesManager::TogglePlayerLook);
}

namespace {

// Returns -1, 0 or 1. When one text is the start of the other, the shorter comes first: "Attic"
// against "attic key" matches for five characters, then 5 < 9 gives -1. The cast to unsigned char
// is needed because toupper is undefined for negative values other than EOF.
int CompareIgnoreCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

Text* FirstText(GameObject& row) {
    std::vector<Text*> texts;
    row.GetComponentsInChildren<Text>(texts, true);
    return texts.empty() ? nullptr : texts.front();
}

}  // namespace

// Category number decides first, so a Puzzle (1) titled "Zed" comes before a Clue (2) titled
// "Attic"; titles count only within a category. Equal notes give false both ways, as the sort
// requires.
bool JournalBefore(const NoteData& a, const NoteData& b) {
    if (a.category != b.category) return static_cast<int>(a.category) < static_cast<int>(b.category);
    return CompareIgnoreCase(a.title, b.title) < 0;
}

void NotesManager::Awake() {
    // A manager that does not get the slot leaves the panels and the close button untouched.
    if (!ClaimFirstInstance(this, Instance)) return;
    if (GameObject* reader = readerPanel.Get()) reader->SetActive(false);
    if (GameObject* journal = journalPanel.Get()) journal->SetActive(false);
    if (Button* close = readerCloseButton.Get()) {
        // Emptied first, so a click on the close button runs CloseReader and nothing else.
        close->onClick.entries.clear();
        close->onClick.RemoveAllListeners();
        closeClick_ = close->onClick.AddListener([this] { CloseReader(); });
    }
    if (!previewAnchor) {
        if (Camera* cam = Camera::main()) {
            GameObject* anchor = GameObject::Create("NotePreviewAnchor", &cam->transform());
            // The offset and turn are built into this anchor. createdAnchor_ remembers that it was
            // made here, because an anchor assigned in the scene is treated differently when a
            // preview is placed.
            anchor->transform().SetLocalPositionAndRotation(previewOffset, math::Euler(previewEuler));
            previewAnchor = &anchor->transform();
            createdAnchor_ = previewAnchor;
        }
    }
}

void NotesManager::OnDestroy() {
    // Only the manager that holds the slot clears it; a rejected duplicate must not unset the
    // working one.
    if (Instance.Get() == this) Instance = nullptr;
}

void NotesManager::Update() {
    if (Input::GetKeyDown(KeyCode::J)) ToggleJournal();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape closes one panel per press, the reader before the journal.
        if (IsReaderOpen())
            CloseReader();
        else if (IsJournalOpen())
            ToggleJournal();
    }
}

bool NotesManager::IsReaderOpen() const {
    const GameObject* reader = readerPanel.Get();
    return reader && reader->activeSelf();
}

bool NotesManager::IsJournalOpen() const {
    const GameObject* journal = journalPanel.Get();
    return journal && journal->activeSelf();
}

void NotesManager::SetCursorFree(bool free) {
    Cursor::SetVisible(free);
    Cursor::SetLockState(free ? CursorLockMode::None : CursorLockMode::Locked);
}

// Without a reader panel or a note, nothing changes. The text part is complete before the model is
// looked at, so a missing or failed preview still leaves a readable note.
void NotesManager::OpenNoteWithPreview(const AssetRef<NoteData>& note, const AssetRef<Prefab>& preview) {
    GameObject* reader = readerPanel.Get();
    const NoteData* data = note.Get();
    if (!reader || !data) return;
    if (Text* title = readerTitle.Get()) title->text = data->title;
    if (Text* body = readerBody.Get()) body->text = data->body;
    if (Image* icon = readerIcon.Get()) {
        const bool hasIcon = static_cast<bool>(data->icon);
        if (hasIcon) icon->sprite = data->icon;
        // Hidden when the note has no picture, as the image would otherwise still show the
        // previous note's.
        icon->gameObject().SetActive(hasIcon);
    }
    reader->SetActive(true);
    SetCursorFree(true);
    // Done before the check for a model, so opening a note without one also removes the model of
    // the note before it.
    DestroyPreview();
    const Prefab* model = preview.Get();
    if (!model) return;
    // Falls back from the anchor to the main camera, and to this object when there is no camera
    // either.
    Transform* parent = previewAnchor.Get();
    if (!parent) {
        if (Camera* cam = Camera::main()) parent = &cam->transform();
    }
    if (!parent) parent = &transform();
    GameObject* spawned = Instantiate(*model, parent);
    if (!spawned) return;
    // An anchor made here already sits at the offset and turn from the camera; the preview takes
    // them once, not twice.
    Transform& t = spawned->transform();
    if (createdAnchor_ && parent == createdAnchor_.Get())
        t.SetLocalPositionAndRotation(Vec3(0.0f), Quat(1, 0, 0, 0));
    else
        t.SetLocalPositionAndRotation(previewOffset, math::Euler(previewEuler));
    t.SetLocalScale(previewScale);
    std::vector<Collider*> colliders;
    spawned->GetComponentsInChildren<Collider>(colliders, true);
    // The preview is for looking at only: its colliders are disabled and its bodies removed at
    // once, so physics can neither push it nor let it fall from its parent.
    for (Collider* c : colliders)
        c->SetEnabled(false);
    std::vector<Rigidbody*> bodies;
    spawned->GetComponentsInChildren<Rigidbody>(bodies, true);
    for (Rigidbody* body : bodies)
        DestroyImmediate(body);
    const int ignore = LayerMask::NameToLayer("Ignore Raycast");
    // A negative index means the project has no such layer; the model then keeps its own.
    if (ignore >= 0) spawned->SetLayer(ignore);
    spawnedPreview_ = spawned;
}

// Used by the journal rows. The empty prefab means text only, and any model still on show is
// removed.
void NotesManager::OpenNote(const AssetRef<NoteData>& note) {
    OpenNoteWithPreview(note, AssetRef<Prefab>());
}

void NotesManager::AddNote(const AssetRef<NoteData>& note) {
    const NoteData* data = note.Get();
    if (!data) return;
    const std::string id = data->NoteId();
    // Identity is the id, not the asset: a second note with the same id is dropped without a
    // message.
    if (ownedNotes_.count(id)) return;
    ownedNotes_.emplace(id, note);
    RefreshJournalList();
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo("Not eklendi: " + data->title, InfoImportance::Important, 2.2f);
}

bool NotesManager::HasNote(const AssetRef<NoteData>& note) const {
    const NoteData* data = note.Get();
    return data && ownedNotes_.count(data->NoteId()) > 0;
}

void NotesManager::CloseReader() {
    if (GameObject* reader = readerPanel.Get()) reader->SetActive(false);
    SetCursorFree(false);
    DestroyPreview();
}

void NotesManager::ToggleJournal() {
    GameObject* journal = journalPanel.Get();
    if (!journal) return;
    const bool opening = !journal->activeSelf();
    // Rebuilt before the panel is shown; closing skips the work.
    if (opening) RefreshJournalList();
    journal->SetActive(opening);
    SetCursorFree(opening);
}

// Affects the cursor alone: true hides and locks it, false shows and frees it.
void NotesManager::TogglePlayerLook(bool canLook) {
    SetCursorFree(!canLook);
}

std::vector<AssetRef<NoteData>> NotesManager::JournalOrder() const {
    std::vector<AssetRef<NoteData>> notes;
    for (const auto& [id, note] : ownedNotes_) {
        (void)id;
        // References that no longer resolve are left out, because the comparison below
        // dereferences both sides without a check.
        if (note) notes.push_back(note);
    }
    std::stable_sort(
        notes.begin(), notes.end(),
        [](const AssetRef<NoteData>& a, const AssetRef<NoteData>& b) { return JournalBefore(*a, *b); });
    return notes;
}

// Throws all rows away and builds them anew from JournalOrder. It needs the panel, the container
// and the row prefab, but the panel may be closed, as it can be when AddNote calls this.
void NotesManager::RefreshJournalList() {
    Transform* container = listContainer.Get();
    const Prefab* rowPrefab = listItemPrefab.Get();
    if (!journalPanel || !container || !rowPrefab) return;
    // The click listeners are let go before the buttons they belong to are destroyed.
    rowClicks_.clear();
    for (const Ref<GameObject>& row : pooledItems_) {
        if (GameObject* go = row.Get()) Destroy(go);
    }
    pooledItems_.clear();
    Text* empty = emptyStateText.Get();
    if (ownedNotes_.empty()) {
        if (empty) empty->gameObject().SetActive(true);
        return;
    }
    if (empty) empty->gameObject().SetActive(false);
    for (const AssetRef<NoteData>& note : JournalOrder()) {
        GameObject* row = Instantiate(*rowPrefab, container);
        if (!row) continue;
        pooledItems_.push_back(row);
        Button* button = nullptr;
        ListItemView* view = row->GetComponent<ListItemView>();
        // A row with a ListItemView and a button fills its named parts. Any other prefab still
        // works in a simpler form: the title goes into the first text found, and a button on the
        // row itself takes the click.
        if (view && view->button) {
            if (Text* title = view->titleText.Get()) title->text = note->title;
            if (Text* category = view->categoryText.Get()) category->text = NoteCategoryName(note->category);
            if (Image* icon = view->iconImage.Get()) {
                if (note->icon) icon->sprite = note->icon;
                icon->SetEnabled(static_cast<bool>(note->icon));
            }
            button = view->button.Get();
        } else {
            if (Text* title = FirstText(*row)) title->text = note->title;
            button = row->GetComponent<Button>();
        }
        if (button) {
            // Drops clicks that came with the prefab, so the row only opens its note.
            button->onClick.entries.clear();
            button->onClick.RemoveAllListeners();
            // The note reference is captured by value, since the list being looped over is gone by
            // the time of a click.
            rowClicks_.push_back(button->onClick.AddListener([this, note] { OpenNote(note); }));
        }
    }
    // Forces the layout now, so the new rows are in place without waiting for a later layout pass.
    if (RectTransform* rect = container->gameObject().GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Can be called with no preview present; both OpenNoteWithPreview and CloseReader rely on that.
void NotesManager::DestroyPreview() {
    if (GameObject* preview = spawnedPreview_.Get()) Destroy(preview);
    spawnedPreview_.Reset();
}
