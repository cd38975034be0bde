// GLRenderer: the OpenGL ES 3.0 backend, the same on desktop (Mesa) and on phones. Each batch of a
// view is one instanced draw call with per-instance transforms, tints, emission and light indices;
// each UI command is one draw call. Meshes and textures upload on first use and again when their
// version moves; GPU copies of destroyed ones are freed at the start of the next frame.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"

namespace engine {

class Material;
class Mesh;
class Window;

class GLRenderer final : public Renderer {
    struct Token {};

public:
    // Null, with one log line, when the context is not GL ES 3 or a program does not build.
    static std::unique_ptr<GLRenderer> TryCreate(Window& window);
    GLRenderer(Window& window, Token);
    ~GLRenderer() override;

    const char* Name() const override { return "gles3"; }
    bool HasPixels() const override { return true; }
    void SetRenderScale(float scale) override;
    void BeginFrame(int width, int height) override;
    void ClearScreen(const Color& color) override;
    void DrawView(const RenderView& view) override;
    void DrawUI(const std::vector<const DrawList2D*>& lists) override;
    std::shared_ptr<Texture> ReadPixels() override;
    void Present() override;
    void Finish() override;

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        int width = 0;
        int height = 0;
        bool mipmaps = false;
    };
    struct SceneProgram {
        GLProgram program;
        GLint viewProjection = -1, tiling = -1, color = -1, texture = -1, cameraPosition = -1, ambient = -1,
              fogColor = -1, fog = -1, lights = -1;
    };

    bool Init();
    void FreeReleased();
    // The GL name of `texture`'s current image (uploading it when needed); white for null.
    GLuint TextureFor(const Texture* texture, bool forScene);
    const GpuMesh& MeshFor(const Mesh& mesh);
    void SetViewUniforms(const SceneProgram& p, const RenderView& view);
    // Below full scale the 3D views go to an offscreen target of the scaled size, stretched onto
    // the window by ResolveScene before the UI (or a read-back, or presenting).
    void BindSceneTarget();
    void ResolveScene();

    Window& window_;
    uint32_t context_ = 0;
    int width_ = 1, height_ = 1;
    float renderScale_ = 1.0f;
    int sceneWidth_ = 1, sceneHeight_ = 1;  // what the 3D views of this frame are drawn at
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneTargetWidth_ = 0, sceneTargetHeight_ = 0;
    bool sceneTargetBound_ = false;
    SceneProgram lit_, unlit_;
    GLProgram ui_;
    GLint uiScreenSize_ = -1, uiTexture_ = -1, uiAlphaOnly_ = -1;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    GLuint uiVao_ = 0, uiVertexBuffer_ = 0, uiIndexBuffer_ = 0;
    // Samplers: scene textures repeat with mipmaps, UI textures clamp; each linear or nearest.
    GLuint sceneLinear_ = 0, sceneNearest_ = 0, uiLinear_ = 0, uiNearest_ = 0;
    std::vector<GpuMesh> meshes_;  // slot i has handle i + 1
    std::vector<uint32_t> freeMeshSlots_;
    std::unordered_map<GLuint, GpuTexture> textures_;
    std::vector<uint8_t> pixelScratch_;
    int glErrorsLogged_ = 0;
    // Set after each frame's swap; the next frame waits for it, so at most one frame of commands
    // (and of orphaned buffer storage) is ever in flight, whether or not the swap flushes.
    GLsync frameFence_ = nullptr;
};

}  // namespace engine
