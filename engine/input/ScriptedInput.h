// ScriptedInput: plays an input timeline (engine/input/InputTimeline.h) into Input, frame by frame,
// as if a player touched the screen, pressed keys and tapped buttons. Its system feeds each frame's
// due events at the start of the frame, before the input step, so game code sees them exactly as
// real input.
//
//   ScriptedInput::SetButtonPresser([](std::string_view name) { return PressButtonNamed(name); });
//   if (!ScriptedInput::TryPlayFile("tests/data/open_door.json")) return;
//   while (ScriptedInput::isPlaying()) engine.Step(1.0f / 60.0f);
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/input/InputTimeline.h"

namespace engine {

class ScriptedInput {
public:
    // Plays from the next frame on, replacing any timeline playing now.
    static void Play(InputTimeline timeline);
    // Reads a timeline file (a path on disk, else a content path) and plays it; false, with one log
    // line, when it cannot be read or parsed.
    [[nodiscard]] static bool TryPlayFile(const std::filesystem::path& file);
    // Drops the timeline; touches and keys it left down stay down.
    static void Stop();
    // True until every event (and every frame of every drag) has been fed.
    static bool isPlaying();
    // Frames fed since playback started.
    static int64_t playedFrames();

    // How "button" events press a UI object by name (registered by the UI toolkit); the presser
    // returns false when no such button is there to press.
    static void SetButtonPresser(std::function<bool(std::string_view name)> presser);

    // Feeds the events due in the frame starting now (called by the scripted-input system).
    static void FeedFrame();
};

}  // namespace engine
