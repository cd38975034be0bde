/*
 * Draws the menu's two clips in code, drifting fog lit by a flickering glow, and hands them to the
 * encoder frame by frame. Hashed lattice values are blended into noise, the noise into layered
 * fog, and DrawFrame lights and shades the result. A frame depends only on its recipe and index,
 * so frames can be drawn in any order. RenderClip ties it together and adds a synthesised sound to
 * the start clip.
 */
#include "tools/clipsynth/MenuClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/clipsynth/ClipEncoder.h"

namespace clipsynth {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// The fog is computed on a coarse grid and stretched: it has no fine detail anyway.
constexpr int kFieldDivisor = 4;
// Whole periods of the fog's time noise over one loop of the clip.
constexpr int kTimePeriod = 3;

uint32_t Hash(int x, int y, int t) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 static_cast<uint32_t>(t) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// Wrapping the time step makes the noise repeat: with period 3, step 3 reads the same value as
// step 0, and the second modulo turns -1 into 2. The low 16 bits of the hash are scaled to [0, 1].
float Lattice(int x, int y, int t, int period) {
    const int tw = ((t % period) + period) % period;
    return static_cast<float>(Hash(x, y, tw) & 0xFFFF) / 65535.0f;
}

// The slope is zero at 0 and 1, so neighbouring cells join without visible creases.
float Smooth(float f) {
    return f * f * (3.0f - 2.0f * f);
}

// Value noise in [0, 1], periodic in t with `period`.
float Noise(float x, float y, float t, int period) {
    // The drift can make coordinates negative, and floor keeps the cells even there: -0.3 belongs
    // to cell -1 with fraction 0.7, where a plain cast would give cell 0.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y)),
              ti = static_cast<int>(std::floor(t));
    const float fx = Smooth(x - xi), fy = Smooth(y - yi), ft = Smooth(t - ti);
    auto plane = [&](int tt) {
        const float a = Lattice(xi, yi, tt, period), b = Lattice(xi + 1, yi, tt, period);
        const float c = Lattice(xi, yi + 1, tt, period), d = Lattice(xi + 1, yi + 1, tt, period);
        const float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        return top + (bottom - top) * fy;
    };
    const float p0 = plane(ti), p1 = plane(ti + 1);
    return p0 + (p1 - p0) * ft;
}

// Four octaves; each doubles the time frequency, so every octave stays periodic over the loop.
float Fog(float x, float y, float phase) {
    float sum = 0, weight = 0.5f, total = 0;
    int period = kTimePeriod;
    float t = phase * kTimePeriod;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * Noise(x, y, t, period);
        total += weight;
        // A factor slightly off 2 keeps the grid lines of the octaves from falling on top of each
        // other. Time has to double exactly, or the loop would not close.
        x *= 2.03f;
        y *= 2.03f;
        t *= 2.0f;
        period *= 2;
        weight *= 0.5f;
    }
    // The weights add up to 0.9375; dividing by them brings the sum back to [0, 1].
    return sum / total;
}

// Rises linearly to 1 during the attack, then decays exponentially, and is zero outside [0,
// length]. With attack 1.1 and release 0.5 it is 0.5 at 0.55 s and about 0.37 at 1.6 s.
float Envelope(float t, float attack, float release, float length) {
    if (t < 0 || t > length) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / release);
}

}  // namespace

const std::vector<ClipRecipe>& MenuClipRecipes() {
    // At 24 fps the loop's 192 frames last 8 s and the start clip's 60 frames 2.5 s. DrawFrame
    // repeats the 192 and 24 for the start clip's phase, so a change to the loop's length must be
    // made there too.
    static const std::vector<ClipRecipe> recipes = {
        {"MenuFog", 1280, 720, 24, 192, false},
        {"MenuStart", 1280, 720, 24, 60, true},
    };
    return recipes;
}

