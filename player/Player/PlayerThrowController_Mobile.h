// PlayerThrowController_Mobile: the player's noise makers. It keeps the count ("ammo"), shows the
// throw button, the count and a noise maker in the hand only while there is one, and throws one
// from the camera when the button is pressed. Pickups add to the count. The count starts at 0 in
// every game scene and is not stored. One per scene, reached through `Instance` (first wins).
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class PlayerThrowController_Mobile : public engine::Behaviour {
public:
    static engine::Ref<PlayerThrowController_Mobile> Instance;

    engine::Ref<engine::Camera> playerCamera;  // none: the main camera
    engine::Ref<engine::Transform> spawnPoint;
    engine::AssetRef<engine::Prefab> throwablePrefab;  // a NoiseThrowable with a Rigidbody
    engine::Ref<engine::GameObject> throwButton;
    engine::AssetRef<engine::Prefab> handVisualPrefab;
    engine::Ref<engine::GameObject> handVisualInstance;
    engine::Ref<engine::Text> ammoText;
    float throwSpeed = 12.0f;  // metres per second
    float upBias = 2.0f;       // upward tilt of the throw, times 0.05
    int32_t ammo = 0;
    int32_t maxCarry = 1;  // cap on the count at scene start only
    bool blockWhileHidden = true;
    engine::Ref<engine::Behaviour> hideCtrl;  // the player's hide controller
    bool debugLogs = true;

    void Throw();
    void AddAmmo(int32_t amount);
    void RefreshUI();
    void EnsureHandVisual(bool wantActive);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
