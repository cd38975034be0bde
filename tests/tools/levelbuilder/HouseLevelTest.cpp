// The house as built from content/Levels/House.json at build time: its rooms on their floors, the
// doorways and stairs at the house's scale, the light, and every named marker later content is
// placed at. Checked with real rays against the built colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace levelbuilder {
namespace {

using engine::Vec3;

class HouseLevelTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("House"));
    }
    // The first surface along `dir` from `from` within `reach` metres, or null.
    static std::optional<engine::RaycastHit> Cast(const Vec3& from, const Vec3& dir, float reach = 20.0f) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, dir, hit, reach)) return std::nullopt;
        return hit;
    }
    static engine::Transform* Marker(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("Markers/" + path);
        return go ? &go->transform() : nullptr;
    }
};

// Every room: a point inside, clear of furniture and holes, and its floor and ceiling heights.
struct RoomCase {
    const char* room;
    float x, z;
    float floorY;
    float height;  // floor to ceiling, metres
};

constexpr float kGround = 0.0f, kUpper = 3.06f, kAttic = 6.12f, kBasement = -2.7f;
const RoomCase kRooms[] = {
    {"Hall", 0.5f, 0.5f, kGround, 2.8f},
    {"Living", -4, 5, kGround, 2.8f},
    {"Dining", -4, 8, kGround, 2.8f},
    {"Kitchen", -4, 14, kGround, 2.8f},
    {"Pantry", -10.5f, 16, kGround, 2.8f},
    {"Study", 4, 14, kGround, 2.8f},
    {"Bathroom", 3, 9.5f, kGround, 2.8f},
    {"Crawlspace", 3.8f, 7.4f, kGround, 1.2f},
    {"Storage", 7, 8, kGround, 2.8f},
    {"Garage", 4, 2, kGround, 2.8f},
    {"CellarStairs", 0, 24, kBasement, 5.5f},  // the stairwell, open from the cellar to the hall's ceiling
    {"UpperCorridor", 1, 12, kUpper, 2.8f},
    {"Bedroom", 4, 12, kUpper, 2.8f},
    {"KidsRoom", 3.5f, 7, kUpper, 2.8f},
    {"AtticStairs", -3, 17.5f, kUpper, 2.8f},
    {"Attic", -5, 8, kAttic, 2.4f},
    {"Landing", -2, 27, kBasement, 2.5f},
    {"Workshop", -6, 28, kBasement, 2.5f},
    {"ValveRoom", -8, 33.6f, kBasement - 0.36f, 2.86f},  // sunk two steps, for the water
    {"GeneratorRoom", -6, 38, kBasement, 2.5f},
    {"GearRoom", 7, 27, kBasement, 2.5f},
    {"ToxicPool", 7, 30.8f, kBasement, 2.5f},
    {"SawCorridor", 0, 34, kBasement, 2.5f},
};

TEST_F(HouseLevelTest, EveryRoomStandsOnItsFloorUnderItsCeiling) {
    for (const RoomCase& r : kRooms) {
        SCOPED_TRACE(r.room);
        EXPECT_NE(engine::GameObject::Find(std::string("Geometry/") + r.room), nullptr);
        const Vec3 inside(r.x, r.floorY + 1.0f, r.z);
        const auto floor = Cast(inside, {0, -1, 0});
        ASSERT_TRUE(floor);
        EXPECT_NEAR(floor->point.y, r.floorY, 1e-3f);
        EXPECT_EQ(floor->collider->gameObject().transform().parent()->gameObject().name(), r.room);
        const auto ceiling = Cast(inside, {0, 1, 0});
        ASSERT_TRUE(ceiling);
        EXPECT_NEAR(ceiling->point.y, r.floorY + r.height, 1e-3f);
    }
}

// Doorways at the house's scale: the marker stands in the opening on its floor and faces through.
struct DoorCase {
    const char* marker;
    float width, height;
};

