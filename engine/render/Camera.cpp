/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, which main() searches in enabling order. The
 * world-to-screen path multiplies by the view and projection matrices, while the way back is
 * computed directly from the field of view and the Transform, so both must use the same clamped
 * angle.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Our world is left-handed (+Z forward); GL's view space looks down -Z.
const Mat4 kFlipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
}  // namespace

ENGINE_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("clearColor", &Camera::clearColor);
    type.Field("depth", &Camera::depth);
}

Camera::~Camera() {
    // Leaves no dangling pointer in the list when a camera is destroyed while still enabled.
    if (listed_) OnDisable();
}

void Camera::OnEnable() {
    // A repeated enable must not list the camera twice.
    if (listed_) return;
    Enabled().push_back(this);
    listed_ = true;
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->gameObject().CompareTag("MainCamera") && c->gameObject().activeInHierarchy()) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // This is the live list, not a copy: enabling or disabling a camera while looping over it
    // invalidates the iterators.
    return Enabled();
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::projectionMatrix() const {
    // These clamps keep the matrix finite: near stays above zero, far stays beyond near, and the
    // angle stays below 180 degrees, where the tangent of its half has no finite value.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    const float fov = math::Clamp(fieldOfView, 1e-2f, 179.0f);
    return glm::perspective(fov * math::kDeg2Rad, aspect(), nearPlane, farPlane);
}

Mat4 Camera::worldToCameraMatrix() const {
    // The camera's placement without scale: a scaled parent must not squash the view.
    const Transform& t = transform();
    const Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse puts a point 5 metres ahead at z = 5; the flip makes that -5, as GL expects.
    return kFlipZ * glm::inverse(placement);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(worldPoint, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // w is the distance along the forward axis, so it nears zero for points level with the camera.
    // The substitute avoids dividing by zero; points behind keep their negative w, so callers must
    // check z before using x and y.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Vec3 v = WorldToViewportPoint(worldPoint);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    // The view-space direction through the pixel, scaled to reach `z` metres along forward.
    const float ndcX = screenPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    const float tanHalf = std::tan(math::Clamp(fieldOfView, 1e-2f, 179.0f) * 0.5f * math::kDeg2Rad);
    // At 60 degrees tanHalf is about 0.577, so a pixel on the top edge with z = 10 lies about 5.77
    // metres above the axis.
    const Vec3 local(ndcX * tanHalf * aspect() * screenPoint.z, ndcY * tanHalf * screenPoint.z,
                     screenPoint.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    // Two points under the same pixel, one metre apart in depth, give the direction; the first is
    // also the ray's origin.
    const Vec3 nearPoint = ScreenToWorldPoint(Vec3(screenPoint, nearClipPlane));
    const Vec3 farPoint = ScreenToWorldPoint(Vec3(screenPoint, nearClipPlane + 1.0f));
    return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

}  // namespace engine
