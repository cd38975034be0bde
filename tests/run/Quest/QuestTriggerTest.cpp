/*
 * Calls HandleTrigger on quest zones directly, with no player or collision involved, then reads
 * the outcome from the quest service, the banner and the zone's own object. Most of the rules
 * covered depend on time, so the amounts passed to RunFor add up across a test, and moving one
 * call shifts what the later checks mean. Where a zone should remove itself, a Ref to its object
 * is taken while it still exists and tested a few frames later.
 */
#include "run/Quest/QuestTrigger.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "run/Quest/QuestTrigger_ActivateUI.h"
#include "tests/run/Quest/QuestRig.h"
#include "world/Door/DoorController.h"

using namespace engine;
using questtest::QuestTest;

namespace {

class QuestZones : public QuestTest {
protected:
    // The object stays inactive until the fields are filled, so whatever runs on activation
    // already sees the quest ID and texts. The description is a single space on purpose: the first
    // test expects it to reach the quest as an empty string.
    QuestTrigger* MakeZone(const char* id) {
        GameObject* go = GameObject::Create(std::string("Zone_") + id);
        go->SetActive(false);
        auto* zone = go->AddComponent<QuestTrigger>();
        zone->questID = id;
        zone->customTitle = "Kapıyı aç";
        zone->customDescription = " ";
        go->SetActive(true);
        return zone;
    }
};

TEST_F(QuestZones, EnteringStartsTheQuestThenRemindsAtMostOncePerCooldown) {
    MakeServices({});
    Step();
    QuestTrigger* zone = MakeZone("open_code_door");
    Step();
    zone->HandleTrigger();
    ASSERT_TRUE(qs().IsQuestActive("open_code_door"));
    EXPECT_EQ(qs().activeQuests()[0]->title, "Kapıyı aç");
    EXPECT_EQ(qs().activeQuests()[0]->description, "") << "a blank text is passed as none";
    RunFor(1);
    banner().HideNow();
    // One second after the quest started, so the start itself does not hold back the first
    // reminder.
    zone->HandleTrigger();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX()) << "an active quest is reminded";
    banner().HideNow();
    RunFor(1);
    // 2.5 s after the start and 1.5 s after the reminder, so inside the 3 s cooldown.
    zone->HandleTrigger();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(BannerX(), -1200) << "not again within 3 s of game time";
    RunFor(1.2);
    // 3.2 s after the reminder but only 1.7 s after the refused entry, so a refused entry must not
    // restart the cooldown.
    zone->HandleTrigger();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(BannerX(), VisibleX()) << "reminded after the cooldown";
    zone->HandleTrigger();
    EXPECT_EQ(qs().activeQuests().size(), 1u);
    qs().FailQuest("open_code_door");
    zone->HandleTrigger();
    EXPECT_TRUE(qs().IsQuestActive("open_code_door")) << "a failed quest starts again as a new one";
    const Ref<GameObject> go = &zone->gameObject();
    qs().CompleteQuest("open_code_door");
    Step(2);
    EXPECT_FALSE(go) << "gone the frame after its quest was completed";
}

TEST_F(QuestZones, AZoneTiedToAnUnlockedDoorDoesNothingAndRemovesItself) {
    MakeServices({});
    Step();
    GameObject* doorGo = GameObject::Create("Door");
    auto* door = doorGo->AddComponent<DoorController>();
    door->isLocked = false;
    QuestTrigger* zone = MakeZone("find_main_key");
    // Set after activation, so the lock has to be looked up when the zone is entered.
    zone->doorRef = door;
    const Ref<GameObject> go = &zone->gameObject();
    zone->HandleTrigger();
    EXPECT_FALSE(qs().IsQuestActive("find_main_key"));
    Step(2);
    EXPECT_FALSE(go);
}

TEST_F(QuestZones, TheMainObjectiveZoneStartsRemindsSwitchesItsButtonOnAndGoes) {
    MakeServices({});
    Step();
    GameObject* buttonGo = GameObject::Create("CarButton");
    RectTransform::Of(*buttonGo);
    auto* button = buttonGo->AddComponent<Button>();
    button->interactable = false;
    buttonGo->SetActive(false);
    GameObject* go = GameObject::Create("MainZone");
    go->SetActive(false);
    auto* zone = go->AddComponent<QuestTrigger_ActivateUI>();
    zone->questID = "repair_car";
    zone->customDescription = "Garajdaki araba";
    zone->buttonRootToActivate = buttonGo;
    zone->buttonComponent = button;
    go->SetActive(true);
    const Ref<GameObject> alive = go;
    Step();
    zone->HandleTrigger();
    EXPECT_EQ(CurrentId(), "repair_car");
    EXPECT_EQ(banner().descText->text, "Garajdaki araba") << "re-shown with its description";
    // Counted from the entry: at 5.9 s the button is still off, at 6.1 s it is on, and at 7.1 s
    // the zone is gone.
    RunFor(5.9);
    EXPECT_FALSE(buttonGo->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(buttonGo->activeSelf());
    EXPECT_TRUE(button->interactable);
    ASSERT_TRUE(alive);
    RunFor(1);
    EXPECT_FALSE(alive) << "gone 7 s after the entry";
}

TEST_F(QuestZones, ZonesWithoutAQuestServiceDoNothingButTheButton) {
    GameObject* go = GameObject::Create("MainZone");
    auto* zone = go->AddComponent<QuestTrigger_ActivateUI>();
    QuestTrigger* plain = MakeZone("x");
    LogCapture log;
    zone->HandleTrigger();
    plain->HandleTrigger();
    Step();
    EXPECT_TRUE(log.ContainsFragment("[QuestTrigger] QuestSystem yok"));
    // The button's delayed call is still scheduled even though the quest part gave up for want of
    // a service.
    EXPECT_TRUE(zone->IsInvoking("butonaktif"));
}

}  // namespace
