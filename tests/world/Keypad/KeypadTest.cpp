// The keypad by the saw corridor's door, with the interaction hub, the quest services and a real
// saw: what the player types on the code panel decides the errors, the dots, the lockout (10 s of
// game time that no closing and reopening cuts short), and the one right code that opens the door,
// stops the saws and completes the keypad's quest once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/Quest/QuestSystem.h"
#include "support/CaseName.h"
#include "support/InteractionRig.h"
#include "support/KeyedAudio.h"
#include "world/Door/DoorController.h"
#include "world/Hazards/SawController.h"
#include "world/Hazards/SawGroupController.h"
#include "world/Keypad/CodeLockEventRelay.h"
#include "world/Keypad/CodeLockable.h"
#include "world/Keypad/CodePanelUI.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Wires a keypad to a code-locked door, a group with one saw and a code panel, then plays key
// presses on the panel. The panel keeps the typed input, the failed attempts, the red dots and the
// lockout; the lock judges the code and, when it is right, opens the door, stops the saws and
// completes the quest. Most tests open the panel on the lock and then run a script through Type,
// which mixes keys with game time, paused time and reopening. Sounds are counted from the end of
// the set-up.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
// Differs from the lockout's red and from plain white or black, so the check after the lockout
// proves that the panel restored this very colour.
constexpr Color kAuthoredBackground{0.1f, 0.12f, 0.15f, 0.95f};

