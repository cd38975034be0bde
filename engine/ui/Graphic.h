// Graphic: the base of every UI element that draws (Image, Text). A graphic fills a UIMesh in its
// local units each frame; its canvas moves it to the screen, multiplies in the tint set by
// selectables' colour transitions and the alpha of the canvas groups above it, and batches it.
// A graphic with `raycastTarget` is what pointer events hit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// What the canvas tells a graphic while it builds its mesh.
struct MeshContext {
    // Screen pixels per local unit of this graphic (canvas scale times the elements' scales).
    float pixelScale = 1.0f;
    // The graphic's rectangle in local units, relative to its pivot (what rect() would return).
    Rect rect;
    // True when MeshKey was asked with this context just before, with nothing changed since: what
    // it looked at for the key may be used as it stands.
    bool justKeyed = false;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;
    // The root canvas this graphic draws in; null when none.
    Canvas* canvas() const;

    // The colour-transition tint of a selectable, multiplied into `color` when drawn.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // Fills `mesh` (local units relative to the pivot) with what this graphic draws.
    virtual void PopulateMesh(UIMesh& mesh, const MeshContext& context) = 0;
    // False where a point (local units) inside the rectangle should not count as a hit.
    virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }
    // Everything PopulateMesh draws from besides the context, as one number: while it and the
    // graphic's place, tint and alpha stay the same, the canvas draws the graphic's last mesh again.
    // The default changes on every call (the mesh is built every frame).
    virtual uint64_t MeshKey(const MeshContext& context);

    void Awake() override;
    void OnDestroy() override;

protected:
    Graphic() = default;

    // Mixes `size` bytes at `data` into `hash`, eight at a time, for MeshKey.
    static uint64_t MixKey(uint64_t hash, const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        auto mix = [&hash](uint64_t word) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 29;
        };
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            mix(word);
        }
        if (i < size) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i, size - i);
            mix(word ^ (static_cast<uint64_t>(size - i) << 56));
        }
        return hash;
    }

private:
    friend class Canvas;
    // The last mesh this graphic's canvas drew, in screen pixels with tint and alpha applied.
    struct DrawCache {
        bool valid = false;
        uint64_t key = 0;
        glm::mat3 matrix{1.0f};
        Rect rect;
        Color tint;
        float alpha = 0;
        UIMesh mesh;
        // The sections of `mesh` with their screen bounds; the first kept here, the rest beside,
        // so a frame that draws the cache again reads no more than this object for most graphics.
        struct Drawn {
            const Texture* texture = nullptr;
            bool alphaOnly = false;
            uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
            Rect bounds;
        };
        uint32_t drawnCount = 0;
        Drawn first;
        std::vector<Drawn> rest;
        const Drawn& DrawnAt(uint32_t i) const { return i == 0 ? first : rest[i - 1]; }
        Rect area;  // the rectangle's screen bounds
    };

    Ref<RectTransform> rect_;
    Color tint_ = Color::White();
    DrawCache drawCache_;
};

}  // namespace engine
