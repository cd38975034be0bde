/*
 * Plays a parsed timeline by turning its due events into Input::Inject* calls, one batch per
 * frame. All state sits in a single static Player, which Play fills, Stop clears and FeedFrame
 * advances. FeedFrame first applies the follow-ups that earlier events queued for this frame, then
 * fires the newly due events, which may queue more, and last moves the clock on. Playback ends by
 * itself once every event is done and no follow-up is left.
 */
#include "engine/input/ScriptedInput.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A touch or key that an event set up for a later frame (a tap's lift, a drag's steps).
struct Followup {
    InputEventType type;  // TouchMove, TouchUp or KeyUp
    int finger = 0;
    Vec2 position{0.0f};
    bool relative = false;
    KeyCode key = KeyCode::None;
};

// The done flags run parallel to timeline.events, and every event before firstPending is done.
// Play and Stop reset all of it except the presser, which stays registered from one timeline to
// the next.
struct Player {
    InputTimeline timeline;
    std::vector<bool> done;
    size_t firstPending = 0;
    bool playing = false;
    int64_t frame = 0;   // playback frame being fed
    double elapsed = 0;  // real seconds from the start of playback to the start of this frame
    std::multimap<int64_t, Followup> followups;  // by frame; equal frames keep insertion order
    std::function<bool(std::string_view)> presser;
    uint64_t generation = 0;  // moves on every Play and Stop, so a presser that restarts us is safe
};

Player& P() {
    static Player p;
    return p;
}

// Runs at the moment of injection, not when an event is queued, so a relative position follows the
// screen size of the frame it lands in. On a 1280 pixel wide screen x 0.5 becomes 640.
Vec2 ToPixels(const Vec2& p, bool relative) {
    if (!relative) return p;
    return {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
}

void Apply(const Followup& f) {
    const Vec2 p = ToPixels(f.position, f.relative);
    switch (f.type) {
        case InputEventType::TouchMove:
            Input::InjectTouchMove(f.finger, p);
            break;
        case InputEventType::TouchUp:
            Input::InjectTouchUp(f.finger, p);
            break;
        case InputEventType::KeyUp:
            Input::InjectKey(f.key, false);
            break;
        default:
            break;
    }
}

void Fire(Player& s, const InputTimelineEvent& e) {
    const Vec2 p = ToPixels(e.position, e.relative);
    switch (e.type) {
        case InputEventType::TouchDown:
            Input::InjectTouchDown(e.finger, p);
            break;
        case InputEventType::TouchMove:
            Input::InjectTouchMove(e.finger, p);
            break;
        case InputEventType::TouchUp:
            Input::InjectTouchUp(e.finger, p);
            break;
        case InputEventType::Tap:
            Input::InjectTouchDown(e.finger, p);
            // This frame's follow-ups are already drained when events fire, so the lift goes out
            // in the next FeedFrame. It keeps the unconverted position and the relative flag,
            // because Apply does the conversion.
            s.followups.emplace(s.frame + 1,
                                Followup{InputEventType::TouchUp, e.finger, e.position, e.relative});
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            Input::InjectKey(e.key, e.type == InputEventType::KeyDown);
            break;
        case InputEventType::KeyPress:
            Input::InjectKey(e.key, true);
            s.followups.emplace(s.frame + 1, Followup{InputEventType::KeyUp, 0, {}, false, e.key});
            break;
        case InputEventType::Button:
            if (!s.presser) {
                Log::Warning("[ScriptedInput] nothing presses buttons; '" + e.name + "' was not pressed");
            } else if (!s.presser(e.name)) {
                Log::Warning("[ScriptedInput] no button named '" + e.name + "' to press");
            }
            break;
        case InputEventType::Drag:
            Input::InjectTouchDown(e.finger, p);
            // Queues the whole drag at once. With 20 frames from x 0.8 to 0.6, started at frame
            // 240, the moves run from 0.79 at frame 241 to 0.6 at frame 260, and the lift comes at
            // 261.
            for (int step = 1; step <= e.frames; ++step) {
                const float t = static_cast<float>(step) / static_cast<float>(e.frames);
                s.followups.emplace(s.frame + step,
                                    Followup{InputEventType::TouchMove, e.finger,
                                             e.position + (e.to - e.position) * t, e.relative});
            }
            s.followups.emplace(s.frame + e.frames + 1,
                                Followup{InputEventType::TouchUp, e.finger, e.to, e.relative});
            break;
    }
}

class ScriptedInputSystem final : public System {
public:
    // The Player is static and outlives an engine, so stopping at both ends keeps one engine's
    // playback out of the next. It also means that a timeline started before this system is
    // created is dropped.
    ScriptedInputSystem() { ScriptedInput::Stop(); }
    ~ScriptedInputSystem() override { ScriptedInput::Stop(); }
    const char* Name() const override { return "ScriptedInput"; }
    void OnInput() override { ScriptedInput::FeedFrame(); }
};

}  // namespace

