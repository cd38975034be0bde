#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, Canvas::ScaleMode>>& EnumNames<Canvas::ScaleMode>::Get() {
    static const std::vector<std::pair<std::string, Canvas::ScaleMode>> names = {
        {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}};
    return names;
}

// Canvases draw after every other LateUpdate has moved, shown or hidden its elements.
ENGINE_COMPONENT(Canvas) {
    type.Order(30000);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("uiScaleMode", &Canvas::uiScaleMode);
    type.Field("scaleFactor", &Canvas::scaleFactor);
    type.Field("referenceResolution", &Canvas::referenceResolution);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {

struct Registered {
    Canvas* canvas;
    uint64_t sequence;
};
std::vector<Registered>& Enabled() {
    static std::vector<Registered> list;
    return list;
}
uint64_t g_enableSequence = 0;

// What flows down the hierarchy while a canvas is walked.
struct WalkState {
    Mat3 matrix;
    Rect rect;  // local units, relative to the pivot
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    ClipRect clip;
};

bool SameClip(const ClipRect& a, const ClipRect& b) {
    if (a.enabled != b.enabled) return false;
    return !a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}

Rect ClipAsRect(const ClipRect& c) {
    return {c.x, c.y, c.width, c.height};
}

// Applies this node's groups and masks to the state inherited from its parent.
void EnterNode(RectTransform& rt, WalkState& s) {
    if (const CanvasGroup* g = rt.canvasGroup(); g && g->isActiveAndEnabled()) {
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.blocksRaycasts = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (const RectMask2D* m = rt.mask(); m && m->isActiveAndEnabled()) {
        Vec2 lo = TransformPoint(s.matrix, s.rect.min()), hi = lo;
        for (Vec2 p :
             {Vec2(s.rect.xMax(), s.rect.yMin()), s.rect.max(), Vec2(s.rect.xMin(), s.rect.yMax())}) {
            const Vec2 w = TransformPoint(s.matrix, p);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        Rect r = Rect::MinMax(lo, hi);
        if (s.clip.enabled) r = r.Intersect(ClipAsRect(s.clip));
        s.clip = {r.x, r.y, r.width, r.height, true};
    }
}

// Moves `count` vertices to the screen and tints them; returns their bounds. kStraight: the matrix
// only scales and moves. kPlain: the tint and alpha are 1.
template <bool kStraight, bool kPlain>
Rect MoveVertices(Vertex2D* v, uint32_t count, const Mat3& matrix, const Color& tint) {
    // Copies: the vertices written could otherwise be the matrix or the tint, read again each time.
    const Mat3 m = matrix;
    const Color tintAlpha = tint;
    const float sx = m[0][0], sy = m[1][1], ox = m[2][0], oy = m[2][1];
    float loX = INFINITY, loY = INFINITY, hiX = -INFINITY, hiY = -INFINITY;
    for (uint32_t k = 0; k < count; ++k) {
        Vec2 p = v[k].position;
        if constexpr (kStraight) {
            p = {p.x * sx + ox, p.y * sy + oy};
        } else {
            p = TransformPoint(m, p);
        }
        v[k].position = p;
        if constexpr (!kPlain) {
            Color c = v[k].color.ToColor();
            c.r *= tintAlpha.r;
            c.g *= tintAlpha.g;
            c.b *= tintAlpha.b;
            c.a *= tintAlpha.a;
            v[k].color = c;
        }
        loX = std::min(loX, p.x);
        loY = std::min(loY, p.y);
        hiX = std::max(hiX, p.x);
        hiY = std::max(hiY, p.y);
    }
    return Rect::MinMax({loX, loY}, {hiX, hiY});
}

// Asks for the cache lines of [p, p + size) without waiting for them.
void Prefetch(const void* p, size_t size) {
    const auto* bytes = static_cast<const char*>(p);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(bytes + offset);
}

// With kLayout, each layout root met (an element with a layout controller whose parent has none)
// is laid out before its own rectangle is read: one walk both lays out and draws. `controls`
// says whether `rt` has a layout controller. `s` comes in as the parent's state and is changed
// into this node's.
template <bool kLayout, class Visit>
void Walk(RectTransform& rt, WalkState& s, bool controls, Visit& visit) {
    EnterNode(rt, s);
    visit(rt, s);
    const std::vector<Transform*>& children = rt.transform().children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        // Siblings are fetched ahead in stages, each reading only what an earlier one asked for:
        // the transform three ahead, its object two ahead, the object's rectangle one ahead.
        if (i + 3 < n) __builtin_prefetch(children[i + 3]);
        if (i + 2 < n) __builtin_prefetch(&children[i + 2]->gameObject());
        if (i + 1 < n) {
            if (const Component* next = children[i + 1]->gameObject().cachedUiRect())
                Prefetch(next, sizeof(RectTransform));
        }
        GameObject& go = children[i]->gameObject();
        if (!go.activeSelf()) continue;
        RectTransform* crt = RectTransform::Find(go);
        if (!crt) continue;
        bool childControls = false;
        if constexpr (kLayout) {
            childControls = crt->layoutControllerCount() > 0 && LayoutUtility::HasLayoutController(*crt);
            if (childControls && !controls) LayoutRebuilder::ForceRebuildLayoutImmediate(*crt);
        }
        // The graphic is read next, after the matrix is made: fetched from memory meanwhile.
        if (const Graphic* g = crt->graphic()) Prefetch(g, sizeof(Graphic));
        WalkState cs;
        cs.matrix = s.matrix * crt->LocalMatrixIn(s.rect);
        cs.rect = crt->RectIn(s.rect);
        cs.alpha = s.alpha;
        cs.blocksRaycasts = s.blocksRaycasts;
        cs.clip = s.clip;
        Walk<kLayout>(*crt, cs, childControls, visit);
    }
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 800.0f;
    const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 600.0f;
    const float w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    const float logW = std::log2(w / refW), logH = std::log2(h / refH);
    const float f = std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(matchWidthOrHeight)));
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

RectTransform& Canvas::rectTransform() {
    return *RectTransform::Of(gameObject());
}

bool Canvas::isRootCanvas() const {
    const RectTransform* rt = RectTransform::Find(gameObject());
    return !rt || rt->parentRect() == nullptr;
}

void Canvas::Awake() {
    rectTransform().Register(this);
}

void Canvas::OnEnable() {
    enableSequence_ = ++g_enableSequence;
    Enabled().push_back({this, enableSequence_});
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Registered& r) { return r.canvas == this; });
    UIDrawQueue::Remove(&drawList_);
}

