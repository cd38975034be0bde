// clipsynth: draws the menu's clips and encodes them into <out>/<Name>.mp4.
//
//   clipsynth --out build/content/Video
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/clipsynth/MenuClips.h"

// Exit codes tell the cases apart: 2 for wrong arguments, before anything is created, and 1 as
// soon as one clip fails, in which case the clips after it in the recipe list are not drawn.
int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing "--out" without a directory fails the second test and ends in the usage
        // message; a repeated one replaces the earlier value.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: clipsynth --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: clipsynth --out DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const clipsynth::ClipRecipe& recipe : clipsynth::MenuClipRecipes()) {
        std::string error;
        const std::filesystem::path file = out / (recipe.name + ".mp4");
        if (!clipsynth::RenderClip(recipe, file, error)) {
            std::fprintf(stderr, "clipsynth: %s: %s\n", file.string().c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
