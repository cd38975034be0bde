// MenuClips: the main menu's clips, drawn in code: slow dark fog drifting in front of a flickering
// candle. "MenuFog" loops seamlessly (its noise is periodic in time over the clip); "MenuStart"
// plays once: the candle flares, the fog brightens and everything fades to black, with a low
// whoosh and boom on its sound track.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace clipsynth {

struct ClipRecipe {
    std::string name;  // the file is <name>.mp4
    int width = 1280;
    int height = 720;
    int fps = 24;
    int frames = 192;
    bool start = false;  // the start clip (flare, fade and sound) instead of the loop
};

// The clips the game ships.
const std::vector<ClipRecipe>& MenuClipRecipes();

// Frame `index` of the recipe as RGB bytes, first row at the top (width x height x 3).
void DrawFrame(const ClipRecipe& recipe, int index, std::vector<uint8_t>& rgb);
// The start clip's sound: mono samples at `rate` Hz for `seconds`.
std::vector<float> StartSound(double seconds, int rate);

// Draws and encodes one clip into `file`.
bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& file, std::string& error);

}  // namespace clipsynth
