/*
 * Turns recipe JSON into plain structs, checking field names, types and ranges on the way. Parsing
 * runs top down from file to sound to layer, and from there to source, envelope, filter and notes.
 * Each level passes down a `where` text that grows with the nesting, so an error can say which
 * sound, layer and block it came from. The helpers report problems by throwing, and ParseFile
 * turns that into its `error` result, so one bad field rejects the whole file.
 */
#include "tools/soundsynth/Recipe.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

using nlohmann::json;

// Parse failures travel as this, caught once at the file level and turned into the error text.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes a misspelt field an error instead of a silent default: "frq" is refused rather than
// leaving freq at 440. It also establishes that `j` is an object, which the lookups after each
// call rely on.
void OnlyFields(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!j.is_object()) throw RecipeError(where + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) throw RecipeError(where + ": unknown field '" + key + "'");
    }
}

// Both bounds are inclusive. The fallback is returned without a range check, so a field that must
// be present needs its own test before the call.
double Number(const json& j, const char* field, double fallback, const std::string& where, double lo = -1e9,
              double hi = 1e9) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw RecipeError(where + ": '" + field + "' must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw RecipeError(where + ": '" + field + "' is out of range [" + std::to_string(lo) + ", " +
                          std::to_string(hi) + "]");
    return v;
}

Waveform ParseWaveform(const std::string& name, const std::string& where) {
    const std::pair<const char*, Waveform> names[] = {
        {"sine", Waveform::Sine},         {"square", Waveform::Square}, {"saw", Waveform::Saw},
        {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise},   {"pink", Waveform::Pink},
        {"brown", Waveform::Brown}};
    for (const auto& [n, w] : names) {
        if (name == n) return w;
    }
    // Reached only when no name matched; the comparison is exact, so "Sine" is refused.
    throw RecipeError(where + ": unknown source type '" + name + "'");
}

SourceRecipe ParseSource(const json& j, const std::string& where) {
    OnlyFields(j, {"type", "freq", "freqEnd", "vibrato", "fm", "duty"}, where);
    SourceRecipe s;
    if (!j.contains("type") || !j["type"].is_string()) throw RecipeError(where + ": 'type' is required");
    s.type = ParseWaveform(j["type"].get<std::string>(), where);
    s.freq = Number(j, "freq", s.freq, where, 1, 20000);
    // Unlike freq, the range starts at 0, because 0 is the value for no glide.
    s.freqEnd = Number(j, "freqEnd", 0, where, 0, 20000);
    if (auto v = j.find("vibrato"); v != j.end()) {
        OnlyFields(*v, {"rate", "depth"}, where + ".vibrato");
        // Writing the block is what turns vibrato on: an empty "vibrato": {} gives rate 5 and
        // depth 10, while leaving it out keeps both at 0. The tremolo and reverb blocks work the
        // same way.
        s.vibratoRate = Number(*v, "rate", 5, where + ".vibrato", 0, 100);
        s.vibratoDepth = Number(*v, "depth", 10, where + ".vibrato", 0, 2400);
    }
    if (auto fm = j.find("fm"); fm != j.end()) {
        OnlyFields(*fm, {"ratio", "index", "indexEnd"}, where + ".fm");
        // The lower bound of 0.01 keeps a written fm block from producing 0, the value that means
        // no FM.
        s.fmRatio = Number(*fm, "ratio", 1, where + ".fm", 0.01, 32);
        s.fmIndex = Number(*fm, "index", 1, where + ".fm", 0, 100);
        s.fmIndexEnd = Number(*fm, "indexEnd", -1, where + ".fm", -1, 100);
    }
    s.duty = Number(j, "duty", 0.5, where, 0.01, 0.99);
    return s;
}

EnvelopeRecipe ParseEnvelope(const json& j, const std::string& where) {
    OnlyFields(j, {"attack", "hold", "decay", "sustain", "release"}, where);
    EnvelopeRecipe e;
    e.attack = Number(j, "attack", e.attack, where, 0, 60);
    e.hold = Number(j, "hold", 0, where, 0, 600);
    // Has to be read before sustain, whose default depends on it: a decay of 0.04 alone gives
    // sustain 0.
    e.decay = Number(j, "decay", 0, where, 0, 600);
    // A decay with no sustain given is percussive: it falls away to nothing.
    e.sustain = Number(j, "sustain", e.decay > 0 ? 0.0 : 1.0, where, 0, 1);
    e.release = Number(j, "release", e.release, where, 0, 60);
    return e;
}

FilterRecipe ParseFilter(const json& j, const std::string& where) {
    OnlyFields(j, {"type", "freq", "freqEnd", "q"}, where);
    FilterRecipe f;
    // A missing type matches none of the names and ends in the error, so a filter block that
    // parses never has type None.
    const std::string type = j.value("type", "");
    if (type == "lowpass") {
        f.type = FilterType::Lowpass;
    } else if (type == "highpass") {
        f.type = FilterType::Highpass;
    } else if (type == "bandpass") {
        f.type = FilterType::Bandpass;
    } else {
        throw RecipeError(where + ": filter type must be lowpass, highpass or bandpass");
    }
    f.freq = Number(j, "freq", f.freq, where, 10, 20000);
    f.freqEnd = Number(j, "freqEnd", 0, where, 0, 20000);
    f.q = Number(j, "q", f.q, where, 0.1, 30);
    return f;
}