class Keypad : public testsupport::InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        // The rig's audio knows no keypad sounds: this one does.
        DestroyImmediate(&audio->gameObject());
        audio = testsupport::MakeKeyedAudio(
            {"door_open", "door_close", "keypad_enter_code", "keypad_wrong", "keypad_true"});

        auto prefab = AssetRef<Prefab>::Load("Prefabs/QuestServices");
        ASSERT_TRUE(prefab);
        quests = Instantiate(*prefab)->GetComponent<QuestSystem>();
        // Set before the first frame is stepped, so the quest is in the list when the quest system
        // starts up.
        quests->initialQuests = {{"open_code_door", "Şifreli kapıyı aç", "", ""}};

        GameObject* doorGo = GameObject::Create("CorridorDoor");
        // Away from the view line, so the hub aims at the keypad; one test later moves the door in
        // front of the eye.
        doorGo->transform().SetPosition({3, 0, 3});
        door = doorGo->AddComponent<DoorController>();
        door->doorType = DoorType::CodeLocked;
        door->isLocked = true;

        GameObject* sawGo = GameObject::Create("Saw");
        GameObject::Create("Blade", &sawGo->transform());
        sawGo->AddComponent<Animator>()->SetController(
            AssetRef<AnimatorController>::Load("Animators/SawBlade"));
        saw = sawGo->AddComponent<SawController>();
        SawGroupController* group = GameObject::Create("Saws")->AddComponent<SawGroupController>();
        group->saws = {saw};

        GameObject* keypadGo = Box("Keypad", 2, {0.3f, 0.4f, 0.1f});
        lock = keypadGo->AddComponent<CodeLockable>();
        lock->connectedDoor = door;
        lock->sawGroup = group;

        // Three dots, one for each wrong code up to the lockout at the third.
        MakePanel(3);
        Step();
        audioPlaysBefore_ = PlayedKeys().size();
    }

    // The component sits on the canvas object and panelRoot is its child, so hiding the root
    // leaves the component itself active. Its clock can then run on while the panel is closed,
    // which the lockout tests depend on.
    void MakePanel(int dots) {
        GameObject* canvasGo = GameObject::Create("CodePanelCanvas");
        RectTransform::Of(*canvasGo);
        canvasGo->AddComponent<Canvas>();
        panel = canvasGo->AddComponent<CodePanelUI>();
        GameObject* root = GameObject::Create("Panel", &canvasGo->transform());
        RectTransform::Of(*root)->sizeDelta = {400, 600};
        background = root->AddComponent<Image>();
        background->color = kAuthoredBackground;
        GameObject* input = GameObject::Create("Input", &root->transform());
        RectTransform::Of(*input);
        GameObject* error = GameObject::Create("Error", &root->transform());
        RectTransform::Of(*error);
        panel->panelRoot = root;
        panel->panelBackground = background;
        panel->codeInputText = inputText = input->AddComponent<Text>();
        panel->codeErrorText = errorText = error->AddComponent<Text>();
        for (int i = 0; i < dots; ++i) {
            GameObject* dot = GameObject::Create("Dot", &root->transform());
            RectTransform::Of(*dot);
            Image* image = dot->AddComponent<Image>();
            // White at first, so a red dot must have been coloured by the panel.
            image->color = Color::White();
            panel->errorDots.emplace_back(image);
        }
    }

    // Plays a script on the open panel: digits, 'C' clear, 'E' enter, 'W' one second of game time,
    // 'O' close and reopen the panel, 'P' two seconds of real time with the game paused.
    void Type(std::string_view script) {
        for (char k : script) {
            if (k == 'P') {
                Time::SetTimeScale(0.0f);
                Step(120);
                // Restored before the next key, since a 'W' later in the script has to count as
                // game time again.
                Time::SetTimeScale(1.0f);
            } else if (k == 'C') {
                panel->PressClear();
            } else if (k == 'E') {
                panel->PressEnter();
            } else if (k == 'W') {
                Step(60);
            } else if (k == 'O') {
                panel->ClosePanel();
                panel->OpenPanel(lock);
            } else {
                panel->PressDigit(std::string(1, k));
            }
        }
    }
    // Looks at the error object's own flag, so it can be true even while the panel around it is
    // hidden.
    bool ErrorShown() const { return errorText->gameObject().activeSelf(); }
    int RedDots() const {
        return static_cast<int>(std::count_if(panel->errorDots.begin(), panel->errorDots.end(),
                                              [](const Ref<Image>& d) { return d->color == kRed; }));
    }
    int Played(std::string_view key) const {
        const std::vector<std::string> keys = PlayedKeys();
        // Skips the plays made during set-up. The list must keep growing after that: were a test
        // to clear it, this offset could point past its end.
        return static_cast<int>(
            std::count(keys.begin() + static_cast<long>(audioPlaysBefore_), keys.end(), key));
    }
    bool QuestFailed() const {
        // Entries in the failed cache may be null, so each is tested before its ID is read.
        return std::any_of(quests->failedCache().begin(), quests->failedCache().end(),
                           [](const auto& q) { return q && q->questID == "open_code_door"; });
    }
    // The two frames let the hub pick up what is now in front of the eye, and the wait keeps the
    // press from falling into the time in which it would be ignored.
    void AimAndPress() {
        Step(2);
        WaitPastIgnoreWindow();
        Press();
    }

    QuestSystem* quests = nullptr;
    DoorController* door = nullptr;
    SawController* saw = nullptr;
    CodeLockable* lock = nullptr;
    CodePanelUI* panel = nullptr;
    Image* background = nullptr;
    Text* inputText = nullptr;
    Text* errorText = nullptr;
    size_t audioPlaysBefore_ = 0;
};

TEST_F(Keypad, TheLockedKeypadPromptsAndAPressOpensThePanelAndTheKeypadCamera) {
    // Nobody hands this camera to the panel or the lock, and it is made after the first frame, so
    // opening the panel has to look it up at that moment.
    GameObject* camGo = GameObject::Create("keypadcamera");
    Camera* keypadCamera = camGo->AddComponent<Camera>();
    keypadCamera->SetEnabled(false);
    EXPECT_FALSE(panel->IsOpen()) << "closed at scene start";
    EXPECT_EQ(RedDots(), 0) << "every dot grey at scene start";
    Step(2);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(text->text, lock->lockedInfo);
    EXPECT_EQ(text->color, Color::Yellow());
    WaitPastIgnoreWindow();
    Press();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->currentTarget(), lock);
    EXPECT_TRUE(keypadCamera->enabled());
    EXPECT_FALSE(button->activeSelf()) << "the hub's state is cleared";

    // An unlocked keypad prompts nothing but still opens the panel.
    panel->ClosePanel();
    // Set directly, without a code, so the door stays shut and the prompt alone is under test.
    lock->isUnlocked = true;
    Step(2);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(hub->targetVisible());
    WaitPastIgnoreWindow();
    Press();
    EXPECT_TRUE(panel->IsOpen());
}

