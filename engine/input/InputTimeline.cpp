/*
 * Turns the JSON text of an input script into a list of events ready to play, or into one error
 * sentence. ParseInputTimeline finds the event list and hands each element to ReadEvent, which
 * checks it field by field with the small readers above it. Problems travel back as strings:
 * ReadEvent returns the end of a sentence and the caller puts the event's index in front. Parsing
 * stops at the first bad event, so a caller gets a complete timeline or none.
 */
#include "engine/input/InputTimeline.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Names match exactly, including case. The script's "key" becomes KeyPress, a press with its own
// release, while "keyDown" and "keyUp" are the separate halves.
std::optional<InputEventType> TypeFromName(std::string_view name) {
    static const std::pair<std::string_view, InputEventType> kTypes[] = {
        {"touchDown", InputEventType::TouchDown},
        {"touchMove", InputEventType::TouchMove},
        {"touchUp", InputEventType::TouchUp},
        {"tap", InputEventType::Tap},
        {"keyDown", InputEventType::KeyDown},
        {"keyUp", InputEventType::KeyUp},
        {"key", InputEventType::KeyPress},
        {"button", InputEventType::Button},
        {"drag", InputEventType::Drag}};
    for (const auto& [n, t] : kTypes) {
        if (n == name) return t;
    }
    return std::nullopt;
}

// Writes out only when both numbers are good, so a failed read leaves the event's default in
// place.
bool ReadVec2(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    const std::optional<float> x = JsonText::FiniteFloat(j[0]), y = JsonText::FiniteFloat(j[1]);
    if (!x || !y) return false;
    out = Vec2(*x, *y);
    return true;
}

// Goes through double so that 5 and 5.0 both pass while 5.5 is refused. Both bounds are inclusive,
// and they are tested before the cast because converting an out-of-range double to int64_t is
// undefined.
bool ReadWhole(const Json& j, int64_t lo, int64_t hi, int64_t& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        return false;
    out = static_cast<int64_t>(d);
    return true;
}

// Reads one event; an empty string back means it was fine.
std::string ReadEvent(const Json& j, bool relativeByDefault, InputTimelineEvent& e) {
    if (!j.is_object()) return "is not an object";
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return "needs a \"type\"";
    const std::optional<InputEventType> t = TypeFromName(type->get_ref<const std::string&>());
    if (!t) return "has an unknown type '" + type->get<std::string>() + "'";
    e.type = *t;

    const auto frame = j.find("frame");
    const auto time = j.find("time");
    // The two sides are equal when both keys are present or both are missing, and neither case
    // says when the event is due.
    if ((frame == j.end()) == (time == j.end())) return "needs exactly one of \"frame\" and \"time\"";
    if (frame != j.end()) {
        if (!ReadWhole(*frame, 0, std::numeric_limits<int32_t>::max(), e.frame))
            return "has a bad \"frame\" (a whole number from 0)";
    } else {
        // The is_number test has to come first, since get throws when the value is a string or an
        // object.
        if (!time->is_number() || !std::isfinite(time->get<double>()) || time->get<double>() < 0.0)
            return "has a bad \"time\" (seconds from 0)";
        e.byTime = true;
        e.time = time->get<double>();
    }

    // The event's own "relative" wins over the file's setting, in both directions: false here
    // switches off a true at the top.
    e.relative = relativeByDefault;
    if (auto r = j.find("relative"); r != j.end()) {
        if (!r->is_boolean()) return "has a bad \"relative\" (true or false)";
        e.relative = r->get<bool>();
    }
    if (auto f = j.find("finger"); f != j.end()) {
        int64_t finger = 0;
        // Without the key the finger stays 1. Finger 0 is allowed, and it is the one the left
        // mouse button drives.
        if (!ReadWhole(*f, 0, 1000, finger)) return "has a bad \"finger\" (0 to 1000)";
        e.finger = static_cast<int>(finger);
    }

    switch (e.type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::Tap: {
            auto p = j.find("position");
            if (p == j.end() || !ReadVec2(*p, e.position)) return "needs a \"position\" [x, y]";
            break;
        }
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        case InputEventType::KeyPress: {
            auto k = j.find("key");
            if (k == j.end() || !k->is_string()) return "needs a \"key\" name";
            e.key = KeyCodeFromName(k->get_ref<const std::string&>());
            // None doubles as the "not found" answer, so a script that spells out the key "None"
            // is refused too.
            if (e.key == KeyCode::None) return "has an unknown key '" + k->get<std::string>() + "'";
            break;
        }
        case InputEventType::Button: {
            auto n = j.find("name");
            if (n == j.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
                return "needs the button's \"name\"";
            e.name = n->get<std::string>();
            break;
        }
        case InputEventType::Drag: {
            auto from = j.find("from");
            auto to = j.find("to");
            if (from == j.end() || !ReadVec2(*from, e.position)) return "needs a \"from\" [x, y]";
            if (to == j.end() || !ReadVec2(*to, e.to)) return "needs a \"to\" [x, y]";
            if (auto n = j.find("frames"); n != j.end()) {
                int64_t frames = 0;
                // The lower bound of 1 matters to playback, which divides by the frame count to
                // place each step of the drag.
                if (!ReadWhole(*n, 1, 100000, frames)) return "has a bad \"frames\" (1 to 100000)";
                e.frames = static_cast<int>(frames);
            }
            break;
        }
    }
    return {};
}

}  // namespace

std::optional<InputTimeline> ParseInputTimeline(std::string_view text, std::string& error) {
    std::string parseError;
    std::optional<Json> parsed = JsonText::Parse(text, "timeline", parseError);
    if (!parsed) {
        error = "not JSON: " + parseError;
        return std::nullopt;
    }
    const Json& root = *parsed;
    bool relative = false;
    // Points at the root for the plain array form and moves to the "events" member for the object
    // form. It points into parsed, which has to outlive the loop below.
    const Json* events = &root;
    if (root.is_object()) {
        if (auto r = root.find("relative"); r != root.end()) {
            if (!r->is_boolean()) {
                error = "\"relative\" must be true or false";
                return std::nullopt;
            }
            relative = r->get<bool>();
        }
        auto it = root.find("events");
        if (it == root.end()) {
            error = "no \"events\" list";
            return std::nullopt;
        }
        events = &*it;
    }
    if (!events->is_array()) {
        error = "the events must be a list";
        return std::nullopt;
    }
    InputTimeline timeline;
    for (size_t i = 0; i < events->size(); ++i) {
        InputTimelineEvent e;
        const std::string problem = ReadEvent((*events)[i], relative, e);
        if (!problem.empty()) {
            // The index counts from 0, so a third event without a type reads: event 2 needs a
            // "type".
            error = "event " + std::to_string(i) + " " + problem;
            return std::nullopt;
        }
        timeline.events.push_back(std::move(e));
    }
    return timeline;
}

}  // namespace engine
