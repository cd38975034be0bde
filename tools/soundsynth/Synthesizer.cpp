/*
 * Turns a recipe into samples by adding voices into shared double buffers, one per channel. Each
 * layer becomes a list of voices, from notes or from a single source, and VoiceRenderer mixes
 * every repeat of them in. Reverb, DC removal, loop folding or fades, and peak scaling then run
 * over the whole mix, in that order, since each works on the result of the step before. Random
 * numbers come from seeds built from the recipe seed, variant, layer, voice and repeat, which
 * keeps the output repeatable.
 */
#include "tools/soundsynth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "tools/soundsynth/Biquad.h"
#include "tools/soundsynth/Reverb.h"

namespace {

// xorshift64*: small, fast and the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        // Xorshift maps zero to zero, so a zero state would give zeros for ever.
        if (state_ == 0) state_ = 1;
    }
    double Uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The top 53 bits divided by 2^53 fill a double exactly, giving 0 up to but not including
        // 1.
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
    }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

// Level at `t` seconds into a voice: linear attack, flat hold, exponential fall towards sustain,
// all multiplied by a release that ends at `length`. With attack 0 the first branch is never
// taken, so nothing divides by zero.
double Envelope(const EnvelopeRecipe& e, double t, double length) {
    double level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.hold || e.decay <= 0) {
        level = 1.0;
    } else {
        const double u = t - e.attack - e.hold;
        // After one `decay` time, exp(-5) leaves under 1% of the way to sustain.
        level = e.sustain + (1.0 - e.sustain) * std::exp(-5.0 * u / e.decay);
    }
    // A release longer than the voice is cut to fit, and so may overlap the attack and decay.
    const double release = std::min(e.release, length);
    const double releaseStart = length - release;
    if (release > 0 && t > releaseStart) {
        const double r = std::clamp((t - releaseStart) / release, 0.0, 1.0);
        level *= 0.5 + 0.5 * std::cos(M_PI * r);
    }
    return level;
}

// Band-limits the jumps of square and saw waves (polynomial BLEP), so high notes do not alias.
double PolyBlep(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step per sample; only the samples within
    // one step of the jump change. At t = 0 it returns -1, which pulls a square's fresh +1 to the
    // midpoint 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Voice {
    double freq;   // Hz at the start
    double start;  // seconds
    double length;
    double gain;
};

// Mixes voices of one layer into the caller's buffers, adding to what is there. It holds
// references, so the recipe, layer and buffers must outlive it; a null `right` means mono.
class VoiceRenderer {
public:
    VoiceRenderer(const SoundRecipe& sound, const LayerRecipe& layer, double pitchFactor,
                  std::vector<double>& left, std::vector<double>* right)
        : sound_(sound), layer_(layer), pitch_(pitchFactor), left_(left), right_(right) {}