void Canvas::OnDestroy() {
    UIDrawQueue::Remove(&drawList_);
    if (RectTransform* rt = RectTransform::Find(gameObject()); rt && rt->canvasHere() == this)
        rt->Register(static_cast<Canvas*>(nullptr));
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Registered> list = Enabled();
    std::stable_sort(list.begin(), list.end(), [](const Registered& a, const Registered& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (const Registered& r : list) {
        if (r.canvas->isRootCanvas()) out.push_back(r.canvas);
    }
    return out;
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    Rebuild();
    UIDrawQueue::Remove(&drawList_);
    UIDrawQueue::Submit(&drawList_);
}

void Canvas::UpdateLayout() {
    LayoutRebuilder::RebuildLayoutRoots(rectTransform());
}

void Canvas::Rebuild(bool fromScratch) {
    if (fromScratch) lastValid_ = false;
    drawList_.sortOrder = sortingOrder;
    items_.clear();
    drawnGraphics_ = 0;
    bool redrawn = false;

    RectTransform& root = rectTransform();
    WalkState start;
    start.matrix = root.CanvasRootMatrix();
    start.rect = root.CanvasRootRect();
    uint32_t order = 0;
    auto visit = [&](RectTransform& rt, const WalkState& s) {
        Graphic* g = rt.graphic();
        if (!g || !g->isActiveAndEnabled()) return;
        const Color tint = g->tint();
        const float alpha = s.alpha * tint.a;
        if (alpha <= 0.0f) return;
        MeshContext ctx;
        ctx.rect = s.rect;
        ctx.pixelScale = std::sqrt(std::fabs(glm::determinant(glm::mat2(s.matrix))));
        if (!(ctx.pixelScale > 1e-6f)) return;
        // Its last mesh is drawn again or rebuilt next: fetched from memory while the key is found.
        const UIMesh& last = g->drawCache_.mesh;
        Prefetch(last.vertices.data(), last.vertices.size() * sizeof(Vertex2D));
        Prefetch(last.indices.data(), last.indices.size() * sizeof(uint32_t));
        // A graphic whose inputs and place are those of its last mesh draws that mesh again.
        const uint64_t key = g->MeshKey(ctx);
        Graphic::DrawCache& cache = g->drawCache_;
        const bool redraw = fromScratch || !cache.valid || cache.key != key || cache.matrix != s.matrix ||
                            !(cache.rect == s.rect) || !(cache.tint == tint) || cache.alpha != alpha;
        if (redraw) {
            ctx.justKeyed = true;
            Redraw(*g, ctx, s.matrix, tint, alpha, key);
            redrawn = true;
        }
        bool drew = false;
        const UIMesh& mesh = cache.mesh;
        for (uint32_t i = 0; i < cache.drawnCount; ++i) {
            const Graphic::DrawCache::Drawn& d = cache.DrawnAt(i);
            if (d.vertexCount == 0 || d.indexCount == 0) continue;
            if (s.clip.enabled && !d.bounds.Overlaps(ClipAsRect(s.clip))) continue;
            items_.push_back({g, i, d.texture, d.alphaOnly, s.clip, mesh.vertices.data() + d.firstVertex,
                              d.vertexCount, mesh.indices.data() + d.firstIndex, d.indexCount, d.bounds,
                              d.bounds.Union(cache.area), 0, order++, redraw});
            drew = true;
        }
        if (drew) ++drawnGraphics_;
    };
    const bool rootControls = LayoutUtility::HasLayoutController(root);
    if (rootControls) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    const uint64_t atlases = Font::AtlasGeneration();
    WalkState state = start;  // each walk enters the root anew
    Walk<true>(root, state, rootControls, visit);
    if (Font::AtlasGeneration() != atlases) {
        // A label met late in the walk grew a glyph atlas: the texture coordinates of the labels
        // met before it are stale. Once more, laid out already; no new glyph is added this time.
        items_.clear();
        drawnGraphics_ = 0;
        order = 0;
        state = start;
        Walk<false>(root, state, rootControls, visit);
    }
    // Nothing moved, changed, appeared or went: the list built last frame stands.
    if (!redrawn && SameAsLastFrame()) return;
    size_t from = 0;
    if (OrderStillHolds()) {
        // Only what some sections show changed (a label's figures): draw in last frame's order,
        // and keep the list as it was up to the first section that is not the same.
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i].depth = lastItems_[i].depth;
        while (from < sorted_.size() && from < emittedAt_.size()) {
            const DrawItem& now = items_[sorted_[from]];
            const DrawItem& was = lastItems_[sorted_[from]];
            if (now.redrawn || now.vertices != was.vertices || now.vertexCount != was.vertexCount ||
                now.indices != was.indices || now.indexCount != was.indexCount)
                break;
            ++from;
        }
    } else {
        AssignBatchDepths();
        OrderBatches();
        orderedAreas_.resize(items_.size());
        for (size_t i = 0; i < items_.size(); ++i)
            orderedAreas_[i] = items_[i].area;
    }
    EmitBatches(from);
    lastItems_.swap(items_);  // this frame's items are last frame's for the next; cleared then
    lastValid_ = true;
}

void Canvas::Redraw(Graphic& g, const MeshContext& ctx, const glm::mat3& matrix, const Color& tint,
                    float alpha, uint64_t key) {
    Graphic::DrawCache& cache = g.drawCache_;
    cache.mesh.Clear();
    g.PopulateMesh(cache.mesh, ctx);
    UIMesh& mesh = cache.mesh;
    cache.drawnCount = static_cast<uint32_t>(mesh.sections.size());
    cache.rest.resize(mesh.sections.empty() ? 0 : mesh.sections.size() - 1);
    const bool plain = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && alpha == 1.0f;
    // Most elements are not turned: their vertices only scale and move.
    const bool straight = matrix[0][1] == 0.0f && matrix[1][0] == 0.0f;
    const Color tintAlpha(tint.r, tint.g, tint.b, alpha);
    for (size_t i = 0; i < mesh.sections.size(); ++i) {
        const UIMesh::Section& sec = mesh.sections[i];
        Vertex2D* v = mesh.vertices.data() + sec.firstVertex;
        const Rect bounds = straight
                                ? (plain ? MoveVertices<true, true>(v, sec.vertexCount, matrix, tintAlpha)
                                         : MoveVertices<true, false>(v, sec.vertexCount, matrix, tintAlpha))
                                : (plain ? MoveVertices<false, true>(v, sec.vertexCount, matrix, tintAlpha)
                                         : MoveVertices<false, false>(v, sec.vertexCount, matrix, tintAlpha));
        Graphic::DrawCache::Drawn& d = i == 0 ? cache.first : cache.rest[i - 1];
        d.texture = sec.texture;
        d.alphaOnly = sec.alphaOnly;
        d.firstVertex = sec.firstVertex;
        d.vertexCount = sec.vertexCount;
        d.firstIndex = sec.firstIndex;
        d.indexCount = sec.indexCount;
        d.bounds = bounds;
    }
    Vec2 lo = TransformPoint(matrix, ctx.rect.min()), hi = lo;
    for (Vec2 p :
         {Vec2(ctx.rect.xMax(), ctx.rect.yMin()), ctx.rect.max(), Vec2(ctx.rect.xMin(), ctx.rect.yMax())}) {
        const Vec2 w = TransformPoint(matrix, p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    cache.area = Rect::MinMax(lo, hi);
    cache.valid = true;
    cache.key = key;
    cache.matrix = matrix;
    cache.rect = ctx.rect;
    cache.tint = tint;
    cache.alpha = alpha;
}

bool Canvas::OrderStillHolds() const {
    if (!lastValid_ || lastItems_.size() != items_.size() || orderedAreas_.size() != items_.size())
        return false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& a = items_[i];
        const DrawItem& b = lastItems_[i];
        if (a.graphic != b.graphic || a.section != b.section || a.texture != b.texture ||
            a.alphaOnly != b.alphaOnly || !SameClip(a.clip, b.clip))
            return false;
        const Rect& was = orderedAreas_[i];
        if (a.area.xMin() < was.xMin() || a.area.yMin() < was.yMin() || a.area.xMax() > was.xMax() ||
            a.area.yMax() > was.yMax())
            return false;
    }
    return true;
}

bool Canvas::SameAsLastFrame() const {
    if (!lastValid_ || lastItems_.size() != items_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& a = items_[i];
        const DrawItem& b = lastItems_[i];
        if (a.vertices != b.vertices || a.vertexCount != b.vertexCount || a.indices != b.indices ||
            a.indexCount != b.indexCount || a.texture != b.texture || a.alphaOnly != b.alphaOnly ||
            !SameClip(a.clip, b.clip))
            return false;
    }
    return true;
}

void Canvas::AssignBatchDepths() {
    // Each item goes as low as the items it overlaps allow: above every earlier overlapping item
    // of another batch, level with earlier overlapping items of its own. Items that overlap nothing
    // of another batch sink to depth 0 and share one draw command per texture.
    constexpr float kCell = 128.0f;
    const int cols = std::max(1, static_cast<int>(std::ceil(Screen::width() / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(Screen::height() / kCell)));
    grid_.resize(static_cast<size_t>(cols * rows));
    for (auto& cell : grid_)
        cell.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        DrawItem& item = items_[i];
        const int c0 = math::Clamp(math::ToIntSaturated(std::floor(item.area.xMin() / kCell)), 0, cols - 1);
        const int c1 = math::Clamp(math::ToIntSaturated(std::floor(item.area.xMax() / kCell)), 0, cols - 1);
        const int r0 = math::Clamp(math::ToIntSaturated(std::floor(item.area.yMin() / kCell)), 0, rows - 1);
        const int r1 = math::Clamp(math::ToIntSaturated(std::floor(item.area.yMax() / kCell)), 0, rows - 1);
        int depth = 0;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (uint32_t j : grid_[static_cast<size_t>(r * cols + c)]) {
                    const DrawItem& other = items_[j];
                    if (other.depth + 1 <= depth || !other.area.Overlaps(item.area)) continue;
                    const bool sameBatch = other.texture == item.texture &&
                                           other.alphaOnly == item.alphaOnly &&
                                           SameClip(other.clip, item.clip);
                    depth = std::max(depth, other.depth + (sameBatch ? 0 : 1));
                }
            }
        }
        item.depth = depth;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                grid_[static_cast<size_t>(r * cols + c)].push_back(i);
    }
}

