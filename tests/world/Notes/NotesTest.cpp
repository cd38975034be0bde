// Notes and the journal: reading in place, the journal's order and one entry per note id, the
// "added" message, removal after the first reading, the preview model, and the J and Escape keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/UI/ListItemView.h"
#include "support/InteractionRig.h"
#include "world/Notes/NoteItem.h"
#include "world/Notes/NotesManager.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Stores a note under a path and loads it back through that path, so tests hold the same kind of
// reference that game data would give. The path matters beyond loading: when the id is left empty,
// the journal tells notes apart by the last part of the path.
AssetRef<NoteData> MakeNote(const std::string& path, const std::string& title, NoteCategory category,
                            const std::string& id = "") {
    auto note = std::make_shared<NoteData>();
    note->noteId = id;
    note->title = title;
    // Derived from the title, so a test can predict the body: the title "Hoş geldin" gives "Metin:
    // Hoş geldin".
    note->body = "Metin: " + title;
    note->category = category;
    Assets::Put(path, note);
    return AssetRef<NoteData>::Load(path);
}

// A journal row: a button with a ListItemView whose title and category are child texts.
void PutRowPrefab() {
    // The numbers in ListItemView refer to the ids in this same prefab: 1 is the row itself with
    // its Button, 2 the title child and 3 the category child. Changing an id means changing its
    // reference too.
    const nlohmann::json row = {
        {"name", "JournalRow"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Button"}},
          {{"type", "ListItemView"}, {"titleText", 2}, {"categoryText", 3}, {"button", 1}}}},
        {"id", 1},
        {"children",
         {{{"id", 2}, {"name", "Title"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
          {{"id", 3},
           {"name", "Category"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}};
    Assets::Put("Prefabs/TestJournalRow", std::make_shared<Prefab>(row));
    // Has a collider on the root and another on a child, plus a body, so the preview test can tell
    // whether physics is taken off the whole hierarchy or just the top object.
    const nlohmann::json model = {
        {"name", "PaperModel"},
        {"components", {{{"type", "BoxCollider"}}, {{"type", "Rigidbody"}}}},
        {"children", {{{"name", "Corner"}, {"components", {{{"type", "BoxCollider"}}}}}}}};
    Assets::Put("Prefabs/TestPaperModel", std::make_shared<Prefab>(model));
}

// Wires a NotesManager to a small reader and journal and lets tests drive it in three ways:
// through note items in the world, through direct calls, and through injected keys. The message
// text, hub and camera come from the base fixture.
class Notes : public testsupport::InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        PutRowPrefab();
        testsupport::MakeKeyedAudio({"note"});
        GameObject* root = GameObject::Create("NotesUI");
        // The root stays inactive while the panels are built and assigned, so the manager does not
        // start with empty references.
        root->SetActive(false);
        manager = root->AddComponent<NotesManager>();
        reader = GameObject::Create("Reader", &root->transform());
        title = GameObject::Create("Title", &reader->transform())->AddComponent<Text>();
        body = GameObject::Create("Body", &reader->transform())->AddComponent<Text>();
        journal = GameObject::Create("Journal", &root->transform());
        list = GameObject::Create("List", &journal->transform());
        empty = GameObject::Create("Empty", &journal->transform())->AddComponent<Text>();
        manager->readerPanel = reader;
        manager->readerTitle = title;
        manager->readerBody = body;
        manager->journalPanel = journal;
        manager->listContainer = &list->transform();
        manager->listItemPrefab = AssetRef<Prefab>::Load("Prefabs/TestJournalRow");
        manager->emptyStateText = empty;
        // Must come after the last assignment above. The step that follows lets the manager start
        // before a test uses it.
        root->SetActive(true);
        Step();
        // Forgets sounds played during setup, so PlayedKeys holds just what the test itself
        // causes.
        AudioSystem::Instance()->ClearRecentPlays();
    }

    // The note is assigned after the component is added and before anyone reads it. The remaining
    // settings keep their defaults, under which a read item is removed.
    NoteItem* Item(const AssetRef<NoteData>& note, const std::string& name = "Note") {
        GameObject* go = GameObject::Create(name);
        auto* item = go->AddComponent<NoteItem>();
        item->note = note;
        return item;
    }
    // Returns titles in the journal's display order. Rows are held by weak references, so a row
    // whose object has been destroyed is passed over instead of being dereferenced.
    std::vector<std::string> RowTitles() const {
        std::vector<std::string> titles;
        for (const Ref<GameObject>& row : manager->Rows()) {
            if (GameObject* go = row.Get())
                titles.push_back(go->GetComponent<ListItemView>()->titleText->text);
        }
        return titles;
    }
    // Holds the key for one step and releases it for another, so each call is one full press.
    // Without the release, a second J in a row would look like the same key still being held.
    void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }

    // These pointers are filled by SetUp and belong to the scene; they must not be used once the
    // manager's object is destroyed.
    NotesManager* manager = nullptr;
    GameObject* reader = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    GameObject* journal = nullptr;
    GameObject* list = nullptr;
    Text* empty = nullptr;
};

TEST_F(Notes, ReadingOpensTheReaderAddsToTheJournalAndRemovesTheNote) {
    const AssetRef<NoteData> note = MakeNote("Data/Notes/Welcome", "Hoş geldin", NoteCategory::Story);
    // The checks up to the next step cover what TryRead does at once: reader, cursor, sound,
    // journal and message.
    Item(note)->TryRead();
    EXPECT_TRUE(reader->activeSelf());
    EXPECT_EQ(title->text, "Hoş geldin");
    EXPECT_EQ(body->text, "Metin: Hoş geldin");
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"note"});
    EXPECT_TRUE(manager->HasNote(note));
    EXPECT_EQ(text->text, "Not eklendi: Hoş geldin");
    EXPECT_TRUE(hub->targetVisible());
    // The item disappears here while the reader is still open, so an open note must not depend on
    // the item it came from.
    Step();
    EXPECT_EQ(GameObject::Find("Note"), nullptr);
    // Closing hands the mouse back to the game: the cursor is hidden and locked again.
    manager->CloseReader();
    EXPECT_FALSE(reader->activeSelf());
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(Notes, TheJournalIsSortedByCategoryThenTitleIgnoringCase) {
    // Notes go in out of order on purpose. The expected category order is Story, Puzzle, Clue,
    // Diary, Other, so this diary note, added first, ends up fifth. The two clues, added as "kod"
    // and "Anahtar", come out the other way round by title.
    manager->AddNote(MakeNote("Data/Notes/D", "zeynep'in günlüğü", NoteCategory::Diary));
    manager->AddNote(MakeNote("Data/Notes/C2", "kod", NoteCategory::Clue));
    manager->AddNote(MakeNote("Data/Notes/S", "Başlangıç", NoteCategory::Story));
    manager->AddNote(MakeNote("Data/Notes/C1", "Anahtar", NoteCategory::Clue));
    manager->AddNote(MakeNote("Data/Notes/O", "Fiş", NoteCategory::Other));
    manager->AddNote(MakeNote("Data/Notes/P", "Bulmaca", NoteCategory::Puzzle));
    Step();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Başlangıç", "Bulmaca", "Anahtar", "kod",
                                                     "zeynep'in günlüğü", "Fiş"}));
    const ListItemView* first = manager->Rows().front()->GetComponent<ListItemView>();
    EXPECT_EQ(first->categoryText->text, "Story");
    EXPECT_FALSE(empty->gameObject().activeSelf());
}

