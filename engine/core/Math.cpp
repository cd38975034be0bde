/*
 * Implements the interpolation, angle, vector and rotation helpers too long for the header. They
 * are free of shared state; only SmoothDamp carries something between calls, through the caller's
 * velocity. The angle functions build on Repeat, which brings a value into one period, and
 * RotateTowards builds on the quaternion Angle. Degenerate input such as zero vectors gets a
 * defined result in most helpers instead of a division by zero.
 */
#include "engine/core/Math.h"

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float MoveTowards(float current, float target, float maxDelta) {
    // Snapping within maxDelta prevents overshoot: from 9 towards 10 by 3 gives 10. A negative
    // maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float sqr = glm::dot(delta, delta);
    // Equal points return early to avoid dividing by zero. The sign is tested separately because
    // squaring would hide a negative step.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

float Repeat(float t, float length) {
    // floor makes negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t 5 and length 3, Repeat over 6 leaves 5, and 3 - |5 - 3| = 1, already on the way back.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the short way round: from 10 to 350 the raw 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The caller must keep velocity between calls and pass it back unchanged, since it holds the
// spring's momentum.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees, then moves the working target to
    // match. An infinite maxSpeed leaves it alone.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both tests agree when the output has passed the real target; it then lands there exactly
    // with velocity 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

Vec2 Normalized(const Vec2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec2(0.0f);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    const float sqr = glm::dot(v, v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < kEpsilon) return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float dot = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    const Vec3 c = glm::cross(from, to);
    // From forward to right about up, the cross product is (0, 1, 0), so the angle is +90.
    // Parallel vectors count as positive.
    const float sign = glm::dot(axis, c) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = Normalized(axis);
    if (n == Vec3(0.0f)) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const Mat4 m = glm::mat4_cast(q);
    // glm is column-major: m[col][row].
    const float m12 = m[2][1];  // row 1, col 2
    const float sx = Clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so roll is
    // set to 0 and yaw carries both.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, which must become
        // 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const Vec3 forward = Normalized(forwardIn);
    if (forward == Vec3(0.0f)) return Identity();
    Vec3 right = glm::cross(upIn, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Forward is parallel to up: pick any perpendicular right.
        right = glm::cross(std::fabs(forward.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), forward);
    }
    right = glm::normalize(right);
    // Rebuilt from the other two axes, so it is perpendicular to both even when upIn was not; unit
    // inputs make it unit length.
    const Vec3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);  // columns: the images of X, Y and Z
    return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Angles under about 0.16 degrees read as 0, which RotateTowards uses to finish on the target
    // and avoid dividing by zero.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, this slerps one third of the way.
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace math
}  // namespace engine
