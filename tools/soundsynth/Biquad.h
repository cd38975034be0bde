// Biquad: one second-order filter section (the usual audio cookbook low-pass, high-pass and
// band-pass), with a cutoff that may move while it runs.
#pragma once

#include "tools/soundsynth/Recipe.h"

class Biquad {
public:
    Biquad(FilterType type, double q, int rate) : type_(type), q_(q), rate_(rate) {}
    // Recomputes the coefficients for a cutoff (or centre) of `hz`.
    void SetFrequency(double hz);
    double Process(double x);

private:
    FilterType type_;
    double q_;
    int rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