// After the window's events (-2000) and before the input step (-1000).
ENGINE_SYSTEM(ScriptedInputSystem, -1500,
              [](const EngineOptions&) { return std::make_unique<ScriptedInputSystem>(); });

void ScriptedInput::Play(InputTimeline timeline) {
    Player& s = P();
    // Sized before the move on the next line, which takes the events out of the argument.
    s.done.assign(timeline.events.size(), false);
    s.timeline = std::move(timeline);
    s.firstPending = 0;
    s.frame = 0;
    s.elapsed = 0;
    s.followups.clear();
    s.playing = true;
    ++s.generation;
}

bool ScriptedInput::TryPlayFile(const std::filesystem::path& file) {
    std::optional<std::string> text;
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing, and the path is then
    // tried as content.
    if (std::filesystem::is_regular_file(file, ec)) {
        text = Content::ReadFile(file);  // the same size cap as every content file
    } else {
        text = Content::ReadText(file.generic_string());
    }
    if (!text) {
        Log::Error("[ScriptedInput] cannot read " + file.string());
        return false;
    }
    std::string error;
    std::optional<InputTimeline> timeline = ParseInputTimeline(*text, error);
    if (!timeline) {
        Log::Error("[ScriptedInput] " + file.string() + ": " + error);
        return false;
    }
    // Reached only after a clean parse, so a missing or bad file leaves the timeline that is
    // playing now untouched.
    Play(std::move(*timeline));
    return true;
}

void ScriptedInput::Stop() {
    Player& s = P();
    s.timeline = {};
    s.done.clear();
    s.followups.clear();
    s.firstPending = 0;
    s.frame = 0;
    s.elapsed = 0;
    s.playing = false;
    ++s.generation;
}

bool ScriptedInput::isPlaying() {
    return P().playing;
}

// Keeps its last value after playback runs out, and goes back to 0 on Play or Stop.
int64_t ScriptedInput::playedFrames() {
    return P().frame;
}

void ScriptedInput::SetButtonPresser(std::function<bool(std::string_view name)> presser) {
    P().presser = std::move(presser);
}

void ScriptedInput::FeedFrame() {
    Player& s = P();
    if (!s.playing) return;
    // What earlier events set up for this frame goes first (a tap lifts before a new one lands).
    while (!s.followups.empty() && s.followups.begin()->first <= s.frame) {
        // Copied because the erase on the next line destroys the entry.
        const Followup f = s.followups.begin()->second;
        s.followups.erase(s.followups.begin());
        Apply(f);
    }
    // A tiny tolerance keeps time 0.5 in frame 30 at 1/60 s although the sum of steps rounds.
    constexpr double kTimeTolerance = 1e-6;
    const uint64_t generation = s.generation;
    const auto& events = s.timeline.events;
    // Events need not be sorted by when they are due, so each frame looks at every one still
    // waiting. Those due in the same frame fire in file order.
    for (size_t i = s.firstPending; i < events.size(); ++i) {
        if (s.done[i]) continue;
        const InputTimelineEvent& e = events[i];
        const bool due = e.byTime ? s.elapsed + kTimeTolerance >= e.time : s.frame >= e.frame;
        if (!due) continue;
        s.done[i] = true;
        Fire(s, e);
        // Leaves before the clock moves, so a timeline started by the presser still has its frame
        // 0 to come in the next call.
        if (s.generation != generation) return;  // the button presser replaced the timeline
    }
    // Skips only the finished run at the front. With events at frames 100 and 5, in that order,
    // the index stays 0 after frame 5, and the done flag keeps the second from firing again.
    while (s.firstPending < events.size() && s.done[s.firstPending])
        ++s.firstPending;
    s.elapsed += Time::unscaledDeltaTime();
    ++s.frame;
    // Waiting for the follow-ups lets a last tap lift: a lone tap at frame 0 ends playback after
    // two frames.
    if (s.firstPending == events.size() && s.followups.empty()) s.playing = false;
}

}  // namespace engine