    void Render(const Voice& v, Random& rng) {
        const int rate = sound_.rate;
        const SourceRecipe& src = layer_.source;
        const auto first = static_cast<int64_t>(std::llround(v.start * rate));
        const auto count = static_cast<int64_t>(std::llround(v.length * rate));
        // The glide is a ratio taken from the source's own frequencies, so each note of a melody
        // slides by the same interval. Without a positive end frequency the ratio is 1.
        const double glide = src.freqEnd > 0 ? src.freqEnd / src.freq : 1.0;
        const FilterRecipe& fr = layer_.filter;
        std::optional<Biquad> filter;
        if (fr.type != FilterType::None) filter.emplace(fr.type, fr.q, rate);
        const double filterGlide = fr.freqEnd > 0 ? fr.freqEnd / fr.freq : 1.0;
        // Constant-power pan: 0 gives gain 1 on both sides, -1 gives 1.414 left and 0 right.
        const double panAngle = (layer_.pan + 1.0) * M_PI / 4.0;
        const double gainL = right_ ? std::cos(panAngle) * M_SQRT2 : 1.0;
        const double gainR = right_ ? std::sin(panAngle) * M_SQRT2 : 0.0;
        const double driveNorm = layer_.drive > 0 ? std::tanh(1.0 + layer_.drive) : 1.0;
        // A negative end index means the FM index stays constant.
        const double indexEnd = src.fmIndexEnd >= 0 ? src.fmIndexEnd : src.fmIndex;
        double phase = 0, modPhase = 0;
        double pink[7] = {0, 0, 0, 0, 0, 0, 0};
        double brown = 0;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t at = first + i;
            if (at < 0) continue;
            // Voices running past the buffer are cut off there, which keeps the writes below in
            // range.
            if (at >= static_cast<int64_t>(left_.size())) break;
            const double t = static_cast<double>(i) / rate;
            const double progress = v.length > 0 ? t / v.length : 0.0;
            // Geometric glide: from 440 to 880 Hz, the halfway point is 622 Hz, an equal musical
            // step each way.
            double f = v.freq * pitch_ * std::pow(glide, progress);
            // Depth is in cents, 1200 to the octave, so 100 swings the pitch a semitone up and
            // down.
            if (src.vibratoDepth > 0)
                f *= std::pow(2.0, src.vibratoDepth / 1200.0 * std::sin(2.0 * M_PI * src.vibratoRate * t));
            // The cap at half a cycle keeps PolyBlep's windows before and after a jump from
            // overlapping.
            const double dt = std::min(f / rate, 0.5);
            double x = 0;
            switch (src.type) {
                case Waveform::Sine: {
                    const double index = src.fmIndex + (indexEnd - src.fmIndex) * progress;
                    x = std::sin(2.0 * M_PI * phase +
                                 (src.fmRatio > 0 ? index * std::sin(2.0 * M_PI * modPhase) : 0.0));
                    break;
                }
                case Waveform::Square: {
                    x = phase < src.duty ? 1.0 : -1.0;
                    x += PolyBlep(phase, dt);
                    // The falling edge sits at phase = duty, so the phase is shifted to put that
                    // edge at 0: with duty 0.25, phase 0.3 becomes 0.05.
                    x -= PolyBlep(std::fmod(phase + 1.0 - src.duty, 1.0), dt);
                    break;
                }
                case Waveform::Saw:
                    x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                    break;
                case Waveform::Triangle:
                    // Runs from 1 at phase 0 to -1 at 0.5 and back; it has corners but no jumps,
                    // so it takes no PolyBlep.
                    x = 4.0 * std::fabs(phase - 0.5) - 1.0;
                    break;
                case Waveform::Noise:
                    x = rng.Bipolar();
                    break;
                case Waveform::Pink: {
                    const double w = rng.Bipolar();
                    // White noise through several one-pole filters with different memories, summed
                    // to approximate a spectrum falling with frequency.
                    pink[0] = 0.99886 * pink[0] + w * 0.0555179;
                    pink[1] = 0.99332 * pink[1] + w * 0.0750759;
                    pink[2] = 0.96900 * pink[2] + w * 0.1538520;
                    pink[3] = 0.86650 * pink[3] + w * 0.3104856;
                    pink[4] = 0.55000 * pink[4] + w * 0.5329522;
                    pink[5] = -0.7616 * pink[5] - w * 0.0168980;
                    x = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) *
                        0.11;
                    // Set after the sum, because the sum needs the previous sample's value.
                    pink[6] = w * 0.115926;
                    break;
                }
                case Waveform::Brown:
                    // A leaky running sum of noise: dividing by 1.02 keeps it within -1..1, where
                    // a plain sum would drift without limit.
                    brown = (brown + 0.02 * rng.Bipolar()) / 1.02;
                    x = brown * 3.5;
                    break;
            }
            phase += f / rate;
            // Phases count cycles and must stay in 0..1 for the duty test and PolyBlep.
            phase -= std::floor(phase);
            modPhase += f * src.fmRatio / rate;
            modPhase -= std::floor(modPhase);
            if (filter) {
                // The cutoff is updated every 16 samples, about 0.36 ms at 44.1 kHz, and follows
                // the variant's pitch.
                if (i % 16 == 0) filter->SetFrequency(fr.freq * pitch_ * std::pow(filterGlide, progress));
                x = filter->Process(x);
            }
            // Dividing by tanh(1 + drive) keeps an input of 1 at 1 while quieter parts rise: with
            // drive 3, 0.25 comes out near 0.76.
            if (layer_.drive > 0) x = std::tanh(x * (1.0 + layer_.drive)) / driveNorm;
            // Starts at full level and dips to 1 - depth half a tremolo cycle later.
            if (layer_.tremoloDepth > 0)
                x *= 1.0 - layer_.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * M_PI * layer_.tremoloRate * t));
            x *= Envelope(layer_.envelope, t, v.length) * v.gain;
            left_[at] += x * gainL;
            if (right_) (*right_)[at] += x * gainR;
        }
    }

