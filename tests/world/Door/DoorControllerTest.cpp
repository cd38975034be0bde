// Single doors: every type, lock and key or hammer combination gives one effect, one message at
// one importance (on the info line and as the door's prompt text) and one sound; the hinge eases
// on game time without overshooting.
#include "world/Door/DoorController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "support/AudioMeasure.h"
#include "support/InteractionRig.h"
#include "world/Info/ObjectInfo.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Eight bools stand in a row here and the rows fill them by position, so inserting or swapping one
// shifts the meaning of every row without a compile error.
struct DoorCase {
    const char* name;
    DoorType type;
    bool locked;
    bool startOpen;
    bool keyHeld;
    bool hammerHeld;
    bool plank;
    bool requiresHammer;
    // Expected.
    bool openAfter;
    // The lock flag changes only when a matching key opens a Locked door. Other types leave it as
    // it was, even where it has no effect, as on a normal door.
    bool lockedAfter;
    const char* message;  // empty: the info line is not touched
    // Must be set whenever message is not empty, since the test dereferences it without a check.
    std::optional<InfoImportance> level;
    // In the order played: a broken plank sounds before the door that opens behind it.
    std::vector<std::string> sounds;
    // Three outcomes are possible: Authored when the door did not touch the text, the refusal
    // message when it refused, and empty when a key or a broken plank cleared it.
    const char* promptAfter;  // the door's ObjectInfo text afterwards
};

// Using a door that nothing holds back toggles it, and unlocking with the key runs the same
// toggle, so a locked door that starts open ends closed. The stuck door and the keypad door are
// given both key and hammer to show that neither helps there.
const DoorCase kDoorCases[] = {
    {"NormalOpens",
     DoorType::Normal,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     false,
     "",
     {},
     {"door_open"},
     "Authored"},
    {"NormalCloses",
     DoorType::Normal,
     false,
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     "",
     {},
     {"door_close"},
     "Authored"},
    {"NormalIgnoresLock",
     DoorType::Normal,
     true,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     "",
     {},
     {"door_open"},
     "Authored"},
    {"UnlockedLockedDoorIsNormal",
     DoorType::Locked,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     false,
     "",
     {},
     {"door_open"},
     "Authored"},
    {"KeyUnlocksAndOpens",
     DoorType::Locked,
     true,
     false,
     true,
     false,
     false,
     false,
     true,
     false,
     "Kapı açıldı.",
     InfoImportance::Normal,
     {"door_open"},
     ""},
    {"KeyUnlocksAnOpenDoorByClosingIt",
     DoorType::Locked,
     true,
     true,
     true,
     false,
     false,
     false,
     false,
     false,
     "Kapı açıldı.",
     InfoImportance::Normal,
     {"door_close"},
     ""},
    {"NoKeyRefuses",
     DoorType::Locked,
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     "Kapı kilitli. Anahtar gerekli.",
     InfoImportance::Important,
     {"door_lock"},
     "Kapı kilitli. Anahtar gerekli."},
    {"StuckNeverOpens",
     DoorType::Stuck,
     false,
     false,
     true,
     true,
     false,
     false,
     false,
     false,
     "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!",
     InfoImportance::Normal,
     {},
     "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!"},
    {"StuckIgnoresLock",
     DoorType::Stuck,
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!",
     InfoImportance::Normal,
     {},
     "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!"},
    {"BlockedWithoutPlankToggles",
     DoorType::Blocked,
     true,
     false,
     false,
     false,
     false,
     true,
     true,
     true,
     "",
     {},
     {"door_open"},
     "Authored"},
    {"PlankNeedsHammer",
     DoorType::Blocked,
     false,
     false,
     false,
     false,
     true,
     true,
     false,
     false,
     "Kapı tahtalı. Çekiç gerekli!",
     InfoImportance::Critical,
     {},
     "Kapı tahtalı. Çekiç gerekli!"},
    {"HammerBreaksPlank",
     DoorType::Blocked,
     false,
     false,
     false,
     true,
     true,
     true,
     true,
     false,
     "",
     {},
     {"plank_break", "door_open"},
     ""},
    {"PlankWithoutHammerRuleBreaks",
     DoorType::Blocked,
     false,
     false,
     false,
     false,
     true,
     false,
     true,
     false,
     "",
     {},
     {"plank_break", "door_open"},
     ""},
    {"KeypadDoorWaitsForCode",
     DoorType::CodeLocked,
     true,
     false,
     true,
     true,
     false,
     false,
     false,
     true,
     "Kapı şifre ile açılmalı.",
     InfoImportance::Important,
     {},
     "Kapı şifre ile açılmalı."},
    {"UnlockedKeypadDoorToggles",
     DoorType::CodeLocked,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     false,
     "",
     {},
     {"door_open"},
     "Authored"},
};