TEST_F(Notes, NotesWithTheSameIdAreOneEntryAndTheSecondSaysNothing) {
    // The first case shares an explicit id across different paths. The second leaves both ids
    // empty and shares just the last path part, "Same", in different folders; that alone makes
    // them one entry.
    const struct {
        const char* pathA;
        const char* idA;
        const char* pathB;
        const char* idB;
    } cases[] = {{"Data/Notes/A", "code", "Data/Notes/B", "code"}, {"Data/Notes/Same", "", "Other/Same", ""}};
    for (const auto& c : cases) {
        // The same manager serves both cases, so entries pile up: the count is 1 before the second
        // add in the first case and 2 in the second. That is why the test compares with a stored
        // count.
        NotesManager* fresh = manager;
        fresh->AddNote(MakeNote(c.pathA, "Birinci", NoteCategory::Clue, c.idA));
        // Wipes the message of the first note, so an empty text afterwards proves that the second
        // one stayed silent.
        hub->ClearInfo();
        const size_t before = fresh->NoteCount();
        fresh->AddNote(MakeNote(c.pathB, "İkinci", NoteCategory::Clue, c.idB));
        EXPECT_EQ(fresh->NoteCount(), before) << c.pathB;
        EXPECT_EQ(text->text, "") << "no second 'added' message";
    }
}

