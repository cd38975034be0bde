// AnimatorController: the state machine an Animator runs, read from content (Animators/*.json):
// parameters, layers of named states that play clips, the transitions between them and the events
// that call operations of the animated object's components.
//
//   {"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Pull", "type": "Trigger"},
//                   {"name": "MoveSpeed", "type": "Float", "default": 0}],
//    "clips": {"SwingOpen": {...clip...}},                   // named clips of this controller
//    "layers": [{"name": "Base Layer", "defaultState": "Closed", "weight": 1,
//      "states": [
//        {"name": "Closed", "clip": "SwingShut"},
//        {"name": "Open", "clip": "SwingOpen", "loop": false, "speed": 1, "speedParameter": "",
//         "events": [{"time": 0.0, "operation": "PlayOpenSound", "argument": "door"}],
//         "transitions": [{"to": "Close", "duration": 0.2, "offset": 0, "exitTime": 0.9,
//                          "continueReversed": false,
//                          "conditions": [{"parameter": "Open", "mode": "IfNot"}]}]}],
//      "anyState": [{"to": "Hit", "conditions": [...], "canTransitionToSelf": false}]}]}
//
// A state's "clip" is a name from "clips" or a content path of a clip file ("Animators/Clips/X",
// see AnimationClip.h); a state without a clip moves nothing and lasts one second. Parameter types:
// Float, Int, Bool, Trigger. Condition modes: If and IfNot (bools and triggers), Greater and Less
// (floats and ints, against "threshold"), Equals and NotEqual (ints). Transition "duration" is in
// seconds of the state's time, "offset" and "exitTime" are normalised (0 = the state's start,
// 1 = its end); a transition with an "exitTime" waits for the source to reach it (once per loop of
// a looping state) and for its conditions; "continueReversed" starts the destination at 1 minus
// the source's normalised time, for a pair of states whose clips mirror each other. Event times are
// normalised too. Every state is known by the hash of its name and of "Layer Name.State Name".
// The controllers the game ships for doors, drawers, levers and the player's hands are described
// in content/Animators/README.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// FNV-1a over the name's bytes, as a signed 32-bit value; stable across runs and platforms.
constexpr int32_t AnimatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = 0;    // state index in the same layer
    float duration = 0.1f;  // seconds
    float offset = 0;       // normalised start time in the destination
    bool hasExitTime = false;
    float exitTime = 1;                // normalised
    bool canTransitionToSelf = false;  // any-state transitions only
    // The destination starts at 1 - the source's normalised time: for a state that plays the
    // source's motion backwards (a door closing from wherever its opening had got to).
    bool continueReversed = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimationEventDef {
    float time = 0;  // normalised time in the state
    std::string operation;
    OperationArg argument;
};

struct AnimatorStateDef {
    std::string name;
    int32_t nameHash = 0;
    int32_t fullPathHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null: moves nothing
    std::vector<int> curveBindings;             // per clip curve, the controller's binding index
    float speed = 1;
    int speedParameter = -1;  // float parameter that multiplies `speed`, or -1
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEventDef> events;
    int firstEvent = 0;  // index of its first event among all events of the controller

    // Seconds of one pass at speed 1 (one second for a state without a clip or an empty clip).
    float Length() const;
};

struct AnimatorLayerDef {
    std::string name;
    int defaultState = 0;
    float defaultWeight = 1;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyState;
    // Per binding: which pose channels (1 position, 2 rotation, 4 scale) some state of this layer moves.
    std::vector<uint8_t> channels;
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;
    // Child paths the clips animate, one per binding; an Animator resolves each once.
    std::vector<std::string> bindingPaths;
    // Per binding, the channels any layer moves: only these are written.
    std::vector<uint8_t> bindingChannels;
    int eventCount = 0;

    // Reads a controller; clips named by path load through the asset cache. nullopt with `error`
    // (where and what) when the file is not a valid controller.
    static std::optional<AnimatorController> Parse(const nlohmann::json& json, std::string_view where,
                                                   std::string& error);

    int FindParameter(int32_t nameHash) const;
    int FindState(int layer, int32_t nameOrFullPathHash) const;
};

}  // namespace engine
