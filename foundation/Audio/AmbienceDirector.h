// AmbienceDirector: the game scene's ambient bed. One world loop (outside) and at most one zone
// loop; entering a zone (AmbienceZone) fades the world out and the zone in, leaving it fades back.
// At scene start it also fades the menu music out. Loops come from AudioManager::PlayAmbience and
// go back with StopAndRelease. Every fade runs on real time, so they go on while the game is paused.
//
// Every loop the director starts stays on its list until it is released, and all of them are
// released when the director goes with its scene, including loops still fading out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Audio/AudioHandle.h"

class AmbienceDirector : public engine::Behaviour {
public:
    static engine::Ref<AmbienceDirector> Instance;

    std::string worldKey = "outside_ambiance";
    engine::Ref<engine::Transform> worldPoint;  // the director's own position when none
    float menuMusicFadeOut = 1;                 // seconds, real time
    float worldFadeIn = 0.7f;
    float worldFadeOut = 0.5f;
    float zoneFadeIn = 0.6f;
    float zoneFadeOut = 0.5f;

    void StartWorld();
    void StopWorld();
    void EnterZone(std::string_view key, const engine::Vec3& position);
    // Designer operation "EnterZone": the zone loop plays at the director.
    void EnterZoneAt(std::string_view key);
    void ExitZone();

    const AudioHandle& worldSrc() const { return worldSrc_; }
    const AudioHandle& zoneSrc() const { return zoneSrc_; }
    // Loops started and not yet given back (held ones and ones fading out).
    size_t loopCount() const { return loops_.size(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Loop {
        AudioHandle handle;
        engine::TaskHandle fade;  // the fade in or out running on it
        bool fadingOut = false;
    };
    Loop* FindLoop(const AudioHandle& handle);
    void Forget(const AudioHandle& handle);
    void FadeIn(const AudioHandle& handle, float from, float seconds);
    void FadeOutAndRelease(AudioHandle& field, float seconds);
    engine::Task CoFadeTo(AudioHandle handle, float target, float seconds);
    engine::Task CoFadeOutAndRelease(AudioHandle handle, float seconds, bool world);

    AudioHandle worldSrc_;
    AudioHandle zoneSrc_;
    std::vector<Loop> loops_;
};