// A step [4, [60, 64], 2, 0.8] becomes beat 4, midi {60, 64}, length 2 beats and velocity 0.8.
// With only three entries the velocity stays at its default of 1.
std::vector<NoteRecipe> ParseNotes(const json& steps, const std::string& where) {
    if (!steps.is_array()) throw RecipeError(where + ": 'steps' must be an array");
    std::vector<NoteRecipe> notes;
    for (size_t i = 0; i < steps.size(); ++i) {
        const json& s = steps[i];
        const std::string at = where + ".steps[" + std::to_string(i) + "]";
        if (!s.is_array() || s.size() < 3 || s.size() > 4)
            throw RecipeError(at + ": expected [beat, midi, beats, velocity]");
        NoteRecipe n;
        if (!s[0].is_number() || !s[2].is_number())
            throw RecipeError(at + ": beat and length must be numbers");
        n.beat = s[0].get<double>();
        n.beats = s[2].get<double>();
        if (s.size() == 4) {
            if (!s[3].is_number()) throw RecipeError(at + ": velocity must be a number");
            n.velocity = s[3].get<double>();
        }
        auto addMidi = [&](const json& m) {
            // The integer test comes first, so 60.5 is refused instead of being cut to 60 by the
            // conversion.
            if (!m.is_number_integer() || m.get<int>() < 12 || m.get<int>() > 120)
                throw RecipeError(at + ": midi notes are integers from 12 to 120");
            n.midi.push_back(m.get<int>());
        };
        // A chord is an array and a single note a bare number; both end up in the same list. An
        // empty array passes and leaves the list empty.
        if (s[1].is_array()) {
            for (const json& m : s[1])
                addMidi(m);
        } else {
            addMidi(s[1]);
        }
        // Beat 0 is the start and is allowed, but a length of 0 is not. A velocity of 0 passes
        // too.
        if (n.beat < 0 || n.beats <= 0 || n.velocity < 0)
            throw RecipeError(at + ": negative timing or velocity");
        notes.push_back(std::move(n));
    }
    return notes;
}

LayerRecipe ParseLayer(const json& j, const std::string& where) {
    OnlyFields(j,
               {"source", "start", "length", "gain", "gainDb", "pan", "envelope", "filter", "tremolo",
                "drive", "repeat", "notes"},
               where);
    LayerRecipe l;
    if (!j.contains("source")) throw RecipeError(where + ": 'source' is required");
    l.source = ParseSource(j["source"], where + ".source");
    l.start = Number(j, "start", 0, where, 0, 600);
    l.length = Number(j, "length", -1, where, -1, 600);
    l.gain = Number(j, "gain", 1, where, 0, 100);
    // Takes precedence when both gains are given. Decibels become a linear factor: -6 gives about
    // 0.501, and the upper limit of 40 gives 100, the same ceiling as the linear field.
    if (j.contains("gainDb")) l.gain = std::pow(10.0, Number(j, "gainDb", 0, where, -120, 40) / 20.0);
    l.pan = Number(j, "pan", 0, where, -1, 1);
    if (j.contains("envelope")) l.envelope = ParseEnvelope(j["envelope"], where + ".envelope");
    if (j.contains("filter")) l.filter = ParseFilter(j["filter"], where + ".filter");
    if (auto t = j.find("tremolo"); t != j.end()) {
        OnlyFields(*t, {"rate", "depth"}, where + ".tremolo");
        l.tremoloRate = Number(*t, "rate", 4, where + ".tremolo", 0, 200);
        l.tremoloDepth = Number(*t, "depth", 0.5, where + ".tremolo", 0, 1);
    }
    l.drive = Number(j, "drive", 0, where, 0, 50);
    if (auto r = j.find("repeat"); r != j.end()) {
        OnlyFields(*r, {"count", "interval", "gain", "jitter"}, where + ".repeat");
        // The range check runs before the cast, so the value fits an int. Fractions are cut off:
        // 2.7 repeats become 2.
        l.repeatCount = static_cast<int>(Number(*r, "count", 1, where + ".repeat", 1, 512));
        l.repeatInterval = Number(*r, "interval", 0.1, where + ".repeat", 0, 600);
        l.repeatGain = Number(*r, "gain", 1, where + ".repeat", 0, 4);
        l.repeatJitter = Number(*r, "jitter", 0, where + ".repeat", 0, 10);
    }
    if (auto n = j.find("notes"); n != j.end()) {
        OnlyFields(*n, {"bpm", "steps"}, where + ".notes");
        // The minimum of 10 keeps bpm above 0 whenever a notes block is present; without one it
        // stays 0, which is how a layer that plays notes is told apart.
        l.bpm = Number(*n, "bpm", 90, where + ".notes", 10, 400);
        if (!n->contains("steps")) throw RecipeError(where + ".notes: 'steps' is required");
        l.notes = ParseNotes((*n)["steps"], where + ".notes");
    }
    return l;
}