void Canvas::OrderBatches() {
    // Within one depth, items of one batch go together, batches in order of first appearance.
    // Kept between frames, so a steady frame allocates nothing here.
    std::vector<uint32_t>& batchOf = batchOf_;
    std::vector<uint32_t>& firsts = batchFirsts_;
    batchOf.assign(items_.size(), 0);
    firsts.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        uint32_t b = 0;
        for (; b < firsts.size(); ++b) {
            const DrawItem& f = items_[firsts[b]];
            if (f.texture == items_[i].texture && f.alphaOnly == items_[i].alphaOnly &&
                SameClip(f.clip, items_[i].clip))
                break;
        }
        if (b == firsts.size()) firsts.push_back(i);
        batchOf[i] = b;
    }
    sorted_.resize(items_.size());
    for (uint32_t i = 0; i < items_.size(); ++i)
        sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = items_[a];
        const DrawItem& y = items_[b];
        if (x.depth != y.depth) return x.depth < y.depth;
        if (batchOf[a] != batchOf[b]) return batchOf[a] < batchOf[b];
        return x.order < y.order;
    });
}

void Canvas::EmitBatches(size_t from) {
    if (from == 0 || from > emittedAt_.size()) {
        from = 0;
        drawList_.Clear();
    } else if (from < emittedAt_.size()) {
        drawList_.Truncate(emittedAt_[from].first, emittedAt_[from].second);
    }
    size_t vertexTotal = 0, indexTotal = 0;
    for (const DrawItem& item : items_) {
        vertexTotal += item.vertexCount;
        indexTotal += item.indexCount;
    }
    drawList_.Reserve(vertexTotal, indexTotal);
    emittedAt_.resize(sorted_.size());
    for (size_t k = from; k < sorted_.size(); ++k) {
        const DrawItem& item = items_[sorted_[k]];
        emittedAt_[k] = {static_cast<uint32_t>(drawList_.vertices().size()),
                         static_cast<uint32_t>(drawList_.indices().size())};
        drawList_.AddTriangles(item.vertices, item.vertexCount, item.indices, item.indexCount, item.texture,
                               item.clip, item.alphaOnly);
    }
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    if (!isActiveAndEnabled()) return;
    RectTransform& root = rectTransform();
    WalkState start;
    start.matrix = root.CanvasRootMatrix();
    start.rect = root.CanvasRootRect();
    std::vector<RaycastResult> hits;
    int depth = 0;
    auto visit = [&](RectTransform& rt, const WalkState& s) {
        ++depth;
        Graphic* g = rt.graphic();
        if (!g || !g->raycastTarget || !s.blocksRaycasts || !g->isActiveAndEnabled()) return;
        if (s.clip.enabled && !ClipAsRect(s.clip).Contains(screenPoint)) return;
        const float det = glm::determinant(s.matrix);
        if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return;
        const Vec2 local = TransformPoint(glm::inverse(s.matrix), screenPoint);
        if (!s.rect.Contains(local) || !g->IsRaycastLocationValid(local)) return;
        RaycastResult r;
        r.gameObject = &rt.gameObject();
        r.graphic = g;
        r.canvas = this;
        r.sortingOrder = sortingOrder;
        r.depth = depth;
        r.screenPosition = screenPoint;
        hits.push_back(r);
    };
    Walk<false>(root, start, false, visit);  // `start` is entered and used up here
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    out.insert(out.end(), hits.begin(), hits.end());
}

}  // namespace engine
