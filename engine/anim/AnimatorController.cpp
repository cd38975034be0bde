/*
 * Turns an animator controller's JSON into an AnimatorController whose cross-references are
 * indices and hashes instead of names. The asset loader parses the file and hands the JSON to
 * Parse, which runs a Reader over an empty controller. The Reader fills in parameters, then clips,
 * then layers, because states look up parameters and clips, and transitions look up states and
 * parameters. The first problem writes one message into the shared error string, and false travels
 * up the calls until Parse drops the half-filled controller and returns nullopt. The find methods
 * at the end look entries up by name hash, and the Reader uses FindParameter for its own lookups.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimJson.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {

using animjson::Fail;

// Limits that keep a hostile or broken file from asking for absurd amounts of work per frame.
constexpr size_t kMaxParameters = 256;
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxStates = 256;
// Counted per list: each state's 'transitions' and each layer's 'anyState' may hold this many.
constexpr size_t kMaxTransitions = 64;
constexpr size_t kMaxConditions = 16;
// Counted per state, whereas the controller's eventCount runs across all states and layers.
constexpr size_t kMaxEvents = 32;
// Counted over the whole controller as distinct curve paths, so clips that animate the same path
// share one slot.
constexpr size_t kMaxBindings = 256;

// Both ways of failing, an unreadable file and an invalid controller, are logged here and end in a
// null pointer. The name with its extension is also passed to Parse as the prefix of its messages,
// so an error tells which file it came from.
std::shared_ptr<Asset> LoadControllerFile(std::string_view path) {
    const std::string file = animjson::WithJsonExtension(path);
    std::string error;
    std::optional<nlohmann::json> json = SceneLoader::ParseFile(file, error);
    if (!json) {
        Log::Error("[Animator] " + error);
        return nullptr;
    }
    std::optional<AnimatorController> controller = AnimatorController::Parse(*json, file, error);
    if (!controller) {
        Log::Error("[Animator] " + error);
        return nullptr;
    }
    return std::make_shared<AnimatorController>(std::move(*controller));
}

// Registration happens as a side effect of initialising this constant: the comma expression calls
// RegisterLoader, discards its result and yields true. Nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool g_loaderRegistered =
    (Assets::RegisterLoader(std::type_index(typeid(AnimatorController)), &LoadControllerFile), true);

// The match is exact and case-sensitive, so "float" gives nullopt, which ReadParameters reports as
// an unknown type.
std::optional<AnimatorParameterType> ParameterTypeNamed(std::string_view name) {
    if (name == "Float") return AnimatorParameterType::Float;
    if (name == "Int") return AnimatorParameterType::Int;
    if (name == "Bool") return AnimatorParameterType::Bool;
    if (name == "Trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionModeNamed(std::string_view name) {
    if (name == "If") return AnimatorConditionMode::If;
    if (name == "IfNot") return AnimatorConditionMode::IfNot;
    if (name == "Greater") return AnimatorConditionMode::Greater;
    if (name == "Less") return AnimatorConditionMode::Less;
    if (name == "Equals") return AnimatorConditionMode::Equals;
    if (name == "NotEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

// Floats get no equality modes, and ints get all four comparisons. For example, Equals on a Float
// parameter or Greater on a Trigger is refused. The final return covers a value outside the enum.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
                   mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
    }
    return false;
}

// Used for a single read. It holds references to the controller and the error string, so both must
// outlive it. The named clips live here only while reading: a state that uses one shares
// ownership, and a clip that no state names is freed with the Reader.
class Reader {
public:
    Reader(AnimatorController& c, std::string where, std::string& error)
        : c_(c), where_(std::move(where)), error_(error) {}

    // The order of the three calls matters: ReadState resolves 'speedParameter' and clip names
    // against what the first two have stored. The && stops at the first failure, so its message is
    // not overwritten by a later one.
    bool Read(const nlohmann::json& json) {
        if (!json.is_object()) return Error(where_ + ": a controller must be a JSON object");
        animjson::WarnUnknownKeys(json, {"parameters", "clips", "layers"}, where_);
        return ReadParameters(json) && ReadClips(json) && ReadLayers(json);
    }

private:
    // Returning false lets a caller record the message and fail in one return statement.
    bool Error(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The section is optional, and a controller without it has no parameters. Array order is kept,
    // and the position becomes the index that conditions and speed parameters store.
    bool ReadParameters(const nlohmann::json& json) {
        const auto it = json.find("parameters");
        if (it == json.end()) return true;
        if (!it->is_array()) return Error(where_ + ": 'parameters' is not an array");
        if (it->size() > kMaxParameters) return Error(where_ + ": too many parameters");
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& pj = (*it)[i];
            const std::string at = where_ + ": parameter " + std::to_string(i);
            if (!pj.is_object()) return Error(at + " is not an object");
            AnimatorParameter p;
            std::string type;
            if (!animjson::ReadString(pj, "name", p.name, error_, at) ||
                !animjson::ReadString(pj, "type", type, error_, at))
                return false;
            if (p.name.empty()) return Error(at + " has no name");
            const auto parsedType = ParameterTypeNamed(type);
            if (!parsedType) return Error(at + " '" + p.name + "': unknown type '" + type + "'");
            p.type = *parsedType;
            p.nameHash = AnimatorNameHash(p.name);
            // Compares hashes, not names, because later lookups have only the hash. Two different
            // names that happen to hash alike are therefore refused as well. The new parameter is
            // not in the list yet, so it cannot match itself.
            if (c_.FindParameter(p.nameHash) >= 0) return Error(at + ": a second parameter '" + p.name + "'");
            if (pj.contains("default")) {
                const nlohmann::json& d = pj["default"];
                // A Float accepts 3 or 3.5, an Int accepts 3 but not 3.5, and both Bool and
                // Trigger need true or false.
                const bool ok = p.type == AnimatorParameterType::Float ? d.is_number()
                                : p.type == AnimatorParameterType::Int ? d.is_number_integer()
                                                                       : d.is_boolean();
                if (!ok) return Error(at + " '" + p.name + "': 'default' does not fit its type");
                if (p.type == AnimatorParameterType::Float &&
                    !animjson::ReadFloat(pj, "default", p.defaultFloat, error_, at))
                    return false;
                if (p.type == AnimatorParameterType::Int &&
                    !animjson::ReadInt(pj, "default", p.defaultInt, error_, at))
                    return false;
                // The type check above leaves a boolean possible only for Bool and Trigger, so no
                // other type gets here with one.
                if (d.is_boolean()) p.defaultBool = d.get<bool>();
            }
            animjson::WarnUnknownKeys(pj, {"name", "type", "default"}, at);
            c_.parameters.push_back(std::move(p));
        }
        return true;
    }

    // Parses each inline clip once into a shared object. States that name the same clip then point
    // to the same instance.
    bool ReadClips(const nlohmann::json& json) {
        const auto it = json.find("clips");
        if (it == json.end()) return true;
        if (!it->is_object()) return Error(where_ + ": 'clips' is not an object of named clips");
        for (const auto& item : it->items()) {
            std::optional<AnimationClip> clip =
                AnimationClip::Parse(item.value(), where_ + ": clip '" + item.key() + "'", error_);
            if (!clip) return false;
            clips_[item.key()] = std::make_shared<AnimationClip>(std::move(*clip));
        }
        return true;
    }

    // Works in three steps: read all layers with their states, then their transitions, then work
    // out which channels the clips move. Unlike the other two sections, 'layers' is required.
    bool ReadLayers(const nlohmann::json& json) {
        const auto it = json.find("layers");
        if (it == json.end() || !it->is_array() || it->empty())
            return Error(where_ + ": 'layers' must be a non-empty array");
        if (it->size() > kMaxLayers) return Error(where_ + ": too many layers");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!ReadLayer((*it)[i], i)) return false;
        }
        // Transitions name their destination by state name: resolve them once every state is known.
        for (size_t i = 0; i < it->size(); ++i) {
            // Index i fits both arrays because ReadLayer appends exactly one layer for each entry
            // it accepts, and a refused entry has already ended the read.
            if (!ReadTransitions((*it)[i], c_.layers[i])) return false;
        }
        // The masks can be sized only now, since bindingPaths keeps growing while the states of
        // all layers are read.
        c_.bindingChannels.assign(c_.bindingPaths.size(), 0);
        for (AnimatorLayerDef& layer : c_.layers) {
            layer.channels.assign(c_.bindingPaths.size(), 0);
            for (const AnimatorStateDef& s : layer.states) {
                if (!s.clip) continue;
                for (size_t k = 0; k < s.clip->curves.size(); ++k) {
                    // The property's numeric value is the shift count, so a property with value 2
                    // gives 1 << 2 = 4, the scale channel.
                    const uint8_t bit =
                        static_cast<uint8_t>(1u << static_cast<int>(s.clip->curves[k].property));
                    // Curve k and curveBindings[k] belong together. Two curves with bits 1 and 2
                    // on one binding combine to 3, so position and rotation are both marked.
                    layer.channels[static_cast<size_t>(s.curveBindings[k])] |= bit;
                }
            }
            // The controller's mask is the union over its layers: if one layer has 1 and another 4
            // for the same binding, the result is 5.
            for (size_t b = 0; b < layer.channels.size(); ++b)
                c_.bindingChannels[b] |= layer.channels[b];
        }
        return true;
    }

    // Builds the layer in a local variable and appends it only when everything but its transitions
    // has been read and checked.
    bool ReadLayer(const nlohmann::json& lj, size_t index) {
        const std::string at = where_ + ": layer " + std::to_string(index);
        if (!lj.is_object()) return Error(at + " is not an object");
        AnimatorLayerDef layer;
        // This fallback is set before reading because the layer name is part of each state's full
        // path hash, as in "Base Layer.Open".
        layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
        std::string defaultState;
        if (!animjson::ReadString(lj, "name", layer.name, error_, at) ||
            !animjson::ReadString(lj, "defaultState", defaultState, error_, at) ||
            !animjson::ReadFloat(lj, "weight", layer.defaultWeight, error_, at))
            return false;
        // A weight outside the range is pulled in rather than refused: 1.5 becomes 1 and -0.2
        // becomes 0.
        layer.defaultWeight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        animjson::WarnUnknownKeys(lj, {"name", "defaultState", "weight", "states", "anyState"}, at);
        const auto states = lj.find("states");
        if (states == lj.end() || !states->is_array() || states->empty())
            return Error(at + " '" + layer.name + "': 'states' must be a non-empty array");
        if (states->size() > kMaxStates) return Error(at + ": too many states");
        for (size_t i = 0; i < states->size(); ++i) {
            AnimatorStateDef state;
            if (!ReadState((*states)[i], at + " state " + std::to_string(i), layer.name, state)) return false;
            // State names must be unique by hash within a layer, but another layer may use the
            // same name. The full path hash, which includes the layer name, tells those apart.
            for (const AnimatorStateDef& other : layer.states) {
                if (other.nameHash == state.nameHash)
                    return Error(at + ": a second state '" + state.name + "'");
            }
            layer.states.push_back(std::move(state));
        }
        // Without a 'defaultState' the index stays 0, the first state, which exists because an
        // empty 'states' array was refused above.
        if (!defaultState.empty()) {
            // Clears the default index of 0 so that a name that matches no state is noticed below
            // instead of silently selecting the first state.
            layer.defaultState = -1;
            for (size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == defaultState) layer.defaultState = static_cast<int>(i);
            }
            if (layer.defaultState < 0) return Error(at + ": no default state '" + defaultState + "'");
        }
        c_.layers.push_back(std::move(layer));
        return true;
    }

    // Fills in one state and also grows two controller-wide values, bindingPaths and eventCount,
    // so the order in which states are read decides binding and event numbers. 'transitions' is
    // accepted as a key here but read later, when all the layer's states exist.
    bool ReadState(const nlohmann::json& sj, const std::string& at, const std::string& layerName,
                   AnimatorStateDef& state) {
        if (!sj.is_object()) return Error(at + " is not an object");
        std::string clipName, speedParameter;
        if (!animjson::ReadString(sj, "name", state.name, error_, at)) return false;
        if (state.name.empty()) return Error(at + " has no name");
        const std::string sat = at + " '" + state.name + "'";
        if (!animjson::ReadString(sj, "clip", clipName, error_, sat) ||
            !animjson::ReadBool(sj, "loop", state.loop, error_, sat) ||
            !animjson::ReadFloat(sj, "speed", state.speed, error_, sat) ||
            !animjson::ReadString(sj, "speedParameter", speedParameter, error_, sat))
            return false;
        animjson::WarnUnknownKeys(
            sj, {"name", "clip", "loop", "speed", "speedParameter", "events", "transitions"}, sat);
        state.nameHash = AnimatorNameHash(state.name);
        state.fullPathHash = AnimatorNameHash(layerName + "." + state.name);
        if (!speedParameter.empty()) {
            // The sign is tested before the index is used to look up the type. A name that exists
            // but belongs to an Int, Bool or Trigger is refused too.
            state.speedParameter = c_.FindParameter(AnimatorNameHash(speedParameter));
            if (state.speedParameter < 0 ||
                c_.parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorParameterType::Float)
                return Error(sat + ": 'speedParameter' names no float parameter '" + speedParameter + "'");
        }
        if (!clipName.empty()) {
            // Names from 'clips' win over content paths, even if such a name contains a slash.
            // Only an unmatched name with a '/' is tried as a path; one without it fails as an
            // unknown clip.
            if (auto named = clips_.find(clipName); named != clips_.end()) {
                state.clip = named->second;
            } else if (clipName.find('/') != std::string::npos) {
                state.clip = Assets::Load<AnimationClip>(clipName);
                if (!state.clip) return Error(sat + ": the clip '" + clipName + "' could not be loaded");
            } else {
                return Error(sat + ": no clip named '" + clipName + "'");
            }
            // Maps each curve to a binding, reusing the index when the path is already known. With
            // no bindings yet, curves on paths A, B, A add two bindings and give curveBindings 0,
            // 1, 0. One entry is appended per curve, which keeps the two arrays parallel.
            for (const ClipCurve& curve : state.clip->curves) {
                const auto found = std::find(c_.bindingPaths.begin(), c_.bindingPaths.end(), curve.path);
                if (found == c_.bindingPaths.end()) {
                    // Tested only when a new path is about to be added, so a controller at the
                    // limit can still reuse the bindings it has.
                    if (c_.bindingPaths.size() >= kMaxBindings)
                        return Error(sat + ": too many animated transforms");
                    c_.bindingPaths.push_back(curve.path);
                    state.curveBindings.push_back(static_cast<int>(c_.bindingPaths.size() - 1));
                } else {
                    state.curveBindings.push_back(static_cast<int>(found - c_.bindingPaths.begin()));
                }
            }
        }
        const auto events = sj.find("events");
        if (events != sj.end()) {
            if (!events->is_array()) return Error(sat + ": 'events' is not an array");
            if (events->size() > kMaxEvents) return Error(sat + ": too many events");
            // Events are numbered across the whole controller. If the first state has two events
            // and the next has three, their firstEvent values are 0 and 2 and eventCount ends at
            // 5. A state without the key keeps firstEvent at 0 and has no events.
            state.firstEvent = c_.eventCount;
            for (size_t i = 0; i < events->size(); ++i) {
                const nlohmann::json& ej = (*events)[i];
                const std::string eat = sat + " event " + std::to_string(i);
                if (!ej.is_object()) return Error(eat + " is not an object");
                AnimationEventDef e;
                if (!animjson::ReadFloat(ej, "time", e.time, error_, eat) ||
                    !animjson::ReadString(ej, "operation", e.operation, error_, eat))
                    return false;
                if (e.operation.empty()) return Error(eat + " names no operation");
                if (e.time < 0 || e.time > 1) return Error(eat + ": 'time' must lie in [0, 1]");
                if (const auto arg = ej.find("argument"); arg != ej.end()) {
                    // The order of these tests decides the stored type: 5 stays an int, while 5.5
                    // falls through to the float branch. A JSON null is accepted and leaves the
                    // argument as it was constructed.
                    if (arg->is_boolean()) {
                        e.argument = arg->get<bool>();
                    } else if (arg->is_number_integer() && std::fabs(arg->get<double>()) < 2147483647.0) {
                        // The magnitude test before this keeps the cast within int range. An
                        // integer such as 3000000000 does not pass it and is stored as a float
                        // instead.
                        e.argument = static_cast<int>(arg->get<int64_t>());
                    } else if (arg->is_number()) {
                        float f = 0;
                        if (!animjson::ReadFloat(ej, "argument", f, error_, eat)) return false;
                        e.argument = f;
                    } else if (arg->is_string()) {
                        e.argument = arg->get<std::string>();
                    } else if (!arg->is_null()) {
                        return Error(eat + ": 'argument' must be a number, text or true/false");
                    }
                }
                animjson::WarnUnknownKeys(ej, {"time", "operation", "argument"}, eat);
                state.events.push_back(std::move(e));
                // Must rise once per stored event, or the firstEvent of later states would no
                // longer match their position in the numbering.
                ++c_.eventCount;
            }
        }
        return true;
    }

    // Second pass over a layer that ReadLayer has already accepted. That is why 'states' is used
    // without checking it again, and why entry i of the JSON is the same state as layer.states[i].
    bool ReadTransitions(const nlohmann::json& lj, AnimatorLayerDef& layer) {
        const auto states = lj.find("states");
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const nlohmann::json& sj = (*states)[i];
            const std::string at =
                where_ + ": layer '" + layer.name + "' state '" + layer.states[i].name + "'";
            if (!ReadTransitionList(sj, "transitions", layer, at, layer.states[i].transitions, false))
                return false;
        }
        return ReadTransitionList(lj, "anyState", layer, where_ + ": layer '" + layer.name + "'",
                                  layer.anyState, true);
    }

    // Serves both a state's own transitions and the layer's any-state ones; the anyState flag
    // changes only whether an exit time is allowed. A missing key means an empty list, and the
    // order in the file is kept in the output.
    bool ReadTransitionList(const nlohmann::json& owner, const char* key, const AnimatorLayerDef& layer,
                            const std::string& at, std::vector<AnimatorTransition>& out, bool anyState) {
        const auto it = owner.find(key);
        if (it == owner.end()) return true;
        if (!it->is_array()) return Error(at + ": '" + key + "' is not an array");
        if (it->size() > kMaxTransitions) return Error(at + ": too many transitions");
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& tj = (*it)[i];
            const std::string tat = at + " transition " + std::to_string(i);
            if (!tj.is_object()) return Error(tat + " is not an object");
            AnimatorTransition t;
            std::string to;
            if (!animjson::ReadString(tj, "to", to, error_, tat) ||
                !animjson::ReadFloat(tj, "duration", t.duration, error_, tat) ||
                !animjson::ReadFloat(tj, "offset", t.offset, error_, tat) ||
                !animjson::ReadBool(tj, "canTransitionToSelf", t.canTransitionToSelf, error_, tat) ||
                !animjson::ReadBool(tj, "continueReversed", t.continueReversed, error_, tat))
                return false;
            if (tj.contains("exitTime")) {
                // The presence of the key turns the exit time on, whatever its value, so
                // "exitTime": 0 also counts as having one. Values above 1 are accepted; only
                // negative ones are refused.
                t.hasExitTime = true;
                if (!animjson::ReadFloat(tj, "exitTime", t.exitTime, error_, tat)) return false;
                if (t.exitTime < 0) return Error(tat + ": 'exitTime' is negative");
            }
            if (t.duration < 0) return Error(tat + ": 'duration' is negative");
            // An any-state transition has no one source state whose progress could be measured
            // against an exit time.
            if (anyState && t.hasExitTime) return Error(tat + ": an any-state transition has no exit time");
            animjson::WarnUnknownKeys(tj,
                                      {"to", "duration", "offset", "exitTime", "canTransitionToSelf",
                                       "continueReversed", "conditions"},
                                      tat);
            // Replaces the struct's default of 0, which would otherwise make an unknown name look
            // like a transition to the first state.
            t.destination = -1;
            // Only this layer's states are searched, so a transition cannot lead into another
            // layer. Names are unique within the layer, so at most one state matches.
            for (size_t s = 0; s < layer.states.size(); ++s) {
                if (layer.states[s].name == to) t.destination = static_cast<int>(s);
            }
            if (t.destination < 0) return Error(tat + ": no state '" + to + "' to go to");
            const auto conditions = tj.find("conditions");
            if (conditions != tj.end()) {
                if (!conditions->is_array()) return Error(tat + ": 'conditions' is not an array");
                if (conditions->size() > kMaxConditions) return Error(tat + ": too many conditions");
                for (size_t k = 0; k < conditions->size(); ++k) {
                    const nlohmann::json& cj = (*conditions)[k];
                    const std::string cat = tat + " condition " + std::to_string(k);
                    if (!cj.is_object()) return Error(cat + " is not an object");
                    std::string parameter, mode;
                    AnimatorCondition c;
                    if (!animjson::ReadString(cj, "parameter", parameter, error_, cat) ||
                        !animjson::ReadString(cj, "mode", mode, error_, cat) ||
                        !animjson::ReadFloat(cj, "threshold", c.threshold, error_, cat))
                        return false;
                    c.parameter = c_.FindParameter(AnimatorNameHash(parameter));
                    // This check has to come before the parameter's type is read below, since -1
                    // cast to size_t would index far past the end.
                    if (c.parameter < 0) return Error(cat + ": no parameter '" + parameter + "'");
                    const auto parsedMode = ConditionModeNamed(mode);
                    const AnimatorParameterType type = c_.parameters[static_cast<size_t>(c.parameter)].type;
                    // The empty optional is tested first, so the mode is dereferenced only when
                    // the name was recognised. An unknown mode and one that is wrong for the type
                    // share the same message.
                    if (!parsedMode || !ModeFits(*parsedMode, type))
                        return Error(cat + ": mode '" + mode + "' does not fit the parameter '" + parameter +
                                     "'");
                    c.mode = *parsedMode;
                    animjson::WarnUnknownKeys(cj, {"parameter", "mode", "threshold"}, cat);
                    t.conditions.push_back(c);
                }
            }
            // Each stored transition thus has something to wait for. An exit time alone is enough,
            // but an any-state transition, which cannot have one, must list at least one
            // condition.
            if (t.conditions.empty() && !t.hasExitTime)
                return Error(tat + ": a transition needs conditions or an exit time");
            out.push_back(std::move(t));
        }
        return true;
    }

    // The controller being filled; its parameters and bindingPaths are also searched while
    // reading.
    AnimatorController& c_;
    std::string where_;
    // The caller's string, written by Error and also passed to the animjson helpers and to
    // AnimationClip::Parse, so a false from any of them can be returned as it is.
    std::string& error_;
    // Inline clips by name, filled by ReadClips and consulted by ReadState.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
};

}  // namespace

// The result is above zero in all cases: a clip of 0.5 seconds gives 0.5, while a missing clip or
// one of 0.0001 seconds or less gives 1.
float AnimatorStateDef::Length() const {
    return clip && clip->length > 1e-4f ? clip->length : 1.0f;
}

// The controller stays local until the read has succeeded, so a caller never receives a partly
// filled one.
std::optional<AnimatorController> AnimatorController::Parse(const nlohmann::json& json,
                                                            std::string_view where, std::string& error) {
    AnimatorController controller;
    Reader reader(controller, std::string(where), error);
    if (!reader.Read(json)) return std::nullopt;
    return controller;
}

// A linear search that returns the index or -1, which callers must check before indexing. While a
// file is being read it sees just the parameters stored so far, which is what the duplicate check
// relies on.
int AnimatorController::FindParameter(int32_t nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// Accepts either the hash of the plain state name or that of "Layer.State", and the first state
// matching on either one wins. A layer index out of range gives -1, the same as a state that is
// not found.
int AnimatorController::FindState(int layer, int32_t nameOrFullPathHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameOrFullPathHash || states[i].fullPathHash == nameOrFullPathHash)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
