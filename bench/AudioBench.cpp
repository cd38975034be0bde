// Audio figures: the per-frame audio step with 64 playing 3D sources (goal below 0.2 ms for the
// placement and mix update; the loopback render is shown separately), and the cost of one keyed
// one-shot call on a warm pool (goal below 5 us).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

namespace {

// Builds a sine in memory: 0.05 radians a sample is about 126 samples a cycle, near 351 Hz, and 2
// seconds make 88200 samples.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    PcmData pcm;
    pcm.frequency = 44100;
    pcm.samples.resize(static_cast<size_t>(seconds * pcm.frequency));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::Create(name, std::move(pcm));
}

// engine is declared first, so it exists before the constructor body creates objects and is
// destroyed after the other members. The pointers here own nothing.
struct SixtyFourSources {
    Engine engine;
    std::vector<AudioSource*> sources;
    AudioListener* listener = nullptr;
    AudioMixerGroup group;

    SixtyFourSources() {
        Log::SetQuiet(true);
        listener = GameObject::Create("Ears")->AddComponent<AudioListener>();
        group = AudioMixerGroup::Find("Mixers/Main:SFX");
        const auto clip = Tone("loop", 2.0f);
        for (int i = 0; i < 64; ++i) {
            std::string name = "S";
            name += std::to_string(i);
            GameObject* go = GameObject::Create(name);
            // Steps of 0.1 radians put 64 sources round about one full circle of radius 10, inside
            // the maxDistance of 30.
            go->transform().SetPosition(Vec3(std::cos(i * 0.1f) * 10, 0, std::sin(i * 0.1f) * 10));
            auto* s = go->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = clip;
            // The clip lasts 2 seconds; looping keeps the sources playing however long the
            // benchmark runs.
            s->loop = true;
            // Every fourth source, 16 in all, gets half the blend, and i % 3 deals out the rolloff
            // modes in turn, so one step meets mixed settings.
            s->spatialBlend = i % 4 == 0 ? 0.5f : 1.0f;
            s->rolloffMode = static_cast<AudioRolloffMode>(i % 3);
            s->maxDistance = 30;
            s->outputAudioMixerGroup = group;
            s->Play();
            sources.push_back(s);
        }
        engine.Step(1.0f / 60.0f);
    }
    // Everything moves a little, as in play: every voice gets new parameters each frame.
    void Move(int frame) {
        listener->transform().SetEulerAngles(Vec3(0, frame * 0.5f, 0));
        for (size_t i = 0; i < sources.size(); ++i) {
            // Frame 0 gives the constructor's positions; each later frame adds 0.01 radians, about
            // 0.1 units along the circle.
            const float a = static_cast<float>(i) * 0.1f + frame * 0.01f;
            sources[i]->transform().SetPosition(Vec3(std::cos(a) * 10, 0, std::sin(a) * 10));
        }
    }
};

void BM_AudioStep64SourcesMixUpdate(benchmark::State& state) {
    SixtyFourSources scene;
    AudioSystem* audio = AudioSystem::Instance();
    int frame = 0;
    for (auto _ : state) {
        // The loop calls OnAudio without engine.Step, so the movement and the frame's delta are
        // set by hand, outside the timing.
        state.PauseTiming();
        scene.Move(++frame);
        Time::State().unscaledDeltaTime = 0.0f;  // no rendering: placement and mix only
        state.ResumeTiming();
        audio->OnAudio();
    }
    state.counters["sources_playing"] = static_cast<double>(scene.sources.size());
}
BENCHMARK(BM_AudioStep64SourcesMixUpdate)->Unit(benchmark::kMicrosecond);

// The timed work differs from the benchmark above only in the delta, so the gap between the two
// times is the cost of rendering.
void BM_AudioStep64SourcesWithLoopbackRender(benchmark::State& state) {
    SixtyFourSources scene;
    AudioSystem* audio = AudioSystem::Instance();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Move(++frame);
        Time::State().unscaledDeltaTime = 1.0f / 60.0f;  // 800 frames of 48 kHz stereo
        state.ResumeTiming();
        audio->OnAudio();
    }
}
BENCHMARK(BM_AudioStep64SourcesWithLoopbackRender)->Unit(benchmark::kMicrosecond);

void BM_KeyedOneShotWarmPool(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    GameObject* go = GameObject::Create("Audio");
    // Inactive until the group and the footstep list are filled, so the manager is activated with
    // both in place.
    go->SetActive(false);
    auto* audio = go->AddComponent<AudioManager>();
    audio->sfxGroup = AudioMixerGroup::Find("Mixers/Main:SFX");
    AudioManager::AudioDef def;
    def.key = "step_concrete";
    def.clip = Tone("step", 0.2f);
    audio->footsteps.push_back(def);
    go->SetActive(true);
    constexpr int kBatch = 16;  // the pool's size: every play takes an idle source
    const Vec3 at(2, 0, 3);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            audio->PlayFootstep("step_concrete", at);
        state.PauseTiming();
        // Stop comes before Update so that Update finds the sources idle and the next 16 plays
        // have a full pool.
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            s->Stop();
        audio->Update();  // takes the sources back
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // The inverted rate is seconds per play: 16000 plays in 0.032 s are 500000 a second, or 2 us
    // each.
    state.counters["us_per_play"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kBatch),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_KeyedOneShotWarmPool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
