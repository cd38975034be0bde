// soundsynth: synthesises the game's sounds from recipe files at build time.
//
//   soundsynth --out build/content/Audio content/Audio/Recipes/Doors.json ...
//   soundsynth --list content/Audio/Recipes/Doors.json       # the files it would write
//
// The recipe language is described in tools/soundsynth/Recipe.h. Any error stops the tool with a
// line naming the file, sound, layer and field, and a non-zero exit status.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"

#include "tools/soundsynth/Recipe.h"
#include "tools/soundsynth/Synthesizer.h"
#include "tools/soundsynth/WavWriter.h"

namespace {

// The file's bytes, refused above the content reader's cap (16 MiB) like every content file.
std::optional<std::string> ReadCapped(const std::filesystem::path& file) {
    // The error_code overloads report failure without throwing, so a missing path just gives
    // nullopt.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is checked before the buffer is allocated.
    if (ec || size > engine::Content::kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // Keeps only the bytes really read, in case the file became shorter after its size was taken.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

// Exit status is 0 when everything worked, 1 when any recipe or output failed, and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    std::filesystem::path outDir;
    bool listOnly = false;
    std::vector<std::filesystem::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An `--out` with no value after it fails this test and ends in the usage message, as do
        // unknown options and empty arguments.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--list") {
            listOnly = true;
        } else if (!arg.empty() && arg[0] != '-') {
            recipes.emplace_back(arg);
        } else {
            std::fprintf(stderr, "usage: soundsynth [--list] --out DIR RECIPE.json...\n");
            return 2;
        }
    }
    // Listing writes nothing, so it needs no output directory.
    if (recipes.empty() || (!listOnly && outDir.empty())) {
        std::fprintf(stderr, "usage: soundsynth [--list] --out DIR RECIPE.json...\n");
        return 2;
    }
    if (!listOnly) {
        std::error_code ec;
        // `ec` keeps this from throwing; if the directory cannot be made, the writes into it fail
        // and are counted.
        std::filesystem::create_directories(outDir, ec);
    }
    // Failures are counted rather than ending the run, so one pass reports the problems of all the
    // recipes.
    int failures = 0;
    for (const std::filesystem::path& file : recipes) {
        std::string error;
        const std::optional<std::string> text = ReadCapped(file);
        const std::optional<nlohmann::json> json =
            text ? engine::JsonText::Parse(*text, file.string(), error, {.comments = true}) : std::nullopt;
        // An unreadable or oversized file lands here too; `error` is then empty and the message
        // drops its last part.
        if (!json) {
            std::fprintf(stderr, "soundsynth: %s: not valid JSON%s%s\n", file.string().c_str(),
                         error.empty() ? "" : ": ", error.c_str());
            ++failures;
            continue;
        }
        const std::optional<std::vector<SoundRecipe>> sounds = RecipeParser::ParseFile(*json, error);
        if (!sounds) {
            std::fprintf(stderr, "soundsynth: %s: %s\n", file.string().c_str(), error.c_str());
            ++failures;
            continue;
        }
        for (const SoundRecipe& sound : *sounds) {
            // One name per variant: index 0 is rendered as variant 1, since variants count from 1.
            const std::vector<std::string> names = RecipeParser::OutputNames(sound);
            for (size_t v = 0; v < names.size(); ++v) {
                // Comes before rendering, so a listing parses the recipes but synthesises nothing.
                if (listOnly) {
                    std::printf("%s\n", names[v].c_str());
                    continue;
                }
                const std::vector<float> samples = Synthesizer::Render(sound, static_cast<int>(v) + 1);
                // A failed write is counted and the remaining variants are still tried.
                if (!WavWriter::Write(outDir / names[v], samples, sound.channels, sound.rate, error)) {
                    std::fprintf(stderr, "soundsynth: %s\n", error.c_str());
                    ++failures;
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
