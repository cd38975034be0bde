// levelbuilder: turns a level description into a scene file.
//
//   levelbuilder content/Levels/TestLevel.json build/content/Scenes/TestLevel.json [--content DIR]
//
// DIR is the content folder whose Settings/Layers.json names the layers (default: the game's). The
// scene is written only when it changed, so builds that did not touch the level stay quiet.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LevelParser.h"
#include "tools/levelbuilder/ScenePrinter.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return engine::Content::ReadFile(path);  // capped like every content file
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--content")) {
        std::cerr << "usage: levelbuilder <level.json> <scene.json> [--content DIR]\n";
        return 2;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    engine::Content::SetRoots(
        {argc == 5 ? std::filesystem::path(argv[4]) : std::filesystem::path(GAME_CONTENT_DIR)});

    const std::optional<std::string> text = ReadFile(input);
    if (!text) {
        std::cerr << "[LevelBuilder] cannot read " << input << "\n";
        return 1;
    }
    std::string error;
    const std::optional<levelbuilder::LevelDescription> level =
        levelbuilder::LevelParser::ParseText(*text, input.string(), input.stem().string(), error);
    if (!level) {
        std::cerr << "[LevelBuilder] " << error << "\n";
        return 1;
    }
    const std::optional<nlohmann::ordered_json> scene = levelbuilder::LevelBuilder::Build(*level, error);
    if (!scene) {
        std::cerr << "[LevelBuilder] " << input << ": " << error << "\n";
        return 1;
    }
    const std::string result = levelbuilder::ScenePrinter::Pretty(*scene);
    if (ReadFile(output) == result) return 0;
    std::filesystem::create_directories(output.parent_path());
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << result;
        if (!out) {
            std::cerr << "[LevelBuilder] cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, output);
    return 0;
}
