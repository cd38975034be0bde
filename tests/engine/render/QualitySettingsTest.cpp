// Graphics quality levels: the content table, switching levels, and what the renderer draws with
// each (headless views for fog and lights, the real GL renderer for the render scale).
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class QualityTest : public testsupport::EngineTest {};

TEST_F(QualityTest, TheShippedLevelsAreLowMediumHighStartingAtHigh) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::levelCount(), 3);
    // Levels count from 0, so High, the third, is 2.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 1.0f);
    EXPECT_EQ(QualitySettings::maxObjectLights(), 8);
    EXPECT_TRUE(QualitySettings::fogAllowed());
    // Reads Low's row straight from the table, without switching to it.
    const QualityLevel& low = QualitySettings::Instance()->table().levels[0];
    EXPECT_FLOAT_EQ(low.renderScale, 0.5f);
    EXPECT_EQ(low.maxObjectLights, 2);
    EXPECT_FALSE(low.fog);
}

TEST_F(QualityTest, OutOfRangeLevelsAreClampedWithAWarning) {
    LogCapture log;
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(log.Contains("[Quality] no level 7; using level 2"));
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Low's scale is in force at once, so SetQualityLevel() with one argument applies expensive
    // changes too.
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.5f);
}

TEST_F(QualityTest, TheRenderScaleWaitsForExpensiveChangesLightsAndFogDoNot) {
    // False holds back the render scale alone: the level number, the light limit and the fog
    // switch change at once.
    QualitySettings::SetQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::maxObjectLights(), 2);
    EXPECT_FALSE(QualitySettings::fogAllowed());
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 1.0f) << "still High's";
    // Medium's own 0.75 is applied. Low's 0.5, held back above, never takes effect.
    QualitySettings::SetQualityLevel(1, true);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.75f);
}

TEST(QualityTable, ParsesLevelsAndKeepsDefaultsForBadValues) {
    LogCapture log;
    std::string error;
    const std::optional<QualityTable> t = QualityTable::Parse(R"({"levels": [
        {"name": "Potato", "renderScale": 0.1, "maxObjectLights": 20, "fog": "yes"},
        {"renderScale": 0.5},
        {"name": "Ultra", "renderScale": "big", "maxObjectLights": 3}], "default": 9})",
                                                              error);
    ASSERT_TRUE(t) << error;
    // Leaving out a level moves the later ones down: Ultra, third in the text, is levels[1] from
    // here on.
    ASSERT_EQ(t->levels.size(), 2u) << "the nameless level is left out";
    EXPECT_EQ(t->levels[0].name, "Potato");
    // A number outside the range is moved to the nearest limit: 0.1 becomes 0.25 and, below, 20
    // lights become 8. A value of the wrong type, such as "yes" or "big", gives the field's
    // default and a warning instead.
    EXPECT_FLOAT_EQ(t->levels[0].renderScale, 0.25f);
    EXPECT_EQ(t->levels[0].maxObjectLights, 8);
    EXPECT_TRUE(t->levels[0].fog);
    EXPECT_FLOAT_EQ(t->levels[1].renderScale, 1.0f);
    // The bad renderScale does not cost Ultra its other fields.
    EXPECT_EQ(t->levels[1].maxObjectLights, 3);
    // The default of 9 is past the end, so the last of the two levels that were kept is used.
    EXPECT_EQ(t->defaultLevel, 1);
    EXPECT_TRUE(log.Contains("[Quality] Settings/Quality.json: level 'Potato': bad 'fog'; kept the default"));
    EXPECT_TRUE(
        log.Contains("[Quality] Settings/Quality.json: level 'Ultra': bad 'renderScale'; kept the default"));
}

