/*
 * Turns a content path or ready-made samples into a shared clip. A static initializer registers
 * LoadClipAsset with Assets for the AudioClip type; that loader forwards to LoadFromContent, which
 * finds the file, decodes it and ends in Create. The constructor repairs the sample shape, so
 * length() can divide by the frequency unchecked.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so clips built on different threads still get different serials; counting starts at 1,
// so 0 is not handed out.
std::atomic<uint64_t> g_nextSerial{1};

// A dot counts only after the last slash: "Audio.v2/door" has its dot at 5 and its slash at 8, so
// it has no extension.
bool HasExtension(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

std::string BaseName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::shared_ptr<Asset> LoadClipAsset(std::string_view path) {
    return AudioClip::LoadFromContent(path);
}

[[maybe_unused]] const bool g_loaderRegistered =
    (Assets::RegisterLoader(std::type_index(typeid(AudioClip)), &LoadClipAsset), true);

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), serial_(g_nextSerial.fetch_add(1)) {
    // Both minimums are applied first because the trim below and length() divide by these values.
    if (pcm_.channels < 1) pcm_.channels = 1;
    if (pcm_.frequency < 1) pcm_.frequency = 44100;
    // Drops a trailing partial frame: 7 samples in 2 channels become 6.
    pcm_.samples.resize(pcm_.samples.size() - pcm_.samples.size() % pcm_.channels);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmData pcm) {
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples()) / pcm_.frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromContent(std::string_view path) {
    std::vector<std::string> candidates;
    if (HasExtension(path)) {
        candidates.emplace_back(path);
    } else {
        candidates.push_back(std::string(path) + ".wav");
        candidates.push_back(std::string(path) + ".ogg");
    }
    // The first candidate that resolves decides the result: a .wav that fails to decode gives
    // null, and the .ogg is not tried.
    for (const std::string& candidate : candidates) {
        const std::optional<std::filesystem::path> file = Content::Resolve(candidate);
        if (!file) continue;
        const std::optional<std::string> text = Content::ReadFile(*file);  // capped like all content
        if (!text) {
            Log::Error("[Audio] cannot read " + candidate);
            return nullptr;
        }
        const std::vector<uint8_t> bytes(text->begin(), text->end());
        std::string error;
        std::optional<PcmData> pcm = AudioDecoder::Decode(bytes, error);
        if (!pcm) {
            Log::Error("[Audio] cannot read " + candidate + ": " + error);
            return nullptr;
        }
        return Create(BaseName(path), std::move(*pcm));
    }
    Log::Error("[Audio] no sound file for " + std::string(path));
    return nullptr;
}

}  // namespace engine
