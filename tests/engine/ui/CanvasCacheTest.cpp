// A canvas draws each graphic again from its last mesh while nothing about it changed, and keeps
// last frame's draw order while the same sections stay inside their areas. Whatever changes
// between two frames, what it draws must be what a canvas building everything anew draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/CaseName.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Handles to the parts of the canvas that the cases edit, filled by Build(). The vectors run in
// parallel: index i is the same button, its label and its background.
struct Ui {
    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> buttons;
    std::vector<Text*> labels;
    std::vector<Image*> backgrounds;
    Image* dial = nullptr;
    CanvasGroup* fade = nullptr;
    RectTransform* window = nullptr;  // masked
    Text* big = nullptr;
    Text* bigOther = nullptr;
};

// Holds copies, not references, because the canvas goes on using its own draw list in the next
// Rebuild() and a snapshot has to outlive that.
struct Snapshot {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;
};

Snapshot Take(const Canvas& canvas) {
    const DrawList2D& list = canvas.drawList();
    return {list.vertices(), list.indices(), list.commands()};
}

// The rectangle is compared even when both clips are disabled, so a stale one left in a command
// also counts as a difference.
bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.enabled == b.enabled && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Empty when equal; otherwise what differs first.
std::string Difference(const Snapshot& a, const Snapshot& b) {
    // Sizes are compared before contents, which keeps the index loops inside both vectors.
    if (a.vertices.size() != b.vertices.size())
        return "vertex counts " + std::to_string(a.vertices.size()) + " vs " +
               std::to_string(b.vertices.size());
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const Vertex2D& x = a.vertices[i];
        const Vertex2D& y = b.vertices[i];
        if (x.position != y.position || x.uv != y.uv || !(x.color == y.color))
            return "vertex " + std::to_string(i);
    }
    if (a.indices != b.indices) return "indices";
    if (a.commands.size() != b.commands.size()) return "command counts";
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCommand2D& x = a.commands[i];
        const DrawCommand2D& y = b.commands[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            x.alphaOnly != y.alphaOnly || !SameClip(x.clip, y.clip))
            return "command " + std::to_string(i);
    }
    return {};
}

// One edit to a canvas that has already been drawn. The name labels the case; apply runs once,
// between two rebuilds.
struct Change {
    std::string name;
    std::function<void(Ui&)> apply;
};

