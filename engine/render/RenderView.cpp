/*
 * Turns a camera and the scene's registered lights and renderers into a RenderView that a backend
 * can draw in order. Build fills in the camera matrices first, because CollectLights and the
 * renderer culling both test against the frustum taken from them. Surviving renderers are sorted
 * so that equal shader, material and mesh sit together, then written out as instances and
 * contiguous batches. PickLights runs per lit instance and stores indices into the light list made
 * earlier in the same Build, so that list must not be reordered afterwards.
 */
#include "engine/render/RenderView.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Designer colours are display values; lighting adds in linear light.
float ToLinear(float c) {
    // The guard keeps a negative colour out of pow, which would return NaN. A mid value of 0.5
    // becomes about 0.218.
    return c <= 0.0f ? 0.0f : std::pow(c, 2.2f);
}

// The inner cone, where a spot light is at full strength, as a share of the outer half angle.
constexpr float kSpotInnerShare = 0.75f;

// std::less gives a total order even for pointers to unrelated objects, which the built-in < does
// not promise and std::sort needs.
bool Before(const void* a, const void* b) {
    return std::less<const void*>()(a, b);
}

}  // namespace

// Needs out.viewProjection and out.cameraPosition to be set already. Replaces out.lights.
void RenderViewBuilder::CollectLights(RenderView& out) {
    const Frustum frustum = Frustum::FromMatrix(out.viewProjection);
    const Vec3 eye = out.cameraPosition;
    const std::vector<Light*>& all = Light::allLights();
    // Lights whose reach touches the view, nearest first, at most kMaxViewLights.
    std::vector<ScoredLight>& scored = scoredLights_;
    scored.clear();
    for (uint32_t i = 0; i < all.size(); ++i) {
        const Light& l = *all[i];
        // Written as a negated test so that a NaN intensity is dropped along with zero and
        // negative ones.
        if (!(l.intensity > 0.0f)) continue;
        if (l.lightType == LightType::Directional) {
            // Local lights score 0 or more, so -1 keeps directional lights ahead of them when the
            // list is cut.
            scored.push_back({-1.0f, i});
            continue;
        }
        if (!(l.range > 0.0f)) continue;
        const Vec3 p = l.transform().position();
        if (!frustum.IntersectsSphere(p, l.range)) continue;
        // The score is the distance from the eye to the edge of the light's reach: 12 units away
        // with range 5 scores 7, and an eye inside the reach scores 0.
        scored.push_back({std::max(0.0f, math::Distance(eye, p) - l.range), i});
    }
    // Sorting happens only when lights must be dropped. Otherwise they keep the order of
    // Light::allLights(), and PickLights scores them afresh for each object.
    if (scored.size() > static_cast<size_t>(kMaxViewLights)) {
        std::partial_sort(scored.begin(), scored.begin() + kMaxViewLights, scored.end(),
                          [](const ScoredLight& a, const ScoredLight& b) { return a.score < b.score; });
        scored.resize(kMaxViewLights);
    }
    out.lights.clear();
    for (const ScoredLight& s : scored) {
        const Light& l = *all[s.index];
        const Transform& t = l.transform();
        ViewLight v;
        float type = 1.0f;
        if (l.lightType == LightType::Directional) type = 0.0f;
        if (l.lightType == LightType::Spot) type = 2.0f;
        // The clamp keeps the half angle within 0.5 to 89.5 degrees, so its cosine stays positive.
        // A 60 degree spot gives an outer half angle of 30 degrees (cosine 0.866) and an inner one
        // of 22.5 (cosine 0.924).
        const float halfAngle = math::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad;
        v.positionAndType = Vec4(t.position(), type);
        v.directionAndCosOuter = Vec4(math::Normalized(t.forward()), std::cos(halfAngle));
        v.colorAndInverseRange =
            Vec4(ToLinear(l.color.r) * l.intensity, ToLinear(l.color.g) * l.intensity,
                 ToLinear(l.color.b) * l.intensity, l.range > 0.0f ? 1.0f / l.range : 0.0f);
        v.spot = Vec4(std::cos(halfAngle * kSpotInnerShare), 0, 0, 0);
        out.lights.push_back(v);
    }
}

