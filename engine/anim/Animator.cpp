/*
 * Plays an AnimatorController on a tree of transforms. Bind builds the Runtime from the
 * controller: parameter values, one state clock per layer, and the target transforms with their
 * starting pose. Public calls change parameters or layer states; Step then moves the clocks,
 * starts and ends fades, blends the layers into one pose and writes it to the transforms. Events
 * passed on the way are queued during Step and handed out afterwards by Deliver, since an
 * operation may call back into the animator. Nearly every entry point goes through EnsureBound, so
 * a changed controller is picked up on next use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

template <>
struct EnumNames<AnimatorUpdateMode> {
    static const std::vector<std::pair<std::string, AnimatorUpdateMode>>& Get() {
        static const std::vector<std::pair<std::string, AnimatorUpdateMode>> names = {
            {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
        return names;
    }
};

void AnimatorBone::Reflect(StructBuilder<AnimatorBone>& s) {
    s.Field("name", &AnimatorBone::name);
    s.Field("path", &AnimatorBone::path);
}

ENGINE_COMPONENT(Animator) {
    type.Field("controller", &Animator::controller);
    type.Field("updateMode", &Animator::updateMode);
    type.Field("bones", &Animator::bones);
    type.Field("speed", &Animator::speed);
}

namespace {

// Bits of a channel mask. The masks in the controller's layers and bindings are tested against
// these values, so whatever fills them must use the same bits.
constexpr uint8_t kPosition = 1;
constexpr uint8_t kRotation = 2;
constexpr uint8_t kScale = 4;
// Seconds: a fade whose sum of frame steps falls short of its length by rounding still ends on time.
constexpr double kFadeTolerance = 1e-6;

// A function-local static is built on first use, so the list exists however early an animator asks
// for it.
EnabledList<Animator>& Enabled() {
    static EnabledList<Animator> animators;
    return animators;
}

const std::vector<AnimatorParameter>& NoParameters() {
    static const std::vector<AnimatorParameter> none;
    return none;
}

// Flips `b` when the two quaternions point apart, so the blend takes the short way. The result is
// normalised because a straight line between two unit quaternions passes inside the unit sphere.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
    const float sign = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
    const Quat q(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                 a.z + (sign * b.z - a.z) * t);
    return glm::normalize(q);
}

// Full weight copies instead of computing, so the result equals `toward` to the bit; Step compares
// poses exactly before it writes them. Channels outside the mask keep their value in `into`.
void Blend(LocalPose& into, const LocalPose& toward, float w, uint8_t channels) {
    if (w >= 1.0f) {
        if (channels & kPosition) into.position = toward.position;
        if (channels & kRotation) into.rotation = toward.rotation;
        if (channels & kScale) into.scale = toward.scale;
        return;
    }
    if (w <= 0.0f) return;
    if (channels & kPosition) into.position += (toward.position - into.position) * w;
    if (channels & kRotation) into.rotation = Nlerp(into.rotation, toward.rotation, w);
    if (channels & kScale) into.scale += (toward.scale - into.scale) * w;
}

// The clip time (seconds) shown at normalised time `t`.
float ClipTime(const AnimatorStateDef& s, double t) {
    if (!s.clip) return 0;
    // State clocks are not wrapped, so a looping state at 2.25 is a quarter into its third pass
    // and shows 0.5 s of a 2 s clip. Going backward, -0.25 becomes 0.75. Without a loop the clip
    // holds its first or last moment.
    const double pass = s.loop ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
    return static_cast<float>(pass * s.clip->length);
}

// Whether time moving from `prev` to `cur` passes `mark + n` for a whole n (n = 0 only when not
// looping); `inclusive` counts a mark lying exactly at `prev` (the state has just started).
bool Passes(double prev, double cur, double mark, bool loop, bool inclusive) {
    if (cur >= prev) {
        if (!loop) return (inclusive ? mark >= prev : mark > prev) && mark <= cur;
        // Finds the first repeat of the mark at or after `prev`. From 0.9 to 1.2 with a mark at 0,
        // k is 1 and 1 <= 1.2 passes. A step that spans several loops still reports the mark once.
        double k = std::ceil(prev - mark);
        // A mark exactly at `prev` was counted by the step that ended there, so it moves on to the
        // next loop unless the state is fresh.
        if (!inclusive && mark + k <= prev) k += 1;
        return mark + k <= cur;
    }
    // The same tests mirrored for time running backward: the nearest repeat at or below `prev` has
    // to be reached by `cur`.
    if (!loop) return (inclusive ? mark <= prev : mark < prev) && mark >= cur;
    double k = std::floor(prev - mark);
    if (!inclusive && mark + k >= prev) k -= 1;
    return mark + k >= cur;
}

// Checks all direct children before going deeper, then searches branch by branch. A name directly
// under the root wins, but below that the first branch wins even if a later one holds the name
// nearer the top.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
    }
    for (Transform* child : root.children()) {
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

struct Animator::Runtime {
    // One slot for every parameter type; the type in the controller's list at the same index tells
    // which member counts. Triggers share `b` with bools.
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // damped floats
    };
    // While `next` is -1 there is no fade: `frozenSource` is then false, and the fade's other
    // fields are stale. During a fade both clocks run, so `current` goes on passing events even
    // when its pose is replaced by the snapshot.
    struct Layer {
        int current = 0;
        double time = 0;           // normalised
        bool currentFresh = true;  // just started: a mark at its start time counts
        int next = -1;             // state being faded into, or -1
        double nextTime = 0;
        bool nextFresh = false;
        double elapsed = 0;         // seconds of the fade done
        double duration = 0;        // seconds the fade takes
        bool frozenSource = false;  // the fade starts from a snapshot, not from the current state
        float weight = 1;
    };
    std::vector<Param> params;
    std::vector<Layer> layers;
    std::vector<Ref<Transform>> targets;  // per binding
    std::vector<LocalPose> bindPose;
    std::vector<LocalPose> work;
    // Must keep its content between steps, because a new fade may copy it as its starting pose.
    // Bind fills it with the bind pose, so a cross-fade asked for before the first Step has
    // something to start from.
    std::vector<LocalPose> layerPose;  // per layer x binding: the layer's last output
    std::vector<LocalPose> frozen;     // per layer x binding
    std::vector<LocalPose> nextPose;
    // One flag per event of the whole controller, indexed by the state's `firstEvent` plus the
    // event's place in the state.
    std::vector<uint8_t> warnedEvents;
    std::vector<PendingEvent> ownEvents;  // Evaluate's own delivery list
};

Animator::Animator() = default;

Animator::~Animator() {
    // Without this an animator destroyed while still listed would leave its pointer in the static
    // list.
    Enabled().Remove(slot_);
}

const std::vector<Animator*>& Animator::enabledAnimators() {
    return Enabled().items();
}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    Enabled().Add(this, slot_);
}

void Animator::OnDisable() {
    Enabled().Remove(slot_);
}

const AnimatorController* Animator::runtimeController() const {
    return EnsureBound() ? bound_.get() : nullptr;
}

void Animator::SetController(AssetRef<AnimatorController> newController) {
    controller = std::move(newController);
    Bind();
}

void Animator::Rebind() {
    Bind();
}

bool Animator::EnsureBound() const {
    // Compares the assigned asset with the one last bound, which also catches code that writes the
    // public `controller` field directly. The const_cast lets plain getters trigger this late
    // binding, so even a const call may reset states and parameters when the controller has
    // changed.
    if (controller.Shared() != bound_ || (bound_ && !rt_)) const_cast<Animator*>(this)->Bind();
    return bound_ != nullptr;
}

// Starts over completely: parameters return to their defaults, layers to their default states, and
// fades are dropped. The bind pose is read from the transforms as they stand now, so rebinding in
// the middle of a motion makes the pose of that moment the base for relative clips.
void Animator::Bind() {
    bound_ = controller.Shared();
    rt_.reset();
    if (!bound_) return;
    const AnimatorController& c = *bound_;
    auto rt = std::make_unique<Runtime>();
    rt->params.resize(c.parameters.size());
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        rt->params[i].f = c.parameters[i].defaultFloat;
        rt->params[i].i = c.parameters[i].defaultInt;
        // The default applies to bools alone; a trigger starts unset whatever the controller says.
        rt->params[i].b = c.parameters[i].type == AnimatorParameterType::Bool && c.parameters[i].defaultBool;
    }
    rt->layers.resize(c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l) {
        rt->layers[l].current = c.layers[l].defaultState;
        rt->layers[l].weight = c.layers[l].defaultWeight;
    }
    const size_t bindings = c.bindingPaths.size();
    rt->targets.resize(bindings);
    rt->bindPose.resize(bindings);
    for (size_t b = 0; b < bindings; ++b) {
        const std::string& path = c.bindingPaths[b];
        Transform* t = path.empty() ? &transform() : transform().Find(path);
        // The binding keeps its index with a null target and an identity pose, since curves refer
        // to bindings by number; Step skips it when writing.
        if (!t) {
            Log::Warning("[Animator] " + gameObject().name() + ": no child '" + path + "' to animate for '" +
                         controller.Path() + "'");
            continue;
        }
        rt->targets[b] = t;
        rt->bindPose[b] = {t->localPosition(), t->localRotation(), t->localScale()};
    }
    rt->work = rt->bindPose;
    rt->nextPose = rt->bindPose;
    rt->layerPose.reserve(bindings * c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l)
        rt->layerPose.insert(rt->layerPose.end(), rt->bindPose.begin(), rt->bindPose.end());
    rt->frozen = rt->layerPose;
    rt->warnedEvents.assign(static_cast<size_t>(c.eventCount), 0);
    rt->ownEvents.reserve(8);
    // Installed last, so `rt_` never points at a half-filled runtime.
    rt_ = std::move(rt);
}

// Parameters ------------------------------------------------------------------------------------

const std::vector<AnimatorParameter>& Animator::parameters() const {
    return EnsureBound() ? bound_->parameters : NoParameters();
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    return HasParameter(StringToHash(name), type);
}

bool Animator::HasParameter(int32_t nameHash, AnimatorParameterType type) const {
    if (!EnsureBound()) return false;
    const int p = bound_->FindParameter(nameHash);
    return p >= 0 && bound_->parameters[static_cast<size_t>(p)].type == type;
}

namespace {
int FindTyped(const AnimatorController& c, int32_t hash, AnimatorParameterType a,
              AnimatorParameterType b = AnimatorParameterType(0)) {
    const int p = c.FindParameter(hash);
    if (p < 0) return -1;
    const AnimatorParameterType t = c.parameters[static_cast<size_t>(p)].type;
    return t == a || t == b ? p : -1;
}
}  // namespace

void Animator::SetFloat(int32_t nameHash, float value) {
    if (!EnsureBound() || !std::isfinite(value)) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Float);
    if (p < 0) return;
    rt_->params[static_cast<size_t>(p)].f = value;
    // A plain set ends any damping under way; the next damped call starts from rest instead of
    // carrying on with the old velocity.
    rt_->params[static_cast<size_t>(p)].velocity = 0;
}

// Moves a step toward `value` at each call, so it has to be called every frame until it arrives.
// The velocity between calls lives in the parameter.
void Animator::SetFloat(int32_t nameHash, float value, float dampTime, float deltaTime) {
    if (!EnsureBound() || !std::isfinite(value)) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Float);
    if (p < 0) return;
    Runtime::Param& param = rt_->params[static_cast<size_t>(p)];
    // Written as a negation so that NaN takes this branch too and jumps straight to the value.
    if (!(dampTime > 0)) {
        param.f = value;
        param.velocity = 0;
        return;
    }
    if (!(deltaTime > 0)) return;
    param.f = math::SmoothDamp(param.f, value, param.velocity, dampTime, deltaTime);
    // A broken result would feed itself into every later step, so the parameter restarts at the
    // target with no velocity; the other members are carried over.
    if (!std::isfinite(param.f)) param = {value, param.i, param.b, 0};
}

float Animator::GetFloat(int32_t nameHash) const {
    if (!EnsureBound()) return 0;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Float);
    return p < 0 ? 0.0f : rt_->params[static_cast<size_t>(p)].f;
}

void Animator::SetInteger(int32_t nameHash, int value) {
    if (!EnsureBound()) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Int);
    if (p >= 0) rt_->params[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(int32_t nameHash) const {
    if (!EnsureBound()) return 0;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Int);
    return p < 0 ? 0 : rt_->params[static_cast<size_t>(p)].i;
}

void Animator::SetBool(int32_t nameHash, bool value) {
    if (!EnsureBound()) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Bool);
    if (p >= 0) rt_->params[static_cast<size_t>(p)].b = value;
}

bool Animator::GetBool(int32_t nameHash) const {
    if (!EnsureBound()) return false;
    // Triggers can be read like bools: true from SetTrigger until a transition uses the trigger or
    // ResetTrigger clears it.
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return p >= 0 && rt_->params[static_cast<size_t>(p)].b;
}

void Animator::SetTrigger(int32_t nameHash) {
    if (!EnsureBound()) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Trigger);
    // Stays set across steps until a transition that names it begins, so a trigger set too early
    // is remembered. Setting it twice counts once.
    if (p >= 0) rt_->params[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(int32_t nameHash) {
    if (!EnsureBound()) return;
    const int p = FindTyped(*bound_, nameHash, AnimatorParameterType::Trigger);
    if (p >= 0) rt_->params[static_cast<size_t>(p)].b = false;
}

// Layers and states -----------------------------------------------------------------------------

int Animator::layerCount() const {
    // Binding happens here, and an unbound animator has 0 layers. That is why the layer functions
    // may use `bound_` and `rt_` directly once their range check has passed.
    return EnsureBound() ? static_cast<int>(bound_->layers.size()) : 0;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return bound_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int l = 0; l < layerCount(); ++l) {
        if (bound_->layers[static_cast<size_t>(l)].name == name) return l;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return rt_->layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount() || !std::isfinite(weight)) return;
    // The weight of layer 0 is stored and reported, but Step treats the bottom layer as fully
    // weighted.
    rt_->layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    return EnsureBound() && bound_->FindState(layer, stateHash) >= 0;
}

int Animator::FindLayerWithState(int32_t stateHash) const {
    for (int l = 0; l < layerCount(); ++l) {
        if (bound_->FindState(l, stateHash) >= 0) return l;
    }
    return -1;
}

// Looks the state up before handing over, so the warning can show the text instead of a hash. A
// negative layer means the first layer that has the state; when none has it, FindState is asked
// with -1 and must answer below zero.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureBound()) return;
    const int32_t hash = StringToHash(state);
    const int l = layer < 0 ? FindLayerWithState(hash) : layer;
    if (bound_->FindState(l, hash) < 0) {
        Log::Warning("[Animator] " + gameObject().name() + ": no state '" + std::string(state) +
                     "' on layer " + std::to_string(l < 0 ? 0 : l) + " to play");
        return;
    }
    Play(hash, l, normalizedTime);
}

// Switches at once and drops any fade. The transforms don't change here; the new state is seen
// after the next Step.
void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    if (!EnsureBound()) return;
    const int l = layer < 0 ? FindLayerWithState(stateHash) : layer;
    const int s = bound_->FindState(l, stateHash);
    if (s < 0) {
        Log::Warning("[Animator] " + gameObject().name() + ": no state with hash " +
                     std::to_string(stateHash) + " to play");
        return;
    }
    Runtime::Layer& L = rt_->layers[static_cast<size_t>(l)];
    L.current = s;
    L.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    // Lets an event placed exactly at the starting time fire in the next step.
    L.currentFresh = true;
    L.next = -1;
    L.frozenSource = false;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    if (!EnsureBound()) return;
    const int32_t hash = StringToHash(state);
    const int l = layer < 0 ? FindLayerWithState(hash) : layer;
    if (bound_->FindState(l, hash) < 0) {
        Log::Warning("[Animator] " + gameObject().name() + ": no state '" + std::string(state) +
                     "' on layer " + std::to_string(l < 0 ? 0 : l) + " to cross-fade to");
        return;
    }
    CrossFade(hash, normalizedTransitionDuration, l, normalizedTimeOffset);
}

void Animator::CrossFade(int32_t stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    if (!EnsureBound()) return;
    const int l = layer < 0 ? FindLayerWithState(stateHash) : layer;
    const int s = bound_->FindState(l, stateHash);
    if (s < 0) {
        Log::Warning("[Animator] " + gameObject().name() + ": no state with hash " +
                     std::to_string(stateHash) + " to cross-fade to");
        return;
    }
    const AnimatorStateDef& target = bound_->layers[static_cast<size_t>(l)].states[static_cast<size_t>(s)];
    const double seconds =
        std::isfinite(normalizedTransitionDuration) ? normalizedTransitionDuration * target.Length() : 0.0;
    const float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
    // A zero, negative or non-finite duration leaves nothing to blend, so the state is switched at
    // once.
    if (!(seconds > 0)) {
        Play(stateHash, l, offset);
        return;
    }
    Runtime::Layer& L = rt_->layers[static_cast<size_t>(l)];
    const size_t bindings = bound_->bindingPaths.size();
    if (L.next >= 0 || L.current == s) {
        // Fading again mid-fade (or into the state already shown): start from the pose on screen.
        std::copy_n(rt_->layerPose.begin() + static_cast<ptrdiff_t>(bindings * static_cast<size_t>(l)),
                    bindings,
                    rt_->frozen.begin() + static_cast<ptrdiff_t>(bindings * static_cast<size_t>(l)));
        L.frozenSource = true;
        if (L.next >= 0) {
            // The half-reached target becomes the source and its clock goes on, though what is
            // seen of the source is the snapshot. Should `next` be left behind instead, its
            // remaining events would be lost.
            L.current = L.next;
            L.time = L.nextTime;
            L.currentFresh = L.nextFresh;
        }
    }
    L.next = s;
    L.nextTime = offset;
    L.nextFresh = true;
    L.elapsed = 0;
    L.duration = seconds;
}

namespace {
// `speed` includes the factor from the state's speed parameter. The whole part of `normalizedTime`
// counts finished passes of a loop, so it grows beyond 1.
AnimatorStateInfo InfoOf(const AnimatorStateDef& s, double time, float speedFactor) {
    AnimatorStateInfo info;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = s.Length();
    info.speed = s.speed * speedFactor;
    info.loop = s.loop;
    return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Runtime::Layer& L = rt_->layers[static_cast<size_t>(layer)];
    const AnimatorStateDef& s =
        bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.current)];
    return InfoOf(s, L.time,
                  s.speedParameter >= 0 ? rt_->params[static_cast<size_t>(s.speedParameter)].f : 1.0f);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Runtime::Layer& L = rt_->layers[static_cast<size_t>(layer)];
    if (L.next < 0) return {};
    const AnimatorStateDef& s =
        bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.next)];
    return InfoOf(s, L.nextTime,
                  s.speedParameter >= 0 ? rt_->params[static_cast<size_t>(s.speedParameter)].f : 1.0f);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && rt_->layers[static_cast<size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Runtime::Layer& L = rt_->layers[static_cast<size_t>(layer)];
    // A fade of no length reports itself complete, which avoids dividing by zero.
    return {static_cast<float>(L.duration > 0 ? std::min(1.0, L.elapsed / L.duration) : 1.0),
            static_cast<float>(L.duration)};
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t h = AnimatorNameHash(name);
    // A zero short hash matches nothing, not even a name that itself hashes to zero.
    return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
}

// A listed bone settles the answer: if its path leads nowhere, the tree is not searched by name.
// An empty path stands for the animator's own object.
Transform* Animator::GetBoneTransform(std::string_view bone) const {
    for (const AnimatorBone& b : bones) {
        if (b.name == bone) return b.path.empty() ? &transform() : transform().Find(b.path);
    }
    return FindDescendant(transform(), bone);
}

// The animation step ----------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    rt_->ownEvents.clear();
    std::vector<PendingEvent> events;
    // Takes the buffer out of the runtime, because an operation called by Deliver may call
    // Evaluate again or rebind; either would otherwise change the list being walked.
    events.swap(rt_->ownEvents);
    Step(deltaTime, events);
    Deliver(events);
    events.clear();
    // Gives the larger buffer back so later steps need not allocate. `rt_` is tested again since
    // an operation may have removed the controller.
    if (rt_ && rt_->ownEvents.capacity() < events.capacity()) rt_->ownEvents.swap(events);
}

// Works in two passes: first every layer's clock and transitions, then the poses. Events are
// appended to `events` and not called, so no outside operation runs while `rt` and `c` are in use.
// A negative `speed` plays backward, and a non-finite one counts as 0.
void Animator::Step(float deltaTime, std::vector<PendingEvent>& events) {
    if (!EnsureBound() || !std::isfinite(deltaTime)) return;
    const AnimatorController& c = *bound_;
    Runtime& rt = *rt_;
    const float playback = std::isfinite(speed) ? speed : 0.0f;
    const double dt = static_cast<double>(deltaTime) * playback;
    const size_t bindings = c.bindingPaths.size();

    auto speedOf = [&](const AnimatorStateDef& s) {
        const float factor =
            s.speedParameter >= 0 ? rt.params[static_cast<size_t>(s.speedParameter)].f : 1.0f;
        return static_cast<double>(s.speed) * factor;
    };
    // Moves a state's clock by `seconds` and queues the events it passes.
    auto advance = [&](int layer, int state, double& time, bool& fresh, double seconds) {
        const AnimatorStateDef& s = c.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
        const double prev = time;
        // Clocks count in lengths of the state: 0.5 s at speed 2 in a state of 4 s adds 0.25. They
        // are not wrapped, as event and exit tests need to know which loop they are in.
        time += seconds * speedOf(s) / s.Length();
        for (size_t e = 0; e < s.events.size(); ++e) {
            if (Passes(prev, time, s.events[e].time, s.loop, fresh))
                events.push_back({this, &c, layer, state, static_cast<int>(e)});
        }
        // Cleared even when no event was passed; otherwise the mark at the start would count again
        // in the next step.
        fresh = false;
        return prev;
    };
    auto conditionsHold = [&](const AnimatorTransition& t) {
        // All conditions must hold, so a transition with none holds at once.
        for (const AnimatorCondition& cond : t.conditions) {
            const Runtime::Param& p = rt.params[static_cast<size_t>(cond.parameter)];
            const bool isInt =
                c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Int;
            // Greater and Less compare ints as floats, while Equals and NotEqual below read the
            // int member and drop the threshold's fraction: 2.7 is compared as 2.
            const float value = isInt ? static_cast<float>(p.i) : p.f;
            bool ok = false;
            switch (cond.mode) {
                case AnimatorConditionMode::If:
                    ok = p.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !p.b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = value > cond.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = value < cond.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    ok = p.i == static_cast<int>(cond.threshold);
                    break;
                case AnimatorConditionMode::NotEqual:
                    ok = p.i != static_cast<int>(cond.threshold);
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };
    auto consumeTriggers = [&](const AnimatorTransition& t) {
        for (const AnimatorCondition& cond : t.conditions) {
            // Only triggers named by the transition that begins are cleared; one that was set for
            // another transition stays pending.
            if (c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
                rt.params[static_cast<size_t>(cond.parameter)].b = false;
        }
    };

    // Starts transition `t` of layer `l`; `overshoot` is the seconds the source ran past its exit time.
    auto begin = [&](size_t l, const AnimatorTransition& t, double overshoot) {
        Runtime::Layer& L = rt.layers[l];
        consumeTriggers(t);
        // Restarting the same state: the snapshot keeps the pose that was on screen while the new
        // run of the state fades in over it.
        if (t.destination == L.current) {
            std::copy_n(rt.layerPose.begin() + static_cast<ptrdiff_t>(bindings * l), bindings,
                        rt.frozen.begin() + static_cast<ptrdiff_t>(bindings * l));
            L.frozenSource = true;
        }
        L.next = t.destination;
        // Reversing continues from the mirrored place: a door opened to 0.3 starts to close at
        // 0.7, so the leaf doesn't jump. The clamp keeps a finished or looped clock within one
        // pass.
        L.nextTime = t.continueReversed ? 1.0 - std::clamp(L.time, 0.0, 1.0) : t.offset;
        L.nextFresh = true;
        L.elapsed = 0;
        L.duration = t.duration;
        // The target gets the time the source ran too long, so a chain of states keeps its timing
        // whatever the frame length. The same seconds count as fade already done.
        if (overshoot > 0) {
            advance(static_cast<int>(l), L.next, L.nextTime, L.nextFresh, overshoot);
            L.elapsed = overshoot;
        }
        // A transition without duration completes right here, leaving `next` at -1 as if no fade
        // had existed.
        if (L.elapsed + kFadeTolerance >= L.duration) {
            L.current = L.next;
            L.time = L.nextTime;
            L.currentFresh = L.nextFresh;
            L.next = -1;
            L.frozenSource = false;
        }
    };

    for (size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorLayerDef& layer = c.layers[l];
        Runtime::Layer& L = rt.layers[l];
        const int li = static_cast<int>(l);
        // Transitions on conditions alone are looked at as the step starts (so a parameter set this
        // frame acts like a cross-fade asked for this frame); those with an exit time once the state
        // has moved.
        bool began = false;
        // No transition is looked at during a fade; only CrossFade or Play can interrupt one.
        if (L.next < 0) {
            const AnimatorTransition* chosen = nullptr;
            // Any-state transitions come before the state's own, and in both lists the first match
            // wins, so their order is their priority.
            for (const AnimatorTransition& t : layer.anyState) {
                if ((t.destination != L.current || t.canTransitionToSelf) && conditionsHold(t)) {
                    chosen = &t;
                    break;
                }
            }
            const AnimatorStateDef& s = layer.states[static_cast<size_t>(L.current)];
            for (size_t k = 0; !chosen && k < s.transitions.size(); ++k) {
                if (!s.transitions[k].hasExitTime && conditionsHold(s.transitions[k]))
                    chosen = &s.transitions[k];
            }
            if (chosen) {
                begin(l, *chosen, 0);
                // Remembered because an instant transition has already finished here; without the
                // flag the new state could leave by an exit time within the same step.
                began = true;
            }
        }
        if (L.next >= 0) {
            advance(li, L.current, L.time, L.currentFresh, dt);
            // Both states move by the whole step, including a fade that began a moment ago, so its
            // first frame already shows some of the target.
            advance(li, L.next, L.nextTime, L.nextFresh, dt);
            // Backward play still brings a fade to its end, whereas a speed of 0 holds it where it
            // is.
            L.elapsed += std::fabs(dt);
            if (L.elapsed + kFadeTolerance >= L.duration) {
                L.current = L.next;
                L.time = L.nextTime;
                L.currentFresh = L.nextFresh;
                L.next = -1;
                L.frozenSource = false;
            }
            continue;
        }
        const bool wasFresh = L.currentFresh;
        const double prev = advance(li, L.current, L.time, L.currentFresh, dt);
        if (began || L.time < prev) continue;  // exit times wait for forward play
        const AnimatorStateDef& s = layer.states[static_cast<size_t>(L.current)];
        for (const AnimatorTransition& t : s.transitions) {
            if (!t.hasExitTime) continue;
            double mark;
            // Without a loop the exit time is passed once but stays open afterwards. With exit
            // 0.9, a step from 0.85 to 0.95 puts the mark at 0.9 and hands the rest to the target;
            // if the conditions come true later, the mark is the present time and nothing is left
            // over.
            if (!s.loop) {
                if (L.time < t.exitTime) continue;
                // Past the exit time already: the conditions came true, start now.
                mark = prev < t.exitTime ? t.exitTime : L.time;
            } else {
                // In a loop the exit time returns once per pass: with exit 0.75, a step from 1.7
                // to 1.8 gives n = 1 and a mark at 1.75. The lower bound of 0 makes an exit time
                // of 2.5 wait for the third pass.
                double n = std::max(0.0, std::ceil(prev - t.exitTime));
                if (!wasFresh && t.exitTime + n <= prev) n += 1;
                mark = t.exitTime + n;
                if (mark > L.time) continue;
            }
            // For a loop, conditions that fail at the mark have to wait for the next pass, unlike
            // in the case without a loop.
            if (!conditionsHold(t)) continue;
            const double sp = speedOf(s);
            // Turns the clock's excess back into seconds, the reverse of what `advance` does: 0.05
            // of a 2 s state at speed 1 is 0.1 s. A state speed of 0 or less has no such time, so
            // nothing is handed over.
            begin(l, t, sp > 0 ? (L.time - mark) * s.Length() / sp : 0.0);
            break;
        }
    }

    if (bindings == 0) return;
    // Poses: each layer's blend of its states, laid over the layers below by the layer's weight.
    auto sample = [&](const AnimatorLayerDef& layer, int state, double time, LocalPose* out) {
        for (size_t b = 0; b < bindings; ++b) {
            // Starts from the bind pose, so a channel that the layer animates but this state's
            // clip does not returns to rest instead of keeping another state's value.
            if (layer.channels[b]) out[b] = rt.bindPose[b];
        }
        const AnimatorStateDef& s = layer.states[static_cast<size_t>(state)];
        if (!s.clip) return;
        const float clipTime = ClipTime(s, time);
        for (size_t k = 0; k < s.curveBindings.size(); ++k) {
            // Curve k of the clip drives the binding listed at k, so the two lists must stay in
            // the same order.
            const size_t b = static_cast<size_t>(s.curveBindings[k]);
            s.clip->SampleCurve(k, clipTime, rt.bindPose[b], out[b]);
        }
    };
    std::copy(rt.bindPose.begin(), rt.bindPose.end(), rt.work.begin());
    for (size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorLayerDef& layer = c.layers[l];
        Runtime::Layer& L = rt.layers[l];
        // Points into the stored poses: what is built here remains as this layer's output for a
        // later snapshot.
        LocalPose* out = rt.layerPose.data() + bindings * l;
        // The snapshot is copied anew in each step, because the blend below writes over `out`;
        // blending on last step's result would speed the fade up.
        if (L.frozenSource) {
            std::copy_n(rt.frozen.begin() + static_cast<ptrdiff_t>(bindings * l), bindings, out);
        } else {
            sample(layer, L.current, L.time, out);
        }
        if (L.next >= 0) {
            sample(layer, L.next, L.nextTime, rt.nextPose.data());
            const float w = L.duration > 0 ? static_cast<float>(std::min(1.0, L.elapsed / L.duration)) : 1.0f;
            for (size_t b = 0; b < bindings; ++b) {
                if (layer.channels[b]) Blend(out[b], rt.nextPose[b], w, layer.channels[b]);
            }
        }
        const float weight = l == 0 ? 1.0f : L.weight;
        // Layers are laid on in order, and a channel outside a layer's mask passes through from
        // below. At weight 1 an upper layer replaces what it covers, and at 0.5 it meets it
        // halfway.
        for (size_t b = 0; b < bindings; ++b) {
            if (layer.channels[b]) Blend(rt.work[b], out[b], weight, layer.channels[b]);
        }
    }
    for (size_t b = 0; b < bindings; ++b) {
        Transform* t = rt.targets[b].Get();
        // The pose is still worked out for a binding without a transform, but there is nothing to
        // write it to.
        if (!t) continue;
        const uint8_t ch = c.bindingChannels[b];
        const LocalPose& p = rt.work[b];
        // A transform that already holds the pose is left alone, so a state at rest causes no
        // writes. Channels that no layer animates stay free for other code to move.
        const bool movePosition = (ch & kPosition) && t->localPosition() != p.position;
        const bool moveRotation = (ch & kRotation) && t->localRotation() != p.rotation;
        if (movePosition && moveRotation) {
            t->SetLocalPositionAndRotation(p.position, p.rotation);
        } else if (movePosition) {
            t->SetLocalPosition(p.position);
        } else if (moveRotation) {
            t->SetLocalRotation(p.rotation);
        }
        if ((ch & kScale) && t->localScale() != p.scale) t->SetLocalScale(p.scale);
    }
}

void Animator::Deliver(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& e : events) {
        Animator* a = e.animator.Get();
        // An earlier event in the same list may have destroyed this animator or given it another
        // controller. The layer, state and event numbers mean something only in the controller
        // that queued them, so such events are dropped.
        if (a && a->bound_.get() == e.controller && a->rt_) a->FireEvent(e);
    }
}

void Animator::FireEvent(const PendingEvent& e) {
    const AnimatorStateDef& s =
        bound_->layers[static_cast<size_t>(e.layer)].states[static_cast<size_t>(e.state)];
    const AnimationEventDef& def = s.events[static_cast<size_t>(e.event)];
    bool received = false;
    GameObject& go = gameObject();
    // By index: an operation may add components to the object.
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* component = go.components()[i].get();
        // Every component that has the operation is called, not just the first, and the animator
        // leaves itself out.
        if (component && component != this && TypeRegistry::Call(*component, def.operation, def.argument))
            received = true;
    }
    const size_t slot = static_cast<size_t>(s.firstEvent + e.event);
    // The runtime is tested again because an operation may have rebound the animator. The flag
    // limits the warning to one per event until the next Bind, since a looping state would repeat
    // it on every pass.
    if (!received && rt_ && slot < rt_->warnedEvents.size() && !rt_->warnedEvents[slot]) {
        rt_->warnedEvents[slot] = 1;
        Log::Warning("[Animator] " + go.name() + ": no component has the operation '" + def.operation +
                     "' for the event of state '" + s.name + "'");
    }
}

}  // namespace engine