// The expected colours are written out here, so a change to the hub's palette makes the table
// fail: white for Normal, yellow for Important, red for Critical.
Color LevelColour(InfoImportance level) {
    switch (level) {
        case InfoImportance::Normal:
            return {1, 1, 1, 1};
        case InfoImportance::Important:
            return {1, 0.92156863f, 0.015686275f, 1};
        case InfoImportance::Critical:
            return {1, 0, 0, 1};
    }
    // Reached only for a value outside the three levels; it gives the function a result on every
    // path.
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// DoorCase. Failures then print the row's name instead of its raw bytes.
void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}

class DoorTable : public testsupport::InteractionTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorTable, UseGivesItsEffectMessageAndSound) {
    const DoorCase& c = GetParam();
    GameObject* go = Box("Door", 2.0f);
    go->transform().SetPosition({3, 1.6f, 2});  // beside the view: the prompt leaves the line alone
    // Inactive until the row's state, plank and sound are all in place, so the door wakes with its
    // final setup.
    go->SetActive(false);
    auto* door = go->AddComponent<DoorController>();
    auto* info = go->AddComponent<ObjectInfo>();
    info->infoText = "Authored";
    door->doorType = c.type;
    door->isLocked = c.locked;
    door->isOpen = c.startOpen;
    // The same ID is added to the key ring below. A key under another ID would turn the unlocking
    // rows into refusals.
    door->requiredKeyID = "cellar";
    door->requiresHammer = c.requiresHammer;
    GameObject* plank = nullptr;
    if (c.plank) {
        plank = GameObject::Create("Plank", &go->transform());
        door->woodPlankObject = plank;
        door->audioSource = go->AddComponent<AudioSource>();
        // The clip's name is what appears in the list of played sounds, so it must match the
        // plank_break entries in the table.
        door->breakSound = testsupport::SineClip("plank_break", 0.5f);
    }
    go->SetActive(true);
    if (c.keyHeld) keys->AddKey("cellar");
    if (c.hammerHeld) tools->AddTool("Hammer");
    // A text and a blue colour that no door message uses, so an untouched line can be told from a
    // rewritten one.
    text->text = "before";
    text->color = Color(0, 0, 1, 1);
    // Leaves only the sounds of this one use to be compared.
    AudioSystem::Instance()->ClearRecentPlays();

    door->TryInteractWithDoor();

    EXPECT_EQ(door->isOpen, c.openAfter);
    EXPECT_EQ(door->isLocked, c.lockedAfter);
    if (*c.message) {
        EXPECT_EQ(text->text, c.message);
        EXPECT_EQ(text->color, LevelColour(*c.level));
        EXPECT_TRUE(hub->targetVisible());
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    } else {
        EXPECT_EQ(text->text, "before");
    }
    // The frame lets the sounds reach the play list and completes the destruction of a broken
    // plank, so the door's reference to it reads as null below.
    Step();
    // Compares the whole list, so an extra sound, a missing one or a wrong order fails the row.
    EXPECT_EQ(PlayedKeys(), c.sounds);
    EXPECT_EQ(info->infoText, c.promptAfter);
    if (c.plank) {
        // In the rows with a plank the door opens exactly when the plank breaks; a refused use
        // must leave it standing.
        EXPECT_EQ(door->woodPlankObject.Get() == nullptr, c.openAfter);
    }
}