TEST_F(Notes, ReadingANoteAlreadyInTheJournalStillRemovesTheItem) {
    const AssetRef<NoteData> a = MakeNote("Data/Notes/Code", "Kod", NoteCategory::Clue, "code");
    // Another asset with the same id, so the journal treats it as already known.
    const AssetRef<NoteData> b = MakeNote("Data/Notes/CodeCopy", "Kod", NoteCategory::Clue, "code");
    Item(a, "First")->TryRead();
    manager->CloseReader();
    NoteItem* second = Item(b, "Second");
    // The first reading left its "added" message on screen; it has to go before silence can be
    // checked.
    hub->ClearInfo();
    second->TryRead();
    EXPECT_TRUE(reader->activeSelf()) << "it opens";
    // The first reading counts as done even though the journal gained nothing, and the item is
    // still removed.
    EXPECT_TRUE(second->firstReadDone);
    EXPECT_EQ(text->text, "");
    Step();
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(manager->NoteCount(), 1u);
}

TEST_F(Notes, ANoteKeptInPlaceCanBeReadAgainAndAddsOnce) {
    NoteItem* item = Item(MakeNote("Data/Notes/Wall", "Duvar yazısı", NoteCategory::Clue));
    // With this off the item survives its reading, so the second TryRead works on a live object.
    // The sound plays for both readings, while the journal keeps one entry.
    item->destroyOnPickup = false;
    item->TryRead();
    item->TryRead();
    Step();
    EXPECT_NE(GameObject::Find("Note"), nullptr);
    EXPECT_EQ(manager->NoteCount(), 1u);
    EXPECT_EQ(PlayedKeys(), (std::vector<std::string>{"note", "note"}));
}

TEST_F(Notes, DestroyRootRemovesTheWholeHierarchy) {
    GameObject* shelf = GameObject::Create("Shelf");
    NoteItem* item = Item(MakeNote("Data/Notes/Shelf", "Raf", NoteCategory::Other));
    // The shelf becomes the item's root. With destroyRoot set, the removal starts there instead of
    // at the note, so the shelf goes with it.
    item->transform().SetParent(&shelf->transform());
    item->destroyRoot = true;
    item->TryRead();
    Step();
    EXPECT_EQ(GameObject::Find("Shelf"), nullptr);
}

TEST_F(Notes, WithoutAManagerReadingLogsAndDoesNothing) {
    Destroy(&manager->gameObject());
    // Finishes the destruction, so the item finds no manager when it is read.
    Step();
    NoteItem* item = Item(MakeNote("Data/Notes/Lost", "Kayıp", NoteCategory::Other));
    LogCapture log;
    item->TryRead();
    EXPECT_TRUE(log.Contains("[NoteItem] NotesManager.Instance bulunamadı."));
    // A failed attempt does not use up the first reading.
    EXPECT_FALSE(item->firstReadDone);
}