TEST_F(Keypad, APressWithoutAPanelIsLoggedAndTheLockedDoorItselfDoesNothing) {
    // Gone at once, so the press finds no panel; the fixture's pointer must not be used after
    // this.
    DestroyImmediate(&panel->gameObject());
    LogCapture log;
    AimAndPress();
    EXPECT_TRUE(log.Contains("[RaycastInteractor] CodePanelUI sahnede yok."));
    door->transform().SetPosition(kEye + Vec3(0, 0, 2));
    lock->transform().SetPosition({9, 9, 9});
    // The aim needs a collider to hit. With the keypad moved away, the door is now what the press
    // lands on.
    door->gameObject().AddComponent<BoxCollider>();
    AimAndPress();
    EXPECT_FALSE(door->isOpen) << "a keypad door opens only through its keypad";
}

struct SequenceCase {
    const char* name;
    const char* script;
    // Expected right after the script.
    const char* input;       // typed and kept
    const char* shownInput;  // in the input text
    // Counted since the panel was last opened; reopening and a right code both bring it back to 0.
    int failed;
    // Unlike the count, red dots survive a reopen and a right code, so "6828EW6829E" ends with 0
    // failed and 1 red.
    int redDots;
    bool errorShown;
    bool doorOpen;
    bool panelOpen;
};

class KeypadSequences : public Keypad, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(KeypadSequences, WhatThePanelShows) {
    const SequenceCase& c = GetParam();
    panel->OpenPanel(lock);
    Type(c.script);
    EXPECT_EQ(panel->currentInput(), c.input);
    EXPECT_EQ(inputText->text, c.shownInput);
    EXPECT_EQ(panel->failedAttempts(), c.failed);
    EXPECT_EQ(RedDots(), c.redDots);
    EXPECT_EQ(ErrorShown(), c.errorShown);
    if (c.errorShown) {
        EXPECT_EQ(errorText->text, "YANLIŞ ŞİFRE!");
        EXPECT_EQ(errorText->color, kRed);
    }
    EXPECT_EQ(door->isOpen, c.doorOpen);
    EXPECT_EQ(!door->isLocked, c.doorOpen);
    EXPECT_EQ(panel->IsOpen(), c.panelOpen);
    // No script enters three wrong codes within one opening. "1EW2EWO3EW4EW" has four, but the
    // reopen resets the count after two, so it ends at 2 without a lockout.
    EXPECT_FALSE(panel->IsLockedOut());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeypadSequences,
    ::testing::Values(
        SequenceCase{"Typing", "682", "682", "682", 0, 0, false, false, true},
        SequenceCase{"SeventhDigitIgnored", "1234567", "123456", "123456", 0, 0, false, false, true},
        SequenceCase{"ClearWipes", "12C3", "3", "3", 0, 0, false, false, true},
        SequenceCase{"WrongCode", "1111E", "1111", "", 1, 1, true, false, true},
        SequenceCase{"ErrorEndsAfterASecond", "1111EW", "", "", 1, 1, false, false, true},
        SequenceCase{"EnterOnNothingIsWrong", "E", "", "", 1, 1, true, false, true},
        SequenceCase{"DigitsDuringTheErrorJoinTheOldInput", "1111E22", "111122", "111122", 1, 1, true, false,
                     true},
        SequenceCase{"AndGoWithIt", "1111E22W", "", "", 1, 1, false, false, true},
        SequenceCase{"APausedGameHoldsTheError", "1111EP", "1111", "", 1, 1, true, false, true},
        SequenceCase{"TwoWrongCodes", "1EW2EW", "", "", 2, 2, false, false, true},
        SequenceCase{"DotsStayRedAcrossAReopen", "1EW2EWO", "", "", 0, 2, false, false, true},
        SequenceCase{"CountingStartsAgainAfterAReopen", "1EW2EWO3EW4EW", "", "", 2, 2, false, false, true},
        SequenceCase{"RightCode", "6829E", "", "", 0, 0, false, true, false},
        SequenceCase{"RightCodeAfterAWrongOne", "6828EW6829E", "", "", 0, 1, false, true, false},
        SequenceCase{"LongerThanTheCode", "68290E", "68290", "", 1, 1, true, false, true}),
    testsupport::CaseName());

