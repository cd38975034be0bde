// Reverb: a small room (four damped comb filters into two all-passes, per channel), enough to put
// a door or a melody in a space. `room` sets the tail length (0..0.98), `damp` darkens it.
#pragma once

#include <cstddef>
#include <vector>

class Reverb {
public:
    Reverb(int rate, double room, double damp, int channelOffset);
    // The wet signal for one input sample.
    double Process(double x);

private:
    struct Comb {
        std::vector<double> buffer;
        size_t index = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buffer;
        size_t index = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    double feedback_;
    double damp_;
};
