/*
 * Accumulates look angles and rebuilds rotations from them: yaw turns a body, pitch tilts a camera
 * transform. There are two independent sets of state. AddDeltaDegrees drives yaw and pitch on
 * playerBody and cameraHolder, while AddLookDelta drives _yaw and _pitch on characterRoot and
 * cameraPivot. Rebind, run on enable and on a change of the active scene, finds targets for the
 * first set and reads their present angles.
 */
#include "player/JoystickController/PlayerLookMotor.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

ENGINE_COMPONENT(PlayerLookMotor) {
    type.Field("playerBody", &PlayerLookMotor::playerBody);
    type.Field("cameraHolder", &PlayerLookMotor::cameraHolder);
    type.Field("autoBind", &PlayerLookMotor::autoBind);
    type.Field("playerTag", &PlayerLookMotor::playerTag);
    type.Field("minPitch", &PlayerLookMotor::minPitch);
    type.Field("maxPitch", &PlayerLookMotor::maxPitch);
    type.Field("characterRoot", &PlayerLookMotor::characterRoot);
    type.Field("cameraPivot", &PlayerLookMotor::cameraPivot);
    type.Field("_sens", &PlayerLookMotor::_sens);
    type.Operation("ApplyNow", &PlayerLookMotor::ApplyNow);
    type.Operation("CacheAngles", &PlayerLookMotor::CacheAngles);
    type.Operation("SetSensitivity", &PlayerLookMotor::SetSensitivity);
}

namespace {

// The candidate nearest to the main camera (first found on a tie; the first without a camera).
Transform* Nearest(const std::vector<Transform*>& candidates) {
    if (candidates.empty()) return nullptr;
    const Camera* cam = Camera::main();
    if (!cam) return candidates.front();
    const Vec3 eye = cam->transform().position();
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Transform* t : candidates) {
        // Squared distances order the candidates just as real ones would, without a square root.
        const float d = math::SqrMagnitude(t->position() - eye);
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

// Brings an angle from 0..360 into -180..180, so 350 becomes -10. Without this, CacheAngles would
// clamp 350 to maxPitch (say 80) and tip the view to its limit.
float SignedLocalPitch(const Transform& t) {
    float x = t.localEulerAngles().x;
    if (x > 180.0f) x -= 360.0f;
    return x;
}

}  // namespace

void PlayerLookMotor::Awake() {
    if (!characterRoot) characterRoot = &transform();
    if (!cameraPivot) {
        if (Camera* cam = Camera::main()) cameraPivot = &cam->transform();
    }
    _sens = GameSettings::lookSensitivity();
    if (const Transform* root = characterRoot.Get()) _yaw = root->eulerAngles().y;
    // This can hold 350 for a pitch of -10; ClampPitch makes it signed on the first AddLookDelta.
    _pitch = cameraPivot ? cameraPivot->localEulerAngles().x : 0.0f;
}

void PlayerLookMotor::OnEnable() {
    sceneChanged_ = SceneManager::activeSceneChanged.Subscribe([this](Scene&, Scene&) { Rebind(); });
    Rebind();
}

void PlayerLookMotor::OnDisable() {
    sceneChanged_.Reset();
}

void PlayerLookMotor::Rebind() {
    // The targets come first, because CacheAngles reads its angles from them.
    EnsureTargets(true);
    CacheAngles();
}

// Fills only empty references, so targets set in the scene or found earlier are kept.
void PlayerLookMotor::EnsureTargets(bool log) {
    if (!cameraHolder) {
        if (Camera* cam = Camera::main()) {
            Transform& camT = cam->transform();
            // Prefers the camera's parent, which leaves the camera's own local rotation untouched;
            // a camera without a parent serves as its own holder.
            cameraHolder = camT.parent() ? camT.parent() : &camT;
        }
    }
    if (!playerBody) {
        std::vector<Transform*> candidates;
        if (!playerTag.empty()) {
            for (GameObject* go : GameObject::FindGameObjectsWithTag(playerTag)) {
                if (go->activeInHierarchy()) candidates.push_back(&go->transform());
            }
        }
        playerBody = Nearest(candidates);
        // Reached when the tag is empty or matches no active object; active character controllers
        // are then the candidates.
        if (!playerBody) {
            candidates.clear();
            for (FPSCharacterController* c : FindObjectsOfType<FPSCharacterController>(true)) {
                if (c->isActiveAndEnabled()) candidates.push_back(&c->transform());
            }
            playerBody = Nearest(candidates);
        }
    }
    // Looked up again on every call so that it belongs to the current body; it is empty when there
    // is no body or the body has no Rigidbody.
    playerRb = playerBody ? Ref<Rigidbody>(playerBody->GetComponent<Rigidbody>()) : Ref<Rigidbody>();
    if (log && playerBody && cameraHolder) {
        Log::Info("[LookMotor] Bound ? playerBody=" + playerBody->name() +
                  ", cameraHolder=" + cameraHolder->name());
    }
}

void PlayerLookMotor::CacheAngles() {
    if (const Transform* body = playerBody.Get()) yaw = body->eulerAngles().y;
    if (const Transform* holder = cameraHolder.Get())
        pitch = math::Clamp(SignedLocalPitch(*holder), minPitch, maxPitch);
}

void PlayerLookMotor::AddDeltaDegrees(float dYaw, float dPitch) {
    // With autoBind on, the search is repeated on each call while a target is missing, silently so
    // as not to fill the log.
    if ((!playerBody || !cameraHolder) && autoBind) EnsureTargets(false);
    if (!playerBody || !cameraHolder) return;
    yaw += dYaw;
    // Clamping the stored value keeps excess from building up: at a maxPitch of 80, adding 30
    // stays at 80, and a following -5 gives 75 straight away.
    pitch = math::Clamp(pitch + dPitch, minPitch, maxPitch);
    ApplyNow();
}

void PlayerLookMotor::ApplyNow() {
    if (Transform* body = playerBody.Get()) {
        const Quat q = math::AngleAxis(yaw, math::Up());
        Rigidbody* rb = playerRb.Get();
        // A body moved by the physics simulation is turned through its Rigidbody, so that the turn
        // goes through the simulation; a kinematic body or one without a Rigidbody is set
        // directly.
        if (rb && !rb->isKinematic()) {
            rb->MoveRotation(q);
        } else {
            body->SetRotation(q);
        }
    }
    if (Transform* holder = cameraHolder.Get())
        holder->SetLocalRotation(math::AngleAxis(pitch, math::Right()));
}

float PlayerLookMotor::NormalizeAngle(float a) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 725 becomes 5, 270 becomes -90 and -270 becomes 90.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

float PlayerLookMotor::ClampPitch(float x) const {
    return math::Clamp(NormalizeAngle(x), minPitch, maxPitch);
}

void PlayerLookMotor::AddLookDelta(Vec2 delta) {
    Transform* root = characterRoot.Get();
    Transform* pivot = cameraPivot.Get();
    if (!root || !pivot) return;
    _yaw += delta.x * _sens;
    // A positive delta.y lowers the pitch. From a stored 350 with delta.y * _sens = 5, the sum 345
    // is normalised to -15 and then clamped to the limits.
    _pitch = ClampPitch(_pitch - delta.y * _sens);
    root->SetRotation(math::AngleAxis(_yaw, math::Up()));
    pivot->SetLocalRotation(math::AngleAxis(_pitch, math::Right()));
}