// Repaired: 64-bit numbers were cut to 32 bits (a default of 4294967296 read as level 0) and an
// exception of the JSON library escaped on 1e999.
TEST(QualityTable, HugeNumbersAreRefusedNotWrapped) {
    LogCapture log;
    std::string error;
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits; 4294967296 would wrap to 0, a valid
    // level. 1e39 fits a double but is beyond the largest float, about 3.4e38.
    const auto t = QualityTable::Parse(R"({"levels": [{"name": "Low", "maxObjectLights": 4294967297},
        {"name": "High", "renderScale": 1e39}], "default": 4294967296})",
                                       error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->defaultLevel, 1);
    // Compared with a default-constructed level, so the test still holds if the built-in default
    // changes.
    EXPECT_EQ(t->levels[0].maxObjectLights, QualityLevel{}.maxObjectLights);
    EXPECT_EQ(t->levels[1].renderScale, 1.0f);
    EXPECT_TRUE(log.Contains(
        "[Quality] Settings/Quality.json: bad 'default' 4294967296; starting at the last level"));
    EXPECT_TRUE(log.Contains(
        "[Quality] Settings/Quality.json: level 'Low': bad 'maxObjectLights'; kept the default"));
    EXPECT_TRUE(
        log.Contains("[Quality] Settings/Quality.json: level 'High': bad 'renderScale'; kept the default"));
    // 1e999 does not even fit a double, so the JSON text itself is refused. The whole parse fails
    // here, whereas 1e39 above cost one field.
    EXPECT_FALSE(QualityTable::Parse(R"({"levels": [{"name": "A", "renderScale": 1e999}]})", error));
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    // The brackets are never closed, so this is broken JSON as well; the message shows that the
    // depth limit is met first.
    EXPECT_FALSE(QualityTable::Parse("{\"levels\": " + std::string(100000, '[') + "}", error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
}

TEST(QualityTable, RefusesFilesWithoutAUsableLevel) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"levels": []})", "no \"levels\" list"},
        {R"([1, 2])", "no \"levels\" list"},
        {R"({"levels": [{"fog": true}]})", "no level has a name"},
    };
    for (const auto& [json, expected] : cases) {
        std::string error;
        EXPECT_FALSE(QualityTable::Parse(json, error)) << json;
        // Compares just the start of the message, so details may follow, such as where the JSON
        // broke.
        EXPECT_EQ(error.substr(0, std::string_view(expected).size()), expected) << json;
    }
}

// A broken content file: the engine starts with the built-in levels and says why.
class BrokenQualityFile : public testsupport::EngineTest {
protected:
    // Builds the engine itself instead of calling EngineTest::SetUp(), because the file must be
    // written and the content roots set before the engine starts and reads its levels.
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("quality-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Settings");
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the engine looks for it. The JSON is valid, but "levels" is a string where a
        // list is needed.
        std::ofstream(dir_ / "Settings" / "Quality.json") << R"({"levels": "many"})";
        engine::Content::SetRoots({dir_, GAME_CONTENT_DIR});
        engine_ = std::make_unique<engine::Engine>(options_);
    }
    void TearDown() override {
        // Goes first, so the content directory still exists while the base class tears down.
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(BrokenQualityFile, FallsBackToTheBuiltInLevels) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

// Headless views: the level decides whether the scene's fog is drawn and how many lights reach
// each object.
class QualityViews : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({
            "settings": {"fog": {"enabled": true, "start": 2, "end": 20}},
            "objects": [{"id": 1, "name": "cam", "tag": "MainCamera",
                         "components": [{"type": "Camera"}]}]})"),
                                                    "Foggy"));
        box = GameObject::Create("box")->AddComponent<MeshRenderer>();
        box->mesh = "Box";
        box->transform().SetPosition({0, 0, 5});
        // The lamps stand at x = -2.5 to 2.5, two units above the box. The outermost are about 3.2
        // away, well within the range of 10, so all six reach the box and the level's limit alone
        // decides how many are kept.
        for (int i = 0; i < 6; ++i) {
            auto* l = GameObject::Create("lamp")->AddComponent<Light>();
            l->lightType = LightType::Point;
            l->range = 10;
            l->transform().SetPosition({static_cast<float>(i) - 2.5f, 2, 5});
        }
    }
    // Needs a Step() beforehand, as it reads what the last frame drew. Index 0 is enough because
    // the scene has one camera.
    const RenderView& View() { return engine().GetSystem<RenderSystem>()->lastViews()[0]; }
    int LightsOnTheBox() {
        int n = 0;
        // Slots without a light hold kNoLight, so the used ones are counted rather than the length
        // of the list. The box is the one renderer in the scene, hence instance 0.
        for (uint8_t i : View().instances.at(0).lights)
            n += i != kNoLight;
        return n;
    }
    MeshRenderer* box = nullptr;
};

