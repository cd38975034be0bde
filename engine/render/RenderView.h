// RenderView: what one camera draws this frame, worked out on the CPU and identical for every
// backend: the lights in view, the renderers that survive culling sorted into batches of one mesh
// and one material, and per-instance data ready to upload. RenderViewBuilder fills it and keeps
// its buffers between frames, so a steady scene allocates nothing per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

constexpr int kMaxViewLights = 32;   // lights one camera passes to the shaders
constexpr int kMaxObjectLights = 8;  // lights one object is lit by
constexpr uint8_t kNoLight = 0xff;   // an unused per-object light index

// One light as the shaders read it: four vec4s.
struct ViewLight {
    Vec4 positionAndType;       // xyz world position, w 0 directional, 1 point, 2 spot
    Vec4 directionAndCosOuter;  // xyz unit direction the light shines, w cos(half cone angle)
    Vec4 colorAndInverseRange;  // rgb linear colour x intensity, w 1 / range
    Vec4 spot;                  // x cos(inner half angle), yzw unused
};
static_assert(sizeof(ViewLight) == 64);

// One drawn renderer, laid out as the per-instance vertex attributes.
struct DrawInstance {
    Mat4 model;                        // local to world
    Vec4 tint;                         // renderer colour (display values)
    Vec4 emission;                     // display values, may exceed 1
    uint8_t lights[kMaxObjectLights];  // indices into RenderView::lights, kNoLight when unused
};
static_assert(sizeof(DrawInstance) == 104);

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct RenderView {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Color clearColor = Color::Black();
    bool clearColorBuffer = true;  // false for cameras drawn over an earlier one
    RenderSettings settings;
    std::vector<ViewLight> lights;
    std::vector<DrawInstance> instances;  // in batch order
    std::vector<DrawBatch> batches;
    int culledRenderers = 0;
};

class RenderViewBuilder {
public:
    // Culls, lights and sorts every enabled renderer for `camera`; each object is lit by at most
    // `maxObjectLights` lights (0..kMaxObjectLights), the nearest first.
    void Build(const Camera& camera, const RenderSettings& settings, RenderView& out,
               int maxObjectLights = kMaxObjectLights);

private:
    struct Candidate {
        const Material* material;
        const Mesh* mesh;
        int shader;
        uint32_t index;  // into visible_
    };
    struct Visible {
        MeshRenderer* renderer;
        Vec3 center;  // world bounding sphere
        float radius;
    };
    struct ScoredLight {
        float score;  // lower is nearer; directional lights -1
        uint32_t index;
    };
    void CollectLights(RenderView& out);
    static void PickLights(const Visible& v, const RenderView& view, int maxLights, uint8_t* lights);

    std::vector<Visible> visible_;
    std::vector<Candidate> candidates_;
    std::vector<ScoredLight> scoredLights_;
};

}  // namespace engine
