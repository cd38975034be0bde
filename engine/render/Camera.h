// Camera: renders the scene from its object's position and rotation (looking along +Z) with a
// perspective projection over the whole screen. Every enabled camera draws each frame in ascending
// `depth`; the first clears to its clearColor, later ones clear only depth and draw on top.
//
//   Camera* cam = Camera::main();                        // enabled, on an object tagged "MainCamera"
//   Ray ray = cam->ScreenPointToRay(touch.position);     // pixels, origin bottom-left
//   Vec3 s = cam->WorldToScreenPoint(enemyHead);         // s.z: metres in front of the camera
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;    // vertical, degrees
    float nearClipPlane = 0.1f;   // metres
    float farClipPlane = 200.0f;  // metres
    Color clearColor = Color::Black();
    int depth = 0;  // lower draws first

    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Width over height of the screen (engine/core/Screen.h).
    float aspect() const;
    // GL clip space (x, y, z in -1..1) from the GL view space of worldToCameraMatrix.
    Mat4 projectionMatrix() const;
    // World to a right-handed view space looking down -Z (our +Z forward, mirrored for GL).
    Mat4 worldToCameraMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen pixels (origin bottom-left) and, in z, the distance in metres in front of the camera
    // along its forward axis (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    // Viewport space: x, y in 0..1 across the screen, z as for WorldToScreenPoint.
    Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
    // The point `screenPoint.z` metres in front of the camera under pixel (x, y).
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // From the near plane through the pixel (x, y), unit direction.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ScreenPointToRay(const Vec3& screenPoint) const { return ScreenPointToRay(Vec2(screenPoint)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
};

}  // namespace engine
