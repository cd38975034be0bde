// Bullet shapes made from collider geometry (engine/physics internals; includes Bullet).
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

// Vertex and index arrays a triangle-mesh shape reads from; they must outlive the shape.
struct MeshBuffers {
    std::vector<btScalar> vertices;  // x, y, z per vertex, scale applied
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// Everything one simulated object's shape consists of.
struct ShapeSet {
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound root
    std::vector<std::unique_ptr<MeshBuffers>> meshes;
};

class ShapeFactory {
public:
    // The shape of `geometry` under `scale`, centred on the geometry's (scaled) centre, which is
    // returned in `scaledCenter`. Mesh buffers go into `storage`. Null (with a log line) for a mesh
    // without triangles.
    static std::unique_ptr<btCollisionShape> Make(const ColliderGeometry& geometry, const Vec3& scale,
                                                  ShapeSet& storage, Vec3& scaledCenter);
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
