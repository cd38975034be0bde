// Every sprite recipe the game ships: it parses, the build drew it into the generated content as
// the game loads it (through the content roots and the texture loader), the PNG holds exactly
// what the recipe draws now, and its outermost pixels are clear so a stretched sprite never
// smears its border across the rect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Content.h"
#include "engine/render/Texture.h"
#include "tools/spritesynth/SpriteRasterizer.h"
#include "tools/spritesynth/SpriteRecipeParser.h"

namespace {

std::vector<std::filesystem::path> ShippedRecipes() {
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_CONTENT_DIR "/Sprites/Recipes"))
        if (entry.path().extension() == ".json") recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    return recipes;
}

TEST(ShippedSprites, IncludeEverySpriteTheHudAndDemoUse) {
    std::set<std::string> names;
    for (const auto& recipe : ShippedRecipes())
        names.insert(recipe.stem().string());
    for (const char* used : {"JoystickBase", "JoystickKnob", "Circle", "RoundedRect", "IconStanding",
                             "IconCrouching", "IconSprint", "IconJump", "IconSettings"})
        EXPECT_TRUE(names.count(used)) << used;
}

TEST(ShippedSprites, EveryRecipeWasDrawnAsTheGameLoadsItAndMatchesItsRecipe) {
    engine::Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    const std::vector<std::filesystem::path> recipes = ShippedRecipes();
    ASSERT_FALSE(recipes.empty());
    for (const std::filesystem::path& file : recipes) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        std::string error;
        const std::optional<SpriteRecipe> recipe = SpriteRecipeParser::ParseFile(file, error);
        ASSERT_TRUE(recipe) << error;
        const SpriteImage expected = SpriteRasterizer::Render(*recipe);

        const std::shared_ptr<engine::Texture> png = engine::Texture::LoadFile("Sprites/" + name + ".png");
        ASSERT_TRUE(png) << "not generated";
        ASSERT_EQ(png->width(), recipe->width);
        ASSERT_EQ(png->height(), recipe->height);
        EXPECT_TRUE(png->pixels() == expected.rgba) << "the PNG is stale or was written wrongly";

        int solid = 0, clear = 0, borderAlpha = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const int a = expected.At(x, y, 3);
                solid += a > 200;
                clear += a == 0;
                const bool border = x == 0 || y == 0 || x == expected.width - 1 || y == expected.height - 1;
                if (border) borderAlpha = std::max(borderAlpha, a);
            }
        }
        EXPECT_GT(solid, expected.width) << "something clearly visible";
        EXPECT_GT(clear, 0) << "a shape, not a filled square";
        EXPECT_EQ(borderAlpha, 0) << "the outermost pixels are clear";
    }
    engine::Content::ResetRoots();
}

}  // namespace
