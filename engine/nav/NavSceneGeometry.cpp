/*
 * Turns the scene's static colliders into bake geometry. Collect filters the colliders, and
 * AddCollider places each remaining shape in the world with its object's matrix and the shape's
 * own centre, then adds it as a box, prism or mesh.
 */
#include "engine/nav/NavSceneGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Turns the local Y axis onto the capsule's axis.
Mat4 AxisFrame(int axis) {
    // Turning -90 degrees about Z takes +Y to +X; the case below turns 90 degrees about X, which
    // takes +Y to +Z.
    if (axis == 0) return glm::mat4_cast(math::AngleAxis(-90.0f, Vec3(0, 0, 1)));
    if (axis == 2) return glm::mat4_cast(math::AngleAxis(90.0f, Vec3(1, 0, 0)));
    return Mat4(1.0f);
}

void AddCollider(const Collider& collider, NavBakeGeometry& geometry) {
    const ColliderGeometry shape = collider.Geometry();
    const Mat4 toWorld = collider.transform().localToWorldMatrix() * glm::translate(Mat4(1.0f), shape.center);
    switch (shape.kind) {
        case ShapeKind::Box:
            // The matrix carries the box's full size, hence the doubled half extents.
            geometry.AddBox(toWorld * glm::scale(Mat4(1.0f), shape.halfExtents * 2.0f));
            break;
        case ShapeKind::Sphere:
            geometry.AddPrism(toWorld, shape.radius, shape.radius);
            break;
        case ShapeKind::Capsule:
            // The caps are baked as part of the cylinder: a little more solid than the capsule.
            geometry.AddPrism(toWorld * AxisFrame(shape.axis), shape.radius,
                              std::max(shape.height, 0.0f) / 2);
            break;
        case ShapeKind::Mesh:
            // A mesh collider without a mesh adds nothing, yet Collect still counts it.
            if (shape.mesh) geometry.AddMesh(toWorld, *shape.mesh);
            break;
    }
}

}  // namespace

NavBakeGeometry NavSceneGeometry::Collect(uint32_t layerMask, int* colliderCount) {
    NavBakeGeometry geometry;
    int count = 0;
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        // Bit i of the mask stands for layer i: mask 5 (binary 101) takes layers 0 and 2. The
        // shift needs a layer from 0 to 31.
        if (!(layerMask & (1u << collider->gameObject().layer()))) continue;
        if (collider->attachedRigidbody()) continue;
        if (collider->GetComponentInParent<NavMeshObstacle>(true)) continue;
        AddCollider(*collider, geometry);
        ++count;
    }
    if (colliderCount) *colliderCount = count;
    return geometry;
}

}  // namespace engine
