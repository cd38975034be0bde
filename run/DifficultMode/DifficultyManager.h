// DifficultyManager: the persistent holder of the chosen difficulty mode and its profile. The
// first manager lives for the whole process (a later one destroys its own object); it starts at
// `Vurlo`, so it must already exist in the menu scene for a choice there to count. Whenever a scene
// loads it applies the current profile to the scene and re-applies the player's ghost mode, after
// the scene's objects exist and before their Start. The mode is never stored.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "run/DifficultMode/DifficultyMode.h"
#include "run/DifficultMode/DifficultyProfile.h"

class DifficultyManager : public engine::Behaviour {
public:
    static engine::Ref<DifficultyManager> Instance;

    // Content paths of the six profiles; an empty slot applies nothing for its mode.
    engine::AssetRef<DifficultyProfile> vurloProfile;
    engine::AssetRef<DifficultyProfile> hayaletProfile;
    engine::AssetRef<DifficultyProfile> kolayProfile;
    engine::AssetRef<DifficultyProfile> normalProfile;
    engine::AssetRef<DifficultyProfile> zorProfile;
    engine::AssetRef<DifficultyProfile> tehlikeliProfile;

    DifficultyMode CurrentMode = DifficultyMode::Vurlo;

    // The profile of `CurrentMode`; `Normal` and any value outside the six give the normal one.
    // Null when that slot is empty.
    const DifficultyProfile* CurrentProfile() const;
    const DifficultyProfile* ProfileFor(DifficultyMode mode) const;

    // Chooses the mode, applies it to the loaded scenes and logs the choice.
    void SetDifficulty(DifficultyMode mode);
    // Copies the current profile onto every enemy of the loaded scenes, inactive ones included.
    void ApplyDifficultyInScene();
    // Re-applies ghost mode on every GhostModePlayer of the loaded scenes, inactive ones included.
    static void ReapplyGhostEverywhere();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    engine::Subscription sceneLoaded_;
};
