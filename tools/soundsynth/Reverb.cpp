/*
 * Sums the echoes of parallel combs, then passes that sum through the all-passes in series. Each
 * line is a ring buffer read before it is overwritten, so its length is its delay, and an instance
 * must see one channel's samples in order.
 */
#include "tools/soundsynth/Reverb.h"

Reverb::Reverb(int rate, double room, double damp, int channelOffset) : feedback_(room), damp_(damp) {
    // Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not line up; the right
    // channel is offset a little for width.
    const int combLengths[] = {1116, 1188, 1277, 1356};
    const int allPassLengths[] = {556, 441};
    const double scale = rate / 44100.0;
    for (int length : combLengths) {
        Comb c;
        // Scaling keeps the delay time: at 22050 Hz with no offset, 1116 becomes 558 samples.
        c.buffer.assign(static_cast<size_t>((length + channelOffset) * scale), 0.0);
        combs_.push_back(std::move(c));
    }
    for (int length : allPassLengths) {
        AllPass a;
        a.buffer.assign(static_cast<size_t>((length + channelOffset) * scale), 0.0);
        allPasses_.push_back(std::move(a));
    }
}

double Reverb::Process(double x) {
    double out = 0;
    for (Comb& c : combs_) {
        const double y = c.buffer[c.index];
        // A one-pole low-pass inside the feedback loop, so treble dies faster than bass.
        c.store = y * (1.0 - damp_) + c.store * damp_;
        c.buffer[c.index] = x * 0.25 + c.store * feedback_;
        if (++c.index >= c.buffer.size()) c.index = 0;
        out += y;
    }
    for (AllPass& a : allPasses_) {
        const double delayed = a.buffer[a.index];
        const double y = -out + delayed;
        a.buffer[a.index] = out + delayed * 0.5;
        if (++a.index >= a.buffer.size()) a.index = 0;
        out = y;
    }
    return out;
}
