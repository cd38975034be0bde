// EnemyTuner: a developer panel for adjusting one enemy while the game runs: fourteen sliders and
// a toggle write its values at once, two texts give a rough live readout of its state and senses,
// and three buttons store the values (EnemyTuning, under "ENEMY_TUNING_V1"), load them back or
// refresh the controls from the enemy. A stored tuning is applied when a scene with the panel
// starts. It works only in developer builds; elsewhere its whole object is switched off, so the
// panel and its button never show.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class EnemyAI;
struct EnemyTuning;

class EnemyTuner : public engine::Behaviour {
public:
    static constexpr std::string_view KEY = "ENEMY_TUNING_V1";

    engine::Ref<EnemyAI> enemy;             // none: the first in the scene
    engine::Ref<engine::GameObject> panel;  // the controls, shown and hidden by UI_TogglePanel
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Text> stateText, senseText;
    engine::Ref<engine::Slider> s_viewDistance, s_viewAngle, s_hearingRadius, s_chaseLose, s_searchDur,
        s_attackRange, s_attackCd, s_patrolSpd, s_chaseSpd, s_stunBuild, s_stunThreshold, s_stunDuration,
        s_flashEffDist, s_lookAlignNeeded;
    engine::Ref<engine::Toggle> t_stunEnabled;

    void UI_OnViewDistance(float v);
    void UI_OnViewAngle(float v);
    void UI_OnHearingRadius(float v);
    void UI_OnChaseLose(float v);
    void UI_OnSearchDur(float v);
    void UI_OnAttackRange(float v);
    void UI_OnAttackCooldown(float v);
    void UI_OnPatrolSpeed(float v);
    void UI_OnChaseSpeed(float v);
    void UI_OnStunEnabled(bool on);
    void UI_OnStunBuild(float v);
    void UI_OnStunThreshold(float v);
    void UI_OnStunDuration(float v);
    void UI_OnFlashEffDist(float v);
    void UI_OnLookAlign(float v);

    void UI_TogglePanel();
    void Btn_Save();
    void Btn_Load();
    void Btn_ResetToUI();

    void ApplyTuning(const EnemyTuning& t);
    void FromEnemyToUI(const EnemyAI& e);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool LoadStored();
    void Write(float EnemyAI::*field, float v);
};
