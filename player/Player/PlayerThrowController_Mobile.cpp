/*
 * Keeps a count of throwables and turns a Throw call into a spawned, moving object. Throw runs its
 * checks before it creates anything and takes the ammo after the spawn has succeeded. Each change
 * of the count through Throw or AddAmmo ends in RefreshUI, which brings the button, the number and
 * the model in the hand into line with it.
 */
#include "player/Player/PlayerThrowController_Mobile.h"

#include <algorithm>
#include <vector>

#include "enemy/Enemy/EnemySenseSources.h"
#include "enemy/Noise/NoiseThrowable.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<PlayerThrowController_Mobile> PlayerThrowController_Mobile::Instance;

ENGINE_COMPONENT(PlayerThrowController_Mobile) {
    type.Field("playerCamera", &PlayerThrowController_Mobile::playerCamera);
    type.Field("spawnPoint", &PlayerThrowController_Mobile::spawnPoint);
    type.Field("throwablePrefab", &PlayerThrowController_Mobile::throwablePrefab);
    type.Field("throwButton", &PlayerThrowController_Mobile::throwButton);
    type.Field("handVisualPrefab", &PlayerThrowController_Mobile::handVisualPrefab);
    type.Field("ammoText", &PlayerThrowController_Mobile::ammoText);
    type.Field("throwSpeed", &PlayerThrowController_Mobile::throwSpeed);
    type.Field("upBias", &PlayerThrowController_Mobile::upBias);
    type.Field("maxCarry", &PlayerThrowController_Mobile::maxCarry);
    type.Field("blockWhileHidden", &PlayerThrowController_Mobile::blockWhileHidden);
    type.Field("hideCtrl", &PlayerThrowController_Mobile::hideCtrl);
    type.Field("debugLogs", &PlayerThrowController_Mobile::debugLogs);
    type.Operation("Throw", &PlayerThrowController_Mobile::Throw);
}

void PlayerThrowController_Mobile::Awake() {
    // An object that fails to claim the shared instance stops here and leaves its ammo untouched.
    if (!ClaimFirstInstance(this, Instance)) return;
    ammo = 0;
}

void PlayerThrowController_Mobile::OnDestroy() {
    // The test keeps a duplicate that is being destroyed from clearing the reference to the
    // instance in use.
    if (Instance.Get() == this) Instance = nullptr;
}

void PlayerThrowController_Mobile::Start() {
    if (!playerCamera) playerCamera = Camera::main();
    if (!hideCtrl) hideCtrl = enemysense::FindHideController(GameObject::FindWithTag("Player"));
    // std::clamp requires the upper bound not to be below the lower one. Raising the limit to at
    // least 1 meets that even when maxCarry is zero or negative.
    ammo = std::clamp(ammo, 0, std::max(1, maxCarry));
    RefreshUI();
}

