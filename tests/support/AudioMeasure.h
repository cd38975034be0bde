// Helpers for tests that listen to the loopback device: test tones and loudness of what was heard.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testsupport {

// A mono sine tone at `frequency` Hz, `seconds` long, peak `amplitude`, sampled at `rate` Hz.
inline std::shared_ptr<engine::AudioClip> SineClip(std::string name, float seconds, float frequency = 440.0f,
                                                   float amplitude = 0.5f, int rate = 48000,
                                                   int channels = 1) {
    engine::PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = rate;
    const int frames = static_cast<int>(std::lround(seconds * rate));
    pcm.samples.resize(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / rate);
        for (int c = 0; c < channels; ++c)
            pcm.samples[static_cast<size_t>(i) * channels + c] = v;
    }
    return engine::AudioClip::Create(std::move(name), std::move(pcm));
}

// Root-mean-square level of one channel of interleaved stereo, over frames [from, to).
inline double ChannelRms(const std::vector<float>& stereo, int channel, size_t fromFrame = 0,
                         size_t toFrame = static_cast<size_t>(-1)) {
    const size_t frames = stereo.size() / 2;
    if (toFrame > frames) toFrame = frames;
    if (fromFrame >= toFrame) return 0.0;
    double sum = 0;
    for (size_t f = fromFrame; f < toFrame; ++f) {
        const double v = stereo[f * 2 + channel];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(toFrame - fromFrame));
}

// Both channels together.
inline double StereoRms(const std::vector<float>& stereo, size_t fromFrame = 0,
                        size_t toFrame = static_cast<size_t>(-1)) {
    const double l = ChannelRms(stereo, 0, fromFrame, toFrame);
    const double r = ChannelRms(stereo, 1, fromFrame, toFrame);
    return std::sqrt((l * l + r * r) / 2.0);
}

}  // namespace testsupport
