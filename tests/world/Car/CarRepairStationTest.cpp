// The repair station: each part in hand against the car's state (accepted or refused, the counts,
// the models, the message and whether the part stays in hand), readiness with and without the
// key, the ready announcement once, and the action button on the car through the hub.
#include "world/Car/CarRepairStation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "run/Quest/CurrentObjectiveUI.h"
#include "run/Quest/QuestSystem.h"
#include "support/CarRig.h"
#include "support/CaseName.h"
#include "world/Info/EmissivePulse.h"
#include "world/Victory/GameEndController.h"

using namespace engine;

namespace {

// One row of the install table. The rows fill it by position, so the field order is part of the
// table. The counts, flags and models that after reads are those right after the offer, before
// another frame has run.
struct InstallCase {
    const char* name;
    CarPartType part;
    std::function<void(CarRepairStation&)> before;  // the car's state before the part is offered
    bool accepted;
    const char* message;
    std::function<bool(const CarRepairStation&)> after;  // the car's state afterwards
    const char* log;                                     // a line logged, or nullptr
};

// Stands in for a row that needs no preparation. The test calls before without checking it, and an
// empty std::function would throw std::bad_function_call.
void Nothing(CarRepairStation&) {}

// The rows write counters and flags straight into the station instead of installing parts, so no
// model is shown by the preparation. That is why SecondBattery can expect the battery model to be
// still hidden: the flag was set by hand and the refused battery must not reveal anything. The
// limits are 4 tires, 5 gas and 1 oil unless a row changes them.
const InstallCase kInstallCases[] = {
    {"FirstTire", CarPartType::Tire, Nothing, true, "Lastik yerleştirildi (1/4).",
     [](const CarRepairStation& c) {
         // The tire count before the placing picks the model: from 0 the first tire shows model 0
         // and leaves model 1 hidden, and in the next row, from 3, the fourth shows model 3.
         return c.placedTires == 1 && c.tireVisuals[0]->activeSelf() && !c.tireVisuals[1]->activeSelf();
     },
     "[CarRepairStation/DEBUG] Tire placed -> 1/4"},
    {"FourthTire", CarPartType::Tire, [](CarRepairStation& c) { c.placedTires = 3; }, true,
     "Lastik yerleştirildi (4/4).",
     [](const CarRepairStation& c) { return c.placedTires == 4 && c.tireVisuals[3]->activeSelf(); }, nullptr},
    {"FifthTire", CarPartType::Tire, [](CarRepairStation& c) { c.placedTires = 4; }, false,
     "Tüm lastikler takılı.", [](const CarRepairStation& c) { return c.placedTires == 4; }, nullptr},
    {"Battery", CarPartType::Battery, Nothing, true, "Akü yerleştirildi.",
     [](const CarRepairStation& c) { return c.batteryInstalled && c.batteryVisual->activeSelf(); },
     "[CarRepairStation/DEBUG] Battery installed = true"},
    {"SecondBattery", CarPartType::Battery, [](CarRepairStation& c) { c.batteryInstalled = true; }, false,
     "Akü zaten takılı.", [](const CarRepairStation& c) { return !c.batteryVisual->activeSelf(); }, nullptr},
    {"Engine", CarPartType::Engine, Nothing, true, "Motor yerleştirildi.",
     [](const CarRepairStation& c) { return c.engineInstalled && c.engineVisual->activeSelf(); },
     "[CarRepairStation/DEBUG] Engine installed = true"},
    {"SecondEngine", CarPartType::Engine, [](CarRepairStation& c) { c.engineInstalled = true; }, false,
     "Motor zaten yerinde.", [](const CarRepairStation& c) { return c.engineInstalled; }, nullptr},
    {"Key", CarPartType::Key, Nothing, true, "Araba anahtarı takıldı.",
     [](const CarRepairStation& c) { return c.keyInserted; }, "[CarRepairStation/DEBUG] Key inserted = true"},
    {"GasOneOfFive", CarPartType::Gas, Nothing, true, "Benzin eklendi (1/5 galon).",
     [](const CarRepairStation& c) { return c.placedGas == 1; }, "[CarRepairStation/DEBUG] Gas +1 -> 1/5"},
    {"GasWhenFull", CarPartType::Gas, [](CarRepairStation& c) { c.placedGas = 5; }, false,
     "Benzin deposu dolu.", [](const CarRepairStation& c) { return c.placedGas == 5; }, nullptr},
    {"Oil", CarPartType::EngineOil, Nothing, true, "Motor yağı eklendi (1/1).",
     [](const CarRepairStation& c) { return c.placedOil == 1 && c.oilVisual->activeSelf(); },
     "[CarRepairStation/DEBUG] Oil +1 -> 1/1"},
    {"FirstOfTwoOilsShowsNoCap", CarPartType::EngineOil, [](CarRepairStation& c) { c.requiredOilUnits = 2; },
     true, "Motor yağı eklendi (1/2).",
     [](const CarRepairStation& c) { return c.placedOil == 1 && !c.oilVisual->activeSelf(); }, nullptr},
    {"SecondOfTwoOilsShowsTheCap", CarPartType::EngineOil,
     [](CarRepairStation& c) {
         // With two units required, one already in plus the one in hand gives 2/2, and only then
         // does the oil model appear. The row before stops at 1/2 with the model hidden.
         c.requiredOilUnits = 2;
         c.placedOil = 1;
     },
     true, "Motor yağı eklendi (2/2).", [](const CarRepairStation& c) { return c.oilVisual->activeSelf(); },
     nullptr},
    {"OilWhenEnough", CarPartType::EngineOil, [](CarRepairStation& c) { c.placedOil = 1; }, false,
     "Motor yağı yeterli.", [](const CarRepairStation& c) { return c.placedOil == 1; }, nullptr},
};

class Installing : public testsupport::CarTest, public ::testing::WithParamInterface<InstallCase> {};

// Runs one row from hand to car. The station gets a frame first and the row's state is written
// after it, so the preparation acts on a station that is already awake.
TEST_P(Installing, ThePartInHandMeetsTheCar) {
    const InstallCase& c = GetParam();
    CarRepairStation* car = Station();
    Step();
    c.before(*car);
    // Opened after the preparation, so the lines searched below come from taking and offering this
    // row's part.
    LogCapture log;
    CarPartPickup* pickup = Held(c.part);
    // Taking the part into the hand raises an event of its own. Clearing the list here lets the
    // later count stand for the placing alone: one event when the hand empties, none when the part
    // is refused.
    holdEvents.clear();
    EXPECT_EQ(car->TryPlaceFrom(parts), c.accepted);
    EXPECT_EQ(text->text, c.message);
    EXPECT_TRUE(c.after(*car));
    EXPECT_EQ(parts->HasHeld(), !c.accepted) << "a refused part stays in hand";
    // Hand models are named Hand plus the part's display name, so a refused fifth tire must still
    // show HandLastik, while an accepted part leaves no model shown.
    EXPECT_EQ(HeldModel(), c.accepted ? "" : "Hand" + CarPartDisplayName(c.part));
    EXPECT_EQ(pickup->IsConsumed(), c.accepted);
    EXPECT_EQ(holdEvents.size(), c.accepted ? 1u : 0u);
    // A row with nullptr makes no claim about a specific line; the readiness line below is still
    // checked for it.
    if (c.log) {
        EXPECT_TRUE(log.Contains(c.log)) << c.log;
    }
    // Comparing with accepted tests both directions at once. An accepted part triggers a readiness
    // report, which says NO because no row completes the car, and a refused part must not produce
    // that report.
    EXPECT_TRUE(log.ContainsFragment("[CarRepairStation/DEBUG] Ready? NO | Tires ") == c.accepted);
    // Destruction takes effect at the end of a frame, so the search has to wait for one. The
    // search includes inactive objects because a part in hand is inactive, and a plain search
    // would miss a refused one.
    Step();
    EXPECT_EQ(FindObjectOfType<CarPartPickup>(true) == nullptr, c.accepted)
        << "an installed part is destroyed";
}

INSTANTIATE_TEST_SUITE_P(Table, Installing, ::testing::ValuesIn(kInstallCases), testsupport::CaseName());

// Adds the full installation to the shared rig, for the tests that need a nearly finished car.
class RepairStation : public testsupport::CarTest {
protected:
    // Everything but the key, with the default counts, one part at a time.
    void InstallAllButTheKey(CarRepairStation* car) {
        // Makes 4 + 5 + 1 + 1 + 1 = 12 uses and ends with the battery, so the battery is the part
        // that leaves only the key missing. A failed ASSERT_TRUE returns from this helper alone;
        // the calling test carries on with an incomplete car.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(Install(car, CarPartType::Tire));
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(Install(car, CarPartType::Gas));
        ASSERT_TRUE(Install(car, CarPartType::EngineOil));
        ASSERT_TRUE(Install(car, CarPartType::Engine));
        ASSERT_TRUE(Install(car, CarPartType::Battery));
    }
};

TEST_F(RepairStation, ModelsAndEffectsStartHiddenAndTheGlowIsFoundUnderItsRoot) {
    GameObject* go = GameObject::Create("Car");
    // Kept inactive until every field is set, because the station hides its models and looks for
    // the glow when it wakes. Activating it earlier would run that with empty references.
    go->SetActive(false);
    auto* car = go->AddComponent<CarRepairStation>();
    // The empty second slot checks that waking copes with a tire model that was never assigned.
    car->tireVisuals = {GameObject::Create("Tire", &go->transform()), nullptr};
    car->engineVisual = GameObject::Create("Engine", &go->transform());
    car->carReadyVfx = GameObject::Create("Vfx", &go->transform());
    GameObject* glow = GameObject::Create("Glow", &go->transform());
    GameObject* lens = GameObject::Create("Lens", &glow->transform());
    // The pulse sits on an inactive child of the root, so a search limited to active objects would
    // leave emissivePulse empty.
    lens->SetActive(false);
    auto* pulse = lens->AddComponent<EmissivePulse>();
    car->emissiveRoot = glow;
    go->SetActive(true);
    EXPECT_FALSE(car->tireVisuals[0]->activeSelf());
    EXPECT_FALSE(car->engineVisual->activeSelf());
    EXPECT_FALSE(car->carReadyVfx->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(car->emissivePulse.Get(), pulse) << "found under the root, inactive included";
    EXPECT_FALSE(pulse->enabled());
}

// The thirteen uses are the twelve of InstallAllButTheKey plus the key. The twelfth already brings
// the key-missing message, yet the car is neither finishable nor announced until the thirteenth.
TEST_F(RepairStation, ThirteenUsesWithTheKeyLastMakeTheCarReadyOnce) {
    CarRepairStation* car = Station();
    Step();
    InstallAllButTheKey(car);
    EXPECT_FALSE(car->CanFinishNow());
    EXPECT_FALSE(car->ReadyAnnounced());
    EXPECT_EQ(text->text, "Araba hazır, fakat anahtar eksik.") << "shown with the last part but the key";
    // Starts after the twelve other parts, so the ready line can only come from the key.
    LogCapture log;
    ASSERT_TRUE(Install(car, CarPartType::Key));
    EXPECT_TRUE(car->CanFinishNow());
    EXPECT_TRUE(car->IsReady());
    EXPECT_TRUE(car->ReadyAnnounced());
    EXPECT_TRUE(car->carReadyVfx->activeSelf());
    EXPECT_EQ(text->text, "Araba çalışır durumda! (Anahtar var)");
    EXPECT_TRUE(log.Contains("[CarRepairStation/DEBUG] >>> CAR READY! All requirements satisfied."));
    // Emptied because the first announcement is still in the capture and would hide whether
    // CheckReady announces again.
    log.Clear();
    car->CheckReady(parts);
    EXPECT_FALSE(log.ContainsFragment("CAR READY")) << "announced once per load";
    // Install accepts a second key even though one is already inserted, whereas PlaceOne refuses
    // it. The player's hasKey flag stays set afterwards.
    EXPECT_TRUE(Install(car, CarPartType::Key)) << "an extra key is taken silently";
    EXPECT_TRUE(parts->hasKey);
}

// The reverse order: with the key already in, the battery is the last requirement, and it must
// lead straight to the ready message instead of the one about the key.
TEST_F(RepairStation, AKeyFirstGivesNoKeyMissingMessageLater) {
    CarRepairStation* car = Station();
    Step();
    ASSERT_TRUE(Install(car, CarPartType::Key));
    InstallAllButTheKey(car);
    EXPECT_EQ(text->text, "Araba çalışır durumda! (Anahtar var)");
    EXPECT_TRUE(car->CanFinishNow());
}

TEST_F(RepairStation, EmptyHandsRepeatTheKeyMissingMessageOnlyOnceAllElseIsIn) {
    CarRepairStation* car = Station();
    Step();
    // Empty hands place nothing, and while other parts are still missing the info text stays
    // untouched. A null hand is refused in the same way.
    EXPECT_FALSE(car->TryPlaceFrom(parts));
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(car->TryPlaceFrom(nullptr));
    InstallAllButTheKey(car);
    // The last install has just written this same message. Clearing it proves that the
    // empty-handed call writes it again.
    text->text = "";
    EXPECT_FALSE(car->TryPlaceFrom(parts));
    EXPECT_EQ(text->text, "Araba hazır, fakat anahtar eksik.");
}

TEST_F(RepairStation, WithoutTheKeyRuleTheCarFinishesKeyless) {
    CarRepairStation* car = Station();
    // Only CanFinishNow and the announcement follow this switch. IsReady keeps asking for the key,
    // so a car can be announced and finishable while IsReady is false; callers must choose the one
    // they mean.
    car->requireKeyForReady = false;
    Step();
    InstallAllButTheKey(car);
    EXPECT_TRUE(car->CanFinishNow());
    EXPECT_FALSE(car->IsReady()) << "IsReady always wants the key";
    EXPECT_TRUE(car->ReadyAnnounced());
}

// PlaceOne has texts of its own: the engine message is worded differently from the one for a part
// in hand, and the gas message has no closing full stop. A wording change on one path does not
// carry over to the other.
TEST_F(RepairStation, PlaceOneInstallsWithoutAHand) {
    CarRepairStation* car = Station();
    Step();
    EXPECT_TRUE(car->PlaceOne(parts, CarPartType::Engine));
    EXPECT_EQ(text->text, "Araba motoru yerleştirildi.");
    EXPECT_FALSE(car->PlaceOne(parts, CarPartType::Engine));
    EXPECT_TRUE(car->PlaceOne(parts, CarPartType::Gas));
    EXPECT_EQ(text->text, "Benzin eklendi (1/5 galon)");
    // The first key goes in and the second is refused, as with the engine above.
    EXPECT_TRUE(car->PlaceOne(parts, CarPartType::Key));
    EXPECT_FALSE(car->PlaceOne(parts, CarPartType::Key));
}

// Through the hub: a part on the car is placed with the action button, and once the car can
// finish the button says so and starts the finish instead.
TEST_F(RepairStation, TheActionButtonPlacesPartsAndThenStartsTheFinish) {
    CarRepairStation* car = Station();
    GameEndController* end = GameObject::Create("GameEnd")->AddComponent<GameEndController>();
    end->fadeInSeconds = 0;
    Step();
    Held(CarPartType::Engine);
    Step(2);
    EXPECT_TRUE(hub->ActionShown()) << "the fallback offers the unfinished car";
    WaitPastIgnoreWindow();
    // The same button does two jobs, chosen by the car's state. This press installs the engine in
    // hand because the car is unfinished; the later one starts the finish.
    Press();
    EXPECT_TRUE(car->engineInstalled);
    // Fills in the rest by hand, next to the engine from the button press. The key then goes
    // through Install as the last requirement, so the car becomes complete by a real placing.
    car->placedTires = 4;
    car->placedGas = 5;
    car->placedOil = 1;
    car->batteryInstalled = true;
    ASSERT_TRUE(Install(car, CarPartType::Key));
    // Gives the button's prompt time to replace the message that installing the key left in the
    // text.
    Step(20);
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_EQ(text->text, "Arabayı çalıştır.");
    WaitPastIgnoreWindow();
    Press();
    EXPECT_TRUE(end->IsFinishing());
}

// No GameEndController is created here, so the press finds nothing to start and must end in a log
// line. Every requirement is written directly into the fields, and with the key rule off that
// state alone is enough for the button to offer the finish.
TEST_F(RepairStation, StartingTheCarWithoutAFinishControllerLogsIt) {
    CarRepairStation* car = Station();
    car->requireKeyForReady = false;
    car->placedTires = 4;
    car->placedGas = 5;
    car->placedOil = 1;
    car->batteryInstalled = car->engineInstalled = true;
    Step(20);
    WaitPastIgnoreWindow();
    LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains("[GameEnd] GameEndController sahnede yok!"));
}

}  // namespace