// Writes all kMaxObjectLights slots of `lights`. maxLights must not exceed kMaxObjectLights, the
// size of the local array; Build clamps it.
void RenderViewBuilder::PickLights(const Visible& v, const RenderView& view, int maxLights, uint8_t* lights) {
    // The maxLights best so far, kept sorted by score (a tiny insertion sort).
    struct Pick {
        float score;
        uint8_t index;
    };
    Pick best[kMaxObjectLights];
    int count = 0;
    for (size_t i = 0; maxLights > 0 && i < view.lights.size(); ++i) {
        const ViewLight& l = view.lights[i];
        float score = -1.0f;
        if (l.positionAndType.w != 0.0f) {
            const Vec3 p(l.positionAndType);
            // Cannot divide by zero: CollectLights admits point and spot lights only with a
            // positive range.
            const float range = 1.0f / l.colorAndInverseRange.w;
            const Vec3 toObject = v.center - p;
            const float d = math::Magnitude(toObject);
            if (d > range + v.radius) continue;
            // A spot light cannot reach an object wholly behind it.
            if (l.positionAndType.w == 2.0f && glm::dot(toObject, Vec3(l.directionAndCosOuter)) < -v.radius)
                continue;
            score = std::max(0.0f, d - v.radius);
        }
        // Once full, a light must beat the worst pick, so on a tie the earlier light stays. With
        // room for 2 and scores 3, 1, 2, the picks go from 3 to 1, 3 and then to 1, 2.
        if (count == maxLights && score >= best[count - 1].score) continue;
        int at = count < maxLights ? count++ : count - 1;
        while (at > 0 && best[at - 1].score > score) {
            best[at] = best[at - 1];
            --at;
        }
        best[at] = {score, static_cast<uint8_t>(i)};
    }
    for (int i = 0; i < kMaxObjectLights; ++i)
        lights[i] = i < count ? best[i].index : kNoLight;
}

// Overwrites the view but leaves out.clearColorBuffer alone, so a reused view keeps the value it
// had.
void RenderViewBuilder::Build(const Camera& camera, const RenderSettings& settings, RenderView& out,
                              int maxObjectLights) {
    maxObjectLights = std::clamp(maxObjectLights, 0, kMaxObjectLights);
    out.camera = &camera;
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = camera.transform().position();
    out.clearColor = camera.clearColor;
    out.settings = settings;
    out.instances.clear();
    out.batches.clear();
    out.culledRenderers = 0;
    CollectLights(out);

    const Frustum frustum = Frustum::FromMatrix(out.viewProjection);
    visible_.clear();
    candidates_.clear();
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        const Mesh* mesh = r->sharedMesh();
        if (!mesh || mesh->indices().empty()) continue;
        const Mat4& m = r->transform().localToWorldMatrix();
        const Vec3 center = Vec3(m * Vec4(mesh->boundsCenter(), 1.0f));
        // The longest basis column gives the largest axis scale: scales of 1, 2 and 3 turn a mesh
        // radius of 0.5 into 1.5.
        const float scale =
            std::sqrt(std::max({math::SqrMagnitude(Vec3(m[0])), math::SqrMagnitude(Vec3(m[1])),
                                math::SqrMagnitude(Vec3(m[2]))}));
        const float radius = mesh->boundsRadius() * scale;
        if (!frustum.IntersectsSphere(center, radius)) {
            ++out.culledRenderers;
            continue;
        }
        const Material& material = r->drawMaterial();
        // The index is the slot the next push_back fills, so the candidate must be added before
        // its Visible entry.
        candidates_.push_back(
            {&material, mesh, static_cast<int>(material.shader), static_cast<uint32_t>(visible_.size())});
        visible_.push_back({r, center, radius});
    }

    // Batches: one shader, then one material, then one mesh; ties keep a stable order.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        // Pointer order is arbitrary but groups equal materials and meshes. The final index
        // comparison is what makes ties repeatable, since std::sort is not stable.
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return Before(a.material, b.material);
        if (a.mesh != b.mesh) return Before(a.mesh, b.mesh);
        return a.index < b.index;
    });

    out.instances.resize(candidates_.size());
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        const Visible& v = visible_[c.index];
        MeshRenderer& r = *v.renderer;
        DrawInstance& inst = out.instances[i];
        inst.model = r.transform().localToWorldMatrix();
        inst.tint = r.color.ToVec4();
        inst.emission = r.emission().ToVec4();
        if (c.material->shader == MaterialShader::Lit) {
            PickLights(v, out, maxObjectLights, inst.lights);
        } else {
            std::fill(std::begin(inst.lights), std::end(inst.lights), kNoLight);
        }
        // Shader needs no check, as one material has one shader. Sorted pairs A/m1, A/m1, A/m2
        // give a batch starting at 0 with 2 instances and one starting at 2 with 1.
        if (out.batches.empty() || out.batches.back().material != c.material ||
            out.batches.back().mesh != c.mesh) {
            out.batches.push_back({c.mesh, c.material, static_cast<uint32_t>(i), 0});
        }
        ++out.batches.back().instanceCount;
    }
}

}  // namespace engine
