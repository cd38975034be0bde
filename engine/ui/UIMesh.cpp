#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
    sealed_ = false;
}

void UIMesh::BeginSection(const Texture* texture, bool alphaOnly) {
    if (!sections.empty() && !sealed_) {
        Section& last = sections.back();
        if (last.texture == texture && last.alphaOnly == alphaOnly) return;
        if (last.vertexCount == 0) {
            last.texture = texture;
            last.alphaOnly = alphaOnly;
            return;
        }
    }
    Section s;
    s.texture = texture;
    s.alphaOnly = alphaOnly;
    s.firstVertex = static_cast<uint32_t>(vertices.size());
    s.firstIndex = static_cast<uint32_t>(indices.size());
    sections.push_back(s);
    sealed_ = false;
}

UIMesh::Section& UIMesh::Current() {
    if (sections.empty() || sealed_) BeginSection(nullptr, false);
    return sections.back();
}

uint32_t UIMesh::AddVertex(Vec2 position, Vec2 uv, const Color& color) {
    Section& s = Current();
    vertices.push_back({position, uv, color});
    return s.vertexCount++;
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Section& s = Current();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    s.indexCount += 3;
}

void UIMesh::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
    Section& s = Current();
    const uint32_t base = s.vertexCount;
    const size_t v = vertices.size(), i = indices.size();
    vertices.resize(v + 4);
    indices.resize(i + 6);
    for (int k = 0; k < 4; ++k)
        vertices[v + k] = {corners[k], uvs[k], color};
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i));
    s.vertexCount += 4;
    s.indexCount += 6;
}

}  // namespace engine