const DoorCase kDoors[] = {
    {"Door_Hall_Living", 1.0f, 2.1f},
    {"Door_Hall_Kitchen", 1.0f, 2.1f},
    {"Door_Hall_Garage", 1.0f, 2.1f},    // the garage's inner door
    {"Door_Hall_Storage", 1.0f, 1.2f},   // the planked crawl gap
    {"Door_Hall_Bathroom", 1.0f, 2.1f},  // stuck
    {"Door_Hall_Study", 1.0f, 2.1f},
    {"Door_Hall_CellarStairs", 1.0f, 2.1f},  // the cellar key's door
    {"Door_Living_Dining", 1.8f, 2.1f},      // double doors
    {"Door_Dining_Kitchen", 1.0f, 2.1f},
    {"Door_Kitchen_Pantry", 1.0f, 2.1f},
    {"Door_Storage_Garage", 1.0f, 2.1f},  // the garage's side door
    {"Door_UpperCorridor_KidsRoom", 1.0f, 2.1f},
    {"Door_UpperCorridor_Bedroom", 1.0f, 2.1f},
    {"Door_UpperCorridor_AtticStairs", 1.0f, 2.1f},
    {"Door_CellarStairs_Landing", 1.6f, 2.1f},  // the open arch at the foot of the cellar stairs
    {"Door_Landing_Workshop", 1.0f, 2.1f},
    {"Door_Landing_GearRoom", 1.0f, 2.1f},
    {"Door_Landing_SawCorridor", 1.0f, 2.1f},  // the keypad door
    // The valve room's doorways stand on sills: 1.2 m wide so the navigation mesh passes them.
    {"Door_Workshop_ValveRoom", 1.2f, 2.1f},  // the barricade
    {"Door_ValveRoom_GeneratorRoom", 1.2f, 2.1f},
    {"Door_GearRoom_ToxicPool", 1.0f, 2.1f},
};

TEST_F(HouseLevelTest, DoorwaysHaveTheSizesOfTheirDoorsAndMarkersInTheirMiddle) {
    for (const DoorCase& d : kDoors) {
        SCOPED_TRACE(d.marker);
        const engine::Transform* door = Marker(std::string("Doors/") + d.marker);
        ASSERT_NE(door, nullptr);
        const Vec3 at = door->position(), through = door->forward(), side = door->right();
        // On the floor: the sill or threshold is right below the marker.
        const auto below = Cast(at + Vec3(0, 0.3f, 0), {0, -1, 0}, 1.0f);
        ASSERT_TRUE(below);
        EXPECT_NEAR(below->point.y, at.y, 1e-3f);
        // Jambs on both sides (a few centimetres in, off the seam of a doubled wall), the lintel
        // above, and nothing across the way for a metre each side.
        const float waist = std::min(0.6f, d.height / 2);
        const Vec3 jambs = at + Vec3(0, waist, 0) + through * 0.05f;
        const auto left = Cast(jambs, -side, 3.0f), right = Cast(jambs, side, 3.0f);
        ASSERT_TRUE(left && right);
        EXPECT_NEAR(left->distance, d.width / 2, 0.01f);
        EXPECT_NEAR(right->distance, d.width / 2, 0.01f);
        const auto lintel = Cast(jambs, {0, 1, 0}, 3.0f);
        ASSERT_TRUE(lintel);
        EXPECT_NEAR(lintel->point.y - at.y, d.height, 0.01f);
        EXPECT_FALSE(Cast(at + Vec3(0, waist, 0) - through * 1.0f, through, 2.0f))
            << "the way through is clear";
    }
}

