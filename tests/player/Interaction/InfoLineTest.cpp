// The info line: temporary messages last at least 2.8 s, the text takes the colour of its level,
// the panel fades on game time (and stands still at time scale 0) while the temporary window runs
// on real time, and the camera zooms while the line shows.
#include <gtest/gtest.h>

#include <string>

#include "support/InteractionRig.h"
#include "world/Info/ObjectInfo.h"

using namespace engine;

namespace {

class InfoLine : public testsupport::InteractionTest {
protected:
    // Frames at 60 per second until the panel's alpha is below 0.01; the seconds it took.
    float SecondsUntilFaded(float limit = 10.0f) {
        float t = 0;
        while (group->alpha >= 0.01f && t < limit) {
            Step();
            t += 1.0f / 60.0f;
        }
        return t;
    }
};

struct ColourCase {
    const char* name;
    int level;
    Color expected;
};

const ColourCase kColours[] = {
    {"NormalIsWhite", 0, {1, 1, 1, 1}},
    {"ImportantIsYellow", 1, {1, 0.92156863f, 0.015686275f, 1}},
    {"CriticalIsRed", 2, {1, 0, 0, 1}},
    {"OtherLevelsKeepTheColour", 7, {0, 0.5f, 0, 1}},
};

class InfoLineColours : public InfoLine, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(InfoLineColours, TextTakesTheLevelsColour) {
    text->color = Color(0, 0.5f, 0, 1);
    hub->ShowInfoDirect("Elin dolu.", static_cast<InfoImportance>(GetParam().level));
    EXPECT_EQ(text->text, "Elin dolu.");
    EXPECT_EQ(text->color, GetParam().expected);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // shown at once
    EXPECT_TRUE(group->interactable);
}

INSTANTIATE_TEST_SUITE_P(Levels, InfoLineColours, ::testing::ValuesIn(kColours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoLine, ShortTemporaryMessageLastsTheMinimumThenClears) {
    hub->ShowTemporaryInfo("Elin dolu.", InfoImportance::Important, 1.2f);
    Step(167);  // 2.78 s
    EXPECT_EQ(text->text, "Elin dolu.");
    EXPECT_GT(group->alpha, 0.99f);
    Step(3);  // 2.83 s
    EXPECT_EQ(text->text, "");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(hub->targetVisible());
    EXPECT_EQ(hub->infoStickyUntil(), -999);
}

TEST_F(InfoLine, WithoutMinimumTheRequestedDurationHolds) {
    hub->infoMinDuration = 0;
    hub->ShowTemporaryInfo("Elin dolu.", InfoImportance::Important, 1.2f);
    Step(70);  // 1.17 s
    EXPECT_EQ(text->text, "Elin dolu.");
    Step(3);
    EXPECT_EQ(text->text, "");
}

TEST_F(InfoLine, SecondMessageReplacesTheFirstAndRestartsTheWindow) {
    hub->ShowTemporaryInfo("Bir.", InfoImportance::Normal, 1.0f);
    Step(60);
    hub->ShowTemporaryInfo("İki.", InfoImportance::Critical, 1.0f);
    Step(120);  // 3 s after the first: its clear must not fire
    EXPECT_EQ(text->text, "İki.");
    Step(50);  // 2.83 s after the second
    EXPECT_EQ(text->text, "");
}

TEST_F(InfoLine, DirectMessageDuringAWindowKeepsTheWindowAndItsClear) {
    hub->ShowTemporaryInfo("Bir.", InfoImportance::Normal, 1.0f);
    Step(60);
    hub->ShowInfoDirect("İki.", InfoImportance::Normal);
    Step(110);  // 2.83 s after the first
    EXPECT_EQ(text->text, "");
}

TEST_F(InfoLine, DirectMessageWithNothingAimedAtFadesWithinAboutASecond) {
    hub->ShowInfoDirect("Kapı kilitli.", InfoImportance::Important);
    const float t = SecondsUntilFaded();
    EXPECT_GT(t, 0.8f);
    EXPECT_LT(t, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(text->text, "Kapı kilitli.");  // fading leaves the text
}

TEST_F(InfoLine, AtTimeScaleZeroTheWindowEndsInRealTimeButNothingFadesOrClears) {
    hub->ShowTemporaryInfo("Elin dolu.", InfoImportance::Important, 1.0f);
    Step(60);  // 1 s of game time done, 1.8 s left of the clear
    Time::SetTimeScale(0);
    Step(240);  // 4 s of real time: the window is over
    EXPECT_FALSE(hub->targetVisible());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(text->text, "Elin dolu.");
    Time::SetTimeScale(1);
    Step(100);  // 1.67 s of game time: still before the clear
    EXPECT_EQ(text->text, "Elin dolu.");
    Step(10);
    EXPECT_EQ(text->text, "");
}

TEST_F(InfoLine, CameraZoomsWhileTheLineShowsAndWidensAfter) {
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    hub->ShowTemporaryInfo("Elin dolu.", InfoImportance::Normal, 1.0f);
    Step(120);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.05f);
    Step(180);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.05f);
}

TEST_F(InfoLine, ForceRefreshShowsOnlyTheTargetsOwnObjectInfo) {
    GameObject* parent = GameObject::Create("Shelf");
    parent->AddComponent<ObjectInfo>()->infoText = "Raf.";
    GameObject* child = GameObject::Create("Box", &parent->transform());
    hub->ForceRefreshInfo(child);
    EXPECT_FALSE(hub->targetVisible());
    auto* own = child->AddComponent<ObjectInfo>();
    own->infoText = "Kutu.";
    own->importance = InfoImportance::Critical;
    hub->ForceRefreshInfo(child);
    EXPECT_EQ(text->text, "Kutu.");
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(InfoLine, PanelWithoutCanvasGroupIsSwitchedOnAndOff) {
    Destroy(group);
    Step();
    hub->canvasGroup.Reset();
    hub->ShowInfoDirect("x", InfoImportance::Normal);
    EXPECT_TRUE(panel->activeSelf());
    Step();  // nothing aimed at: the line goes
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
