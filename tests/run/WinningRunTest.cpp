// The whole game won, as a player plays it: from the main menu into the house, each car part and
// the key fetched from its room (the player is set down near each one and turns to look, as the
// other whole-house tests do) and installed in the car with the car-part button, the car started,
// the fade, the winning panel, and back to the menu; then the records on disk count one win.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/Stats/StatsManager.h"
#include "tests/run/RunFlowFixture.h"
#include "tests/support/HouseAim.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/PlayerCarParts.h"
#include "world/Victory/GameEndController.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

struct Fetch {
    const char* part;  // the object's name in the house
    Vec3 feet;         // where the player stands to take it
};

// Every part the car needs but the key, from the rooms of the house.
const Fetch kFetches[] = {
    {"Tire_Garage_01", {4.0f, 0, 5.0f}},       {"Tire_Garage_02", {9.0f, 0, 1.6f}},
    {"Tire_Storage", {7.8f, 0, 10.0f}},        {"Tire_ToxicPool", {6.3f, -2.7f, 38.4f}},
    {"Gas_Garage_01", {8.6f, 0, 5.4f}},        {"Gas_Garage_02", {3.8f, 0, 1.3f}},
    {"Gas_Garage_03", {9.3f, 0, 1.9f}},        {"Gas_Storage", {7.0f, 0, 11.2f}},
    {"Gas_ValveRoom", {-6.0f, -3.06f, 33.6f}}, {"EngineOil_GeneratorRoom", {-6.0f, -2.7f, 39.8f}},
    {"Engine_SawCorridor", {0, -2.7f, 38.0f}}, {"Battery_Attic", {-4.2f, 6.12f, 7.8f}},
};
const Vec3 kAtTheCar{6.4f, 0, 1.4f};
const Vec3 kCarBody{6.4f, 0.7f, 3.4f};

class WinningRun : public runtest::RunFlowTest {
protected:
    void AimFrom(const Vec3& feet, const Vec3& point) {
        auto* body = FindObjectOfType<FPSCharacterController>();
        auto* look = FindObjectOfType<PlayerLookMotor>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(look, nullptr);
        testsupport::AimFrom(*body, *look, feet, point, [this](int n) { Step(n); });
        Step(10);
    }
    static Vec3 CentreOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        const Collider* c = go ? go->GetComponent<Collider>() : nullptr;
        return c ? c->bounds().center : Vec3(0);
    }
    // Takes the named part with the action button; then installs it with the car-part button.
    void FetchAndInstall(const char* name, const Vec3& feet) {
        SCOPED_TRACE(name);
        ASSERT_NE(GameObject::Find(name), nullptr) << "the part lies in the house";
        AimFrom(feet, CentreOf(name));
        ASSERT_TRUE(RaycastInteractor::Instance->ActionShown());
        Press({"InteractButton"});
        ASSERT_TRUE(parts->HasHeld()) << "taken into the hand";
        EXPECT_EQ(TextAt("PlayerHUD/CarPartControls/CarPartButton/Label"), "Bırak");
        AimFrom(kAtTheCar, kCarBody);
        EXPECT_EQ(TextAt("PlayerHUD/CarPartControls/CarPartButton/Label"), "Yerleştir");
        Press({"CarPartButton"});
        ASSERT_FALSE(parts->HasHeld()) << "installed: " << TextAt("PlayerHUD/InfoPanel/InfoText");
    }
    PlayerCarParts* parts = nullptr;
};

TEST_F(WinningRun, EveryPartAndTheKeyRepairTheCarAndTheFinishWinsTheRun) {
    PlayModeFromMenu("Normal");
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    parts = player->GetComponent<PlayerCarParts>();
    ASSERT_NE(parts, nullptr);
    auto* car = FindObjectOfType<CarRepairStation>();
    ASSERT_NE(car, nullptr);

    for (const Fetch& f : kFetches)
        FetchAndInstall(f.part, f.feet);
    EXPECT_EQ(car->placedTires, 4);
    EXPECT_EQ(car->placedGas, 5);
    EXPECT_FALSE(car->CanFinishNow());
    EXPECT_EQ(TextAt("PlayerHUD/InfoPanel/InfoText"), "Araba hazır, fakat anahtar eksik.");

    // The key lies on the bedroom's nightstand.
    const Vec3 bedside{7.4f, 3.06f, 16.5f};
    FetchAndInstall("CarKey", bedside);
    EXPECT_TRUE(car->CanFinishNow());
    EXPECT_TRUE(car->ReadyAnnounced());

    AimFrom(kAtTheCar, kCarBody);
    EXPECT_EQ(TextAt("PlayerHUD/InfoPanel/InfoText"), "Arabayı çalıştır.");
    Press({"InteractButton"});
    ASSERT_TRUE(GameEndController::Instance->IsFinishing());
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("RunUI/GameOverPanel") != nullptr; }, 400));
    EXPECT_EQ(GameObject::Find("VictoryFaderCanvas/Fader")->GetComponent<CanvasGroup>()->alpha, 1);

    const std::string window = "RunUI/GameOverPanel/Window/";
    EXPECT_EQ(TextAt(window + "Title"), "MİSYON BAŞARILI");
    EXPECT_EQ(TextAt(window + "Coins"), "Toplanan Coin: 0");
    EXPECT_EQ(TextAt(window + "CoinPoints"), "Coin Bonusu: 0");
    const std::string total = TextAt(window + "Total");
    const std::string cumulative = TextAt(window + "Cumulative");
    EXPECT_EQ(total.rfind("TOPLAM PUAN (RUN): ", 0), 0u) << total;
    EXPECT_EQ(cumulative.substr(cumulative.find(": ") + 2), total.substr(total.find(": ") + 2))
        << "a first run: the cumulative score is this run's total";

    Press({"MainMenuButton"});
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu"; }, 60));
    Step(2);

    StopEngine();
    ASSERT_TRUE(Prefs::Open(prefsFile));
    const Json stats = Json::parse(Prefs::GetString("STATS_V1"));
    int wins = 0, losses = 0;
    for (const Json& mode : stats["modes"]) {
        wins += mode["stats"]["wins"].get<int>();
        losses += mode["stats"]["losses"].get<int>();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    const Json history = Json::parse(Prefs::GetString("RUN_HISTORY_JSON"));
    ASSERT_EQ(history["entries"].size(), 1u) << "the won run is recorded once";
    EXPECT_EQ(history["entries"][0]["reason"], "Victory");
    Prefs::Close();
}

}  // namespace
