// scenecompose: writes a scene made of another scene plus more objects (tools/scenecompose/SceneComposer.h).
//
//   scenecompose content/Compositions/PlayerTest.json build/content/Scenes/PlayerTest.json
//                --scenes build/content/Scenes --scenes content/Scenes
//                [--part content/Compositions/PlayerTest/Extra.json ...]
//
// The base scene is looked up in the --scenes folders in order. The output is written only when it
// changed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "tools/scenecompose/SceneComposer.h"

namespace {

// The error_code overload reports a missing path as false instead of throwing. That matters for
// the output file, which does not exist on a first run.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return engine::Content::ReadFile(path);  // capped like every content file
}

// Prints its own message on failure, so callers only have to stop.
std::optional<nlohmann::ordered_json> ReadJson(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        std::cerr << "[SceneCompose] cannot read " << path << "\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> json = engine::JsonText::ParseOrdered(*text, path.string(), error);
    if (!json) std::cerr << "[SceneCompose] " << error << "\n";
    return json;
}

}  // namespace

// Returns 0 when the scene is written or already up to date, 1 when reading, composing or opening
// the output fails, and 2 for wrong arguments.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders, parts;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag at the very end has no value and falls through to the positional arguments. With
        // both files given that makes three, so the usage text appears.
        if (arg == "--scenes" && i + 1 < argc) {
            folders.emplace_back(argv[++i]);
        } else if (arg == "--part" && i + 1 < argc) {
            parts.emplace_back(argv[++i]);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || folders.empty()) {
        std::cerr << "usage: scenecompose <composition.json> <scene.json> --scenes DIR [--scenes DIR ...] "
                     "[--part FILE ...]\n";
        return 2;
    }
    const std::filesystem::path input = positional[0], output = positional[1];
    std::optional<nlohmann::ordered_json> composition = ReadJson(input);
    if (!composition) return 1;
    // Parts are appended in command-line order, which becomes the order of their objects in the
    // scene. Ids are checked across all of them later, in Compose.
    for (const auto& partPath : parts) {
        const std::optional<nlohmann::ordered_json> part = ReadJson(partPath);
        if (!part) return 1;
        std::string partError;
        if (!scenecompose::SceneComposer::AddPart(*composition, *part, partError)) {
            std::cerr << "[SceneCompose] " << partPath << ": " << partError << "\n";
            return 1;
        }
    }
    // Checked after the parts are merged, but a part cannot supply 'base' because AddPart accepts
    // only 'objects'.
    if (!composition->is_object() || !composition->contains("base") || !(*composition)["base"].is_string()) {
        std::cerr << "[SceneCompose] " << input << ": 'base' must name a scene\n";
        return 1;
    }
    const std::string baseName = (*composition)["base"].get<std::string>();
    std::optional<nlohmann::ordered_json> base;
    for (const auto& folder : folders) {
        const std::filesystem::path candidate = folder / (baseName + ".json");
        if (std::filesystem::exists(candidate)) {
            base = ReadJson(candidate);
            // The first folder that has the file decides. If that file cannot be parsed the run
            // stops, rather than quietly using a scene of the same name from a later folder.
            if (!base) return 1;
            break;
        }
    }
    if (!base) {
        std::cerr << "[SceneCompose] " << input << ": base scene '" << baseName << "' not found\n";
        return 1;
    }
    std::string error;
    const std::optional<nlohmann::ordered_json> scene =
        scenecompose::SceneComposer::Compose(*composition, *base, error);
    if (!scene) {
        std::cerr << "[SceneCompose] " << input << ": " << error << "\n";
        return 1;
    }
    // Ordered JSON keeps keys in insertion order, so equal input gives equal text and the
    // comparison below works.
    const std::string result = scene->dump(2) + "\n";
    // A missing output reads as nullopt, which never equals the text, so it gets written. An
    // unchanged file keeps its modification time, so build steps that depend on it need not run
    // again.
    if (ReadFile(output) == result) return 0;
    std::filesystem::create_directories(output.parent_path());
    // Written beside the target, so the rename stays within one folder and a reader does not meet
    // a half-written scene under the final name.
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename. Binary mode stops newline
        // translation, which would make the next comparison fail on Windows.
        std::ofstream out(temporary, std::ios::binary);
        out << result;
        if (!out) {
            std::cerr << "[SceneCompose] cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, output);
    return 0;
}
