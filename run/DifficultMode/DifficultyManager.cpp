/*
 * Pushes the current mode's profile onto the live enemies, either when SetDifficulty is called or
 * when a scene loads. Both routes meet in ApplyDifficultyInScene, which looks the profile up from
 * CurrentMode and hands it to the enemies it finds; the scene-load route then refreshes ghost mode
 * as well. The scene subscription is taken in Awake and released in OnDestroy, so the handler's
 * captured pointer does not outlive the manager.
 */
#include "run/DifficultMode/DifficultyManager.h"

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "player/Player/GhostModePlayer.h"

using namespace engine;

Ref<DifficultyManager> DifficultyManager::Instance;

ENGINE_COMPONENT(DifficultyManager) {
    // Wakes before the ordinary components, so a scene's own Awake already finds it.
    type.Order(-60);
    type.Field("vurloProfile", &DifficultyManager::vurloProfile);
    type.Field("hayaletProfile", &DifficultyManager::hayaletProfile);
    type.Field("kolayProfile", &DifficultyManager::kolayProfile);
    type.Field("normalProfile", &DifficultyManager::normalProfile);
    type.Field("zorProfile", &DifficultyManager::zorProfile);
    type.Field("tehlikeliProfile", &DifficultyManager::tehlikeliProfile);
    type.Field("CurrentMode", &DifficultyManager::CurrentMode);
    type.Operation("SetDifficulty", &DifficultyManager::SetDifficulty);
    type.Operation("ApplyDifficultyInScene", &DifficultyManager::ApplyDifficultyInScene);
}

void DifficultyManager::Awake() {
    // A duplicate leaves here before subscribing, so one scene load is not handled twice.
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
    sceneLoaded_ = SceneManager::sceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { OnSceneLoaded(); });
}

void DifficultyManager::OnDestroy() {
    sceneLoaded_.Reset();
    // A duplicate being destroyed must not clear the reference to the manager that won the claim.
    if (Instance.Get() == this) Instance = nullptr;
}

const DifficultyProfile* DifficultyManager::ProfileFor(DifficultyMode mode) const {
    switch (mode) {
        case DifficultyMode::Vurlo:
            return vurloProfile.Get();
        case DifficultyMode::Hayalet:
            return hayaletProfile.Get();
        case DifficultyMode::Kolay:
            return kolayProfile.Get();
        case DifficultyMode::Zor:
            return zorProfile.Get();
        case DifficultyMode::Tehlikeli:
            return tehlikeliProfile.Get();
        case DifficultyMode::Normal:
            break;
    }
    return normalProfile.Get();
}

const DifficultyProfile* DifficultyManager::CurrentProfile() const {
    return ProfileFor(CurrentMode);
}

void DifficultyManager::SetDifficulty(DifficultyMode mode) {
    // Set before applying, because ApplyDifficultyInScene reads the mode back through
    // CurrentProfile.
    CurrentMode = mode;
    ApplyDifficultyInScene();
    Log::Error(Format("[DIFFICULTY] Mod seçildi: {0}", DifficultyModeName(mode)));
}

void DifficultyManager::ApplyDifficultyInScene() {
    const DifficultyProfile* profile = CurrentProfile();
    // With an empty slot the enemies are left untouched and keep the values they already had.
    if (!profile) return;
    for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>(true))
        enemy->ApplyDifficulty(profile);
}

void DifficultyManager::ReapplyGhostEverywhere() {
    for (GhostModePlayer* ghost : FindObjectsOfType<GhostModePlayer>(true))
        ghost->ReapplyGhost();
}

void DifficultyManager::OnSceneLoaded() {
    ApplyDifficultyInScene();
    ReapplyGhostEverywhere();
}
