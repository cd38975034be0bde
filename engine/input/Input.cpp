/*
 * Turns injected raw events into input state that holds still for a whole frame. The Inject calls
 * only append to a queue or a text buffer; BeginFrame, run once per input step by InputSystem,
 * drains both and rebuilds keys, buttons, scroll, text and touches. The key, mouse and touch
 * getters read that result, so an event is not visible before the next step. Everything lives in
 * the one InputState behind S(), which has no locking.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// One injected event, kept until the next BeginFrame. The kind decides which fields count; for
// Scroll, `position` carries the scroll amount and not a place.
struct RawEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, MouseButton, MouseMove, Scroll };
    Kind kind;
    int id = 0;  // finger, key or button
    bool down = false;
    Vec2 position{0.0f};
};

// A touch with the bookkeeping that spreads its life over frames: fresh in the step it began, then
// live, then ended for one step, then erased. The `touch` member is what callers get a copy of.
struct Finger {
    Touch touch;
    bool ended = false;      // reported as Ended/Canceled this frame; removed next frame
    bool moved = false;      // moved since the last frame
    bool fresh = true;       // began since the last frame
    bool pendingUp = false;  // went up in the same batch it began
    bool pendingCancel = false;
    // Seconds gathered since the last step whose phase was not Stationary; reported as the touch's
    // deltaTime.
    float sinceChange = 0;
};

struct InputState {
    // Order of injection is kept, since a down followed by an up means something else than the
    // reverse.
    std::vector<RawEvent> queue;
    // Keyed by finger id. The ordered map also fixes the order of `touches`: ascending id, not
    // order of arrival.
    std::map<int, Finger> fingers;
    std::vector<Touch> touches;
    // The held arrays last from step to step, while the down and up arrays are cleared at the
    // start of each.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vec2 mouse{0.0f};
    Vec2 scroll{0.0f};
    std::string pendingText;  // typed since the last input step
    std::string text;         // this frame's
    bool touchSupported = true;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
};

InputState& S() {
    static InputState s;
    return s;
}

// Replaces an entry already stored under this id with a new one whose flags have their defaults.
// `fresh` starts true, which makes an up in the same batch wait a step.
void FingerDown(InputState& s, int id, Vec2 p) {
    Finger f;
    f.touch.fingerId = id;
    f.touch.position = p;
    f.touch.rawPosition = p;
    f.touch.phase = TouchPhase::Began;
    s.fingers[id] = f;
}

// Moves for an unknown or ended finger are dropped. A finger that began in this batch takes the
// new position but still reports Began with a zero delta, while rawPosition keeps the place where
// it went down.
void FingerMove(InputState& s, int id, Vec2 p) {
    auto it = s.fingers.find(id);
    if (it == s.fingers.end() || it->second.ended) return;
    it->second.touch.position = p;
    it->second.moved = true;
}

// Ends a finger at once, or defers the end when it began in this same batch. A quick tap thus
// spans three steps: Began in the first, Ended in the second, gone in the third. Without the delay
// the tap would never show Began.
void FingerUp(InputState& s, int id, Vec2 p, bool cancel) {
    auto it = s.fingers.find(id);
    if (it == s.fingers.end() || it->second.ended) return;
    Finger& f = it->second;
    f.touch.position = p;
    if (f.fresh) {
        // Seen as Began this frame and as Ended (or Canceled) the next.
        if (cancel) {
            f.pendingCancel = true;
        } else {
            f.pendingUp = true;
        }
        return;
    }
    f.ended = true;
    f.touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Indexed by KeyCode value, so the names must stay in the enum's order. A missing name at the end
// still compiles and leaves an empty view.
const std::array<std::string_view, kKeyCount> kKeyNames = {"None",
                                                           "A",
                                                           "B",
                                                           "C",
                                                           "D",
                                                           "E",
                                                           "F",
                                                           "G",
                                                           "H",
                                                           "I",
                                                           "J",
                                                           "K",
                                                           "L",
                                                           "M",
                                                           "N",
                                                           "O",
                                                           "P",
                                                           "Q",
                                                           "R",
                                                           "S",
                                                           "T",
                                                           "U",
                                                           "V",
                                                           "W",
                                                           "X",
                                                           "Y",
                                                           "Z",
                                                           "Alpha0",
                                                           "Alpha1",
                                                           "Alpha2",
                                                           "Alpha3",
                                                           "Alpha4",
                                                           "Alpha5",
                                                           "Alpha6",
                                                           "Alpha7",
                                                           "Alpha8",
                                                           "Alpha9",
                                                           "Space",
                                                           "Return",
                                                           "Escape",
                                                           "Backspace",
                                                           "Tab",
                                                           "Delete",
                                                           "LeftShift",
                                                           "RightShift",
                                                           "LeftControl",
                                                           "RightControl",
                                                           "LeftAlt",
                                                           "RightAlt",
                                                           "UpArrow",
                                                           "DownArrow",
                                                           "LeftArrow",
                                                           "RightArrow",
                                                           "F1",
                                                           "F2",
                                                           "F3",
                                                           "F4",
                                                           "F5",
                                                           "F6",
                                                           "F7",
                                                           "F8",
                                                           "F9",
                                                           "F10",
                                                           "F11",
                                                           "F12"};

// None, the value 0, counts as invalid, so it is never recorded as held and GetKey answers false
// for it. This check also guards the array indexing.
bool ValidKey(KeyCode k) {
    return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount;
}
// The bound must match the size of the three mouse arrays.
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

// Drives Input from the engine loop. Resetting at both ends keeps a held key or a live touch from
// leaking out of one engine run into the next.
class InputSystem final : public System {
public:
    InputSystem() { Input::Reset(); }
    ~InputSystem() override { Input::Reset(); }
    const char* Name() const override { return "Input"; }
    // Touch timing uses the unscaled frame time, so it does not follow the game's time scale.
    void OnInput() override { Input::BeginFrame(Time::unscaledDeltaTime()); }
};

}  // namespace

ENGINE_SYSTEM(InputSystem, -1000, [](const EngineOptions&) { return std::make_unique<InputSystem>(); });

// Exact, case-sensitive match. The search starts at 1 because None is also the answer for an
// unknown name.
KeyCode KeyCodeFromName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i) {
        if (kKeyNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Out-of-range values, Count among them, give "None" instead of reading past the table.
    return i >= 0 && i < kKeyCount ? kKeyNames[static_cast<size_t>(i)] : "None";
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// The reference points at the live list, which the next BeginFrame rebuilds; copy it to keep
// touches longer.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
// `index` is a place in this frame's list, not a finger id. Out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::touchSupported() {
    return S().touchSupported;
}
bool Input::multiTouchEnabled() {
    return true;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().held[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().down[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().up[static_cast<size_t>(key)];
}
// Mouse buttons count as keys here. Injected touches do not, as they never set a mouse button.
bool Input::anyKeyDown() {
    const InputState& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[static_cast<size_t>(b)];
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
const std::string& Input::inputString() {
    return S().text;
}

// Like the other queued calls, this changes nothing a getter can see until BeginFrame runs.
void Input::InjectTouchDown(int id, Vec2 p) {
    S().queue.push_back({RawEvent::Kind::TouchDown, id, true, p});
}
void Input::InjectTouchMove(int id, Vec2 p) {
    S().queue.push_back({RawEvent::Kind::TouchMove, id, false, p});
}
void Input::InjectTouchUp(int id, Vec2 p) {
    S().queue.push_back({RawEvent::Kind::TouchUp, id, false, p});
}
void Input::InjectTouchCancel(int id) {
    S().queue.push_back({RawEvent::Kind::TouchCancel, id, false, {}});
}
void Input::InjectKey(KeyCode key, bool down) {
    S().queue.push_back({RawEvent::Kind::Key, static_cast<int>(key), down, {}});
}
void Input::InjectMouseButton(int button, bool down, Vec2 p) {
    S().queue.push_back({RawEvent::Kind::MouseButton, button, down, p});
}
void Input::InjectMouseMove(Vec2 p) {
    S().queue.push_back({RawEvent::Kind::MouseMove, 0, false, p});
}
void Input::InjectScroll(Vec2 d) {
    S().queue.push_back({RawEvent::Kind::Scroll, 0, false, d});
}
// Text bypasses the event queue, so its order relative to key events is not kept.
void Input::InjectText(std::string_view utf8) {
    S().pendingText.append(utf8);
}
// Takes effect at once, unlike injected events.
void Input::SetTouchSupported(bool supported) {
    S().touchSupported = supported;
}

// Advances input by one step. The order matters: clear the one-frame flags, age the fingers, note
// their positions, apply the queue, then build the touch list from the outcome. Calling it twice
// in a frame would lose the down and up flags of the first call.
void Input::BeginFrame(float realDeltaTime) {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = Vec2(0.0f);
    // The swap publishes the typed text and hands the old buffer back for reuse; the clear then
    // drops last step's text from it.
    s.text.swap(s.pendingText);
    s.pendingText.clear();

    // Fingers reported as ended last frame are gone now; pending ups from last frame end now.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Finger& f = it->second;
        // Erasing before the queue is applied lets a new down reuse the id in this very step.
        if (f.ended) {
            it = s.fingers.erase(it);
            continue;
        }
        f.fresh = false;
        f.moved = false;
        f.touch.deltaPosition = Vec2(0.0f);
        f.sinceChange += realDeltaTime;
        // The finger showed Began in the previous step, so its held-back end can be reported now.
        // A cancel wins over an up if both flags are set.
        if (f.pendingUp || f.pendingCancel) {
            f.ended = true;
            f.touch.phase = f.pendingCancel ? TouchPhase::Canceled : TouchPhase::Ended;
            f.pendingUp = f.pendingCancel = false;
        }
        ++it;
    }
    // Taken before the events are applied, so a delta covers the whole batch: moves from x 10 to
    // 12 to 15 report 5, not 3.
    std::map<int, Vec2> before;
    for (const auto& [id, f] : s.fingers)
        before[id] = f.touch.position;

    std::vector<RawEvent> queue = std::move(s.queue);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    s.queue.clear();
    for (const RawEvent& e : queue) {
        switch (e.kind) {
            case RawEvent::Kind::TouchDown:
                FingerDown(s, e.id, e.position);
                break;
            case RawEvent::Kind::TouchMove:
                FingerMove(s, e.id, e.position);
                break;
            case RawEvent::Kind::TouchUp:
                FingerUp(s, e.id, e.position, false);
                break;
            case RawEvent::Kind::TouchCancel:
                // A cancel carries no position of its own, so the finger's last one is passed on;
                // the default zero would make the touch jump to the origin.
                if (auto it = s.fingers.find(e.id); it != s.fingers.end())
                    FingerUp(s, e.id, it->second.touch.position, true);
                break;
            case RawEvent::Kind::Key:
                if (ValidKey(static_cast<KeyCode>(e.id))) {
                    const auto k = static_cast<size_t>(e.id);
                    // Only a change of state sets a flag, so key repeats do not count as new
                    // presses. A press and release in one batch sets both down and up and leaves
                    // held false, so a short tap is not lost.
                    if (e.down && !s.held[k]) s.down[k] = true;
                    if (!e.down && s.held[k]) s.up[k] = true;
                    s.held[k] = e.down;
                }
                break;
            case RawEvent::Kind::MouseButton:
                // Done before the button check, so an event for an unsupported button still moves
                // the pointer.
                s.mouse = e.position;
                if (ValidButton(e.id)) {
                    const auto b = static_cast<size_t>(e.id);
                    if (e.down && !s.mouseHeld[b]) s.mouseDown[b] = true;
                    if (!e.down && s.mouseHeld[b]) s.mouseUp[b] = true;
                    s.mouseHeld[b] = e.down;
                    // The left button doubles as finger 0, so touch code also works with a mouse.
                    // It shares that id with an injected touch 0.
                    if (b == 0) {
                        if (e.down) {
                            FingerDown(s, 0, e.position);
                        } else {
                            FingerUp(s, 0, e.position, false);
                        }
                    }
                }
                break;
            case RawEvent::Kind::MouseMove:
                s.mouse = e.position;
                // Without the left button held, a move changes only the pointer and no touch.
                if (s.mouseHeld[0]) FingerMove(s, 0, e.position);
                break;
            case RawEvent::Kind::Scroll:
                // Several scroll events in one batch add up: 1 and 2 give 3.
                s.scroll += e.position;
                break;
        }
    }

    s.touches.clear();
    for (auto& [id, f] : s.fingers) {
        // Fingers that are neither fresh nor live have ended: they skip both branches and keep the
        // Ended or Canceled phase and the zero delta set earlier.
        if (!f.fresh && !f.ended) {
            auto b = before.find(id);
            const Vec2 prev = b != before.end() ? b->second : f.touch.position;
            f.touch.deltaPosition = f.touch.position - prev;
            // Moved needs a net change over the batch: from 10 to 15 and back to 10 is Stationary.
            f.touch.phase =
                f.moved && f.touch.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        } else if (f.fresh) {
            f.touch.phase = TouchPhase::Began;
            f.touch.deltaPosition = Vec2(0.0f);
        }
        // Copied before the reset below. With steps of 0.016 s, a finger that rests for two steps
        // and moves in the third reports 0.016, 0.032 and 0.048, then counts from zero again.
        f.touch.deltaTime = f.sinceChange;
        if (f.touch.phase != TouchPhase::Stationary) f.sinceChange = 0;
        s.touches.push_back(f.touch);
    }
}

// Puts everything back to its defaults, including queued events, unread text and the cursor
// settings. Only touchSupported survives, so a value set before the engine starts is not lost when
// InputSystem is built.
void Input::Reset() {
    InputState& s = S();
    const bool touch = s.touchSupported;
    s = InputState{};
    s.touchSupported = touch;
}

CursorLockMode Cursor::lockState() {
    return S().lock;
}
// Only stores the mode for lockState() to return; nothing here acts on the real cursor.
void Cursor::SetLockState(CursorLockMode mode) {
    S().lock = mode;
}
bool Cursor::visible() {
    return S().cursorVisible;
}
void Cursor::SetVisible(bool visible) {
    S().cursorVisible = visible;
}

}  // namespace engine
