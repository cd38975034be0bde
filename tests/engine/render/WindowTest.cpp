/*
 * Checks how SDL window events become engine input, screen size and quit requests. Helpers build
 * zeroed SDL events with just the fields a test needs, Push() queues them, and Step() runs the
 * frame that reads the queue. Phases and key-down states belong to a single frame, so the order of
 * pushes and steps is part of each test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A real window under SDL's offscreen driver; events are pushed into SDL's own queue, so they take
// the same path as the operating system's.
class WindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Both the variable and options_ must be set before the base SetUp, which starts the
        // engine with them. The final 0 leaves a value already in the environment alone.
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = 200;
        options_.windowHeight = 100;
        EngineTest::SetUp();
        ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "no window under SDL's offscreen driver";
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it,
    // which fails here as well.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event MouseButton(uint32_t type, int x, int y, uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the scancode is filled in and the layout-dependent keysym.sym stays 0, so a key is
    // recognised by its position or not at all.
    static SDL_Event Key(uint32_t type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

}  // namespace

TEST_F(WindowTest, LeftMouseButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Pixel (10, 20) is reported at its centre with y flipped: 10 + 0.5 across and 100 - 20.5 =
    // 79.5 up.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10.5f, 79.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event move{};
    // xrel and yrel stay 0, so the expected delta of (20, 0) has to come from the two positions,
    // 30 - 10 and 20 - 20.
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 20;
    Push(move);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 0));

    Push(MouseButton(SDL_MOUSEBUTTONUP, 30, 20));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowTest, TouchCopiesOfMouseAndMouseCopiesOfTouchAreIgnored) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL can report one press both as mouse and as touch, marking the copy with these special
    // ids. Accepting copies would count the press twice.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Push(fromMouse);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowTest, RealFingersGetIdsFromOneAndPixelPositions) {
    Push(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 1);
    // Finger coordinates run from 0 to 1 from the top left: 0.25 x 200 = 50 and (1 - 0.25) x 100 =
    // 75. No half pixel is added, unlike for the mouse.
    EXPECT_EQ(a.position, Vec2(50, 75));
    EXPECT_EQ(b.fingerId, 2);
    EXPECT_EQ(b.position, Vec2(100, 0));

    // The first finger lifts; a new one takes the lowest free id again.
    Push(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // The lift gets a frame of its own, so id 1 is free before the next finger lands.
    Step();
    Push(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    Step();
    bool sawNewOne = false;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) sawNewOne = t.fingerId == 1;
    EXPECT_TRUE(sawNewOne);
}

TEST_F(WindowTest, KeysMapByPositionAndRepeatsAreIgnored) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_1));
    // SDL places the scancode of 0 after that of 9, so 0 cannot be reached by counting down from 1
    // and is checked separately.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_0));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W, true));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_W));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(WindowTest, TypedTextReachesInputString) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // would become part of it.
    SDL_strlcpy(e.text.text,
                "\xC3\xA7"
                "ay",
                sizeof e.text.text);  // "çay"
    Push(e);
    Step();
    EXPECT_EQ(Input::inputString(),
              "\xC3\xA7"
              "ay");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(WindowTest, ClosingTheWindowQuitsAndResizingUpdatesTheScreen) {
    // The new size is read after a Step(), when the frame has handled the window's change.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 240);
    Step();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);

    EXPECT_FALSE(engine().QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Step();
    EXPECT_TRUE(engine().QuitRequested());
}
