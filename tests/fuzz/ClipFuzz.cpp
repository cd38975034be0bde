// Fuzz harness for the sound decoders (WAV and Ogg Vorbis): decoded clips keep to the channel and
// length caps, and every sample is a number in [-1, 1].
#include <cmath>
#include <span>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::AudioDecoder;
    std::string error;
    const std::optional<engine::PcmData> pcm =
        AudioDecoder::Decode(std::span<const uint8_t>(data, size), error);
    fuzz::Require(pcm.has_value() == error.empty());
    if (!pcm) return 0;
    fuzz::Require(pcm->channels >= 1 && pcm->channels <= AudioDecoder::kMaxChannels);
    fuzz::Require(pcm->samples.size() % static_cast<size_t>(pcm->channels) == 0);
    fuzz::Require(pcm->samples.size() / static_cast<size_t>(pcm->channels) <=
                  static_cast<size_t>(AudioDecoder::kMaxSeconds) * static_cast<size_t>(pcm->frequency));
    for (const float s : pcm->samples)
        fuzz::Require(s >= -1.0f && s <= 1.0f);
    return 0;
}