TEST_F(Notes, APreviewIsHeldBeforeTheCameraWithoutPhysicsAndReplacedByTheNext) {
    const AssetRef<Prefab> model = AssetRef<Prefab>::Load("Prefabs/TestPaperModel");
    const AssetRef<NoteData> a = MakeNote("Data/Notes/PA", "A", NoteCategory::Other);
    // The checks that follow run without a step in between, so the model has to be placed and
    // stripped of physics within this call.
    manager->OpenNoteWithPreview(a, model);
    GameObject* first = manager->SpawnedPreview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent()->name(), "NotePreviewAnchor");
    EXPECT_EQ(first->transform().parent()->parent(), &camera->transform());
    // Camera-local offset: 0.6 along z and 0.03 downwards. The small tolerance allows for rounding
    // and would catch an offset applied twice, which would put the model about 1.2 away.
    EXPECT_LT(math::Distance(first->transform().position(),
                             camera->transform().TransformPoint(Vec3(0, -0.03f, 0.6f))),
              1e-4f)
        << "the anchor's offset from the camera is taken once";
    // The body is removed outright, whereas the colliders stay on the model and are just disabled.
    EXPECT_EQ(first->GetComponent<Rigidbody>(), nullptr);
    std::vector<Collider*> colliders;
    // The true counts inactive children as well; the two expected are the root's box and the one
    // on Corner.
    first->GetComponentsInChildren<Collider>(colliders, true);
    ASSERT_EQ(colliders.size(), 2u);
    for (const Collider* c : colliders)
        EXPECT_FALSE(c->enabled());
    EXPECT_EQ(LayerMask::LayerToName(first->layer()), "Ignore Raycast");
    manager->OpenNoteWithPreview(MakeNote("Data/Notes/PB", "B", NoteCategory::Other), model);
    // Gives the first model time to be destroyed; until then two objects may share the name looked
    // up below.
    Step();
    EXPECT_NE(manager->SpawnedPreview(), nullptr);
    EXPECT_EQ(GameObject::Find("PaperModel"), manager->SpawnedPreview()) << "only the second one is left";
    // The preview belongs to the open reader, so closing the reader has to remove the model too.
    manager->CloseReader();
    Step();
    EXPECT_EQ(GameObject::Find("PaperModel"), nullptr);
}

TEST_F(Notes, JTogglesTheJournalAndARowReopensItsNote) {
    Key(KeyCode::J);
    EXPECT_TRUE(journal->activeSelf());
    EXPECT_TRUE(empty->gameObject().activeSelf()) << "empty at first";
    EXPECT_TRUE(Cursor::visible());
    Key(KeyCode::J);
    EXPECT_FALSE(journal->activeSelf());
    // Added while the journal is closed; the next opening must show it as a row.
    manager->AddNote(MakeNote("Data/Notes/Row", "Satır", NoteCategory::Clue));
    Key(KeyCode::J);
    ASSERT_EQ(manager->Rows().size(), 1u);
    // Pressing the row goes through the button wired up in the prefab, so this also checks that
    // the manager connects each row to its note.
    manager->Rows().front()->GetComponent<Button>()->Press();
    EXPECT_TRUE(reader->activeSelf());
    EXPECT_EQ(title->text, "Satır");
}

TEST_F(Notes, EscapeClosesTheReaderFirstThenTheJournal) {
    const AssetRef<NoteData> note = MakeNote("Data/Notes/Esc", "Esc", NoteCategory::Other);
    manager->AddNote(note);
    manager->ToggleJournal();
    // Opened with the journal already showing, so both panels are up when Escape is pressed.
    manager->OpenNote(note);
    // One press closes one panel. If both reacted to the same press, the journal check below would
    // fail.
    Key(KeyCode::Escape);
    EXPECT_FALSE(reader->activeSelf());
    EXPECT_TRUE(journal->activeSelf());
    Key(KeyCode::Escape);
    EXPECT_FALSE(journal->activeSelf());
}

TEST_F(Notes, ASecondManagerDestroysItself) {
    GameObject* other = GameObject::Create("NotesUI2");
    // The manager from SetUp is already registered, so this one has to give way and take its whole
    // object with it, leaving Instance untouched.
    other->AddComponent<NotesManager>();
    Step();
    EXPECT_EQ(NotesManager::Instance.Get(), manager);
    EXPECT_EQ(GameObject::Find("NotesUI2"), nullptr);
}

}  // namespace
