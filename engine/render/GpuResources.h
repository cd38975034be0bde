// GpuResources: which GPU context is live, and the queue of GPU copies whose CPU owners died.
// Textures and meshes remember the context that uploaded them; a copy made by an earlier context
// (a previous engine in the same process) is stale and uploaded again, and the copy of a texture
// or mesh destroyed while its context lives is queued here for the renderer to free on its thread.
// Everything here is plain CPU bookkeeping, so headless runs never touch a GPU.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class GpuResourceKind : uint8_t { Texture = 0, Mesh = 1 };

struct GpuRelease {
    GpuResourceKind kind;
    uint32_t handle;  // backend-defined (a GL texture name, a mesh slot)
};

class GpuResources {
public:
    // Starts a new context and returns its id (never 0); the previous one is no longer live.
    static uint32_t BeginContext();
    static void EndContext(uint32_t context);
    // 0 when no GPU context exists (headless).
    static uint32_t LiveContext();
    // Queues `handle` for freeing when it belongs to the live context; ignored otherwise.
    static void Release(GpuResourceKind kind, uint32_t context, uint32_t handle);
    // Hands the queued releases to the renderer and empties the queue.
    static std::vector<GpuRelease> TakeReleases();
};

}  // namespace engine