private:
    const SoundRecipe& sound_;
    const LayerRecipe& layer_;
    double pitch_;
    std::vector<double>& left_;
    std::vector<double>* right_;
};

// Note 69 is 440 Hz and 12 notes make an octave, so 60 gives about 261.6 Hz.
double MidiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A first-order high-pass that removes a constant offset; at 44.1 kHz its corner is near 3.5 Hz,
// below hearing.
void RemoveDc(std::vector<double>& x) {
    double prevIn = 0, prevOut = 0;
    for (double& s : x) {
        const double y = s - prevIn + 0.9995 * prevOut;
        prevIn = s;
        prevOut = y;
        s = y;
    }
}

}  // namespace

std::vector<float> Synthesizer::Render(const SoundRecipe& sound, int variant) {
    Random variantRng(sound.seed * 7919u + static_cast<uint64_t>(variant) * 104729u);
    // Variant 1 keeps the recipe's pitch; with varyPitch 0.05 later ones fall between 0.95 and
    // 1.05.
    const double pitchFactor = variant > 1 ? 1.0 + sound.varyPitch * variantRng.Bipolar() : 1.0;
    const double tail = sound.loop ? sound.loopFade : 0.0;
    // A loop is rendered longer than it will last, and the extra is folded into its start below.
    // Length 2 s with a 0.5 s fade at 44100 Hz gives 110250 frames, of which 88200 remain.
    const double rendered = sound.length + tail;
    const auto frames = static_cast<size_t>(std::llround(rendered * sound.rate));
    const auto loopFrames = static_cast<size_t>(std::llround(sound.length * sound.rate));
    const bool stereo = sound.channels == 2;
    std::vector<double> left(frames, 0.0);
    std::vector<double> right(stereo ? frames : 0, 0.0);

    for (size_t li = 0; li < sound.layers.size(); ++li) {
        const LayerRecipe& layer = sound.layers[li];
        // A looping bed's layers run through the crossfade tail; a wrapped loop's end at the loop point.
        const double layerEnd = sound.loop && !sound.loopWrap ? rendered : sound.length;
        std::vector<Voice> voices;
        if (layer.bpm > 0) {
            // At 120 bpm a beat lasts 0.5 s, so a note on beat 3 starts 1.5 s after the layer.
            const double beat = 60.0 / layer.bpm;
            for (const NoteRecipe& n : layer.notes) {
                for (int midi : n.midi)
                    voices.push_back({MidiToHz(midi), layer.start + n.beat * beat, n.beats * beat,
                                      layer.gain * n.velocity});
            }
        } else {
            // A negative length means the layer lasts until its end point.
            const double length = layer.length >= 0 ? layer.length : layerEnd - layer.start;
            voices.push_back({layer.source.freq, layer.start, length, layer.gain});
        }
        VoiceRenderer renderer(sound, layer, pitchFactor, left, stereo ? &right : nullptr);
        for (size_t vi = 0; vi < voices.size(); ++vi) {
            for (int r = 0; r < layer.repeatCount; ++r) {
                Random rng(sound.seed + variant * 1000003ull + li * 10007ull + vi * 101ull + r * 7ull);
                Voice v = voices[vi];
                // The jitter takes the generator's first draw, before any noise, so changing the
                // order of draws changes the sound.
                v.start += r * layer.repeatInterval + layer.repeatJitter * rng.Uniform();
                v.gain *= std::pow(layer.repeatGain, r);
                renderer.Render(v, rng);
            }
        }
    }

    if (sound.reverbMix > 0) {
        Reverb roomL(sound.rate, sound.reverbRoom, sound.reverbDamp, 0);
        // The offset gives the right channel different echo times, so the two tails do not match.
        Reverb roomR(sound.rate, sound.reverbRoom, sound.reverbDamp, 23);
        for (size_t i = 0; i < frames; ++i) {
            const double wetL = roomL.Process(stereo ? left[i] : left[i]);
            left[i] = left[i] * (1.0 - sound.reverbMix) + wetL * sound.reverbMix;
            if (stereo)
                right[i] = right[i] * (1.0 - sound.reverbMix) + roomR.Process(right[i]) * sound.reverbMix;
        }
    }
    RemoveDc(left);
    if (stereo) RemoveDc(right);

    if (sound.loop) {
        const size_t fade = frames - loopFrames;
        for (std::vector<double>* ch : {&left, &right}) {
            if (ch->empty()) continue;
            std::vector<double>& x = *ch;
            // The second limit matters when the fade is longer than the loop: only frames that
            // survive the resize are written.
            for (size_t i = 0; i < fade && i < loopFrames; ++i) {
                if (sound.loopWrap) {
                    // The tail that rang past the loop point is added to the start, where it would
                    // sound on the next pass.
                    x[i] += x[loopFrames + i];
                } else {
                    // At i = 0 the result is exactly x[loopFrames], the sample that follows the
                    // loop's last one, so the seam is continuous. Sine and cosine weights keep the
                    // power steady for unrelated signals such as noise.
                    const double w = static_cast<double>(i) / fade * (M_PI / 2.0);
                    x[i] = x[i] * std::sin(w) + x[loopFrames + i] * std::cos(w);
                }
            }
            x.resize(loopFrames);
        }
    }

    // Fades first, then the peak: a transient inside the fade-in must not leave the sound too quiet.
    const size_t n = left.size();
    // Loops skip the fades, which would make a dip at every repeat.
    if (!sound.loop) {
        const auto fadeIn = static_cast<size_t>(sound.fadeIn * sound.rate);
        const auto fadeOut = static_cast<size_t>(sound.fadeOut * sound.rate);
        for (size_t i = 0; i < n; ++i) {
            double g = 1.0;
            if (i < fadeIn) g *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / fadeIn);
            // Counting from n - 1 makes the last sample exactly 0: with n = 10 and a 4-sample
            // fade, i = 6..9 use 3/4 down to 0.
            if (n - i <= fadeOut) g *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(n - 1 - i) / fadeOut);
            left[i] *= g;
            if (stereo) right[i] *= g;
        }
    }
    double peak = 0;
    for (double s : left)
        peak = std::max(peak, std::fabs(s));
    for (double s : right)
        peak = std::max(peak, std::fabs(s));
    // One gain for both channels preserves the stereo balance; -6 dB puts the peak near 0.5.
    // Near-silence is written as zeros instead of dividing by a tiny peak.
    const double scale = peak > 1e-9 ? std::pow(10.0, sound.peakDb / 20.0) / peak : 0.0;
    std::vector<float> out(n * (stereo ? 2 : 1));
    for (size_t i = 0; i < n; ++i) {
        if (stereo) {
            out[2 * i] = static_cast<float>(left[i] * scale);
            out[2 * i + 1] = static_cast<float>(right[i] * scale);
        } else {
            out[i] = static_cast<float>(left[i] * scale);
        }
    }
    return out;
}
