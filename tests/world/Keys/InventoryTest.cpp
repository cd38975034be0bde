// Keys and tool items: what taking them adds and logs, what a second inventory does, and that an
// inventory reads as none once its object is gone.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"
#include "world/Keys/KeyInventory.h"
#include "world/Keys/KeyItem.h"
#include "world/Keys/ToolInventory.h"
#include "world/Keys/ToolItem.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Runs key and tool pickups in an engine scene that starts with no inventory; a test that needs
// one creates it. No item here is handed an inventory: the items have to find it themselves, and
// the tests read the outcome from the inventories, the captured log, the played sounds and the
// objects still in the scene. Removal is checked after a Step, once the pending destruction has
// been carried out.
class Inventories : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeKeyedAudio({"key_sound"});
    }
    // The object is named after the id, so two items with the same id share one name. A later Find
    // for that name returns null only when both of them are gone.
    static KeyItem* Key(const std::string& id) {
        GameObject* go = GameObject::Create("Key_" + id);
        auto* key = go->AddComponent<KeyItem>();
        key->keyID = id;
        return key;
    }
};

TEST_F(Inventories, SameKeyTwiceAddsAndLogsOnceButBothSoundAndVanish) {
    GameObject::Create("Keys")->AddComponent<KeyInventory>();
    KeyItem* a = Key("cellar");
    KeyItem* b = Key("cellar");
    LogCapture log;
    a->Collect();
    b->Collect();
    Step();
    // Counts exact matches rather than all lines, so unrelated log output cannot change the
    // result.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const LogLine& l) { return l.text == "Anahtar eklendi: cellar"; }),
              1);
    EXPECT_EQ(KeyInventory::Current()->keys.size(), 1u);
    // Two sounds against one stored key: the sound follows each pickup, not the growth of the
    // inventory.
    EXPECT_EQ(PlayedKeys(), (std::vector<std::string>{"key_sound", "key_sound"}));
    EXPECT_EQ(GameObject::Find("Key_cellar"), nullptr);
}

TEST_F(Inventories, KeyIdsCompareExactly) {
    auto* inv = GameObject::Create("Keys")->AddComponent<KeyInventory>();
    inv->AddKey("Cellar");
    EXPECT_TRUE(inv->HasKey("Cellar"));
    EXPECT_FALSE(inv->HasKey("cellar"));
    inv->AddKey("");
    EXPECT_TRUE(inv->HasKey(""));  // an empty key id opens doors that ask for the empty id
}

TEST_F(Inventories, ToolAddedIsLoggedEveryTime) {
    auto* inv = GameObject::Create("Tools")->AddComponent<ToolInventory>();
    LogCapture log;
    inv->AddTool("Hammer");
    inv->AddTool("Hammer");
    // Counts the whole log, so an extra line from anywhere would fail here. Two adds give two
    // lines but one stored tool.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Tool added: Hammer"));
    EXPECT_EQ(inv->tools.size(), 1u);
}

TEST_F(Inventories, ToolItemAddsItsIdAndVanishesSilently) {
    GameObject::Create("Tools")->AddComponent<ToolInventory>();
    GameObject* go = GameObject::Create("Hammer");
    // No id is set on this item, so the Hammer found below is what a fresh ToolItem supplies by
    // itself.
    go->AddComponent<ToolItem>()->Collect();
    Step();
    EXPECT_TRUE(ToolInventory::Current()->HasTool("Hammer"));
    EXPECT_EQ(GameObject::Find("Hammer"), nullptr);
    EXPECT_TRUE(PlayedKeys().empty());
}

TEST_F(Inventories, SecondInventoryDestroysItsOwnObject) {
    auto* first = GameObject::Create("Keys")->AddComponent<KeyInventory>();
    GameObject::Create("MoreKeys")->AddComponent<KeyInventory>();
    Step();
    EXPECT_EQ(KeyInventory::Current(), first);
    EXPECT_EQ(GameObject::Find("MoreKeys"), nullptr);
}

TEST_F(Inventories, DestroyedInventoryReadsAsNoneAndALaterOneTakesOver) {
    GameObject* old = GameObject::Create("Keys");
    old->AddComponent<KeyInventory>()->AddKey("cellar");
    Destroy(old);
    EXPECT_EQ(KeyInventory::Current(), nullptr);  // already while it is being destroyed
    Step();
    EXPECT_FALSE(KeyInventory::Instance);
    auto* fresh = GameObject::Create("Keys2")->AddComponent<KeyInventory>();
    EXPECT_EQ(KeyInventory::Current(), fresh);
    // Keys live and die with the inventory object; the replacement starts empty.
    EXPECT_FALSE(fresh->HasKey("cellar"));

    GameObject* tools = GameObject::Create("Tools");
    tools->AddComponent<ToolInventory>();
    Destroy(tools);
    Step();
    EXPECT_EQ(ToolInventory::Current(), nullptr);
}

// A pickup that cannot be stored must not use up the item, or the key would be lost for good. The
// silence at the end shows that the key sound belongs to a successful pickup only.
TEST_F(Inventories, ItemsStayInTheWorldWhenTheSceneHasNoInventory) {
    KeyItem* key = Key("cellar");
    GameObject* hammer = GameObject::Create("Hammer");
    auto* tool = hammer->AddComponent<ToolItem>();
    LogCapture log;
    key->Collect();
    tool->Collect();
    Step();
    EXPECT_NE(GameObject::Find("Key_cellar"), nullptr);
    EXPECT_NE(GameObject::Find("Hammer"), nullptr);
    EXPECT_TRUE(log.ContainsFragment("[KeyItem] no KeyInventory"));
    EXPECT_TRUE(log.ContainsFragment("[ToolItem] no ToolInventory"));
    EXPECT_TRUE(PlayedKeys().empty());
}

}  // namespace