TEST_F(QualityViews, EachLevelSetsFogAndLightsPerObject) {
    struct Case {
        int level;
        bool fog;
        int lights;
    };
    // High allows 8 lights but there are six lamps, so 6 are expected; Medium and Low cut them to
    // 4 and 2.
    for (const Case& c : {Case{2, true, 6}, Case{1, true, 4}, Case{0, false, 2}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level, true);
        // The views change when a frame is drawn, not when the level is set.
        Step();
        EXPECT_EQ(View().settings.fog.enabled, c.fog);
        EXPECT_EQ(LightsOnTheBox(), c.lights);
    }
    // Low, the last level tried, turned fog off in the view's settings alone, so a higher level
    // can show the scene's fog again.
    EXPECT_TRUE(RenderSettings::Active().fog.enabled) << "the scene's own setting is left alone";
}

// The real GL renderer under SDL's offscreen driver: below full scale the 3D scene is drawn
// smaller and stretched, so a hard edge turns into a ramp; the frame keeps the window's size.
class QualityOnScreen : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Must be set before EngineTest::SetUp() creates the GL context. The 0 keeps a value that
        // is already in the environment.
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = 256;
        options_.windowHeight = 144;
        EngineTest::SetUp();
        render = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels());
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->gameObject().SetTag("MainCamera");
        // With a black background and an unlit white box, a pixel of any other shade can come only
        // from the box's edge.
        cam->clearColor = Color::Black();
        auto white = std::make_shared<Material>();
        white->color = Color::White();
        white->shader = MaterialShader::Unlit;
        // A white box filling the left part of the view, its right edge slanted off the pixel grid.
        auto* r = GameObject::Create("wall")->AddComponent<MeshRenderer>();
        r->mesh = "Box";
        r->SetSharedMaterial(AssetRef<Material>(white));
        // The box is 4 wide, so its right side is at -2.03 + 2 = -0.03, just left of the view's
        // centre, where the middle row crosses it.
        r->transform().SetPosition({-2.03f, 0, 5});
        r->transform().SetLocalScale({4, 10, 1});
    }
    // Pixels of the middle row that are neither black nor white.
    int RampPixels() {
        // The order matters: the capture is requested first, Step() draws the frame, and then the
        // picture is taken.
        render->RequestCapture();
        Step();
        std::shared_ptr<Texture> frame = render->TakeCapture();
        EXPECT_TRUE(frame);
        // A result of -1 would satisfy the "at most 1" checks, but the EXPECT_TRUE above has
        // already failed the test.
        if (!frame) return -1;
        EXPECT_EQ(frame->width(), 256);
        EXPECT_EQ(frame->height(), 144);
        int n = 0;
        for (int x = 0; x < frame->width(); ++x) {
            // Row 72 is the middle of 144. Red is enough, since the picture holds nothing but
            // greys.
            const float v = frame->GetPixel(x, 72).r;
            n += v > 0.05f && v < 0.95f;
        }
        return n;
    }
    RenderSystem* render = nullptr;
};

TEST_F(QualityOnScreen, ALowerRenderScaleStretchesASmallerPicture) {
    const int sharp = RampPixels();
    EXPECT_LE(sharp, 1) << "full scale: the edge is one pixel at most";
    // At 0.5 the scene is drawn at 128 by 72 and stretched to 256 by 144, so an edge blends over
    // at least two window pixels. Without the true argument the scale would stay at 1 and the edge
    // sharp.
    QualitySettings::SetQualityLevel(0, true);  // half scale
    EXPECT_GE(RampPixels(), 2) << "half scale: the stretched edge ramps over neighbouring pixels";
    // Going back up must bring the sharp edge back, which shows that the smaller picture is no
    // longer used.
    QualitySettings::SetQualityLevel(2, true);
    EXPECT_LE(RampPixels(), 1);
}

}  // namespace
