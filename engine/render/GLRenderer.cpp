/*
 * Draws 3D views and the UI over them with GL ES 3. BeginFrame frees released resources and binds
 * the scene target, which is smaller than the window when the render scale asks for it. DrawView
 * then draws instanced batches, DrawUI stretches a scaled scene onto the window before drawing the
 * 2D lists at full size, and Present swaps and paces the frames. Textures and meshes are uploaded
 * when a draw first needs them: each carries a context number, handle and version, which are
 * checked against this renderer's tables.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Interleaved mesh vertex: position, normal, uv.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};
// Eight floats of four bytes: the stride holds no padding, and the attribute offsets are 0, 12 and
// 24.
static_assert(sizeof(MeshVertex) == 32);

constexpr GLsizei kInstanceStride = sizeof(DrawInstance);

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Approximates the decoding of a screen colour with a 2.2 power: 0.5 becomes about 0.218. Negative
// input gives 0, as pow of a negative base with a fractional exponent is NaN.
float ToLinear(float c) {
    return c <= 0.0f ? 0.0f : std::pow(c, 2.2f);
}

std::string HexCode(GLenum code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(code));
    return buf;
}

// A bound sampler object overrides the texture's own parameters, so one texture can repeat in the
// scene and clamp in the UI.
GLuint MakeSampler(GLint wrap, GLint minFilter, GLint magFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magFilter);
    return s;
}

}  // namespace

// Needs the window's context current, as glGetString gives null without one. The 11 characters
// compared end at the major version, so 3.0, 3.1 and 3.2 all pass.
std::unique_ptr<GLRenderer> GLRenderer::TryCreate(Window& window) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        Log::Error(std::string("[Render] not a GL ES 3 context: ") + (version ? version : "none"));
        return nullptr;
    }
    auto renderer = std::make_unique<GLRenderer>(window, Token{});
    // On failure the unique_ptr destroys the partly built renderer, whose destructor copes with
    // names that are still 0.
    if (!renderer->Init()) return nullptr;
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (maxTextureSize > 0) Texture::SetMaxDimension(maxTextureSize);
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("[Render] ") + version + " on " + (device ? device : "?"));
    return renderer;
}

// The context number taken here is stamped on each texture and mesh uploaded, which is how handles
// left by an earlier renderer are told apart.
GLRenderer::GLRenderer(Window& window, Token) : window_(window), context_(GpuResources::BeginContext()) {}

GLRenderer::~GLRenderer() {
    // Pending releases are taken before the tables are walked, and the context number is ended
    // last, once the GL names are gone.
    if (frameFence_) glDeleteSync(frameFence_);
    FreeReleased();
    for (const GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    }
    for (const auto& [name, info] : textures_)
        glDeleteTextures(1, &name);
    const GLuint samplers[] = {sceneLinear_, sceneNearest_, uiLinear_, uiNearest_};
    // GL ignores the name 0 in these deletes, so they also work after an Init that stopped early.
    glDeleteSamplers(4, samplers);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteBuffers(1, &uiIndexBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    // The framebuffer and its two renderbuffers are generated together, so this one name tells
    // whether all three exist.
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        const GLuint buffers[] = {sceneColor_, sceneDepth_};
        glDeleteRenderbuffers(2, buffers);
    }
    GpuResources::EndContext(context_);
}

bool GLRenderer::Init() {
    // Builds one variant and caches its uniform locations. A uniform the shader doesn't use gets
    // -1, which the glUniform calls ignore, so both variants can share one struct and one set of
    // calls.
    auto buildScene = [](bool lit, SceneProgram& out) {
        std::string error;
        std::optional<GLProgram> p =
            GLProgram::Build(SceneVertexShader(lit), SceneFragmentShader(lit), error);
        if (!p) {
            Log::Error("[Render] the " + std::string(lit ? "lit" : "unlit") +
                       " program does not build: " + error);
            return false;
        }
        out.program = std::move(*p);
        const GLuint id = out.program.id();
        out.viewProjection = glGetUniformLocation(id, "uViewProjection");
        out.tiling = glGetUniformLocation(id, "uTiling");
        out.color = glGetUniformLocation(id, "uColor");
        out.texture = glGetUniformLocation(id, "uTexture");
        out.cameraPosition = glGetUniformLocation(id, "uCameraPosition");
        out.ambient = glGetUniformLocation(id, "uAmbient");
        out.fogColor = glGetUniformLocation(id, "uFogColor");
        out.fog = glGetUniformLocation(id, "uFog");
        out.lights = glGetUniformLocation(id, "uLights");
        // glUniform1i writes to the program in use, so the program has to be current first. The
        // value 0 is the texture unit that TextureFor binds to.
        glUseProgram(id);
        glUniform1i(out.texture, 0);
        return true;
    };
    if (!buildScene(true, lit_) || !buildScene(false, unlit_)) return false;
    std::string error;
    std::optional<GLProgram> ui = GLProgram::Build(UIVertexShader(), UIFragmentShader(), error);
    if (!ui) {
        Log::Error("[Render] the UI program does not build: " + error);
        return false;
    }
    ui_ = std::move(*ui);
    uiScreenSize_ = ui_.Uniform("uScreenSize");
    uiTexture_ = ui_.Uniform("uTexture");
    uiAlphaOnly_ = ui_.Uniform("uAlphaOnly");
    glUseProgram(ui_.id());
    glUniform1i(uiTexture_, 0);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVertexBuffer_);
    glGenBuffers(1, &uiIndexBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    // The index buffer binding is recorded in the vertex array, so DrawUI can refill that buffer
    // with only the vertex array bound. The GL_ARRAY_BUFFER binding isn't recorded, only the
    // buffer each attribute pointer took.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(offsetof(Vertex2D, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(offsetof(Vertex2D, uv)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          Offset(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    // The scene's minifying filters read mipmaps, which TextureFor builds on request; the UI's
    // filters read level 0 alone.
    sceneLinear_ = MakeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    sceneNearest_ = MakeSampler(GL_REPEAT, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    uiLinear_ = MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
    uiNearest_ = MakeSampler(GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL keeps an error flag until it is read, so this one check covers the calls made above it.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("[Render] GL error " + HexCode(err) + " while starting");
        return false;
    }
    return true;
}

// A texture's handle is its GL name, while a mesh's handle is its slot in meshes_ plus one. Names
// missing from textures_ are skipped, so a texture released twice is deleted once.
void GLRenderer::FreeReleased() {
    for (const GpuRelease& r : GpuResources::TakeReleases()) {
        if (r.kind == GpuResourceKind::Texture) {
            const GLuint name = r.handle;
            if (textures_.erase(name)) glDeleteTextures(1, &name);
        } else if (r.handle >= 1 && r.handle <= meshes_.size()) {
            GpuMesh& m = meshes_[r.handle - 1];
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertexBuffer);
            glDeleteBuffers(1, &m.indexBuffer);
            // A zero vao marks the slot as empty for MeshFor and the destructor. The slot stays in
            // the vector because the handles of other meshes are positions in it.
            m = GpuMesh{};
            freeMeshSlots_.push_back(r.handle - 1);
        }
    }
}

// Leaves the texture bound to unit 0 with its current pixels uploaded, so callers can ignore the
// returned name. A null or zero-sized texture is replaced by the white one, which leaves the plain
// colour. Pass forScene when the sampler will read mipmaps.
GLuint GLRenderer::TextureFor(const Texture* texture, bool forScene) {
    const Texture& t =
        texture && texture->width() > 0 && texture->height() > 0 ? *texture : *Texture::White();
    if (t.gpuContext != context_ || t.gpuHandle == 0 || !textures_.count(t.gpuHandle)) {
        // Never uploaded here (or uploaded by an earlier context, whose names mean nothing now).
        GLuint name = 0;
        glGenTextures(1, &name);
        t.gpuContext = context_;
        t.gpuHandle = name;
        // Reset along with the name, since the version recorded for an earlier name says nothing
        // about this empty one.
        t.gpuVersion = 0;
        textures_[name] = GpuTexture{};
    }
    GpuTexture& info = textures_[t.gpuHandle];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    if (t.gpuVersion != t.version()) {
        // With an unchanged size the pixels are overwritten in place; a new size needs new
        // storage.
        if (info.width == t.width() && info.height == t.height()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            t.pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.pixels().data());
            info.width = t.width();
            info.height = t.height();
        }
        t.gpuVersion = t.version();
        // The upload changed level 0 alone, so without this a minified scene texture would still
        // show the old picture.
        if (info.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Made at the first use in the scene, so a texture seen only in the UI never pays for them.
    // Without the full chain a mipmapping sampler finds the texture incomplete and reads black.
    if (forScene && !info.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        info.mipmaps = true;
    }
    return t.gpuHandle;
}

// Returns the mesh's GPU entry, creating or refilling it when needed. The reference points into
// meshes_, so a later call that adds a slot can invalidate it. The call may also change the bound
// vertex array and buffers, so callers bind theirs afterwards.
const GLRenderer::GpuMesh& GLRenderer::MeshFor(const Mesh& mesh) {
    // A new slot is needed when the handle comes from another context, was never set, lies past
    // the table or names a slot since freed.
    if (mesh.gpuContext != context_ || mesh.gpuHandle == 0 || mesh.gpuHandle > meshes_.size() ||
        meshes_[mesh.gpuHandle - 1].vao == 0) {
        uint32_t slot;
        if (!freeMeshSlots_.empty()) {
            slot = freeMeshSlots_.back();
            freeMeshSlots_.pop_back();
        } else {
            slot = static_cast<uint32_t>(meshes_.size());
            meshes_.emplace_back();
        }
        GpuMesh& m = meshes_[slot];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
        // Per-instance attributes; their pointers move to each batch's first instance when drawn.
        for (GLuint a = 3; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        mesh.gpuContext = context_;
        // One more than the slot, so that 0 can mean no handle: slot 0 gives handle 1.
        mesh.gpuHandle = slot + 1;
        mesh.gpuVersion = 0;
    }
    GpuMesh& m = meshes_[mesh.gpuHandle - 1];
    if (mesh.gpuVersion != mesh.version()) {
        const auto& pos = mesh.positions();
        const auto& nrm = mesh.normals();
        const auto& uvs = mesh.uvs();
        std::vector<MeshVertex> vertices(pos.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            // Normals and uvs may be shorter than the positions or empty: a missing normal points
            // up and a missing uv is the origin.
            const Vec3 n = i < nrm.size() ? nrm[i] : Vec3(0, 1, 0);
            const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2(0.0f);
            vertices[i] = {{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
        }
        // Binding an index buffer changes the bound vertex array, so with another mesh's array
        // still bound, that mesh would end up drawing with this one's indices.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
                     GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(mesh.indices().size());
        mesh.gpuVersion = mesh.version();
    }
    return m;
}

// NaN and infinities give full size, and 0.1 is raised to 0.25. A new scale takes effect at the
// next BeginFrame, which sizes the target.
void GLRenderer::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void GLRenderer::BeginFrame(int width, int height) {
    FreeReleased();
    // A window of 0 by 0 counts as 1 by 1, so the sizes derived from it stay positive.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    BindSceneTarget();
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    // glClear obeys the scissor, so one left enabled would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// Picks where the scene goes: a 1280 by 720 window at scale 0.5 gets an offscreen target of 640 by
// 360. sceneTargetBound_ records the choice for ResolveScene.
void GLRenderer::BindSceneTarget() {
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * renderScale_)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * renderScale_)));
    // At full scale the scene goes straight to the window and needs no copy. A tiny window can
    // land here too: 1 pixel at 0.25 rounds to 0 and is raised back to 1.
    if (sceneWidth_ >= width_ && sceneHeight_ >= height_) {
        sceneWidth_ = width_;
        sceneHeight_ = height_;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sceneTargetBound_ = false;
        return;
    }
    if (sceneFbo_ == 0) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // sceneTargetWidth_ and sceneTargetHeight_ hold the size of the storage last allocated, so it
    // is replaced only when the scaled size changes.
    if (sceneTargetWidth_ != sceneWidth_ || sceneTargetHeight_ != sceneHeight_) {
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sceneWidth_, sceneHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        sceneTargetWidth_ = sceneWidth_;
        sceneTargetHeight_ = sceneHeight_;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Shares its count of five with Present, so an error repeated each frame can't flood the
        // log.
        if (glErrorsLogged_ < 5) {
            ++glErrorsLogged_;
            Log::Error("[Render] the scaled render target is incomplete; drawing at full size");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sceneWidth_ = width_;
        sceneHeight_ = height_;
        sceneTargetBound_ = false;
        return;
    }
    sceneTargetBound_ = true;
}

// Copies the scaled scene to the window and leaves the window bound at its full viewport. DrawUI,
// ReadPixels and Present each call it; clearing the flag makes the first call of a frame do the
// work and the others return at once.
void GLRenderer::ResolveScene() {
    if (!sceneTargetBound_) return;
    sceneTargetBound_ = false;
    // A blit is clipped by the scissor as well.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, which is what permits linear filtering. The scene's depth stays
    // behind in the offscreen target.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

void GLRenderer::ClearScreen(const Color& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear leaves depth alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::SetViewUniforms(const SceneProgram& p, const RenderView& view) {
    glUseProgram(p.program.id());
    // glm stores matrices by column as GL expects, so nothing is transposed.
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3f(p.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    const Color& a = view.settings.ambientColor;
    // Ambient and fog colours are given as the screen shows them and are made linear here, before
    // the shader uses them.
    glUniform3f(p.ambient, ToLinear(a.r), ToLinear(a.g), ToLinear(a.b));
    const FogSettings& fog = view.settings.fog;
    glUniform3f(p.fogColor, ToLinear(fog.color.r), ToLinear(fog.color.g), ToLinear(fog.color.b));
    glUniform3f(p.fog, fog.enabled ? 1.0f : 0.0f, fog.start, fog.end);
    // Skipped when the program has no such uniform, and when the list is empty, where element 0
    // doesn't exist. The count is in vec4s, four to a light, so 3 lights send 12 starting at the
    // first one's positionAndType.
    if (p.lights >= 0 && !view.lights.empty())
        glUniform4fv(p.lights, static_cast<GLsizei>(view.lights.size() * 4),
                     &view.lights[0].positionAndType.x);
}

// Depth is cleared for each view, so a later view draws over earlier ones whatever their depth;
// colour is kept unless the view asks otherwise. The clears come before the check for batches, so
// an empty view still clears.
void GLRenderer::DrawView(const RenderView& view) {
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    glDepthMask(GL_TRUE);
    if (view.clearColorBuffer) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (view.batches.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from the front (engine/render/Mesh.h).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const size_t bytes = view.instances.size() * sizeof(DrawInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to at least double and never shrinks: from 1000 bytes, a need of 1200 gives 2000 and a
    // need of 5000 gives 5000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each view (orphaning), so the driver need not wait for draws still reading the
    // last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), view.instances.data());

    // Uniforms belong to a program, so both are filled up front and the batches can switch between
    // them freely.
    SetViewUniforms(lit_, view);
    SetViewUniforms(unlit_, view);
    // These remember what is currently set, so neighbouring batches that share a program, material
    // or mesh skip the repeated calls. Starting from null makes the first batch set everything.
    const SceneProgram* program = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    GLsizei indexCount = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& b : view.batches) {
        const SceneProgram* wanted = b.material->shader == MaterialShader::Unlit ? &unlit_ : &lit_;
        if (wanted != program) {
            program = wanted;
            glUseProgram(program->program.id());
            // Colour and tiling were sent to the previous program, so the same material has to be
            // sent again to this one.
            material = nullptr;
        }
        if (b.material != material) {
            material = b.material;
            const Color& c = material->color;
            glUniform4f(program->color, c.r, c.g, c.b, c.a);
            glUniform2f(program->tiling, material->tiling.x, material->tiling.y);
            const Texture* tex = material->texture.Get();
            TextureFor(tex, true);
            // A material without a texture takes the linear sampler along with the white texture.
            glBindSampler(0, tex && !tex->filter ? sceneNearest_ : sceneLinear_);
        }
        if (b.mesh != mesh) {
            mesh = b.mesh;
            const GpuMesh& m = MeshFor(*mesh);
            // Bound after MeshFor, which may have left no vertex array bound.
            glBindVertexArray(m.vao);
            indexCount = m.indexCount;
        }
        // Each attribute pointer takes the buffer bound at the time of its call, and MeshFor may
        // have bound a mesh's vertex buffer instead.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Instanced draws in GL ES 3.0 have no argument for a first instance, so the batch is
        // picked by starting its pointers at this byte.
        const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(DrawInstance);
        // A matrix attribute fills one location per column, 3 to 6 here, each 16 bytes after the
        // last: column 2 goes to location 5 at offset 32.
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  Offset(base + offsetof(DrawInstance, model) + col * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              Offset(base + offsetof(DrawInstance, tint)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              Offset(base + offsetof(DrawInstance, emission)));
        // The integer form hands the bytes to the shader as whole numbers instead of floats. An
        // attribute holds at most four components, so the eight bytes are split over locations 9
        // and 10.
        glVertexAttribIPointer(9, 4, GL_UNSIGNED_BYTE, kInstanceStride,
                               Offset(base + offsetof(DrawInstance, lights)));
        glVertexAttribIPointer(10, 4, GL_UNSIGNED_BYTE, kInstanceStride,
                               Offset(base + offsetof(DrawInstance, lights) + 4));
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
    }
    // Keeps later index buffer bindings from altering the last mesh's vertex array.
    glBindVertexArray(0);
    glBindSampler(0, 0);
}

// The scene is resolved even when there are no lists. Lists are drawn in the order given and their
// commands in stored order, since with depth testing off whatever comes later lands on top.
void GLRenderer::DrawUI(const std::vector<const DrawList2D*>& lists) {
    ResolveScene();
    if (lists.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where multiplying by source alpha again would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id());
    // The window's size and not the scaled scene's, because the lists are in screen pixels.
    glUniform2f(uiScreenSize_, static_cast<float>(width_), static_cast<float>(height_));
    glBindVertexArray(uiVao_);
    glActiveTexture(GL_TEXTURE0);
    // Matches neither 0 nor 1, so the first command sets the uniform whatever value an earlier
    // frame left in it.
    int alphaOnly = -1;
    bool scissor = false;
    for (const DrawList2D* list : lists) {
        if (list->commands().empty() || list->indices().empty()) continue;
        // Only the vertex buffer needs binding here; the index buffer comes with uiVao_.
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices().size() * sizeof(Vertex2D)),
                     list->vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->indices().size() * sizeof(uint32_t)),
                     list->indices().data(), GL_STREAM_DRAW);
        for (const DrawCommand2D& cmd : list->commands()) {
            if (cmd.indexCount == 0) continue;
            const Texture* tex = cmd.texture;
            TextureFor(tex, false);
            glBindSampler(0, tex && !tex->filter ? uiNearest_ : uiLinear_);
            if ((cmd.alphaOnly ? 1 : 0) != alphaOnly) {
                alphaOnly = cmd.alphaOnly ? 1 : 0;
                glUniform1i(uiAlphaOnly_, alphaOnly);
            }
            if (cmd.clip.enabled) {
                if (!scissor) glEnable(GL_SCISSOR_TEST);
                scissor = true;
                // Whole pixels that the rectangle touches; screen and GL both count from bottom-left.
                const int x0 = math::ToIntSaturated(std::floor(cmd.clip.x));
                const int y0 = math::ToIntSaturated(std::floor(cmd.clip.y));
                const int x1 = math::ToIntSaturated(std::ceil(cmd.clip.x + cmd.clip.width));
                const int y1 = math::ToIntSaturated(std::ceil(cmd.clip.y + cmd.clip.height));
                // Subtracts in 64 bits, as two saturated ints can lie further apart than an int
                // holds. A negative extent becomes 0, which clips everything, where glScissor
                // would reject it and keep the previous rectangle. With x 10.4 and width 5, the
                // edges are 10 and 16 and the extent is 6.
                const auto extent = [](int from, int to) {
                    return static_cast<GLsizei>(std::clamp<int64_t>(int64_t{to} - from, 0, INT32_MAX));
                };
                glScissor(x0, y0, extent(x0, x1), extent(y0, y1));
            } else if (scissor) {
                glDisable(GL_SCISSOR_TEST);
                scissor = false;
            }
            // The offset is in bytes, so a firstIndex of 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           Offset(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        }
    }
    // Left enabled, it would clip whatever is drawn or cleared next.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Returns the window's picture at full size, whatever the render scale. Call it before Present,
// because a swap may leave the back buffer's contents undefined.
std::shared_ptr<Texture> GLRenderer::ReadPixels() {
    ResolveScene();
    const size_t row = static_cast<size_t>(width_) * 4;
    // A member, so repeated captures can reuse its storage.
    pixelScratch_.resize(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixelScratch_.data());
    // GL's first row is the bottom one; images start at the top.
    std::vector<uint8_t> flipped(pixelScratch_.size());
    // With a height of 4, image row 0 is taken from GL row 3 and row 3 from GL row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixelScratch_[static_cast<size_t>(height_ - 1 - y) * row], row);
    auto image = std::make_shared<Texture>();
    image->SetPixels(width_, height_, flipped.data());
    return image;
}

// Ends the frame. It resolves first, so a frame without any UI still reaches the window.
void GLRenderer::Present() {
    ResolveScene();
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR && glErrorsLogged_ < 5) {
        ++glErrorsLogged_;
        Log::Error("[Render] GL error " + HexCode(err) + " during the frame");
    }
    window_.SwapBuffers();
    // Some platforms never flush at the swap (EGL pbuffers under the offscreen driver), so the
    // commands and the buffer storage each frame orphans would pile up without bound.
    if (frameFence_) {
        // Waits on the fence from the previous Present, so the CPU stays about one frame ahead of
        // the GPU. The timeout is in nanoseconds and the result is ignored: after a second the
        // frame carries on regardless.
        constexpr GLuint64 kSecond = 1000000000ull;
        glClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(frameFence_);
    }
    // Placed behind all of this frame's commands, for the next Present to wait on.
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

// Blocks until the GPU has completed all commands issued so far, where Present waits only for the
// frame before.
void GLRenderer::Finish() {
    glFinish();
}

}  // namespace engine
