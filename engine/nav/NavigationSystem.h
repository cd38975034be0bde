// NavigationSystem: the engine's navigation service (a System). It loads the mesh a scene names in
// its settings ("navMesh": "<Level>" -> NavMeshes/<Level>.navmesh) when the scene becomes active,
// and each frame, after the animators, carves what obstacles changed and moves every enabled agent
// on game time. A missing or damaged mesh file is logged once and leaves the scene without
// navigation: agents stand still and queries find nothing.
//
// Game code uses NavMesh (queries), NavMeshAgent and NavMeshObstacle; those talk to this class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnabledList.h"
#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/nav/NavSettings.h"

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshInstance;
class NavMeshObstacle;

class NavigationSystem final : public System {
public:
    static constexpr const char* kMeshFolder = "NavMeshes/";
    static constexpr const char* kMeshExtension = ".navmesh";

    NavigationSystem();
    ~NavigationSystem() override;
    // The running engine's navigation service, or null.
    static NavigationSystem* Current();

    const char* Name() const override { return "Navigation"; }
    void OnNavigate(float dt) override;
    void OnShutdown() override;

    // The loaded mesh, or null.
    NavMeshInstance* mesh() { return mesh_.get(); }
    const std::string& meshName() const { return meshName_; }
    // Loads NavMeshes/<name>.navmesh from content; false (logged, and no mesh) when it is missing,
    // damaged or refused.
    bool LoadMesh(std::string_view name);
    // Uses baked data directly (tests, tools, benchmarks); false (logged) when Detour refuses it.
    bool UseMesh(NavMeshData data, std::string_view name);
    void UnloadMesh();
    // Project settings (areas, the baked agent), read from content on first use.
    const NavSettings& settings();

    // Carves what obstacles changed, now; the navigation step does it every frame anyway.
    void UpdateCarving();

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    size_t agentCount() const { return agents_.items().size(); }

private:
    void ReplaceMesh(std::unique_ptr<NavMeshInstance> mesh, std::string name);

    Subscription sceneChanged_;
    std::unique_ptr<NavMeshInstance> mesh_;
    std::string meshName_;
    std::optional<NavSettings> settings_;
    EnabledList<NavMeshAgent> agents_;
    EnabledList<NavMeshObstacle> obstacles_;
};

}  // namespace engine
