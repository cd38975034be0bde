// Recipe: the small language the sound synthesiser reads (content/Audio/Recipes/*.json). A file
// holds named sounds; a sound is layers of sources shaped by envelopes and filters, summed, given
// an optional room, normalised to a peak level and faded (or looped seamlessly).
//
//   {"sounds": {"ui_click": {"length": 0.06, "peak": -6,
//      "layers": [{"source": {"type": "sine", "freq": 1800, "freqEnd": 1200},
//                  "envelope": {"attack": 0.001, "decay": 0.04}}]}}}
//
// Sound:   length (s, required), rate (Hz, 44100), channels (1|2), peak (dBFS, -3), seed, loop,
//          loopMode ("crossfade": the render runs loopFade past the end and that tail fades into
//          the start, for noise beds; "wrap": layers end at the loop point and whatever rings on
//          past it is added onto the start, for music), loopFade (s, 0.5), fadeIn (s, 0.003), fadeOut (s,
//          0.01), variants (n: also writes <key>_2 .. <key>_n), vary {"pitch": fraction}, reverb {"mix",
//          "room", "damp"}, layers.
// Layer:   source, start (s), length (s, to the end), gain (linear) or gainDb, pan (-1..1, stereo),
//          envelope {attack, hold, decay, sustain, release} (s; sustain 0..1, default 1 without
//          decay), filter {type lowpass|highpass|bandpass, freq, freqEnd, q}, tremolo {rate, depth},
//          drive (saturation, 0 = none), repeat {count, interval, gain (factor per repeat),
//          jitter (s)}, notes {bpm, steps: [[beat, midi | [midi...], beats, velocity], ...]}.
// Source:  type sine|square|saw|triangle|noise|pink|brown, freq (Hz), freqEnd (Hz, exponential
//          glide), vibrato {rate, depth (cents)}, fm {ratio, index, indexEnd}, duty (square).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class Waveform : int32_t { Sine, Square, Saw, Triangle, Noise, Pink, Brown };
enum class FilterType : int32_t { None, Lowpass, Highpass, Bandpass };

struct SourceRecipe {
    Waveform type = Waveform::Sine;
    double freq = 440;        // Hz
    double freqEnd = 0;       // Hz; 0 = no glide
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // cents
    double fmRatio = 0;       // 0 = no FM
    double fmIndex = 0;
    double fmIndexEnd = -1;  // < 0: same as fmIndex
    double duty = 0.5;
};

struct EnvelopeRecipe {
    double attack = 0.002;  // seconds
    double hold = 0;
    double decay = 0;       // 0: no decay stage
    double sustain = 1;     // level after the decay
    double release = 0.01;  // seconds before the layer's end
};

struct FilterRecipe {
    FilterType type = FilterType::None;
    double freq = 1000;  // Hz
    double freqEnd = 0;  // Hz; 0 = fixed
    double q = 0.707;
};

struct NoteRecipe {
    double beat = 0;
    std::vector<int> midi;
    double beats = 1;
    double velocity = 1;
};

struct LayerRecipe {
    SourceRecipe source;
    EnvelopeRecipe envelope;
    FilterRecipe filter;
    double start = 0;    // seconds
    double length = -1;  // seconds; < 0 = to the end of the sound
    double gain = 1;     // linear
    double pan = 0;
    double tremoloRate = 0;
    double tremoloDepth = 0;
    double drive = 0;
    int repeatCount = 1;
    double repeatInterval = 0;
    double repeatGain = 1;
    double repeatJitter = 0;
    double bpm = 0;  // > 0 when the layer plays notes
    std::vector<NoteRecipe> notes;
};

struct SoundRecipe {
    std::string key;
    double length = 0;
    int rate = 44100;
    int channels = 1;
    double peakDb = -3;
    uint32_t seed = 1;
    bool loop = false;
    bool loopWrap = false;  // loopMode "wrap"
    double loopFade = 0.5;
    double fadeIn = 0.003;
    double fadeOut = 0.01;
    int variants = 1;
    double varyPitch = 0;
    double reverbMix = 0;
    double reverbRoom = 0.6;
    double reverbDamp = 0.4;
    std::vector<LayerRecipe> layers;
};

class RecipeParser {
public:
    // Every sound of a recipe file; empty with `error` naming the sound, layer and field on failure.
    static std::optional<std::vector<SoundRecipe>> ParseFile(const nlohmann::json& file, std::string& error);
    // The file names every sound writes ("door_open.wav", "step_wood_2.wav", ...).
    static std::vector<std::string> OutputNames(const SoundRecipe& sound);
};
