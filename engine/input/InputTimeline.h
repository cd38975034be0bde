// InputTimeline: a script of input events for tests, demos and benchmarks, read from JSON and
// played by ScriptedInput (engine/input/ScriptedInput.h).
//
//   {"relative": false, "events": [
//     {"frame": 0,   "type": "touchDown", "finger": 1, "position": [640, 360]},
//     {"frame": 5,   "type": "touchMove", "finger": 1, "position": [700, 360]},
//     {"frame": 6,   "type": "touchUp",   "finger": 1, "position": [700, 360]},
//     {"time": 1.5,  "type": "tap",       "position": [0.5, 0.1], "relative": true},
//     {"frame": 100, "type": "keyDown",   "key": "W"},
//     {"frame": 160, "type": "keyUp",     "key": "W"},
//     {"frame": 170, "type": "key",       "key": "Space"},
//     {"frame": 200, "type": "button",    "name": "PlayButton"},
//     {"frame": 240, "type": "drag", "finger": 2, "from": [0.8, 0.5], "to": [0.6, 0.5], "frames": 20,
//      "relative": true}]}
//
// When: "frame" counts frames from the start of playback (the first played frame is 0); "time" is
// seconds of real time since playback started, due in the first frame that starts at or after it.
// Positions are screen pixels (origin bottom-left), or fractions of the screen with "relative"
// (per event, or for the whole file at the top). "finger" defaults to 1. "tap" is a touch down
// and, the next frame, up; "key" is a key down and, the next frame, up; "drag" touches down at
// "from", moves a step a frame for "frames" frames to reach "to", and lifts the frame after.
// A plain array of events is accepted too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

enum class InputEventType : int32_t {
    TouchDown,
    TouchMove,
    TouchUp,
    Tap,
    KeyDown,
    KeyUp,
    KeyPress,
    Button,
    Drag
};

struct InputTimelineEvent {
    InputEventType type = InputEventType::TouchDown;
    bool byTime = false;
    int64_t frame = 0;  // when !byTime
    double time = 0;    // seconds, when byTime
    int finger = 1;
    Vec2 position{0.0f};  // touches; drag start
    Vec2 to{0.0f};        // drag end
    int frames = 1;       // drag length in frames
    bool relative = false;
    KeyCode key = KeyCode::None;
    std::string name;  // button
};

struct InputTimeline {
    std::vector<InputTimelineEvent> events;  // in file order
};

// The timeline, or nullopt with `error` naming the event and what is wrong with it.
std::optional<InputTimeline> ParseInputTimeline(std::string_view json, std::string& error);

}  // namespace engine