TEST_F(HouseLevelTest, StairsRiseEighteenCentimetresOnTwentyEightCentimetreTreadsToTheFloorsTheyServe) {
    struct StairCase {
        const char* stairs;
        Vec3 foot;     // the middle of the first step's front
        Vec3 forward;  // the way up
        int steps;
        float top;  // the floor the last rise reaches
    };
    const StairCase cases[] = {
        {"MainStairs", {-1.4f, kGround, 6.2f}, {0, 0, 1}, 16, kUpper},
        {"CellarSteps", {0, kBasement, 23.32f}, {0, 0, -1}, 14, kGround},
        {"AtticSteps", {-3.0f, kUpper, 16.6f}, {0, 0, -1}, 16, kAttic},
    };
    for (const StairCase& s : cases) {
        SCOPED_TRACE(s.stairs);
        for (int i = 0; i <= s.steps; ++i) {
            SCOPED_TRACE(i);
            // The middle of tread i (i == steps: just past the last step, the floor above).
            const Vec3 tread = s.foot + s.forward * (0.28f * static_cast<float>(i) + 0.14f);
            const float expected = s.foot.y + 0.18f * static_cast<float>(i + 1);
            const float surface = i == s.steps ? s.top : expected;
            const Vec3 above(tread.x, surface + 0.5f, tread.z);
            const auto hit = Cast(above, {0, -1, 0}, 1.0f);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->point.y, surface, 1e-3f);
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
            // Headroom for a 2 m body all the way up.
            const auto head = Cast(above, {0, 1, 0}, 3.0f);
            if (head) {
                EXPECT_GT(head->point.y - hit->point.y, 2.05f);
            }
        }
        EXPECT_NEAR(s.foot.y + 0.18f * static_cast<float>(s.steps + 1), s.top, 1e-3f)
            << "every rise the same";
    }
}

TEST_F(HouseLevelTest, PassagesOnTheEnemysRoutesAreAtLeastOneAndAHalfMetresWide) {
    struct Passage {
        const char* where;
        Vec3 at;
        Vec3 across;
    };
    const Passage cases[] = {
        {"hall beside the stairs", {0, 1.0f, 9}, {1, 0, 0}},
        {"upper corridor beside the stairwell", {0.6f, 3.8f, 9}, {1, 0, 0}},
        {"upper corridor past the stairwell", {0, 3.8f, 15}, {1, 0, 0}},
        {"cellar stairs", {0, -2.0f, 23.8f}, {1, 0, 0}},
        {"saw corridor", {0, -2.0f, 34}, {1, 0, 0}},
        {"ledge along the toxic pool", {3.7f, -2.2f, 34}, {1, 0, 0}},
    };
    for (const Passage& p : cases) {
        SCOPED_TRACE(p.where);
        const auto a = Cast(p.at, p.across), b = Cast(p.at, -p.across);
        ASSERT_TRUE(a && b);
        const float width = a->distance + b->distance;
        if (std::string(p.where).rfind("ledge", 0) == 0) {
            // The ledge is the toxic pool's gate: a metre between the wall and the drop.
            const auto floor = Cast(p.at, {0, -1, 0}, 1.0f);
            ASSERT_TRUE(floor);
            EXPECT_NEAR(floor->point.y, kBasement, 1e-3f);
            EXPECT_FALSE(Cast(p.at + Vec3(0.6f, 0, 0), {0, -1, 0}, 1.0f)) << "the pit is beside the ledge";
            continue;
        }
        EXPECT_GE(width, 1.5f);
    }
}

TEST_F(HouseLevelTest, ThePitTheSunkenValveRoomAndTheAtticHatchAreWhereTheGatesNeedThem) {
    // The toxic pool: 1.5 m deep under the room's floor.
    const engine::Transform* pool = Marker("Fixtures/Hazard_ToxicPool");
    ASSERT_NE(pool, nullptr);
    const auto bottom = Cast(pool->position() + Vec3(0, 1.0f, 0), {0, -1, 0});
    ASSERT_TRUE(bottom);
    EXPECT_NEAR(bottom->point.y, kBasement - 1.5f, 1e-3f);
    EXPECT_NEAR(pool->position().y, kBasement - 1.5f, 1e-3f);
    // The valve room's floor lies two rises below the doorways' sills on both sides.
    const auto valveFloor = Cast({-8, -2, 33.6f}, {0, -1, 0});
    ASSERT_TRUE(valveFloor);
    EXPECT_NEAR(valveFloor->point.y, kBasement - 0.36f, 1e-3f);
    for (const char* step : {"ValveStepSouth", "ValveStepNorth"}) {
        engine::GameObject* go = engine::GameObject::Find(std::string("Geometry/") + step);
        ASSERT_NE(go, nullptr) << step;
        EXPECT_NEAR(go->GetComponent<engine::Collider>()->bounds().max().y, kBasement - 0.18f, 1e-3f);
    }
    // The attic hatch is an opening in the attic's floor above the attic stairs.
    const engine::Transform* hatch = Marker("Doors/Hatch_Attic");
    ASSERT_NE(hatch, nullptr);
    EXPECT_NEAR(hatch->position().y, kAttic, 1e-3f);
    const auto under = Cast(hatch->position() + Vec3(0, 1.0f, 0), {0, -1, 0});
    ASSERT_TRUE(under);
    EXPECT_LT(under->point.y, kAttic - 0.5f) << "down through the hatch onto the steps";
    EXPECT_EQ(under->collider->gameObject().transform().parent()->gameObject().name(), "AtticSteps");
}