void PlayerThrowController_Mobile::Throw() {
    if (blockWhileHidden && hideCtrl && enemysense::IsHidden(hideCtrl.Get())) {
        if (debugLogs) Log::Info("[ThrowCtrl] Saklıyken fırlatma kapalı.");
        return;
    }
    if (ammo <= 0) {
        if (debugLogs) Log::Info("[ThrowCtrl] Ammo yok.");
        return;
    }
    Camera* cam = playerCamera.Get();
    if (!cam) {
        if (debugLogs) Log::Warning("[ThrowCtrl] playerCamera atanmamış!");
        return;
    }
    if (!throwablePrefab) {
        if (debugLogs) Log::Warning("[ThrowCtrl] throwablePrefab atanmamış!");
        return;
    }
    const Transform& camT = cam->transform();
    // Without a spawn point the object starts 0.4 m in front of the camera, along the view.
    const Vec3 at = spawnPoint ? spawnPoint->position() : camT.position() + camT.forward() * 0.4f;
    GameObject* thrown = Instantiate(*throwablePrefab, at, math::Identity());
    // Leaving before the decrement means a failed spawn costs no ammo.
    if (!thrown) {
        Log::Warning("[ThrowCtrl] throwablePrefab yüklenemedi.");
        return;
    }
    // Set before the object gets its velocity, because it appears close to the player and could
    // otherwise strike the player's own colliders on the way out.
    if (auto* noise = thrown->GetComponent<NoiseThrowable>()) {
        if (GameObject* playerObject = GameObject::FindWithTag("Player"))
            noise->IgnoreCollisionsWith(*playerObject);
    }
    if (Rigidbody* rb = thrown->GetComponent<Rigidbody>()) {
        // The lift is added to the view direction before normalising, so it changes the angle and
        // not the speed. With upBias 2 and a level view the lift is 0.1, which tilts the throw up
        // by about 5.7 degrees while it still leaves at throwSpeed.
        rb->SetVelocity(math::Normalized(camT.forward() + Vec3(0, 1, 0) * (upBias * 0.05f)) * throwSpeed);
    } else if (debugLogs) {
        Log::Warning("[ThrowCtrl] throwablePrefab'da Rigidbody yok; nesne olduğu yerde kaldı.");
    }
    --ammo;
    if (debugLogs) Log::Info(Format("[ThrowCtrl] Throw -> ammo {0}", ammo));
    RefreshUI();
}

void PlayerThrowController_Mobile::AddAmmo(int32_t amount) {
    // A negative amount adds nothing, so this call cannot take ammo away.
    ammo += std::max(0, amount);
    if (debugLogs) Log::Info(Format("[ThrowCtrl] AddAmmo +{0} => {1}", amount, ammo));
    RefreshUI();
}

// Ammo above zero shows both the throw button and the hand model; at zero both are hidden. Parts
// that are not assigned are skipped.
void PlayerThrowController_Mobile::RefreshUI() {
    if (GameObject* button = throwButton.Get()) button->SetActive(ammo > 0);
    if (Text* text = ammoText.Get()) text->text = std::to_string(ammo);
    EnsureHandVisual(ammo > 0);
}

// The hand model hangs from the spawn point, else the camera, else this object. The choice is made
// again on each call, so a spawn point or camera assigned later is picked up at the next refresh.
void PlayerThrowController_Mobile::EnsureHandVisual(bool wantActive) {
    Transform* parent = spawnPoint ? spawnPoint.Get() : nullptr;
    if (!parent && playerCamera) parent = &playerCamera->transform();
    if (!parent) parent = &transform();
    if (GameObject* hand = handVisualInstance.Get(); hand && hand->transform().parent() != parent) {
        Destroy(hand);
        // Cleared at once so that the creation step below can build a replacement under the new
        // parent in the same call.
        handVisualInstance = nullptr;
    }
    if (wantActive) {
        if (!handVisualInstance && handVisualPrefab) {
            GameObject* hand = Instantiate(*handVisualPrefab, parent);
            if (!hand) return;
            hand->transform().SetLocalPositionAndRotation(Vec3(0.0f), math::Identity());
            hand->transform().SetLocalScale(Vec3(1.0f));
            // The copy in the hand is for show: with its colliders off it cannot push or block
            // things, and without rigid bodies physics does not move it away from its parent.
            std::vector<Collider*> colliders;
            hand->GetComponentsInChildren<Collider>(colliders, true);
            for (Collider* c : colliders)
                c->SetEnabled(false);
            std::vector<Rigidbody*> bodies;
            hand->GetComponentsInChildren<Rigidbody>(bodies, true);
            for (Rigidbody* rb : bodies)
                Destroy(rb);
            // Raycasts whose mask leaves out this layer pass through the model, which sits close
            // to the camera.
            hand->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
            handVisualInstance = hand;
        } else if (GameObject* hand = handVisualInstance.Get(); hand && !hand->activeSelf()) {
            hand->SetActive(true);
        }
    } else if (GameObject* hand = handVisualInstance.Get()) {
        // Hidden and not destroyed, so the next pickup can show the same model again without
        // spawning another.
        hand->SetActive(false);
    }
}