// UITest already brings gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test.
class CanvasCache : public testsupport::UITest, public ::testing::WithParamInterface<Change> {
protected:
    Ui Build() {
        Ui ui;
        ui.canvas = MakeCanvas();
        ui.canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        ui.column = MakeRect("Column", *ui.canvas, {-250, 0}, {160, 400});
        ui.group = Add<VerticalLayoutGroup>(ui.column);
        ui.group->spacing = 4;
        // With both height options off the buttons keep their own height of 30, and spacing alone
        // sets the gaps: 4 x 30 + 3 x 4 = 132 of the column's 400. Their width starts at 0 and is
        // left to the group.
        ui.group->childForceExpandHeight = false;
        ui.group->childControlHeight = false;
        for (int i = 0; i < 4; ++i) {
            RectTransform* rt = MakeRect("Button", *ui.column, {0, 0}, {0, 30});
            ui.backgrounds.push_back(Add<Image>(rt));
            Add<Button>(rt);
            auto* t = Add<Text>(MakeRect("Label", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
            // Labels read "100 m" to "103 m". The first case turns "101 m" into "107 m", which
            // keeps the glyph count, so the vertex count cannot give the change away.
            t->text = std::to_string(100 + i) + " m";
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::Black();
            ui.buttons.push_back(rt);
            ui.labels.push_back(t);
        }
        ui.dial = Add<Image>(MakeRect("Dial", *ui.canvas, {0, 150}, {80, 80}));
        ui.dial->type = Image::Type::Filled;
        ui.dial->fillAmount = 0.4f;
        RectTransform* faded = MakeRect("Faded", *ui.canvas, {0, 0}, {200, 100});
        ui.fade = Add<CanvasGroup>(faded);
        ui.fade->alpha = 0.8f;
        Add<Image>(MakeRect("Back", *faded, {0, 0}, {200, 100}))->color = Color(0.2f, 0.3f, 0.4f, 1);
        Add<Text>(MakeRect("Words", *faded, {0, 0}, {180, 40}))->text = "Soluk yazı";
        ui.window = MakeRect("Window", *ui.canvas, {250, 0}, {120, 60});
        Add<RectMask2D>(ui.window);
        // The text's rect is 300 wide inside a window of 120, so the mask has something to cut.
        Add<Text>(MakeRect("Long", *ui.window, {40, 0}, {300, 40}))->text = "Kesilen uzun bir satır";
        // This label is not edited by any case. It stands for older text whose texture coordinates
        // must stay right when glyphs are added for bigOther at the same font size.
        ui.big = Add<Text>(MakeRect("Big", *ui.canvas, {0, -180}, {120, 80}));
        ui.big->fontSize = 60;
        ui.big->text = "A";
        ui.bigOther = Add<Text>(MakeRect("BigOther", *ui.canvas, {200, -180}, {380, 80}));
        ui.bigOther->fontSize = 60;
        // Overflow keeps the long string of the atlas case on one line, though it is far wider
        // than the rect.
        ui.bigOther->horizontalOverflow = HorizontalWrapMode::Overflow;
        ui.bigOther->text = "B";
        return ui;
    }

    void TearDown() override {
        // The screen size is static state and one case changes it, so it is put back for the tests
        // that follow.
        Screen::SetSize(800, 600);
        testsupport::UITest::TearDown();
    }
};

TEST_P(CanvasCache, DrawsWhatABuildFromScratchDraws) {
    Ui ui = Build();
    Step(2);
    // This rebuild leaves the canvas with meshes and a draw order to reuse. Without it the rebuild
    // after the change would have nothing stale to get wrong.
    ui.canvas->Rebuild();
    const Snapshot before = Take(*ui.canvas);
    GetParam().apply(ui);
    ui.canvas->Rebuild();
    const Snapshot after = Take(*ui.canvas);
    ASSERT_NE(Difference(before, after), "") << "the change shows nothing; the case proves nothing";
    // Passing true builds everything anew and gives the reference result. The snapshot in after
    // must be taken first, since this call replaces the list it came from.
    ui.canvas->Rebuild(true);
    EXPECT_EQ(Difference(after, Take(*ui.canvas)), "");
    // And a frame later, with nothing changed in between, the list still stands.
    ui.canvas->Rebuild();
    EXPECT_EQ(Difference(after, Take(*ui.canvas)), "");
}

// The cases differ in what they make stale: a mesh, only a colour, a position, the set or order of
// the graphics, a clip, the screen or the glyph atlas. A new way to change a graphic's look needs
// a case here.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasCache,
    ::testing::Values(
        Change{"label figures, same glyph count", [](Ui& ui) { ui.labels[1]->text = "107 m"; }},
        Change{"label grows", [](Ui& ui) { ui.labels[2]->text = "1024 km"; }},
        Change{"every label changes",
               [](Ui& ui) {
                   // Gives "0 m", "7 m", "14 m" and "21 m", all shorter than before, so the
                   // vertices of everything drawn after the labels move forward in the list.
                   for (size_t i = 0; i < ui.labels.size(); ++i)
                       ui.labels[i]->text = std::to_string(7 * i) + " m";
               }},
        Change{"label colour", [](Ui& ui) { ui.labels[0]->color = Color(1, 0, 0, 1); }},
        Change{"image colour", [](Ui& ui) { ui.backgrounds[3]->color = Color(0, 1, 0, 1); }},
        Change{"selectable tint", [](Ui& ui) { ui.backgrounds[0]->SetTint(Color(0.5f, 0.5f, 0.5f, 0.5f)); }},
        Change{"fill amount", [](Ui& ui) { ui.dial->fillAmount = 0.75f; }},
        Change{"element moved", [](Ui& ui) { ui.dial->rectTransform().anchoredPosition.x += 13; }},
        Change{"group resized lays its children out again", [](Ui& ui) { ui.column->sizeDelta.x = 220; }},
        Change{"group spacing", [](Ui& ui) { ui.group->spacing = 12; }},
        Change{"canvas group alpha", [](Ui& ui) { ui.fade->alpha = 0.3f; }},
        Change{"child switched off", [](Ui& ui) { ui.buttons[1]->gameObject().SetActive(false); }},
        Change{"graphic disabled", [](Ui& ui) { ui.backgrounds[2]->SetEnabled(false); }},
        Change{"siblings reordered", [](Ui& ui) { ui.buttons[3]->transform().SetAsFirstSibling(); }},
        Change{"graphic replaced by a new one",
               [](Ui& ui) {
                   // The game object is fetched before the Image is destroyed, as ui.dial must not
                   // be used afterwards. The new Image may land at the old one's address, so a
                   // cache that goes by pointer alone could mistake it for the old.
                   GameObject& go = ui.dial->gameObject();
                   DestroyImmediate(static_cast<Component*>(ui.dial));
                   go.AddComponent<Image>()->color = Color(1, 1, 0, 1);
               }},
        Change{"mask moved over its text", [](Ui& ui) { ui.window->anchoredPosition.x -= 30; }},
        Change{"screen resized", [](Ui&) { Screen::SetSize(1024, 768); }},
        Change{"glyph atlas grows under older labels",
               [](Ui& ui) {
                   // These 61 characters at size 60 are all new to the atlas at that size except
                   // the B, which forces it to take in many large glyphs at once while the other
                   // labels keep their text.
                   ui.bigOther->text = "BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
               }}),
    testsupport::CaseName());

}  // namespace
