/*
 * Collects 2D triangles into shared vertex and index arrays, cut into draw commands, and queues
 * finished lists for drawing. Each Add call first asks CommandFor for a command, then appends
 * geometry and raises that command's index count, so commands cover consecutive index ranges in
 * drawing order. UIDrawQueue holds pointers to submitted lists in one shared queue and sorts them
 * by sortOrder when they are read.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<const DrawList2D*>& Queue() {
    static std::vector<const DrawList2D*> q;
    return q;
}
// Two disabled clips match whatever their rectangles say, so leftover values do not split a batch.
bool SameClip(const ClipRect& a, const ClipRect& b) {
    if (a.enabled != b.enabled) return false;
    return !a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}
}  // namespace

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// Only the last command is tried, because joining an earlier one would change the drawing order.
// It must run before the new indices are appended, as a new command takes the current index count
// as its start. The returned reference holds until commands_ changes.
DrawCommand2D& DrawList2D::CommandFor(const Texture* texture, const ClipRect& clip, bool alphaOnly) {
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.alphaOnly == alphaOnly && SameClip(last.clip, clip)) return last;
    }
    DrawCommand2D cmd;
    cmd.texture = texture;
    cmd.firstIndex = static_cast<uint32_t>(indices_.size());
    cmd.clip = clip;
    cmd.alphaOnly = alphaOnly;
    commands_.push_back(cmd);
    return commands_.back();
}

void DrawList2D::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, const Texture* texture,
                         const ClipRect& clip, bool alphaOnly) {
    DrawCommand2D& cmd = CommandFor(texture, clip, alphaOnly);
    // Incoming indices count from 0 within their own batch; adding the vertices already stored
    // makes them point into the shared array.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList2D::AddRect(float x, float y, float width, float height, const Color& color,
                         const Texture* texture, const ClipRect& clip) {
    const Vec2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    // v runs against y: the edge at y gets v = 1 and the edge at y + height gets v = 0.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddQuad(corners, uvs, color, texture, clip, false);
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<uint32_t>& indices,
                              const Texture* texture, const ClipRect& clip, bool alphaOnly) {
    DrawCommand2D& cmd = CommandFor(texture, clip, alphaOnly);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        indices_.push_back(base + i);
    cmd.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList2D::AddTriangles(const Vertex2D* vertices, size_t vertexCount, const uint32_t* indices,
                              size_t indexCount, const Texture* texture, const ClipRect& clip,
                              bool alphaOnly) {
    DrawCommand2D& cmd = CommandFor(texture, clip, alphaOnly);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    const size_t first = indices_.size();
    indices_.resize(first + indexCount);
    uint32_t* out = indices_.data() + first;
    for (size_t i = 0; i < indexCount; ++i)
        out[i] = base + indices[i];
    cmd.indexCount += static_cast<uint32_t>(indexCount);
}

// Cuts the list back to earlier sizes. The two counts must belong together, or the remaining
// indices may name removed vertices.
void DrawList2D::Truncate(size_t vertexCount, size_t indexCount) {
    vertexCount = std::min(vertexCount, vertices_.size());
    indexCount = std::min(indexCount, indices_.size());
    vertices_.resize(vertexCount);
    indices_.resize(indexCount);
    // With commands covering indices 0 to 5 and 6 to 17, a cut to 12 keeps both and trims the
    // second to 6 indices; a cut to 6 removes the second.
    while (!commands_.empty() && commands_.back().firstIndex >= indexCount)
        commands_.pop_back();
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        last.indexCount =
            std::min<uint32_t>(last.indexCount, static_cast<uint32_t>(indexCount) - last.firstIndex);
    }
}

void DrawList2D::Reserve(size_t vertexCount, size_t indexCount) {
    vertices_.reserve(vertexCount);
    indices_.reserve(indexCount);
}

// Only the pointer is queued, so the list must stay alive until Remove or Clear. A null list is
// ignored, and a list submitted twice appears twice.
void UIDrawQueue::Submit(const DrawList2D* list) {
    if (list) Queue().push_back(list);
}

// Sorts the queue itself and returns it by reference, so later submissions and removals show
// through.
const std::vector<const DrawList2D*>& UIDrawQueue::Lists() {
    auto& q = Queue();
    // A stable insertion sort: the queue is short and mostly in order, and unlike std::stable_sort
    // it needs no scratch memory, so a steady frame allocates nothing here.
    for (size_t i = 1; i < q.size(); ++i) {
        const DrawList2D* item = q[i];
        size_t j = i;
        // The strict comparison keeps lists of equal sortOrder in submission order. For orders 0,
        // 5, 2 the 5 shifts right and the 2 takes its place.
        for (; j > 0 && item->sortOrder < q[j - 1]->sortOrder; --j)
            q[j] = q[j - 1];
        q[j] = item;
    }
    return q;
}

void UIDrawQueue::Remove(const DrawList2D* list) {
    // Erases every entry for this list, and does nothing if it was not queued.
    std::erase(Queue(), list);
}

void UIDrawQueue::Clear() {
    Queue().clear();
}

}  // namespace engine
