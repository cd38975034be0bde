/*
 * Supplies the GLSL text of two programs: one shades instanced meshes with lights, emission and
 * fog, the other draws UI triangles. The functions at the end join the version header, an optional
 * LIT define and a shader body into one string; they compile nothing. In the scene program the
 * vertex stage passes on world-space values and light indices, and the fragment stage uses those
 * indices to pick lights from a uniform array. Outputs and inputs of the two stages are matched by
 * name and type, so change them in pairs.
 */
#include "engine/render/GLShaders.h"

namespace engine {
namespace {

// Attribute locations: mesh 0-2, per instance 3-10 (see DrawInstance in RenderView.h).
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in uvec4 aLights0;
layout(location = 10) in uvec4 aLights1;

uniform mat4 uViewProjection;
uniform vec2 uTiling;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec3 vEmission;
flat out uvec4 vLights0;
flat out uvec4 vLights1;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    // For rotation R and scale S the normal matrix inverse(transpose(R S)) is R S^-1, that is
    // (R S) S^-2: dividing by each axis's squared scale is exact without shear, and far cheaper than
    // inverting a matrix per vertex.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
    // Mesh v = 0 is the bottom of an image; textures are uploaded top row first.
    vUv = vec2(aUv.x * uTiling.x, 1.0 - aUv.y * uTiling.y);
    vTint = aTint;
    vEmission = aEmission.rgb;
    vLights0 = aLights0;
    vLights1 = aLights1;
    gl_Position = uViewProjection * world;
}
)";

// Each light fills four vec4s of uLights, so light 3 starts at element 12; indices run from 0 to
// 31, and 255 ends an instance's list, so used entries must come first. position.w selects
// directional (0), spot (2) or point (other values). color.w is one over the range: at 5 m with a
// range of 10, x2 is 0.25 and the fade is 0.9375 squared over 7.25, about 0.12. A spot rises from
// dark at cosine direction.w to full at spot.x, which must be the larger because smoothstep is
// undefined otherwise.
constexpr const char* kSceneFragment = R"(
precision highp float;
precision highp int;

const int kMaxViewLights = 32;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;        // linear
uniform vec3 uFogColor;       // linear
uniform vec3 uFog;            // x on (0 or 1), y start, z end, metres
uniform vec4 uLights[kMaxViewLights * 4];

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec3 vEmission;
flat in uvec4 vLights0;
flat in uvec4 vLights1;

out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

#ifdef LIT
// Falls off with the square of distance over range and reaches exactly zero at the range.
float RangeFade(float distanceOverRange) {
    float x2 = distanceOverRange * distanceOverRange;
    float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return window * window / (1.0 + 25.0 * x2);
}

vec3 Shade(vec3 albedo) {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        uint index = i < 4 ? vLights0[i] : vLights1[i - 4];
        if (index == 255u) break;
        int base = int(index) * 4;
        vec4 position = uLights[base];
        vec4 direction = uLights[base + 1];
        vec4 color = uLights[base + 2];
        vec4 spot = uLights[base + 3];
        vec3 toLight;
        float strength = 1.0;
        if (position.w == 0.0) {
            toLight = -direction.xyz;
        } else {
            vec3 offset = position.xyz - vWorldPosition;
            float dist = length(offset);
            toLight = offset / max(dist, 1e-4);
            strength = RangeFade(dist * color.w);
            if (position.w == 2.0) strength *= smoothstep(direction.w, spot.x, dot(-toLight, direction.xyz));
        }
        float lambert = max(dot(n, toLight), 0.0);
        vec3 halfway = normalize(toLight + toEye);
        diffuse += color.rgb * (strength * lambert);
        specular += color.rgb * (strength * lambert * 0.25 * pow(max(dot(n, halfway), 0.0), 32.0));
    }
    return albedo * diffuse + specular;
}
#endif

void main() {
    vec4 base = uColor * vTint * texture(uTexture, vUv);
    vec3 albedo = ToLinear(base.rgb);
#ifdef LIT
    vec3 color = Shade(albedo);
#else
    vec3 color = albedo;
#endif
    color += ToLinear(vEmission);
    if (uFog.x > 0.5) {
        float dist = length(uCameraPosition - vWorldPosition);
        float visible = clamp((uFog.z - dist) / (uFog.z - uFog.y), 0.0, 1.0);
        color = mix(uFogColor, color, visible);
    }
    fragColor = vec4(ToDisplay(color), base.a);
}
)";

// Positions are in the units of uScreenSize with the origin at the bottom left and y up. On an 800
// x 600 screen, (400, 150) becomes (0, -0.5) in clip space. Both sizes must be non-zero.
constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaOnly set, the texture's rgb is ignored and its alpha only scales the vertex alpha:
// 0.5 times 0.5 gives 0.25. Colours stay in display values throughout, unlike in the scene shader.
constexpr const char* kUIFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

// GLSL ES requires the version directive on the very first line, so it goes before the LIT define
// and before the bodies, whose raw strings open with a newline.
constexpr const char* kHeader = "#version 300 es\n";

}  // namespace

// The vertex body never tests LIT, so both variants compute the same outputs and fit either
// fragment variant.
std::string SceneVertexShader(bool lit) {
    return std::string(kHeader) + (lit ? "#define LIT 1\n" : "") + kSceneVertex;
}

// Light, emission and fog combine in linear space, and only the final colour is converted for
// display. Fog from 10 to 30 m leaves 0.75 of the surface colour at 15 m; start and end must
// differ, as their difference is the divisor. Without LIT the ambient and light uniforms are
// unused, so their locations can be -1, which glUniform calls ignore.
std::string SceneFragmentShader(bool lit) {
    return std::string(kHeader) + (lit ? "#define LIT 1\n" : "") + kSceneFragment;
}

std::string UIVertexShader() {
    return std::string(kHeader) + kUIVertex;
}

std::string UIFragmentShader() {
    return std::string(kHeader) + kUIFragment;
}

}  // namespace engine
