// spritesynth: draws the game's UI sprites from recipe files at build time.
//
//   spritesynth --out build/content/Sprites content/Sprites/Recipes/JoystickKnob.json ...
//
// Each recipe <Name>.json becomes <Name>.png in the output folder. The recipe language is
// described in tools/spritesynth/SpriteRecipeParser.h. A bad recipe stops the tool with a line
// naming the file, the entry and the field, and a non-zero exit status; the PNG it would have
// replaced is left as it was.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/spritesynth/SpritePngWriter.h"
#include "tools/spritesynth/SpriteRasterizer.h"
#include "tools/spritesynth/SpriteRecipeParser.h"

namespace {

constexpr const char* kUsage = "usage: spritesynth --out DIR RECIPE.json...\n";

bool TryWriteSprite(const std::filesystem::path& recipeFile, const std::filesystem::path& outDir) {
    std::string error;
    const std::optional<SpriteRecipe> recipe = SpriteRecipeParser::ParseFile(recipeFile, error);
    if (!recipe) {
        std::fprintf(stderr, "spritesynth: %s\n", error.c_str());
        return false;
    }
    const SpriteImage image = SpriteRasterizer::Render(*recipe);
    const std::filesystem::path target = outDir / (recipeFile.stem().string() + ".png");
    std::filesystem::path partial = target;
    partial += ".partial";
    if (!SpritePngWriter::TryWrite(image, partial, error)) {
        std::fprintf(stderr, "spritesynth: %s\n", error.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::fprintf(stderr, "spritesynth: %s: %s\n", target.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            recipes.emplace_back(arg);
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (recipes.empty() || outDir.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failures = 0;
    for (const std::filesystem::path& file : recipes) {
        if (!TryWriteSprite(file, outDir)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
