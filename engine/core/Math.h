// Vector math for the game: glm types under short names, and the few helpers game code expects.
//
// The world is left-handed like most game editors: X right, Y up, Z forward. A positive yaw turns
// right. Euler angles are in degrees and apply Z, then X, then Y (roll, pitch, yaw). The renderer and
// the audio listener convert to their libraries' conventions; game code never does.
#pragma once

#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY  // also set for every file by the build
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour, components in [0, 1] (emission colours may exceed 1).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Never NaN: a NaN reads as 0.
inline float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}
// `v` truncated toward zero into an int, saturating at the int range; NaN reads as 0. For values
// from files and layouts, where a plain cast of 3e38 or infinity would be undefined.
inline int ToIntSaturated(double v) {
    if (!(v == v)) return 0;
    if (v <= -2147483648.0) return -2147483647 - 1;
    if (v >= 2147483647.0) return 2147483647;
    return static_cast<int>(v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
// Difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// Critically damped spring towards target; smoothTime and deltaTime in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}
// Rounds halves to the even integer, like the game's score and price formulas expect.
inline float RoundHalfEven(float v) {
    return std::nearbyint(v);
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Vectors.
inline float Magnitude(const Vec3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
Vec3 Normalized(const Vec3& v);  // zero for vectors shorter than 1e-5
Vec2 Normalized(const Vec2& v);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
// Unsigned angle between two vectors in degrees.
float Angle(const Vec3& from, const Vec3& to);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Rotations.
inline Vec3 Forward() {
    return {0, 0, 1};
}
inline Vec3 Up() {
    return {0, 1, 0};
}
inline Vec3 Right() {
    return {1, 0, 0};
}
Quat Euler(const Vec3& degrees);  // Z, then X, then Y
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
Vec3 EulerAngles(const Quat& q);  // each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
float Angle(const Quat& a, const Quat& b);  // degrees
inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

}  // namespace math
}  // namespace engine
