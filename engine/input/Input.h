// Input: touches, mouse and keys as game code reads them each frame.
//
//   for (const Touch& t : Input::touches()) if (t.phase == TouchPhase::Began) ...
//   if (Input::GetKeyDown(KeyCode::Space)) Jump();
//
// Positions are screen pixels with the origin at the bottom-left (engine/core/Screen.h). On desktop
// the left mouse button acts as one finger (finger id 0) so touch code works with a mouse; real
// touch-screen fingers have ids from 1. The window system, scripted input and tests feed raw events
// through the Inject* calls; the input step at the start of each frame turns them into this frame's
// state, so a touch that begins and ends between two frames is still seen as Began, then Ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 rawPosition{0.0f};    // where the touch began
    Vec2 deltaPosition{0.0f};  // pixels moved since the previous frame
    float deltaTime = 0;       // real seconds since the previous change
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode : int32_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Parses "Space", "E", "Alpha1", "LeftShift", ... (the enum member names); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

enum class CursorLockMode : int32_t { None = 0, Locked = 1, Confined = 2 };

class Input {
public:
    static int touchCount();
    static const std::vector<Touch>& touches();
    // The touch at `index` of this frame's list; a default touch when out of range.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();

    static bool GetKey(KeyCode key);      // held this frame
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    // Text typed since the previous frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Raw events, applied at the next input step.
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId, Vec2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectKey(KeyCode key, bool down);
    // Mouse buttons; the left button also drives finger 0.
    static void InjectMouseButton(int button, bool down, Vec2 position);
    static void InjectMouseMove(Vec2 position);
    static void InjectScroll(Vec2 delta);
    static void InjectText(std::string_view utf8);
    static void SetTouchSupported(bool supported);

    // The input step (frame step 1); `realDeltaTime` in seconds.
    static void BeginFrame(float realDeltaTime);
    // Forgets every touch, key and queued event (a new engine, a lost focus).
    static void Reset();
};

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
