/*
 * Filters one sample at a time from the two previous inputs and outputs. That history is separate
 * from the coefficients, so the cutoff can be changed between samples without resetting the
 * filter.
 */
#include "tools/soundsynth/Biquad.h"

#include <algorithm>
#include <cmath>

void Biquad::SetFrequency(double hz) {
    // Keeps the cutoff below half the sample rate: at 44100 Hz, a request for 30000 becomes 19845.
    const double f = std::clamp(hz, 10.0, rate_ * 0.45);
    const double w = 2.0 * M_PI * f / rate_;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    switch (type_) {
        case FilterType::Lowpass:
            b0_ = (1.0 - cw) / 2.0 / a0;
            b1_ = (1.0 - cw) / a0;
            b2_ = b0_;
            break;
        case FilterType::Highpass:
            b0_ = (1.0 + cw) / 2.0 / a0;
            b1_ = -(1.0 + cw) / a0;
            b2_ = b0_;
            break;
        case FilterType::Bandpass:  // constant 0 dB peak gain
            b0_ = alpha / a0;
            b1_ = 0;
            b2_ = -alpha / a0;
            break;
        case FilterType::None:
            b0_ = 1;
            b1_ = b2_ = 0;
            a1_ = a2_ = 0;
            // Leaves early, as the shared feedback terms below would undo the pass-through.
            return;
    }
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; otherwise x1_ would be overwritten before it is saved.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}