TEST_F(HouseLevelTest, EveryMarkerLaterContentIsPlacedAtExists) {
    std::vector<std::string> paths = {"PlayerSpawn", "Enemy/EnemySpawn", "Fixtures/Car_Garage",
                                      "Doors/Hatch_Attic"};
    for (const DoorCase& d : kDoors)
        paths.push_back(std::string("Doors/") + d.marker);
    for (const char* room : {"Hall", "Living", "Bathroom", "UpperCorridor", "Workshop", "GearRoom"})
        paths.push_back(std::string("HideSpots/Hide_") + room);
    for (const char* item : {"Hall_WelcomeNote",   "Hall_Battery",      "Living_Hammer",
                             "Dining_Bottle_01",   "Dining_Bottle_02",  "Dining_Gear",
                             "Kitchen_CellarKey",  "Kitchen_Bottle_01", "Kitchen_Bottle_02",
                             "Pantry_FuelCan",     "Study_CodeNote",    "Study_DeskInfo",
                             "Study_Battery",      "Storage_Tire",      "Storage_GasCan",
                             "Storage_Gear",       "Bedroom_CarKey",    "Bedroom_Note",
                             "KidsRoom_Kid",       "Attic_CarBattery",  "Landing_Flashlight",
                             "Workshop_Axe",       "Workshop_Wrench",   "Workshop_ValveHandle",
                             "Workshop_Gear",      "ValveRoom_GasCan",  "GeneratorRoom_EngineOil",
                             "SawCorridor_Engine", "ToxicPool_Tire",    "Garage_Tire_01",
                             "Garage_Tire_02",     "Garage_GasCan_01",  "Garage_GasCan_02",
                             "Garage_GasCan_03"})
        paths.push_back(std::string("Items/Item_") + item);
    for (const char* fixture :
         {"Drawer_Kitchen_01", "Drawer_Kitchen_02", "Drawer_Kitchen_03", "Drawer_Study_01",
          "Drawer_Bedroom_01", "Puzzle_Landing_Keypad", "Puzzle_ValveRoom_Valve_01",
          "Puzzle_ValveRoom_Valve_02", "Puzzle_ValveRoom_Valve_03", "Puzzle_GeneratorRoom_Generator",
          "Puzzle_GeneratorRoom_Lever", "Puzzle_GearRoom_Board", "Zone_ValveRoom_Water",
          "Hazard_SawCorridor_01", "Hazard_SawCorridor_02", "Hazard_SawCorridor_03"})
        paths.push_back(std::string("Fixtures/") + fixture);
    for (const char* coin :
         {"Living_01", "Living_02", "Living_03", "Dining_01", "Dining_02", "Bedroom_01", "Bedroom_02"})
        paths.push_back(std::string("Coins/Coin_") + coin);
    for (const std::string& path : paths)
        EXPECT_NE(Marker(path), nullptr) << path;

    // The car needs four tires and five gas cans: that many wait in the house.
    int tires = 0, gas = 0;
    for (const std::string& path : paths) {
        tires += path.find("_Tire") != std::string::npos;
        gas += path.find("_GasCan") != std::string::npos;
    }
    EXPECT_EQ(tires, 4);
    EXPECT_EQ(gas, 5);
}

