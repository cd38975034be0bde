/*
 * Builds small widget trees and checks what a canvas hands to the renderer: how graphics merge
 * into draw commands, in which order canvases submit their lists, and which graphics are left out.
 * A test creates its objects through the fixture, runs one or more frames with Step, and then
 * reads the canvas's draw list, which reflects the tree as it was during that frame. The last test
 * gets its tree from scene JSON and taps it, so that loading, references between objects, layout
 * and input are checked together.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class CanvasTest : public testsupport::UITest {
protected:
    // A button: background image with a label on top.
    void MakeLabelledButton(Canvas& canvas, Vec2 pos, const std::string& label) {
        // The size of 70 by 30 is smaller than the spacing the batching test uses, so neighbouring
        // buttons never overlap there.
        RectTransform* rt = MakeRect("Button " + label, canvas, pos, {70, 30});
        Add<Image>(rt);
        Add<Button>(rt);
        // Anchors from (0, 0) to (1, 1) with no extra size stretch the label over the whole
        // button, so the text lies on top of the image and has to be drawn after it.
        auto* t = Add<Text>(MakeRect("Label", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
        t->text = label;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::Black();
    }
};

TEST_F(CanvasTest, SeparateWidgetsBatchIntoOneCommandPerTextureAndMode) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Eight columns, 90 apart, and five rows, 50 apart. Button 39 lands in column 7, row 4, at
    // (280, -50). The gaps of 20 between buttons matter: with no overlap, drawing all images
    // before all labels looks the same as drawing button by button.
    for (int i = 0; i < 40; ++i)
        MakeLabelledButton(*canvas, {-350 + (i % 8) * 90.0f, -250 + (i / 8) * 50.0f},
                           "B" + std::to_string(i));
    Step();
    const DrawList2D& list = canvas->drawList();
    // An assertion that stops the test, because the lines below index both commands.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    EXPECT_FALSE(list.commands()[0].alphaOnly);
    EXPECT_TRUE(list.commands()[1].alphaOnly);
    // 40 images and 40 labels count as 80 graphics, however few commands they end up in.
    EXPECT_EQ(canvas->drawnGraphicCount(), 80);
    // The backgrounds come first: labels never end up under their own button.
    EXPECT_EQ(list.commands()[0].indexCount, 40u * 6u);
}

TEST_F(CanvasTest, OverlappingDrawsKeepTheirOrder) {
    Canvas* canvas = MakeCanvas();
    // The three graphics share one centre. Joining the two texts into one command would either put
    // "Under" on top of the image or hide "Over" behind it, so three commands are needed although
    // the texts could share a mode.
    Add<Text>(MakeRect("Under", *canvas, {0, 0}, {200, 50}))->text = "Altta";
    Add<Image>(MakeRect("Cover", *canvas, {0, 0}, {300, 100}));
    Add<Text>(MakeRect("Over", *canvas, {0, 0}, {200, 50}))->text = "Üstte";
    Step();
    const auto& cmds = canvas->drawList().commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_TRUE(cmds[0].alphaOnly);
    EXPECT_FALSE(cmds[1].alphaOnly);
    EXPECT_TRUE(cmds[2].alphaOnly);
}

// Looks at the UI queue between LateUpdate and rendering (the audio step lies in between).
class QueueProbe final : public System {
public:
    const char* Name() const override { return "QueueProbe"; }
    // Replaces the snapshot each frame instead of adding to it, so the probe holds the lists of
    // the latest frame.
    void OnAudio() override { seen = UIDrawQueue::Lists(); }
    std::vector<const DrawList2D*> seen;
};

TEST_F(CanvasTest, SubmitsItsListEachFrameInSortingOrder) {
    auto probe = std::make_unique<QueueProbe>();
    // Taken before the move below, since the engine owns the probe afterwards and the unique_ptr
    // is empty.
    QueueProbe* seen = probe.get();
    engine().AddSystem(std::move(probe));
    // The canvas that should come last is created first, so creation order alone would fail the
    // expectations below.
    Canvas* front = MakeCanvas("Front");
    front->sortingOrder = 10;
    Canvas* back = MakeCanvas("Back");
    Add<Image>(MakeRect("A", *front));
    Add<Image>(MakeRect("B", *back));
    Step();
    ASSERT_EQ(seen->seen.size(), 2u);
    EXPECT_EQ(seen->seen[0], &back->drawList());
    EXPECT_EQ(seen->seen[1], &front->drawList());
    // Lists left over from earlier frames would push the count above two here.
    Step(3);
    EXPECT_EQ(seen->seen.size(), 2u) << "one list per canvas per frame";
    // Each canvas holds one image, hence one draw call apiece.
    EXPECT_EQ(engine().GetSystem<RenderSystem>()->lastFrame().uiDrawCalls, 2);
    back->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(seen->seen, (std::vector<const DrawList2D*>{&front->drawList()}));
}

TEST_F(CanvasTest, InactiveAndDisabledGraphicsDoNotDraw) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", *canvas);
    Add<Image>(MakeRect("Child", *panel));
    auto* own = Add<Image>(MakeRect("Own", *canvas));
    // Two ways of being hidden: the child through its inactive parent, the other image through its
    // own disabled component.
    panel->gameObject().SetActive(false);
    own->SetEnabled(false);
    Step();
    EXPECT_TRUE(canvas->drawList().vertices().empty());
    panel->gameObject().SetActive(true);
    Step();
    // Waking the panel brings back one quad of four vertices. The other image is still disabled
    // and adds none.
    EXPECT_EQ(canvas->drawList().vertices().size(), 4u);
}

TEST_F(CanvasTest, SceneFileBuildsAWiredUi) {
    // Numbers such as "fillRect": 3, "target": 2 and "graphic": 7 are object ids. The slider names
    // object 3 before that object appears in the text, so a reference cannot depend on its target
    // having been read already.
    const nlohmann::json scene = nlohmann::json::parse(R"({
      "objects": [
        {"id": 1, "name": "Canvas", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 600],
             "matchWidthOrHeight": 0.5, "sortingOrder": 2}],
         "children": [
          {"id": 2, "name": "Volume", "components": [
              {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 20]},
              {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
              {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 4, "fillRect": 3,
               "colors": {"normalColor": "#FF8800", "fadeDuration": 0}}],
           "children": [
             {"id": 3, "name": "Fill", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "color": "#33CC33"}]}]},
          {"id": 4, "name": "Max", "components": [
              {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [160, 40]},
              {"type": "Image"},
              {"type": "Button", "onClick": [{"target": 2, "component": "Slider", "operation": "SetValue",
                                              "argument": 10}]}],
           "children": [
             {"id": 5, "name": "Label", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Text", "text": "<b>Ayarlar</b> — Işık", "fontSize": 20, "alignment": "MiddleCenter",
                  "color": [0, 0, 0, 1]}]}]},
          {"id": 6, "name": "Mute", "components": [
              {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [40, 40]},
              {"type": "Image"},
              {"type": "Toggle", "isOn": true, "graphic": 7}],
           "children": [
             {"id": 7, "name": "Checkmark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
        ]}
      ]})");
    // Created before the load so that warnings logged while loading are counted.
    LogCapture capture;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "UITest"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    Step();
    auto* slider = GameObject::Find("Volume")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value, 4);
    // A value of 4 on a range from 0 to 10 puts the fill's right anchor at 0.4.
    EXPECT_NEAR(RectTransform::Find(*GameObject::Find("Fill"))->anchorMax.x, 0.4f, 1e-5f);
    // The fade time of 0 in the scene lets the tint reach its final colour within the single
    // frame; 0x88 is 136, so green is about 0.533.
    EXPECT_EQ(slider->targetGraphic->tint(), Color(1, 0x88 / 255.0f, 0, 1));
    auto* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // The Max button sits 100 above the centre at (400, 300). Its onClick entry calls SetValue
    // with 10 on the slider, which the next line observes.
    Tap({400, 400});
    EXPECT_EQ(slider->value, 10);
    auto* label = GameObject::Find("Label")->GetComponent<Text>();
    // Without the tags and the two spaces the string has twelve characters, which leaves a little
    // room above the bound of ten.
    EXPECT_GT(label->Layout().quads.size(), 10u);
    EXPECT_TRUE(GameObject::Find("Mute")->GetComponent<Toggle>()->isOn);
}

}  // namespace