namespace {

// The car with the game's quest services: its objectives are set up when it wakes, the HUD's repair
// lines follow each part, and the ready car completes the repair quest.
class RepairStationQuests : public RepairStation {
protected:
    // Creates the quest services from the prefab. Pass start = false to hold back the first frame,
    // so that a car created next wakes together with them. Returns null when the prefab or its
    // QuestSystem is missing, so callers assert on the result before using it.
    QuestSystem* Services(bool start = true) {
        auto prefab = AssetRef<Prefab>::Load("Prefabs/QuestServices");
        // An EXPECT, since ASSERT macros return without a value and cannot be used in a function
        // that returns one. The null checks below carry the failure to the caller.
        EXPECT_TRUE(prefab);
        GameObject* root = prefab ? Instantiate(*prefab) : nullptr;
        QuestSystem* quests = root ? root->GetComponent<QuestSystem>() : nullptr;
        // Replaces the list after instantiation but before any frame runs, so the system starts
        // with this single quest.
        if (quests) quests->initialQuests = {{"repair_car", "Arabayı tamir et", "", ""}};
        if (start) Step();
        return quests;
    }
    // Needs Services() to have run, as it goes through QuestSystem::Instance and its HUD
    // unchecked. A missing line comes back as a readable marker, so the comparison fails with a
    // clear text instead of a null access.
    std::string Line(std::string_view id) {
        Text* line = QuestSystem::Instance->currentHUD->GetLine(id);
        return line ? line->text : "<no line>";
    }
};

TEST_F(RepairStationQuests, TheCarSetsUpItsObjectivesMovesTheHudLinesAndCompletesTheQuest) {
    QuestSystem* quests = Services();
    ASSERT_NE(quests, nullptr);
    CarRepairStation* car = Station();
    Step();
    // The required amounts are the station's default counts, 4 tires and 5 gas, passed on to the
    // quest without the test setting them.
    const ObjectiveState* tires = quests->GetObjective("repair_car", "tires");
    ASSERT_NE(tires, nullptr) << "set up when the car wakes";
    EXPECT_EQ(tires->required, 4);
    ASSERT_NE(quests->GetObjective("repair_car", "gas"), nullptr);
    EXPECT_EQ(quests->GetObjective("repair_car", "gas")->required, 5);
    ASSERT_NE(quests->GetObjective("repair_car", "battery"), nullptr);
    ASSERT_NE(quests->GetObjective("repair_car", "key"), nullptr);

    // Covers all the installs, so a part whose HUD line cannot be found shows up in the final
    // check.
    LogCapture log;
    InstallAllButTheKey(car);
    EXPECT_NE(Line("q_repair_tires").find("Lastikler: 4/4"), std::string::npos) << Line("q_repair_tires");
    EXPECT_NE(Line("q_repair_gas").find("Benzin: 5/5 galon"), std::string::npos) << Line("q_repair_gas");
    // Twelve of the thirteen uses are done and both counts are full, but the key still holds the
    // quest open.
    EXPECT_FALSE(quests->IsQuestCompleted("repair_car"));
    ASSERT_TRUE(Install(car, CarPartType::Key));
    EXPECT_TRUE(quests->IsQuestCompleted("repair_car")) << "the ready car completes its quest";
    EXPECT_FALSE(log.ContainsFragment("Satır bulunamadı")) << "every repair line is in the HUD";
}

// The car and a fresh quest system woken by the same load: the car's objectives must not stand in
// for a stored record and keep the initial quests from starting.
TEST_F(RepairStationQuests, ACarLoadedWithTheQuestSystemLetsTheInitialQuestsStart) {
    // The frame is held back until the car exists. With the default start the quests would already
    // be running before the car woke, and the clash this test is about could not occur.
    QuestSystem* quests = Services(false);
    ASSERT_NE(quests, nullptr);
    Station();
    Step();
    // Asserted, not expected, because the next line dereferences the current quest.
    ASSERT_NE(quests->current(), nullptr) << "the first initial quest is current";
    EXPECT_EQ(quests->current()->questID, "repair_car");
    EXPECT_NE(quests->GetObjective("repair_car", "tires"), nullptr);
}

}  // namespace