TEST_F(HouseLevelTest, PatrolRoutesAreOrderedWaypointsOnWalkableFloorsOfTheirRooms) {
    struct Route {
        const char* prefix;
        int count;
        float minY, maxY;
    };
    for (const Route& r :
         {Route{"Patrol_Ground_", 12, kGround, kUpper}, Route{"Patrol_Basement_", 6, kBasement, kBasement}}) {
        SCOPED_TRACE(r.prefix);
        bool upstairs = false;
        for (int i = 1; i <= r.count; ++i) {
            const std::string name = r.prefix + std::string(i < 10 ? "0" : "") + std::to_string(i);
            const engine::Transform* w = Marker("Enemy/" + name);
            ASSERT_NE(w, nullptr) << name;
            const Vec3 p = w->position();
            EXPECT_TRUE(std::abs(p.y - r.minY) < 1e-3f || std::abs(p.y - r.maxY) < 1e-3f) << name;
            upstairs |= p.y > 1.0f;
            // Standing room for the enemy (0.4 m radius, 1.9 m tall) on a floor right under it.
            const auto floor = Cast(p + Vec3(0, 0.5f, 0), {0, -1, 0}, 1.0f);
            ASSERT_TRUE(floor) << name;
            EXPECT_NEAR(floor->point.y, p.y, 1e-3f) << name;
            EXPECT_FALSE(engine::Physics::CheckSphere(p + Vec3(0, 0.5f, 0), 0.4f)) << name;
            EXPECT_FALSE(engine::Physics::CheckSphere(p + Vec3(0, 1.5f, 0), 0.4f)) << name;
        }
        EXPECT_EQ(Marker("Enemy/" + std::string(r.prefix) + std::to_string(r.count + 1)), nullptr);
        EXPECT_EQ(upstairs, r.maxY > 1.0f) << "the ground route takes in the upper corridor";
    }
}

TEST_F(HouseLevelTest, GeometryIsStaticOnTheEnvironmentLayerInFewBatches) {
    const int environment = engine::LayerMask::NameToLayer("Environment");
    ASSERT_GE(environment, 0);
    int colliders = 0;
    std::set<std::pair<std::string, std::string>> batches;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
        SCOPED_TRACE(c->gameObject().name());
        ++colliders;
        EXPECT_EQ(c->gameObject().layer(), environment);
        EXPECT_FALSE(c->isTrigger());
        EXPECT_EQ(c->GetComponent<engine::Rigidbody>(), nullptr);
        const auto* renderer = c->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        batches.insert({renderer->mesh, renderer->materialAsset.Path()});
    }
    EXPECT_GT(colliders, 150);
    EXPECT_LT(colliders, 400) << "one box per wall piece, slab piece, step and piece of furniture";
    EXPECT_LE(batches.size(), 10u) << "one batch per mesh and material";
}

TEST_F(HouseLevelTest, LivedInRoomsAreLitWarmTheBasementColdTheGarageNearlyDarkAndFogFillsIt) {
    int warm = 0, cold = 0;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
        SCOPED_TRACE(light->gameObject().name());
        if (light->lightType == engine::LightType::Directional) {
            EXPECT_LE(light->intensity, 0.05f) << "a faint fill, not daylight";
            continue;
        }
        EXPECT_EQ(light->lightType, engine::LightType::Point);
        EXPECT_LE(light->intensity, 0.8f) << "dim";
        const Vec3 p = light->transform().position();
        if (light->gameObject().name() == "GarageBulb") {
            EXPECT_LE(light->intensity, 0.2f);
        } else if (p.y < -0.3f && light->gameObject().name() != "ToxicGlow") {
            EXPECT_GT(light->color.b, light->color.r);
            EXPECT_LE(light->intensity, 0.5f);
            ++cold;
        } else if (p.y > 0) {
            warm += light->color.r > light->color.b;
        }
    }
    EXPECT_GE(warm, 12);
    EXPECT_GE(cold, 7);
    const nlohmann::json& settings = engine::SceneManager::GetActiveScene().settings();
    EXPECT_TRUE(settings["fog"]["enabled"].get<bool>());
    EXPECT_LE(settings["fog"]["end"].get<float>(), 30.0f);
    EXPECT_LT(settings["ambientColor"][0].get<float>(), 0.05f);
}

}  // namespace
}  // namespace levelbuilder