TEST_F(Keypad, TheRightCodeOpensTheDoorStopsTheSawsAndCompletesTheQuestOnce) {
    Step();
    ASSERT_TRUE(quests->IsQuestActive("open_code_door"));
    LogCapture log;
    panel->OpenPanel(lock);
    Type("6829E");
    EXPECT_TRUE(lock->isUnlocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(saw->IsStopping());
    EXPECT_TRUE(quests->IsQuestCompleted("open_code_door"));
    EXPECT_TRUE(log.Contains("[CodeLockable] Correct code -> stopping saw group."));
    EXPECT_EQ(Played("keypad_true"), 1);
    EXPECT_EQ(Played("door_open"), 1);
    // One click for each of the four digits; Enter adds none.
    EXPECT_EQ(Played("keypad_enter_code"), 4);
    // One second is enough for the blade to finish its turn of half a second and stand still.
    Step(60);
    EXPECT_EQ(saw->GetComponent<Animator>()->speed, 0.0f);

    // The unlocked keypad: the code closes the panel and does nothing more; wrong codes still count.
    panel->OpenPanel(lock);
    Type("6829E");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(door->isOpen) << "not toggled shut again";
    EXPECT_EQ(Played("keypad_true"), 1);
    // The sum stays at the single opening from before, so the door was neither opened again nor
    // closed.
    EXPECT_EQ(Played("door_open") + Played("door_close"), 1);
    panel->OpenPanel(lock);
    Type("1E");
    EXPECT_EQ(panel->failedAttempts(), 1);
}

TEST_F(Keypad, ALockWithoutSawsUnlocksAndWarns) {
    lock->sawGroup = nullptr;
    LogCapture log;
    // Goes straight to the lock without the panel, so the message lands in the hub's text and no
    // attempt is counted on the panel.
    lock->TryCode("0000");
    EXPECT_FALSE(lock->isUnlocked);
    EXPECT_EQ(text->text, "Hatalı şifre!");
    EXPECT_EQ(text->color, Color::Red());
    EXPECT_EQ(Played("keypad_wrong"), 1);
    lock->TryCode("6829");
    EXPECT_TRUE(lock->isUnlocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(log.Contains("[CodeLockable] sawGroup atanmadı; testereler durdurulmadı."));
}

TEST_F(Keypad, TheThirdWrongCodeLocksTheKeysForTenSecondsOfGameTime) {
    Step();
    panel->OpenPanel(lock);
    // The first two errors get a second to end and wipe their input; the third has none, so its
    // "3" is still held when the lockout begins.
    Type("1EW2EW3E");
    EXPECT_TRUE(panel->IsLockedOut());
    EXPECT_TRUE(QuestFailed());
    EXPECT_EQ(errorText->text, "SİSTEM KİLİTLENDİ!");
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(background->color, kRed);
    EXPECT_EQ(RedDots(), 3);
    EXPECT_EQ(Played("keypad_wrong"), 4) << "once per wrong code and once more for the lockout";

    // Taken after the three wrong codes, whose digits clicked too; the dead keys must add nothing
    // to it.
    const int clicksBefore = Played("keypad_enter_code");
    Type("6829C");
    EXPECT_EQ(panel->currentInput(), "3") << "kept until the lockout ends";
    EXPECT_EQ(inputText->text, "");
    panel->PressEnter();
    EXPECT_EQ(Played("keypad_enter_code"), clicksBefore) << "keys are dead";
    EXPECT_FALSE(lock->isUnlocked);

    Time::SetTimeScale(0.0f);
    // 20 s of real time, twice the length of the lockout, so a timer on real time would have run
    // out here.
    Step(1200);
    EXPECT_TRUE(panel->IsLockedOut()) << "a paused game holds the lockout";
    Time::SetTimeScale(1.0f);
    Step(9 * 60);
    EXPECT_TRUE(panel->IsLockedOut());
    // 9 s have passed, and 61 frames bring it just over 10. The extra frame keeps rounding in the
    // summed frame times from deciding the result.
    Step(61);
    EXPECT_FALSE(panel->IsLockedOut());
    EXPECT_EQ(RedDots(), 0);
    EXPECT_EQ(background->color, kAuthoredBackground);
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(panel->currentInput(), "");
    Type("6829E");
    EXPECT_TRUE(lock->isUnlocked);
}

TEST_F(Keypad, ClosingAndReopeningDoesNotCutTheLockoutShort) {
    panel->OpenPanel(lock);
    Type("1EW2EW3E");
    ASSERT_TRUE(panel->IsLockedOut());
    Step(2 * 60);
    Type("O");
    EXPECT_TRUE(panel->IsLockedOut()) << "reopening must not end the lockout";
    EXPECT_EQ(errorText->text, "SİSTEM KİLİTLENDİ!");
    EXPECT_EQ(background->color, kRed);
    // The reopened panel must ignore even the right code, not just show the lockout again.
    Type("6829E");
    EXPECT_FALSE(lock->isUnlocked);

    panel->ClosePanel();
    // 2 s before the reopen and 5 s closed make 7, so the clock has to run on while the panel is
    // shut.
    Step(5 * 60);
    panel->OpenPanel(lock);
    EXPECT_TRUE(panel->IsLockedOut()) << "7 of the 10 seconds have passed";
    Step(3 * 60 + 1);
    EXPECT_FALSE(panel->IsLockedOut()) << "and it ends when the 10 seconds are up, not later";
    EXPECT_EQ(RedDots(), 0);

    // A lockout that runs out while the panel is closed leaves it fresh for the next opening.
    Type("1EW2EW3E");
    panel->ClosePanel();
    // 11 s is past the 10 s lockout, so it ends with nobody looking, and its dots and message have
    // to be reset all the same.
    Step(11 * 60);
    panel->OpenPanel(lock);
    EXPECT_FALSE(panel->IsLockedOut());
    EXPECT_EQ(RedDots(), 0);
    EXPECT_FALSE(ErrorShown());
    Type("6829E");
    EXPECT_TRUE(lock->isUnlocked);
}

TEST_F(Keypad, AnErrorPendingWhenThePanelClosesDoesNotWipeWhatIsTypedAfter) {
    panel->OpenPanel(lock);
    Type("1111E");
    // Half of the error's second, so its wipe is still pending when the panel closes.
    Step(30);
    Type("O68");
    EXPECT_FALSE(ErrorShown());
    // 0.5 s and 0.75 s make 1.25 s since the wrong code. A wipe left over from before the close
    // would have fired by now and taken the "68" with it.
    Step(45);  // past the first error's second
    EXPECT_EQ(panel->currentInput(), "68");
    EXPECT_EQ(inputText->text, "68");
    // Completes 6829 from the "68" typed earlier, which shows that the input survived in the panel
    // and not just on the display.
    Type("29E");
    EXPECT_TRUE(lock->isUnlocked);
}

TEST_F(Keypad, TheRelayStopsItsSawsForSceneEvents) {
    CodeLockEventRelay* relay = GameObject::Create("Relay")->AddComponent<CodeLockEventRelay>();
    relay->OnCorrectCodeEntered();  // nothing to stop: harmless
    // The same group the lock uses, so the relay can be seen stopping the saw while the lock stays
    // untouched.
    relay->sawGroup = lock->sawGroup;
    relay->OnCorrectCodeEntered();
    EXPECT_TRUE(saw->IsStopping());
    EXPECT_FALSE(lock->isUnlocked) << "the relay opens nothing";
}

TEST_F(Keypad, FewerDotsThanAttemptsColourWhatThereIs) {
    // Two dots are left for three attempts: the lockout follows the count of wrong codes, and the
    // third code must not reach for a dot that is not there.
    panel->errorDots.pop_back();
    panel->OpenPanel(lock);
    Type("1EW2EW3E");
    EXPECT_TRUE(panel->IsLockedOut());
    EXPECT_EQ(RedDots(), 2);
}

}  // namespace