// GoogleTest builds the test names from this, so each row's name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Doors, DoorTable, ::testing::ValuesIn(kDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DoorMotion : public testsupport::InteractionTest {
protected:
    // Builds a closed door with its own hinge that opens to -95 degrees about Y. The speed and the
    // frame length together decide how far one frame moves it.
    DoorController* MakeDoor(float speed) {
        GameObject* go = Box("Door", 2.0f);
        go->SetActive(false);
        auto* door = go->AddComponent<DoorController>();
        GameObject* hinge = GameObject::Create("Hinge", &go->transform());
        door->doorHinge = &hinge->transform();
        door->openRotation = {0, -95, 0};
        door->openSpeed = speed;
        go->SetActive(true);
        return door;
    }
    // Degrees about Y of the hinge's local rotation, from where it turns the leaf's forward axis.
    static float Yaw(const DoorController* door) {
        // Reading the angle from the turned axis gives a signed result between -180 and 180, so
        // the open door reads as -95 and not as 265.
        const Vec3 f = door->doorHinge->localRotation() * Vec3(0, 0, 1);
        return std::atan2(f.x, f.z) * math::kRad2Deg;
    }
};

TEST_F(DoorMotion, HingeEasesTowardTheOpenAnglesAndStandsStillWhilePaused) {
    DoorController* door = MakeDoor(2);
    door->TryInteractWithDoor();
    Step(1, 0.1f);
    const float first = Yaw(door);
    // Speed 2 times 0.1 s is a factor of 0.2. A straight fifth of 95 degrees would be 19, the edge
    // of the accepted range of 17 to 19.
    EXPECT_NEAR(first, -18.0f, 1.0f);  // about a fifth of the way in a tenth of a second
    // With the time scale at 0 game time stands still, so thirty more frames must not move the
    // hinge.
    Time::SetTimeScale(0);
    Step(30, 0.1f);
    EXPECT_NEAR(Yaw(door), first, 1e-3f);
    Time::SetTimeScale(1);
    // Five seconds of frames, each leaving about 29/30 of the remaining angle, bring the hinge
    // well within half a degree of the target.
    Step(300, 1.0f / 60.0f);
    EXPECT_NEAR(Yaw(door), -95.0f, 0.5f);
}

TEST_F(DoorMotion, LongFrameLandsOnTheTargetWithoutOvershoot) {
    DoorController* door = MakeDoor(10);
    door->TryInteractWithDoor();
    // Speed 10 times 0.3 s would be a factor of 3 and swing the hinge far past the target; the cap
    // makes it land there in one frame.
    Step(1, 0.3f);  // factor capped at 1
    EXPECT_NEAR(Yaw(door), -95.0f, 0.01f);
}

TEST_F(DoorMotion, BrokenPlankIsLoggedAndGoneForTheRestOfTheScene) {
    GameObject* go = Box("Door", 2.0f);
    auto* door = go->AddComponent<DoorController>();
    door->doorType = DoorType::Blocked;
    GameObject* plank = GameObject::Create("Plank", &go->transform());
    door->woodPlankObject = plank;
    LogCapture log;
    door->TryInteractWithDoor();
    // The plank is destroyed at the end of the frame, so the search by name needs this step before
    // it can come back empty.
    Step();
    EXPECT_TRUE(log.Contains("Tahta engel kırıldı."));
    EXPECT_EQ(GameObject::Find("Plank"), nullptr);
    // The first use broke the plank and opened the door in one go, so this one meets an ordinary
    // open door.
    door->TryInteractWithDoor();  // now free: closes again
    EXPECT_FALSE(door->isOpen);
}

TEST_F(DoorMotion, KeypadCodeClearsTheLockAndOpens) {
    DoorController* door = MakeDoor(2);
    door->doorType = DoorType::CodeLocked;
    door->isLocked = true;
    // Clears the lock and opens in the same call, without a second use of the door. Using it while
    // still locked only gives the refusal about the code.
    door->OnCodeUnlocked();
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen);
}

TEST_F(DoorMotion, WithoutHubRefusalOnlyRewritesThePrompt) {
    // Destroyed and stepped before the door is used, so the hub is really gone. The refusal then
    // has no info line to go to, yet it must still reach the door's own prompt text.
    Destroy(&hub->gameObject());
    Step();
    GameObject* go = Box("Door", 2.0f);
    auto* door = go->AddComponent<DoorController>();
    auto* info = go->AddComponent<ObjectInfo>();
    door->doorType = DoorType::Stuck;
    door->TryInteractWithDoor();
    EXPECT_EQ(info->infoText, "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!");
}

}  // namespace