SoundRecipe ParseSound(const std::string& key, const json& j) {
    const std::string where = "sound '" + key + "'";
    OnlyFields(j,
               {"length", "rate", "channels", "peak", "seed", "loop", "loopMode", "loopFade", "fadeIn",
                "fadeOut", "variants", "vary", "reverb", "layers", "comment"},
               where);
    // The key becomes a file name in OutputNames. Allowing only these characters rules out path
    // separators, dots and names that differ only in case.
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            throw RecipeError(where + ": keys are lower_snake_case");
    }
    SoundRecipe s;
    s.key = key;
    // Tested here because Number would hand back its fallback of 0 without complaint.
    if (!j.contains("length")) throw RecipeError(where + ": 'length' is required");
    s.length = Number(j, "length", 0, where, 0.005, 120);
    s.rate = static_cast<int>(Number(j, "rate", 44100, where, 8000, 96000));
    s.channels = static_cast<int>(Number(j, "channels", 1, where, 1, 2));
    s.peakDb = Number(j, "peak", -3, where, -60, -0.1);
    // The upper bound is the largest uint32_t, which a double holds exactly, so the cast cannot
    // overflow.
    s.seed = static_cast<uint32_t>(Number(j, "seed", 1, where, 0, 4294967295.0));
    // A value that is not a boolean makes the library throw its own exception, which ParseFile
    // also catches.
    s.loop = j.value("loop", false);
    s.loopFade = Number(j, "loopFade", 0.5, where, 0.001, 30);
    const std::string loopMode = j.value("loopMode", "crossfade");
    if (loopMode != "crossfade" && loopMode != "wrap")
        throw RecipeError(where + ": loopMode is crossfade or wrap");
    s.loopWrap = loopMode == "wrap";
    s.fadeIn = Number(j, "fadeIn", 0.003, where, 0, 30);
    s.fadeOut = Number(j, "fadeOut", 0.01, where, 0, 30);
    s.variants = static_cast<int>(Number(j, "variants", 1, where, 1, 16));
    if (auto v = j.find("vary"); v != j.end()) {
        OnlyFields(*v, {"pitch"}, where + ".vary");
        s.varyPitch = Number(*v, "pitch", 0, where + ".vary", 0, 0.5);
    }
    if (auto r = j.find("reverb"); r != j.end()) {
        OnlyFields(*r, {"mix", "room", "damp"}, where + ".reverb");
        s.reverbMix = Number(*r, "mix", 0.2, where + ".reverb", 0, 1);
        s.reverbRoom = Number(*r, "room", 0.6, where + ".reverb", 0, 0.98);
        s.reverbDamp = Number(*r, "damp", 0.4, where + ".reverb", 0, 1);
    }
    // Applies to the default fade as well: a loop of 0.4 s with no loopFade is refused, since 0.5
    // is not shorter. The test does not look at loopMode, so it covers wrap too.
    if (s.loop && s.loopFade >= s.length)
        throw RecipeError(where + ": 'loopFade' must be shorter than 'length'");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        throw RecipeError(where + ": 'layers' must be a non-empty array");
    // Layers keep their order in the array, and the index in error messages counts from 0.
    for (size_t i = 0; i < j["layers"].size(); ++i)
        s.layers.push_back(ParseLayer(j["layers"][i], where + " layer " + std::to_string(i)));
    return s;
}

}  // namespace

std::optional<std::vector<SoundRecipe>> RecipeParser::ParseFile(const json& file, std::string& error) {
    try {
        OnlyFields(file, {"sounds", "comment"}, "file");
        if (!file.contains("sounds") || !file["sounds"].is_object())
            throw RecipeError("file: 'sounds' must be an object");
        std::vector<SoundRecipe> sounds;
        // This JSON type sorts object keys, so sounds come out in alphabetical order of their
        // keys, not in file order.
        for (const auto& [key, value] : file["sounds"].items())
            sounds.push_back(ParseSound(key, value));
        return sounds;
    } catch (const RecipeError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // Covers type errors thrown by the library itself. Its text does not carry the `where`
        // prefix that the parser's own errors have.
        error = e.what();
    }
    return std::nullopt;
}

// The first variant has no number: "step_wood" with 3 variants gives step_wood.wav,
// step_wood_2.wav and step_wood_3.wav. With 1 variant the loop does not run and only the plain
// name remains.
std::vector<std::string> RecipeParser::OutputNames(const SoundRecipe& sound) {
    std::vector<std::string> names{sound.key + ".wav"};
    for (int v = 2; v <= sound.variants; ++v)
        names.push_back(sound.key + "_" + std::to_string(v) + ".wav");
    return names;
}
