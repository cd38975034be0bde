// levelbuilder: turns a level description into a scene file.
//
//   levelbuilder content/Levels/TestLevel.json build/content/Scenes/TestLevel.json [--content DIR]
//
// DIR is the content folder whose Settings/Layers.json names the layers (default: the game's). The
// scene is written only when it changed, so builds that did not touch the level stay quiet.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LevelParser.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two-space indents, but arrays of numbers on one line: [x, y, z] reads better than a column.
std::string Pretty(const nlohmann::ordered_json& scene) {
    static const std::regex numbers(R"(\[\s*(-?[0-9][-0-9.e+]*(?:,\s*-?[0-9][-0-9.e+]*)*)\s*\])");
    static const std::regex gaps(R"(,\s+)");
    std::string text = scene.dump(2);
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), numbers), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        // Appended piece by piece: GCC 12 at -O3 warns (wrongly) about `"[" + text + "]"`.
        out += '[';
        out += std::regex_replace((*it)[1].str(), gaps, ", ");
        out += ']';
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out + "\n";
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
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "[LevelBuilder] " << input << " is not valid JSON\n";
        return 1;
    }
    std::string error;
    const std::optional<levelbuilder::LevelDescription> level =
        levelbuilder::LevelParser::Parse(json, input.stem().string(), error);
    if (!level) {
        std::cerr << "[LevelBuilder] " << input << ": " << error << "\n";
        return 1;
    }
    const std::optional<nlohmann::ordered_json> scene = levelbuilder::LevelBuilder::Build(*level, error);
    if (!scene) {
        std::cerr << "[LevelBuilder] " << input << ": " << error << "\n";
        return 1;
    }
    const std::string result = Pretty(*scene);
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
