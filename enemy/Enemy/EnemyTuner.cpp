/*
 * Connects a panel of sliders, a toggle and buttons to the live fields of one EnemyAI. Control
 * events go through the UI_On handlers straight into the enemy, while FromEnemyToUI carries values
 * the other way and fills the controls silently. The enemy itself is the shared state: saving
 * reads its fields rather than the sliders, and loading writes the fields first and refreshes the
 * controls afterwards. Start looks up missing references, then applies a stored record if there is
 * a readable one. Update only reads the enemy and the player to write the two texts.
 */
#include "enemy/Enemy/EnemyTuner.h"

#include <cmath>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "enemy/Enemy/EnemyTuning.h"
#include "engine/anim/Animator.h"
#include "engine/core/DevTools.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

// The quoted names are what reflection knows these members by, so they must be kept in step by
// hand when a member is renamed. ApplyTuning and FromEnemyToUI are not registered and are reached
// from code only.
ENGINE_COMPONENT(EnemyTuner) {
    type.Field("enemy", &EnemyTuner::enemy);
    type.Field("player", &EnemyTuner::player);
    type.Field("panel", &EnemyTuner::panel);
    type.Field("stateText", &EnemyTuner::stateText);
    type.Field("senseText", &EnemyTuner::senseText);
    type.Field("s_viewDistance", &EnemyTuner::s_viewDistance);
    type.Field("s_viewAngle", &EnemyTuner::s_viewAngle);
    type.Field("s_hearingRadius", &EnemyTuner::s_hearingRadius);
    type.Field("s_chaseLose", &EnemyTuner::s_chaseLose);
    type.Field("s_searchDur", &EnemyTuner::s_searchDur);
    type.Field("s_attackRange", &EnemyTuner::s_attackRange);
    type.Field("s_attackCd", &EnemyTuner::s_attackCd);
    type.Field("s_patrolSpd", &EnemyTuner::s_patrolSpd);
    type.Field("s_chaseSpd", &EnemyTuner::s_chaseSpd);
    type.Field("t_stunEnabled", &EnemyTuner::t_stunEnabled);
    type.Field("s_stunBuild", &EnemyTuner::s_stunBuild);
    type.Field("s_stunThreshold", &EnemyTuner::s_stunThreshold);
    type.Field("s_stunDuration", &EnemyTuner::s_stunDuration);
    type.Field("s_flashEffDist", &EnemyTuner::s_flashEffDist);
    type.Field("s_lookAlignNeeded", &EnemyTuner::s_lookAlignNeeded);
    type.Operation("UI_OnViewDistance", &EnemyTuner::UI_OnViewDistance);
    type.Operation("UI_OnViewAngle", &EnemyTuner::UI_OnViewAngle);
    type.Operation("UI_OnHearingRadius", &EnemyTuner::UI_OnHearingRadius);
    type.Operation("UI_OnChaseLose", &EnemyTuner::UI_OnChaseLose);
    type.Operation("UI_OnSearchDur", &EnemyTuner::UI_OnSearchDur);
    type.Operation("UI_OnAttackRange", &EnemyTuner::UI_OnAttackRange);
    type.Operation("UI_OnAttackCooldown", &EnemyTuner::UI_OnAttackCooldown);
    type.Operation("UI_OnPatrolSpeed", &EnemyTuner::UI_OnPatrolSpeed);
    type.Operation("UI_OnChaseSpeed", &EnemyTuner::UI_OnChaseSpeed);
    type.Operation("UI_OnStunEnabled", &EnemyTuner::UI_OnStunEnabled);
    type.Operation("UI_OnStunBuild", &EnemyTuner::UI_OnStunBuild);
    type.Operation("UI_OnStunThreshold", &EnemyTuner::UI_OnStunThreshold);
    type.Operation("UI_OnStunDuration", &EnemyTuner::UI_OnStunDuration);
    type.Operation("UI_OnFlashEffDist", &EnemyTuner::UI_OnFlashEffDist);
    type.Operation("UI_OnLookAlign", &EnemyTuner::UI_OnLookAlign);
    type.Operation("UI_TogglePanel", &EnemyTuner::UI_TogglePanel);
    type.Operation("Btn_Save", &EnemyTuner::Btn_Save);
    type.Operation("Btn_Load", &EnemyTuner::Btn_Load);
    type.Operation("Btn_ResetToUI", &EnemyTuner::Btn_ResetToUI);
}

namespace {

// Fills a control without raising its change event; otherwise each refresh would run the matching
// UI_On handler and write the value back into the enemy. A control that is not assigned is
// skipped, so a panel may leave some out.
void Set(Slider* s, float v) {
    if (s) s->SetValueWithoutNotify(v);
}
void Set(Toggle* t, bool v) {
    if (t) t->SetIsOnWithoutNotify(v);
}
// A slider or a designer event list can hand over anything; only finite values reach the enemy.
bool Usable(float v) {
    return std::isfinite(v);
}

}  // namespace

