// Animator: runs an animator controller (engine/anim/AnimatorController.h) on its object. It keeps
// the controller's parameters, plays one state per layer (or cross-fades between two), follows
// the controller's transitions, moves the child transforms its clips name and calls the
// operations its events name on the object's components.
//
//   {"type": "Animator", "controller": "Animators/HingedDoor", "speed": 1, "updateMode": "Normal",
//    "bones": [{"name": "RightHand", "path": "Body/ArmR/HandR"}]}
//
//   if (anim->HasParameter("Open", AnimatorParameterType::Trigger)) anim->SetTrigger("Open");
//   anim->CrossFade("Open", 0.05f);                  // over 0.05 of the state's length
//   anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
//
// Animators advance in the frame's animation step (after tasks, before navigation agents), on game
// time (stands still at time scale 0) or, with updateMode UnscaledTime, on real time. Play and
// CrossFade take effect at once: the state info changes in the call and the pose follows in the
// next animation step. During a cross-fade the current state is the one being left and the next
// state the one being entered; the next state becomes current when the fade ends. Normalised time
// keeps counting past 1: its whole part is the number of completed passes (a non-looping state
// holds its last pose). Events fire at most once per pass and are delivered after every animator
// has moved. Names of missing parameters are ignored; a missing state is refused with a warning.
// Without a (loadable) controller every call is a harmless no-op and the state info reads empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class StructBuilder;

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;  // hash of the state's name
    int32_t fullPathHash = 0;   // hash of "Layer Name.State Name"
    float normalizedTime = 0;   // 0 at the start, 1 at the end of the first pass, 2.5 midway in the third
    float length = 0;           // seconds of one pass at speed 1
    float speed = 1;            // the state's own speed (times its speed parameter)
    bool loop = false;

    // True when `name` is the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0 when the fade starts, 1 when it ends: the next state's weight
    float duration = 0;        // seconds
};

// A rig's named bone: "RightHand" is the child at "Body/ArmR/HandR".
struct AnimatorBone {
    std::string name;
    std::string path;
    static void Reflect(StructBuilder<AnimatorBone>& s);
};

class Animator final : public Behaviour {
public:
    AssetRef<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    std::vector<AnimatorBone> bones;
    float speed = 1;  // playback speed of every layer; 0 freezes the animator

    Animator();
    ~Animator() override;

    static int32_t StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // The controller in use (null when none is set or it failed to load).
    const AnimatorController* runtimeController() const;
    // Switches controller and starts every layer from its default state.
    void SetController(AssetRef<AnimatorController> newController);
    // Resolves the animated child paths again (after the hierarchy changed) and restarts the states.
    void Rebind();

    // Parameters.
    const std::vector<AnimatorParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    bool HasParameter(int32_t nameHash, AnimatorParameterType type) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t nameHash, float value);
    // Moves the float towards `value` with a critically damped spring: `dampTime` seconds to get
    // most of the way, over a frame of `deltaTime` seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int32_t nameHash, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t nameHash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t nameHash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int32_t nameHash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t nameHash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t nameHash) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t nameHash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t nameHash);
    bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }

    // Layers and states. `layer` -1 means the first layer that has the state.
    int layerCount() const;
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]; layer 0 always counts fully
    bool HasState(int layer, int32_t stateHash) const;
    bool HasState(int layer, std::string_view state) const { return HasState(layer, StringToHash(state)); }
    // The first layer (counting from 0) that has the state, or -1.
    int FindLayerWithState(int32_t stateHash) const;
    int FindLayerWithState(std::string_view state) const { return FindLayerWithState(StringToHash(state)); }
    // Jumps to the state at `normalizedTime`, ending any cross-fade on that layer.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = 0);
    // Fades from what the layer shows now into the state, over `normalizedTransitionDuration` of the
    // state's length, starting the state at `normalizedTimeOffset`.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFade(int32_t stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; empty (hash 0) when no fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    // Rig: true when the animator names bones. A bone is looked up by its mapped path, else as
    // the first descendant of that name; null when there is none.
    bool isHuman() const { return !bones.empty(); }
    Transform* GetBoneTransform(std::string_view bone) const;

    // Advances by `deltaTime` seconds (times `speed`) and delivers the events at once; the engine
    // does this for every enabled animator each frame, so call it only from tools and tests.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: the engine's animation step.
    struct PendingEvent;
    void Step(float deltaTime, std::vector<PendingEvent>& events);
    static void Deliver(const std::vector<PendingEvent>& events);
    static const std::vector<Animator*>& enabledAnimators();

private:
    struct Runtime;
    void Bind();
    bool EnsureBound() const;
    void FireEvent(const PendingEvent& e);

    std::shared_ptr<const AnimatorController> bound_;
    std::unique_ptr<Runtime> rt_;
    size_t slot_ = SIZE_MAX;  // index in the enabled list
};

struct Animator::PendingEvent {
    Ref<Animator> animator;
    const AnimatorController* controller = nullptr;
    int layer = 0;
    int state = 0;
    int event = 0;  // index in the state's events
};

}  // namespace engine
