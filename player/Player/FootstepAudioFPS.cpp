/*
 * Each frame turns the velocity sampled on the fixed step into two kinds of sound: a landing when
 * the ground is regained, and steps paced by a countdown. A due step goes through PlayFootstep,
 * which resolves the surface under the probe to a key and hands it to the audio manager with a
 * position. The update keeps last frame's ground state and vertical speed, so the order in which
 * it compares and stores them matters.
 */
#include "player/Player/FootstepAudioFPS.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

void FootstepAudioFPS::SurfaceMapEntry::Reflect(StructBuilder<SurfaceMapEntry>& s) {
    s.Field("match", &SurfaceMapEntry::match);
    s.Field("footstepKey", &SurfaceMapEntry::footstepKey);
    s.Field("matchTag", &SurfaceMapEntry::matchTag);
}

ENGINE_COMPONENT(FootstepAudioFPS) {
    type.Field("controller", &FootstepAudioFPS::controller);
    type.Field("rb", &FootstepAudioFPS::rb);
    type.Field("groundProbe", &FootstepAudioFPS::groundProbe);
    type.Field("groundMask", &FootstepAudioFPS::groundMask);
    type.Field("baseInterval", &FootstepAudioFPS::baseInterval);
    type.Field("fastIntervalMul", &FootstepAudioFPS::fastIntervalMul);
    type.Field("crouchIntervalMul", &FootstepAudioFPS::crouchIntervalMul);
    type.Field("minSpeed", &FootstepAudioFPS::minSpeed);
    type.Field("speedAffect", &FootstepAudioFPS::speedAffect);
    type.Field("defaultFootstepKey", &FootstepAudioFPS::defaultFootstepKey);
    type.Field("landingKey", &FootstepAudioFPS::landingKey);
    type.Field("surfaceRay", &FootstepAudioFPS::surfaceRay);
    type.Field("surfaceMap", &FootstepAudioFPS::surfaceMap);
    type.Operation("PlayFootstep", &FootstepAudioFPS::PlayFootstep);
}

namespace {

constexpr float kLandingSpeed = 3.0f;  // m/s downwards before touching down
constexpr float kFullSpeed = 5.0f;     // m/s at which speed has its full effect
constexpr float kRayLift = 0.05f;      // metres above the probe the surface ray starts

// Ordinal, ignoring ASCII case; an empty needle occurs everywhere.
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
    const auto it =
        std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
            // std::tolower is undefined for negative values other than EOF, which a plain char
            // above 127 can be, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    // Searching an empty haystack for an empty needle returns end(), so that case needs its own
    // test.
    return it != haystack.end() || needle.empty();
}

}  // namespace

void FootstepAudioFPS::FixedUpdate() {
    if (const Rigidbody* body = rb.Get()) velocity_.Sample(*body, Time::fixedDeltaTime());
}

float FootstepAudioFPS::StepInterval(float horizontalSpeed, bool crouched) const {
    float interval = baseInterval;
    if (crouched) interval *= crouchIntervalMul;
    const float affect = math::Clamp01(speedAffect);
    if (affect > 0.0f) {
        const float k = math::Clamp01(std::min(1.0f, horizontalSpeed / kFullSpeed) * affect);
        interval *= 1.0f + k * (fastIntervalMul - 1.0f);
    }
    return interval;
}

void FootstepAudioFPS::Update() {
    FPSCharacterController* body = controller.Get();
    AudioManager* audio = AudioManager::Instance.Get();
    // Returning here also skips the ground state below, so the landing test later compares against
    // the last frame that got past this line.
    if (!rb || !body || !audio) return;

    const bool grounded = body->isGrounded;
    const Vec3& v = velocity_.velocity();
    // Uses the previous frame's vertical speed because contact with the ground may already have
    // stopped the fall by the time the body reports it is grounded.
    if (grounded && !wasGrounded_ && std::fabs(lastYVel_) > kLandingSpeed && !landingKey.empty())
        audio->PlaySfxAt(landingKey, SoundPoint(), nullptr);
    // Both values are stored after the landing test has read the old ones, and before the early
    // returns, so airborne and standing frames are recorded too.
    wasGrounded_ = grounded;
    lastYVel_ = v.y;
    if (!grounded) {
        // Clearing the countdown in the air lets a body that lands while moving step at once.
        timer_ = 0;
        return;
    }

    const float speed = velocity_.horizontalSpeed();
    if (speed <= minSpeed) {
        timer_ = 0;
        return;
    }
    timer_ -= Time::deltaTime();
    if (timer_ <= 0) {
        PlayFootstep();
        timer_ = StepInterval(speed, body->isCrouching);
    }
}

Vec3 FootstepAudioFPS::SoundPoint() const {
    if (const Transform* probe = groundProbe.Get()) return probe->position();
    return transform().position();
}

void FootstepAudioFPS::PlayFootstep() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    std::string key = ResolveSurfaceKey();
    // A matched surface entry may have an empty key; the default sound replaces it.
    if (key.empty()) key = defaultFootstepKey;
    audio->PlayFootstep(key, SoundPoint());
}

std::string FootstepAudioFPS::ResolveSurfaceKey() const {
    const Transform* probe = groundProbe.Get();
    if (!probe) return defaultFootstepKey;
    RaycastHit hit;
    // Starting slightly above the probe lets the ray still meet a floor that the probe touches or
    // has sunk a little into. Triggers are ignored so that an invisible volume is not taken for
    // ground.
    if (!Physics::Raycast(probe->position() + Vec3(0.0f, kRayLift, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit,
                          surfaceRay, groundMask, QueryTriggerInteraction::Ignore) ||
        !hit.collider)
        return defaultFootstepKey;

    const Collider& ground = *hit.collider;
    // Tags get a full pass of their own, so a matching tag entry wins even when a material entry
    // stands before it in the list.
    for (const SurfaceMapEntry& e : surfaceMap) {
        if (e.matchTag && ground.CompareTag(e.match)) return e.footstepKey;
    }
    const std::string& material = ground.material();
    if (material.empty()) return defaultFootstepKey;
    // The first hit in list order wins. An entry for "wood" placed before one for "plywood" also
    // claims the material "Plywood", so the narrower name has to come first. An entry with an
    // empty match accepts whatever named material reaches this loop.
    for (const SurfaceMapEntry& e : surfaceMap) {
        if (!e.matchTag && ContainsIgnoringCase(material, e.match)) return e.footstepKey;
    }
    return defaultFootstepKey;
}