void DrawFrame(const ClipRecipe& r, int index, std::vector<uint8_t>& rgb) {
    const int w = r.width, h = r.height;
    rgb.resize(static_cast<size_t>(w) * h * 3);
    const float seconds = static_cast<float>(index) / r.fps;
    // The loop's phase in [0, 1); the start clip carries on from the loop's first frame.
    const float phase = r.start ? seconds / (192.0f / 24.0f) : static_cast<float>(index) / r.frames;
    const float length = static_cast<float>(r.frames) / r.fps;
    float flare = 0, fade = 1;
    // Over the start clip the light swells for 1.2 s while the picture later fades. With 60 frames
    // at 24 fps the fade begins at about 1.46 s and reaches zero exactly at frame 59.
    if (r.start) {
        flare = std::min(1.0f, seconds / 1.2f);
        // Black by the last frame.
        fade = std::clamp((length - 1.0f / r.fps - seconds) / 1.0f, 0.0f, 1.0f);
    }
    // The sines run 5, 11 and 23 whole times per loop, so the flicker meets itself at the seam.
    // The sum stays between 0.64 and 1.
    const float flicker = 0.82f + 0.1f * std::sin(kTwoPi * 5 * phase) +
                          0.05f * std::sin(kTwoPi * 11 * phase + 1.3f) +
                          0.03f * std::sin(kTwoPi * 23 * phase + 0.4f);
    const float candle = flicker * (1.0f + 2.5f * flare);

    // Each pixel reads the node to its right and the one below, so the grid needs spare nodes at
    // the edge: at width 1280 the last pixel uses columns 319 and 320 of 322.
    const int fw = w / kFieldDivisor + 2, fh = h / kFieldDivisor + 2;
    std::vector<float> field(static_cast<size_t>(fw) * fh);
    const float driftX = 0.6f * std::sin(kTwoPi * phase), driftY = 0.3f * std::cos(kTwoPi * phase);
    for (int y = 0; y < fh; ++y) {
        for (int x = 0; x < fw; ++x) {
            const float u = static_cast<float>(x) / fw * 4.0f + driftX,
                        v = static_cast<float>(y) / fh * 2.3f + driftY;
            const float d = Fog(u, v, phase);
            // Noise below 0.32 becomes clear air and anything above about 0.77 full fog, which
            // gives the fog gaps and dense patches.
            field[static_cast<size_t>(y) * fw + x] = std::clamp((d - 0.32f) * 2.2f, 0.0f, 1.0f);
        }
    }
    // An ordered dither pattern that shifts each pixel by at most half an 8-bit step, so the dark
    // gradients do not break into bands.
    static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float cx = 0.5f * w, cy = 0.78f * h, radius = 0.33f * h;
    for (int y = 0; y < h; ++y) {
        const float fy = static_cast<float>(y) / kFieldDivisor;
        const int y0 = static_cast<int>(fy);
        const float ty = fy - y0;
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / kFieldDivisor;
            const int x0 = static_cast<int>(fx);
            const float tx = fx - x0;
            const float* row0 = &field[static_cast<size_t>(y0) * fw + x0];
            const float* row1 = row0 + fw;
            const float top = row0[0] + (row0[1] - row0[0]) * tx;
            const float bottom = row1[0] + (row1[1] - row1[0]) * tx;
            const float density = top + (bottom - top) * ty;

            const float dx = (x - cx) / radius, dy = (y - cy) / radius;
            const float glow = candle * std::exp(-(dx * dx + dy * dy));
            // The core is much narrower than the glow, taller than wide, and its centre sits 0.15
            // of a radius higher.
            const float core = candle * std::exp(-(dx * dx * 40 + (dy + 0.15f) * (dy + 0.15f) * 14));
            const float vx = (static_cast<float>(x) / w - 0.5f) * 2,
                        vy = (static_cast<float>(y) / h - 0.5f) * 2;
            // In the corners the squares add up to 2, which leaves a tenth of the light.
            const float vignette = std::max(0.0f, 1.0f - 0.45f * (vx * vx + vy * vy));
            const float lit = 0.5f + 1.1f * glow;
            float red = 0.016f + density * 0.26f * lit + glow * 0.22f + core * 0.9f;
            float green = 0.018f + density * 0.25f * lit + glow * 0.12f + core * 0.6f;
            float blue = 0.026f + density * 0.30f * lit * (1.0f - 0.5f * glow) + glow * 0.04f + core * 0.25f;
            const float k = vignette * fade * (1.0f + 0.6f * flare * density);
            const float dither = (kBayer[y & 3][x & 3] / 16.0f - 0.5f) / 255.0f;
            uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Adding 0.5 rounds to the nearest value. The dither is not scaled by the fade, but it
            // adds at most 0.4375 of a step, so a fully faded pixel still comes out as 0.
            p[0] = static_cast<uint8_t>(std::clamp(red * k + dither, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(green * k + dither, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(blue * k + dither, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

std::vector<float> StartSound(double seconds, int rate) {
    const size_t n = static_cast<size_t>(seconds * rate);
    std::vector<float> out(n);
    // The fixed seed makes the noise, and so the clip, the same on every run.
    uint32_t seed = 0x1234567u;
    float low = 0, low2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits of the generator's state are mapped to [-1, 1).
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        // Two one-pole low-passes: a dark, breathy rush.
        const float cutoff = 0.02f + 0.05f * Envelope(t, 1.0f, 0.6f, static_cast<float>(seconds));
        low += cutoff * (white - low);
        low2 += cutoff * (low - low2);
        const float whoosh = low2 * 6.0f * Envelope(t, 1.1f, 0.5f, static_cast<float>(seconds));
        // The boom starts just after the rush peaks at 1.1 s. Its pitch is 42 - 12 x bt Hz, so it
        // sinks from 42 Hz to about 26 Hz at the end of a 2.5 s clip.
        const float bt = t - 1.15f;
        const float boom =
            bt > 0 ? std::sin(kTwoPi * (42.0f * bt - 6.0f * bt * bt)) * std::exp(-bt * 2.2f) : 0.0f;
        out[i] = std::clamp(0.35f * whoosh + 0.45f * boom, -1.0f, 1.0f);
    }
    // Short fades at both ends, so the clip never clicks.
    const size_t ramp = std::min(n / 2, static_cast<size_t>(rate / 100));
    // The ramp is a hundredth of a second, 480 samples at 48000 Hz, and at most half the clip, so
    // the two fades never overlap.
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / ramp;
        out[i] *= g;
        out[n - 1 - i] *= g;
    }
    return out;
}

bool RenderClip(const ClipRecipe& recipe, const std::filesystem::path& file, std::string& error) {
    ClipSpec spec;
    spec.width = recipe.width;
    spec.height = recipe.height;
    spec.fps = recipe.fps;
    if (recipe.start)
        spec.audio = StartSound(static_cast<double>(recipe.frames) / recipe.fps, spec.audioRate);
    // The spec is moved into the encoder, sound included, so it must not be read after this line.
    std::unique_ptr<ClipEncoder> encoder = ClipEncoder::Create(file, std::move(spec), error);
    if (!encoder) return false;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < recipe.frames; ++i) {
        DrawFrame(recipe, i, rgb);
        // Finish is still called after a failure, to close the file and fetch the error text; the
        // result stays false whatever it returns.
        if (!encoder->AddFrame(rgb.data())) return encoder->Finish(error) && false;
    }
    return encoder->Finish(error);
}

}  // namespace clipsynth
