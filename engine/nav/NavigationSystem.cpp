/*
 * Owns the loaded mesh and the lists of enabled agents and obstacles, and drives them. A scene
 * change leads to LoadMesh or UnloadMesh, and every change of mesh ends in ReplaceMesh, which
 * detaches agents and obstacles before the old mesh is destroyed. Each navigation step carves
 * first and then moves the agents, so they step on a mesh that already holds this frame's
 * obstacles.
 */
#include "engine/nav/NavigationSystem.h"

#include <chrono>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {
namespace {

// The service created last; components reach it through Current() and must expect null.
NavigationSystem* g_current = nullptr;

std::string Milliseconds(std::chrono::steady_clock::time_point since) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    std::string text = std::to_string(ms);
    // Keeps one decimal by cutting, not rounding: "12.387000" becomes "12.3 ms".
    return text.substr(0, text.find('.') + 2) + " ms";
}

}  // namespace

ENGINE_SYSTEM(NavigationSystem, 700,
              [](const EngineOptions&) { return std::make_unique<NavigationSystem>(); });

NavigationSystem::NavigationSystem() {
    if (g_current) Log::Error("[NavMesh] a second navigation service was created while one is running");
    g_current = this;
    // Every outcome replaces the previous scene's mesh: no "navMesh" entry unloads it quietly, a
    // wrong type unloads it with an error, and a name goes to LoadMesh, which unloads on failure
    // too.
    sceneChanged_ = SceneManager::activeSceneChanged.Subscribe([this](Scene&, Scene& next) {
        const nlohmann::json& settings = next.settings();
        auto it = settings.find("navMesh");
        if (it == settings.end()) {
            UnloadMesh();
        } else if (!it->is_string()) {
            Log::Error("[NavMesh] scene '" + next.name() + "': 'navMesh' is not a name; navigation is off");
            UnloadMesh();
        } else {
            LoadMesh(it->get_ref<const std::string&>());
        }
    });
}

NavigationSystem::~NavigationSystem() {
    UnloadMesh();
    // If a second service has taken over the pointer, destroying this one must not clear it.
    if (g_current == this) g_current = nullptr;
}

NavigationSystem* NavigationSystem::Current() {
    return g_current;
}

const NavSettings& NavigationSystem::settings() {
    // Load falls back to defaults instead of failing, so the file is read once per service, even
    // when missing or wrong; later edits are not picked up.
    if (!settings_) settings_ = NavSettings::Load();
    return *settings_;
}

void NavigationSystem::ReplaceMesh(std::unique_ptr<NavMeshInstance> mesh, std::string name) {
    // Agents and obstacles hold references into the old mesh: let go of them before it goes.
    for (NavMeshAgent* agent : agents_.items())
        agent->ForgetMesh();
    for (NavMeshObstacle* obstacle : obstacles_.items())
        obstacle->ForgetCarving();
    mesh_ = std::move(mesh);
    meshName_ = mesh_ ? std::move(name) : std::string();
    // Carves straight away, so queries made before the next navigation step already see the
    // obstacles. ForgetCarving has marked each one as changed, so none is skipped.
    if (mesh_) UpdateCarving();
}

void NavigationSystem::UnloadMesh() {
    ReplaceMesh(nullptr, {});
}

bool NavigationSystem::LoadMesh(std::string_view name) {
    const auto started = std::chrono::steady_clock::now();
    const std::string path = std::string(kMeshFolder) + std::string(name) + kMeshExtension;
    // A slash is refused so that a name stays directly inside the mesh folder.
    if (name.empty() || name.find('/') != std::string_view::npos || !Content::IsSafeRelativePath(path)) {
        Log::Error("[NavMesh] '" + std::string(name) + "' is not a mesh name; navigation is off");
        UnloadMesh();
        return false;
    }
    const std::optional<std::filesystem::path> file = Content::Resolve(path);
    std::optional<std::string> bytes = file ? Content::ReadFile(*file) : std::nullopt;
    if (!bytes) {
        Log::Error("[NavMesh] " + path + ": file not found; navigation is off");
        UnloadMesh();
        return false;
    }
    std::string error;
    std::optional<NavMeshData> data = NavMeshData::Parse(*bytes, error);
    // When parsing failed, Create is skipped and `error` keeps the parser's message. The old mesh
    // stays in use until the new one is ready or loading has failed.
    std::unique_ptr<NavMeshInstance> mesh = data ? NavMeshInstance::Create(std::move(*data), error) : nullptr;
    if (!mesh) {
        Log::Error("[NavMesh] " + path + ": " + error + "; navigation is off");
        UnloadMesh();
        return false;
    }
    // Counted before the mesh is moved away, and so before obstacles carve it.
    const int polygons = mesh->polygonCount();
    ReplaceMesh(std::move(mesh), std::string(name));
    Log::Info("[NavMesh] loaded " + path + " (" + std::to_string(polygons) + " polygons, " +
              Milliseconds(started) + ")");
    return true;
}

bool NavigationSystem::UseMesh(NavMeshData data, std::string_view name) {
    std::string error;
    std::unique_ptr<NavMeshInstance> mesh = NavMeshInstance::Create(std::move(data), error);
    if (!mesh) {
        Log::Error("[NavMesh] " + std::string(name) + ": " + error + "; navigation is off");
        UnloadMesh();
        return false;
    }
    ReplaceMesh(std::move(mesh), std::string(name));
    return true;
}

void NavigationSystem::UpdateCarving() {
    if (!mesh_) return;
    for (NavMeshObstacle* obstacle : obstacles_.items())
        obstacle->SyncCarving(*mesh_);
    // One flush after all obstacles have synced, so tiles are rebuilt for the whole batch of
    // changes. It also takes up removals made since the last call by obstacles that were disabled.
    mesh_->Flush();
}

void NavigationSystem::OnNavigate(float dt) {
    if (!mesh_) {
        // Without a mesh, agents still get a call each frame, but Idle in place of Step.
        for (NavMeshAgent* agent : agents_.items())
            agent->Idle();
        return;
    }
    UpdateCarving();
    for (NavMeshAgent* agent : agents_.items())
        agent->Step(dt, *mesh_);
}

void NavigationSystem::OnShutdown() {
    UnloadMesh();
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    agents_.Add(&agent, agent.slot_);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    agents_.Remove(agent.slot_);
}

// Only lists the obstacle; it is carved at the next UpdateCarving.
void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
    obstacles_.Add(&obstacle, obstacle.slot_);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    // The carving must go while the obstacle is still known: once off the list, SyncCarving no
    // longer reaches it and its hole would stay in the mesh.
    if (mesh_) obstacle.RemoveCarving(*mesh_);
    obstacles_.Remove(obstacle.slot_);
}

}  // namespace engine