// Outside developer builds this switches off both the component and its whole object. Start and
// the save, load and reset buttons test kDevTools again for themselves.
void EnemyTuner::Awake() {
    if (kDevTools) return;
    SetEnabled(false);
    gameObject().SetActive(false);
}

void EnemyTuner::UI_TogglePanel() {
    if (GameObject* p = panel.Get()) p->SetActive(!p->activeSelf());
}

void EnemyTuner::Start() {
    if (!kDevTools) return;
    if (!enemy) enemy = FindObjectOfType<EnemyAI>(true);
    // The enemy's own player reference is preferred, so the distances shown are measured to the
    // same target the enemy uses; the tag lookup is only the fallback. This has to follow the
    // enemy lookup above.
    if (!player) {
        if (enemy && enemy->player)
            player = enemy->player;
        else if (GameObject* tagged = GameObject::FindWithTag("Player"))
            player = &tagged->transform();
    }
    if (!enemy) return;
    FromEnemyToUI(*enemy);
    // The controls already show the scene's values. A stored record changes the enemy without
    // touching the controls, so they have to be filled a second time.
    if (LoadStored()) FromEnemyToUI(*enemy);
}

bool EnemyTuner::LoadStored() {
    // A key that does not exist is the ordinary first run and returns quietly; only a record that
    // is there but cannot be read is logged.
    if (!enemy || !Prefs::HasKey(KEY)) return false;
    std::string error;
    const std::optional<EnemyTuning> t = EnemyTuning::Parse(Prefs::GetString(KEY), error);
    if (!t) {
        Log::Warning(Format("[EnemyTuner] {0} okunamadı ({1}); kayıt yok sayıldı.", KEY, error));
        return false;
    }
    // Parse gives either a complete record or nothing, so the enemy is never left with half of a
    // stored tuning.
    ApplyTuning(*t);
    return true;
}

// Copies the record into the enemy, then passes patrolSpeed on to the NavMeshAgent, which holds a
// speed of its own and would otherwise keep the old one. chaseSpeed is set on the enemy only.
void EnemyTuner::ApplyTuning(const EnemyTuning& t) {
    EnemyAI* e = enemy.Get();
    if (!e) return;
    t.ApplyTo(*e);
    if (NavMeshAgent* agent = e->GetComponent<NavMeshAgent>()) agent->SetSpeed(e->patrolSpeed);
}

void EnemyTuner::FromEnemyToUI(const EnemyAI& e) {
    Set(s_viewDistance.Get(), e.viewDistance);
    Set(s_viewAngle.Get(), e.viewAngle);
    Set(s_hearingRadius.Get(), e.hearingRadius);
    Set(s_chaseLose.Get(), e.chaseLoseTime);
    Set(s_searchDur.Get(), e.searchDuration);
    Set(s_attackRange.Get(), e.attackRange);
    Set(s_attackCd.Get(), e.attackCooldown);
    Set(s_patrolSpd.Get(), e.patrolSpeed);
    Set(s_chaseSpd.Get(), e.chaseSpeed);
    Set(t_stunEnabled.Get(), e.enableFlashlightStun);
    Set(s_stunBuild.Get(), e.stunBuildRate);
    Set(s_stunThreshold.Get(), e.stunThreshold);
    Set(s_stunDuration.Get(), e.stunDuration);
    Set(s_flashEffDist.Get(), e.flashlightEffectiveDistance);
    Set(s_lookAlignNeeded.Get(), e.lookAlignmentNeeded);
}

// Writes `v` into one of the enemy's fields, when there is an enemy and `v` is a number.
void EnemyTuner::Write(float EnemyAI::*field, float v) {
    // The caller names the field through a member pointer, so one guard serves every slider that
    // needs nothing beyond the write. No range is applied here: the limits in EnemyTuning take
    // effect only when a stored record is parsed.
    if (EnemyAI* e = enemy.Get(); e && Usable(v)) e->*field = v;
}

