// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
// Every GameObject has exactly one, created with it. Positions are in metres, angles in degrees.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space : int32_t { World = 0, Self = 1 };

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // World values.
    // A root's world values are its local ones: no matrix needed for them.
    Vec3 position() const { return parent_ ? Vec3(localToWorldMatrix()[3]) : localPosition_; }
    void SetPosition(const Vec3& p);
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (dirty_) Recompute();
        return worldRotation_;
    }
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& localToWorldMatrix() const {
        if (dirty_) Recompute();
        return world_;
    }
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names "Arm/Hand"; null when absent. Searches inactive children too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    void DetachChildren();

    // Increases every time this transform's world placement changes (also through a parent).
    uint64_t changeStamp() const { return changeStamp_; }
    static uint64_t CurrentStamp();
    // A watched transform (one that carries a physics collider) is listed once each time its world
    // placement changes, until the list is taken, so the physics brings only moved colliders in
    // line. Watching lasts for the transform's life.
    void Watch() const { watched_ = true; }
    // The same, keeping a number for the watcher (where it files this transform); -1 until given.
    void Watch(int32_t tag) const {
        watched_ = true;
        watchTag_ = tag;
    }
    int32_t watchTag() const { return watchTag_; }
    // Moves the list of watched transforms changed since the last call into `out` (cleared first).
    static void TakeMovedWatched(std::vector<Transform*>& out);

private:
    friend class World;
    void MarkDirty();
    void Recompute() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint64_t changeStamp_ = 0;
    mutable bool watched_ = false;
    bool listed_ = false;  // in the list of moved watched transforms
    mutable int32_t watchTag_ = -1;
};

}  // namespace engine
