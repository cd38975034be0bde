/*
 * Reads key-framed clips from JSON and samples their curves at a time. Parse checks the whole
 * document, collects each curve's keys and calls ClipCurve::Prepare on it before the clip is
 * handed out; LoadClipFile wraps this for the asset system. At run time SampleCurve picks the
 * channel, and the two Sample functions ask FindSegment for the pair of keys around the time and
 * blend them. Sampling relies on what Parse enforces: strictly rising times, one value per time,
 * and rotation tables that match the keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {

// Index of the segment [times[i], times[i + 1]] holding `time`, and the blend inside it; the ends
// hold their key.
struct Segment {
    size_t index = 0;
    float t = 0;
};

// With times {0, 1, 3} and time 1.5 the segment is 1 and t is 0.5 / 2 = 0.25, or 0.156 once eased.
// The two early returns keep i and i + 1 inside the array for the search below. At or past the end
// the last key's index comes back with t = 0, so a caller must not read index + 1 unchecked.
Segment FindSegment(const std::vector<float>& times, float time, bool ease) {
    const size_t n = times.size();
    if (n < 2 || time <= times.front()) return {0, 0};
    if (time >= times.back()) return {n - 1, 0};
    // upper_bound finds the first key after `time`, so a time lying exactly on a key starts the
    // segment that follows it, at t = 0.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    const size_t i = static_cast<size_t>(it - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    float t = span > 0 ? (time - times[i]) / span : 1.0f;
    if (ease) t = t * t * (3.0f - 2.0f * t);
    return {i, t};
}

// A file that can't be read and one that can't be parsed end the same way: one error line and a
// null asset.
std::shared_ptr<Asset> LoadClipFile(std::string_view path) {
    const std::string file = animjson::WithJsonExtension(path);
    std::string error;
    std::optional<nlohmann::json> json = SceneLoader::ParseFile(file, error);
    if (!json) {
        Log::Error("[Animator] " + error);
        return nullptr;
    }
    std::optional<AnimationClip> clip = AnimationClip::Parse(*json, file, error);
    if (!clip) {
        Log::Error("[Animator] " + error);
        return nullptr;
    }
    return std::make_shared<AnimationClip>(std::move(*clip));
}

// The comma expression registers the loader while statics are initialised; the bool exists to give
// that call a place to run.
[[maybe_unused]] const bool g_loaderRegistered =
    (Assets::RegisterLoader(std::type_index(typeid(AnimationClip)), &LoadClipFile), true);

}  // namespace

Vec3 ClipCurve::SampleVector(float time) const {
    if (vectors.empty()) return Vec3(0.0f);
    const Segment s = FindSegment(times, time, ease);
    // True at the last key, whose value is held because there is no next key to blend toward.
    if (s.index + 1 >= vectors.size()) return vectors[s.index];
    return vectors[s.index] + (vectors[s.index + 1] - vectors[s.index]) * s.t;
}

Quat ClipCurve::SampleRotation(float time) const {
    if (rotations.empty()) return Quat(1, 0, 0, 0);
    const Segment s = FindSegment(times, time, ease);
    if (s.index + 1 >= rotations.size()) return rotations[s.index];
    // The tables don't fit the keys, as when a curve was filled by hand without Prepare(), so the
    // angle is worked out on the spot.
    if (segmentAngle.size() + 1 != rotations.size())
        return glm::slerp(rotations[s.index], rotations[s.index + 1], s.t);
    const Quat& a = rotations[s.index];
    const Quat& b = rotations[s.index + 1];
    const float angle = segmentAngle[s.index];
    // Here sin(angle) is close to zero and the weights below would be useless; Prepare stores 0 as
    // the inverse for such a segment.
    if (angle < 1e-3f) return glm::normalize(a + (b - a) * s.t);  // too close to tell apart
    // Spherical interpolation with the division done beforehand. Keys 90 degrees apart have a
    // quaternion angle of 0.785, so halfway both weights are sin(0.393) / sin(0.785) = 0.541.
    const float wa = std::sin((1.0f - s.t) * angle) * segmentInvSin[s.index];
    const float wb = std::sin(s.t * angle) * segmentInvSin[s.index];
    return a * wa + b * wb;
}

// Must run again after any change to the rotation keys. A curve of vectors has no rotations and
// just ends with empty tables.
void ClipCurve::Prepare() {
    segmentAngle.clear();
    segmentInvSin.clear();
    for (size_t i = 1; i < rotations.size(); ++i) {
        // q and -q are the same rotation, but blending between opposite signs goes the long way
        // round: keys at 0 and 270 degrees would turn by 270 rather than 90 back. Key i - 1 is
        // already settled, so the choice carries along the chain.
        if (glm::dot(rotations[i - 1], rotations[i]) < 0) rotations[i] = -rotations[i];
        // Rounding can push the dot product slightly above 1, for which acos gives NaN.
        const float cosine = std::clamp(glm::dot(rotations[i - 1], rotations[i]), -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        segmentAngle.push_back(angle);
        segmentInvSin.push_back(angle < 1e-3f ? 0.0f : 1.0f / std::sin(angle));
    }
}

// Writes one channel and leaves the other two of `pose` alone, so curves for the same transform
// can be sampled into it one after another. `index` is not checked.
void AnimationClip::SampleCurve(size_t index, float time, const LocalPose& bindPose, LocalPose& pose) const {
    const ClipCurve& c = curves[index];
    switch (c.property) {
        case ClipProperty::Position:
            pose.position = relative ? bindPose.position + c.SampleVector(time) : c.SampleVector(time);
            break;
        case ClipProperty::Rotation:
            // The sampled turn stands on the right, so it acts in the axes of the bound pose: a
            // hinge swings about its own axis however the door is placed.
            pose.rotation = relative ? bindPose.rotation * c.SampleRotation(time) : c.SampleRotation(time);
            break;
        case ClipProperty::Scale:
            pose.scale = relative ? bindPose.scale * c.SampleVector(time) : c.SampleVector(time);
            break;
    }
}

std::optional<AnimationClip> AnimationClip::Parse(const nlohmann::json& json, std::string_view where,
                                                  std::string& error) {
    using animjson::Fail;
    const std::string at(where);
    if (!json.is_object()) return Fail<AnimationClip>(error, at + ": a clip must be a JSON object");
    AnimationClip clip;
    float declaredLength = 0;
    if (!animjson::ReadFloat(json, "length", declaredLength, error, at) ||
        !animjson::ReadBool(json, "relative", clip.relative, error, at))
        return std::nullopt;
    if (declaredLength < 0) return Fail<AnimationClip>(error, at + ": 'length' is negative");
    animjson::WarnUnknownKeys(json, {"length", "relative", "curves"}, at);
    // A clip without "curves" is valid: it moves nothing and lasts for its declared length.
    const auto curves = json.find("curves");
    if (curves != json.end() && !curves->is_array())
        return Fail<AnimationClip>(error, at + ": 'curves' is not an array");
    float lastKey = 0;
    if (curves != json.end()) {
        for (size_t i = 0; i < curves->size(); ++i) {
            const nlohmann::json& cj = (*curves)[i];
            const std::string cat = at + ": curve " + std::to_string(i);
            if (!cj.is_object()) return Fail<AnimationClip>(error, cat + " is not an object");
            ClipCurve curve;
            if (!animjson::ReadString(cj, "path", curve.path, error, cat) ||
                !animjson::ReadBool(cj, "ease", curve.ease, error, cat))
                return std::nullopt;
            std::string property = "position";
            if (!animjson::ReadString(cj, "property", property, error, cat)) return std::nullopt;
            if (property == "position") {
                curve.property = ClipProperty::Position;
            } else if (property == "rotation") {
                curve.property = ClipProperty::Rotation;
            } else if (property == "scale") {
                curve.property = ClipProperty::Scale;
            } else {
                return Fail<AnimationClip>(
                    error, cat + ": unknown property '" + property + "' (position, rotation or scale)");
            }
            animjson::WarnUnknownKeys(cj, {"path", "property", "ease", "keys"}, cat);
            const auto keys = cj.find("keys");
            if (keys == cj.end() || !keys->is_array() || keys->empty())
                return Fail<AnimationClip>(error, cat + ": 'keys' must be a non-empty array");
            for (size_t k = 0; k < keys->size(); ++k) {
                const nlohmann::json& kj = (*keys)[k];
                const std::string kat = cat + " key " + std::to_string(k);
                if (!kj.is_object()) return Fail<AnimationClip>(error, kat + " is not an object");
                float time = 0;
                Vec3 value(0.0f);
                if (!animjson::ReadFloat(kj, "time", time, error, kat)) return std::nullopt;
                if (time < 0) return Fail<AnimationClip>(error, kat + ": 'time' is negative");
                // Equal times are refused as well, which keeps every segment longer than zero. An
                // absent "time" reads as 0, so just the first key can leave it out.
                if (!curve.times.empty() && time <= curve.times.back())
                    return Fail<AnimationClip>(error, kat + ": times must rise from key to key");
                if (!animjson::ReadVec3(kj, "value", value, error, kat, true)) return std::nullopt;
                curve.times.push_back(time);
                if (curve.property == ClipProperty::Rotation) {
                    curve.rotations.push_back(math::Euler(value));
                } else {
                    curve.vectors.push_back(value);
                }
            }
            // Waits for the last key, because each table entry needs both of its neighbours.
            curve.Prepare();
            lastKey = std::max(lastKey, curve.times.back());
            clip.curves.push_back(std::move(curve));
        }
    }
    // Declared 1.0 with a last key at 1.5 gives 1.5; declared 2.0 with a last key at 1.0 holds
    // that key for the final second.
    clip.length = std::max(declaredLength, lastKey);
    return clip;
}

}  // namespace engine
