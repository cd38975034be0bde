/*
 * Tests controller files from parsing to movement. Broken JSON structures must be refused with the
 * file and the reason, and an animator whose file is corrupt must carry on without a controller.
 * The controllers in the game's content folder are then loaded onto plain objects, driven through
 * their parameter and stepped for 1.5 s, after which the moved part and the current state are
 * compared with a table. A last table turns doors and drawers back halfway and follows the
 * movement frame by frame.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

struct BadController {
    const char* name;
    const char* json;
    const char* error;  // a fragment of the error line
};

void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.name;
}

class BrokenControllers : public ::testing::TestWithParam<BadController> {};

TEST_P(BrokenControllers, AreRefusedWithThePlaceAndTheReason) {
    const BadController& c = GetParam();
    std::string error;
    // The text itself is valid JSON in every case, so the refusal comes from the controller's own
    // checks.
    const auto parsed = AnimatorController::Parse(nlohmann::json::parse(c.json), "Animators/X.json", error);
    EXPECT_FALSE(parsed.has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the file's path.
    EXPECT_EQ(error.rfind("Animators/X.json", 0), 0u) << error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BrokenControllers, ::testing::Values(
    BadController{"NotAnObject", "[1, 2]", "a controller must be a JSON object"},
    BadController{"NoLayers", R"({"parameters": []})", "'layers' must be a non-empty array"},
    BadController{"NoStates", R"({"layers": [{"name": "L", "states": []}]})", "'states' must be a non-empty array"},
    BadController{"UnknownDestination",
                  R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Bee", "exitTime": 1}]}]}]})",
                  "state 'A' transition 0: no state 'Bee' to go to"},
    BadController{"UnknownParameter",
                  R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "If"}]}]}]}]})",
                  "no parameter 'Go'"},
    BadController{"ModeDoesNotFitType",
                  R"({"parameters": [{"name": "Speed", "type": "Float"}],
                      "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]}]})",
                  "mode 'If' does not fit the parameter 'Speed'"},
    BadController{"TransitionThatAlwaysFires",
                  R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
                  "needs conditions or an exit time"},
    BadController{"UnknownParameterType", R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": [{"states": [{"name": "A"}]}]})",
                  "unknown type 'Vector'"},
    BadController{"DuplicateState", R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "a second state 'A'"},
    BadController{"MissingDefaultState", R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
                  "no default state 'Z'"},
    BadController{"UnknownClip", R"({"layers": [{"states": [{"name": "A", "clip": "Swing"}]}]})", "no clip named 'Swing'"},
    BadController{"KeysOutOfOrder",
                  R"({"clips": {"C": {"curves": [{"path": "B", "property": "position",
                      "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}},
                      "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
                  "clip 'C': curve 0 key 1: times must rise from key to key"},
    BadController{"KeyValueNotAVector",
                  R"({"clips": {"C": {"curves": [{"path": "B", "property": "rotation", "keys": [{"time": 0, "value": [0, "x", 0]}]}]}},
                      "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
                  "'value' must be three numbers"},
    BadController{"UnknownProperty",
                  R"({"clips": {"C": {"curves": [{"path": "B", "property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
                      "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
                  "unknown property 'colour'"},
    BadController{"HugeSpeed", R"({"layers": [{"states": [{"name": "A", "speed": 1e300}]}]})", "'speed' is out of range"},
    BadController{"EventOutsideTheState",
                  R"({"layers": [{"states": [{"name": "A", "events": [{"time": 1.5, "operation": "Hit"}]}]}]})",
                  "'time' must lie in [0, 1]"},
    BadController{"SpeedParameterNotAFloat",
                  R"({"parameters": [{"name": "Go", "type": "Bool"}], "layers": [{"states": [{"name": "A", "speedParameter": "Go"}]}]})",
                  "names no float parameter 'Go'"}),
    [](const ::testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });
// clang-format on

using Controllers = AnimTest;

TEST_F(Controllers, ACorruptFileIsLoggedAndTheAnimatorRunsWithoutIt) {
    LogCapture log;
    // The scene must still load when one of its controllers does not.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Door", "components": [{"type": "Animator", "controller": "Animators/Corrupt"}],
         "children": [{"id": 2, "name": "Hinge"}]}]})"),
                                                "Broken"));
    EXPECT_TRUE(log.ContainsFragment("[Animator] Animators/Corrupt.json")) << "names the file";
    auto* anim = GameObject::Find("Door")->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->runtimeController(), nullptr);
    // From here on each call runs on an animator without a controller. Setters, fades and plays
    // must do nothing, and the queries must give their empty answers: false, zero layers and a
    // zero hash.
    anim->SetTrigger("Open");
    anim->SetFloat("MoveSpeed", 1.0f, 0.1f, 0.016f);
    anim->CrossFade("Open", 0.05f);
    anim->Play("Open", 0, 0);
    EXPECT_FALSE(anim->HasParameter("Open", AnimatorParameterType::Trigger));
    EXPECT_FALSE(anim->HasState(0, "Open"));
    EXPECT_EQ(anim->layerCount(), 0);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    Step(10);
    // After ten frames the hinge still has the identity rotation, so nothing has written to it.
    EXPECT_EQ(GameObject::Find("Door/Hinge")->transform().localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(Controllers, ASceneAnimatorLoadsItsControllerByPathAndMovesTheChild) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Door", "components": [{"type": "Animator", "controller": "Animators/HingedDoor"}],
         "children": [{"id": 2, "name": "Hinge", "rotation": [0, 90, 0]}]}]})"),
                                                "Doors"));
    auto* anim = GameObject::Find("Door")->GetComponent<Animator>();
    ASSERT_NE(anim->runtimeController(), nullptr);
    anim->SetBool("Open", true);
    // 90 frames are 1.5 s, enough for the door to come to rest.
    Step(90);
    // Swung 95 degrees from where the scene put the leaf.
    EXPECT_NEAR(math::DeltaAngle(GameObject::Find("Door/Hinge")->transform().localEulerAngles().y, -5.0f),
                0.0f, 0.01f);
}

// Every controller the game ships loads cleanly, and each moves its part as its header says.
struct ShippedCase {
    const char* name;
    const char* controller;
    const char* child;
    const char* parameter;  // set as a trigger, or as a bool when `isBool`
    bool isBool;
    // The part starts at the origin without rotation, so for a relative clip these values are the
    // whole movement.
    Vec3 position;  // the child's local position after 1.5 s, from the origin
    Vec3 euler;     // and its local rotation, degrees
    const char* endState;
};

void PrintTo(const ShippedCase& c, std::ostream* os) {
    *os << c.name;
}

class ShippedControllers : public AnimTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedControllers, LoadWithoutComplaintAndMoveTheirPart) {
    const ShippedCase& c = GetParam();
    // Capture starts before the load and covers SetController too, so complaints from either step
    // are seen.
    LogCapture log;
    const auto controller = AssetRef<AnimatorController>::Load(c.controller);
    ASSERT_TRUE(controller);
    GameObject* root = GameObject::Create("Prop");
    // One child is made for each path the controller animates, so no curve lacks its target and
    // the log stays empty.
    for (const std::string& path : controller->bindingPaths)
        GameObject::Create(path, &root->transform());
    Transform* part = root->transform().Find(c.child);
    ASSERT_NE(part, nullptr);
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(controller);
    ASSERT_NE(anim->runtimeController(), nullptr);
    // The streamed text is evaluated only when the check fails. The count is then above zero, so
    // there is a first line to show.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Lines().front().text;
    if (c.isBool) {
        anim->SetBool(c.parameter, true);
    } else {
        anim->SetTrigger(c.parameter);
    }
    Step(90);
    const Transform& t = *part;
    EXPECT_NEAR(glm::length(t.localPosition() - c.position), 0.0f, 1e-4f);
    // The angle between the rotations is compared, in degrees, so the Euler form that the animator
    // ends on does not matter.
    EXPECT_LT(math::Angle(t.localRotation(), math::Euler(c.euler)), 0.01f);
    const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(c.endState));
    EXPECT_GE(info.normalizedTime, 0.99f) << "a state wait for it ends";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ShippedControllers, ::testing::Values(
    ShippedCase{"HingedDoor", "Animators/HingedDoor", "Hinge", "Open", true, {0, 0, 0}, {0, -95, 0}, "Open"},
    ShippedCase{"ClosetDoor", "Animators/ClosetDoor", "Hinge", "Open", false, {0, 0, 0}, {0, -95, 0}, "Open"},
    ShippedCase{"DoubleDoorLeft", "Animators/DoubleDoor", "LeftHinge", "Open", true, {0, 0, 0}, {0, 95, 0}, "Open"},
    ShippedCase{"DoubleDoorRight", "Animators/DoubleDoor", "RightHinge", "Open", true, {0, 0, 0}, {0, -95, 0}, "Open"},
    ShippedCase{"Drawer", "Animators/Drawer", "Drawer", "Open", false, {0, 0, 0.35f}, {0, 0, 0}, "Open"},
    ShippedCase{"Lever", "Animators/Lever", "Handle", "Pull", false, {0, 0, 0}, {-80, 0, 0}, "Pull"}),
    [](const ::testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Controllers, EveryShippedControllerAndClipFileParses) {
    int files = 0;
    // The iterator does not go into subfolders, so clips are not also loaded as controllers. The
    // "Clips" folder itself is passed over because it has no .json extension.
    for (const char* folder : {"Animators", "Animators/Clips"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(GAME_CONTENT_DIR "/") + folder)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            // A new capture for each file ties a complaint to the file that caused it.
            LogCapture log;
            // Assets are loaded by their path inside the content folder, without the extension.
            const std::string path = std::string(folder) + "/" + entry.path().stem().string();
            if (std::string(folder) == "Animators") {
                EXPECT_TRUE(Assets::Load<AnimatorController>(path)) << path;
            } else {
                EXPECT_TRUE(Assets::Load<AnimationClip>(path)) << path;
            }
            // Any captured line fails the file, whatever its level. The message checks for an
            // empty list before it takes the first line.
            EXPECT_EQ(log.Lines().size(), 0u)
                << path << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
        }
    }
    // Guards against passing on an empty or nearly empty folder, where the loop would check next
    // to nothing.
    EXPECT_GE(files, 8);
}

// A door or drawer told to close half way open turns back from where it is: it never first
// jumps open, and it ends where it started.
struct ReverseCase {
    const char* name;
    const char* controller;
    const char* open;   // trigger, or bool set true
    // Empty for a controller driven by a bool, where closing means setting the `open` parameter to
    // false.
    const char* close;  // trigger, or empty: the bool set false
};

void PrintTo(const ReverseCase& c, std::ostream* os) {
    *os << c.name;
}

class ReversesMidway : public AnimTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReversesMidway, FromWhereItIs) {
    const ReverseCase& c = GetParam();
    GameObject* root = GameObject::Create("Prop");
    // Both parts are made for every case. The one that the controller does not move stays put and
    // adds nothing to the openness.
    GameObject* hinge = GameObject::Create("Hinge", &root->transform());
    GameObject* drawer = GameObject::Create("Drawer", &root->transform());
    // The drawer starts away from the origin, so the clip has to add to the bound position. A clip
    // that wrote absolute positions would show up as a wrong openness.
    drawer->transform().SetLocalPosition({0, 0.5f, 0});
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(AssetRef<AnimatorController>::Load(c.controller));
    // The controller itself decides how it is driven: by a bool if it has one of that name,
    // otherwise by a trigger.
    const bool usesBool = anim->HasParameter(c.open, AnimatorParameterType::Bool);
    if (usesBool) {
        anim->SetBool(c.open, true);
    } else {
        anim->SetTrigger(c.open);
    }
    Step(20);
    // How far open, 0 (shut) to 1, whichever part this controller moves.
    auto openness = [&] {
        // 95 degrees and 0.35 units are the full travel of a door and of a drawer, so each term
        // runs from 0 to 1. A door at 47.5 degrees gives 0.5.
        return math::Angle(hinge->transform().localRotation(), Quat(1, 0, 0, 0)) / 95.0f +
               glm::length(drawer->transform().localPosition() - Vec3(0, 0.5f, 0)) / 0.35f;
    };
    float last = openness();
    // After 20 frames, a third of a second, the part must really be midway. Nearly shut or nearly
    // open, the turn back would prove little.
    ASSERT_GT(last, 0.2f);
    ASSERT_LT(last, 0.9f);
    if (usesBool) {
        anim->SetBool(c.open, false);
    } else {
        anim->SetTrigger(c.close);
    }
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // Each frame is compared with the one before it, so even a short jump towards open fails.
        // The small margin allows for rounding.
        EXPECT_LE(openness(), last + 1e-3f) << "frame " << frame;
        last = openness();
    }
    // 90 frames must be enough to finish the fade into "Close" and bring the part back to where it
    // started.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Close"));
    EXPECT_NEAR(openness(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ReversesMidway,
                         ::testing::Values(ReverseCase{"HingedDoor", "Animators/HingedDoor", "Open", ""},
                                           ReverseCase{"ClosetDoor", "Animators/ClosetDoor", "Open", "Close"},
                                           ReverseCase{"Drawer", "Animators/Drawer", "Open", "Close"}),
                         [](const ::testing::TestParamInfo<ReverseCase>& info) {
                             // gtest builds the test's name from this string, so it must be unique
                             // within the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