void EnemyTuner::UI_OnViewDistance(float v) {
    Write(&EnemyAI::viewDistance, v);
}
void EnemyTuner::UI_OnViewAngle(float v) {
    Write(&EnemyAI::viewAngle, v);
}
void EnemyTuner::UI_OnHearingRadius(float v) {
    Write(&EnemyAI::hearingRadius, v);
}
void EnemyTuner::UI_OnChaseLose(float v) {
    Write(&EnemyAI::chaseLoseTime, v);
}
void EnemyTuner::UI_OnSearchDur(float v) {
    Write(&EnemyAI::searchDuration, v);
}
void EnemyTuner::UI_OnAttackRange(float v) {
    Write(&EnemyAI::attackRange, v);
}
void EnemyTuner::UI_OnAttackCooldown(float v) {
    Write(&EnemyAI::attackCooldown, v);
}
void EnemyTuner::UI_OnChaseSpeed(float v) {
    Write(&EnemyAI::chaseSpeed, v);
}
void EnemyTuner::UI_OnStunBuild(float v) {
    Write(&EnemyAI::stunBuildRate, v);
}
void EnemyTuner::UI_OnStunThreshold(float v) {
    Write(&EnemyAI::stunThreshold, v);
}
void EnemyTuner::UI_OnStunDuration(float v) {
    Write(&EnemyAI::stunDuration, v);
}
void EnemyTuner::UI_OnFlashEffDist(float v) {
    Write(&EnemyAI::flashlightEffectiveDistance, v);
}
void EnemyTuner::UI_OnLookAlign(float v) {
    Write(&EnemyAI::lookAlignmentNeeded, v);
}

// Does not go through Write because the agent's speed must change together with the field, and
// neither may change when the value is not finite.
void EnemyTuner::UI_OnPatrolSpeed(float v) {
    EnemyAI* e = enemy.Get();
    if (!e || !Usable(v)) return;
    e->patrolSpeed = v;
    if (NavMeshAgent* agent = e->GetComponent<NavMeshAgent>()) agent->SetSpeed(v);
}

void EnemyTuner::UI_OnStunEnabled(bool on) {
    if (EnemyAI* e = enemy.Get()) e->enableFlashlightStun = on;
}

void EnemyTuner::Btn_Save() {
    if (!kDevTools || !enemy) return;
    // The record is taken from the enemy, so it holds the values in force even where a control is
    // unassigned. Save comes after SetString so that the new text is part of what gets stored.
    Prefs::SetString(KEY, EnemyTuning::FromEnemy(*enemy).ToJson());
    Prefs::Save();
    Log::Info("[EnemyTuner] Kaydedildi.");
}

void EnemyTuner::Btn_Load() {
    if (!kDevTools || !Prefs::HasKey(KEY)) return;
    // The controls are refreshed only when the record was accepted; a refused one leaves both the
    // enemy and the controls as they were.
    if (LoadStored() && enemy) FromEnemyToUI(*enemy);
    Log::Info("[EnemyTuner] Yüklendi.");
}

// Copies from the enemy to the controls, never the reverse, so no tuning is lost by pressing it.
void EnemyTuner::Btn_ResetToUI() {
    if (!kDevTools || !enemy) return;
    FromEnemyToUI(*enemy);
    Log::Info("[EnemyTuner] Enemy değerleri UI'ye geri yazıldı.");
}

void EnemyTuner::Update() {
    const EnemyAI* e = enemy.Get();
    if (!e) return;
    const Transform* p = player.Get();
    const Vec3 me = e->transform().position();
    // Without a player the distance reads 0.0, and both senses below stay at "no".
    const float dist = p ? math::Distance(me, p->position()) : 0.0f;
    if (Text* t = stateText.Get()) {
        const Animator* anim = e->animator.Get();
        // The state is inferred from a single animator flag, so the text can only tell patrol or
        // idle from everything else. An enemy without an animator reads as Patrol/Idle.
        const bool chasing = anim && anim->GetBool("IsChasing");
        t->text =
            Format("State: {0} | Dist: {1:0.0}m", chasing ? "Chase/Search/Attack?" : "Patrol/Idle", dist);
    }
    if (Text* t = senseText.Get()) {
        bool see = false, hear = false;
        if (p) {
            const Vec3 eye = me + Vec3(0, 1.7f, 0);
            const Vec3 chest = p->position() + Vec3(0, 1.6f, 0);
            // Only range and angle are tested, not obstacles, so YES can show through a wall.
            // viewAngle is a half-angle: 70 accepts 70 degrees to either side of forward. With the
            // enemy at the origin facing +z and the player at (0, 0, 5), eye to chest is about
            // 5.001 m and 1.1 degrees off, so a view distance of 12 gives YES. Hearing uses the
            // plain distance of 5 m between the two positions.
            see = math::Distance(eye, chest) <= e->viewDistance &&
                  math::Angle(e->transform().forward(), chest - eye) <= e->viewAngle;
            hear = dist <= e->hearingRadius;
        }
        t->text = Format("CanSee:{0} | CanHear:{1} | FOV:{2:0}°", see ? "YES" : "no", hear ? "YES" : "no",
                         e->viewAngle);
    }
}
