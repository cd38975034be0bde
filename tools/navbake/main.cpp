// navbake: bakes the navigation mesh of a built scene.
//
//   navbake build/content/Scenes/TestLevel.json build/content/NavMeshes/TestLevel.navmesh [--content DIR]
//
// DIR is the content folder with Settings/Navigation.json (the agent, the voxels, the bake layers)
// and Settings/Layers.json (default: the game's). The mesh is written only when it changed.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "tools/navbake/SceneBaker.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return engine::Content::ReadFile(path);  // capped like every content file
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--content")) {
        std::cerr << "usage: navbake <scene.json> <mesh.navmesh> [--content DIR]\n";
        return 2;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    engine::Content::SetRoots(
        {argc == 5 ? std::filesystem::path(argv[4]) : std::filesystem::path(GAME_CONTENT_DIR)});
    // The scene's renderers and sounds are of no use here; only real trouble is worth a line.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);

    const std::optional<std::string> text = ReadFile(input);
    if (!text) {
        std::cerr << "[NavBake] cannot read " << input << "\n";
        return 1;
    }
    std::string parseError;
    const std::optional<nlohmann::json> parsed = engine::JsonText::Parse(*text, input.string(), parseError);
    if (!parsed) {
        std::cerr << "[NavBake] " << parseError << "\n";
        return 1;
    }
    const nlohmann::json& scene = *parsed;
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::optional<engine::NavMeshData> mesh;
    engine::NavBakeStats stats;
    {
        engine::Engine engine;
        mesh = navbake::SceneBaker::Bake(scene, input.stem().string(), engine::NavSettings::Load(), error,
                                         &stats);
    }
    if (!mesh) {
        std::cerr << "[NavBake] " << input << ": " << error << "\n";
        return 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[NavBake] " << output.filename().string() << ": " << stats.polygons << " polygons in "
              << stats.layers << " layers of " << stats.tilesX << " x " << stats.tilesZ << " tiles, from "
              << stats.triangles << " triangles, " << static_cast<int>(ms) << " ms\n";
    if (stats.polygons == 0) std::cerr << "[NavBake] " << input << ": warning: nothing in it is walkable\n";
    const std::string bytes = mesh->Serialize();
    if (ReadFile(output) == bytes) return 0;
    std::filesystem::create_directories(output.parent_path());
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << bytes;
        if (!out) {
            std::cerr << "[NavBake] cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, output);
    return 0;
}
