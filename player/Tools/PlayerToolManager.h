// PlayerToolManager: the one hand tool the player holds. It keeps the library of tool definitions,
// shows the tool in hand as a model under the hand anchor, swings it at barricades (range, cooldown
// and hit delay in game time), plays its use animation before a tool door turns, and drops it into
// the world as a pickup, on request or when the player dies. Sits on the player's root.
//
//   if (PlayerToolManager* tools = PlayerToolManager::Instance.Get())
//       if (tools->currentTool != ToolType::None) tools->DropCurrentToolAt(deathPoint);
#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "player/Tools/ToolDef.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

class BreakableBarricade;
enum class InfoImportance : int32_t;

class PlayerToolManager : public engine::Behaviour {
public:
    static engine::Ref<PlayerToolManager> Instance;

    engine::Ref<engine::Transform> handAnchor;  // none: the camera
    engine::Ref<engine::Camera> fpsCamera;      // none: the main camera
    uint32_t toolHitMask = 0xFFFFFFFFu;
    std::vector<ToolDef> toolDefs;  // the designer's library
    ToolType currentTool = ToolType::None;
    bool debugLogs = false;
    uint32_t groundMask = 0xFFFFFFFFu;
    float dropGroundOffset = 0.15f;    // metres above the ground a dropped tool is made
    float groundHoverEpsilon = 0.01f;  // metres between the ground and the settled pickup's bottom
    std::string handGripName = "HandGrip";

    void Awake() override;
    void OnDestroy() override;

    // Registers (or merges) the definition, then puts that tool in hand.
    void GiveToolAndEquip(ToolDef def);
    // Stores `def` under its type, filling its unset values from a stored one of the same type.
    void RegisterOrUpdateDef(ToolDef def);
    void Equip(ToolType type);
    // A swing at the barricade on `target` or a parent started; refusals show their messages.
    [[nodiscard]] bool UseCurrentToolOn(engine::GameObject* target);
    // A swing at a barricade straight ahead (3 m) started; no messages.
    [[nodiscard]] bool UseForward();
    // Plays the use animation and waits for it (seconds of game time).
    engine::Task CoPlayUseAndWait(float enterTimeout, float finishTimeout, float fallbackDelay);
    void PlayUseAnim();
    // Drops the tool in hand as a pickup on the ground near `worldPos`.
    void DropCurrentToolAt(const engine::Vec3& worldPos);
    void ForceClearInHand(bool alsoSetNone);
    // Makes the last dropped tool's pickup again at its drop point when it no longer exists.
    void EnsureLastDroppedExists();

    const ToolDef* FindDef(ToolType type) const;
    engine::GameObject* HandVisual() const { return currentVisual_.Get(); }
    engine::Animator* HandAnimator() const { return currentAnim_.Get(); }
    double NextUseTime() const { return nextUseTime_; }
    ToolType LastDroppedTool() const { return lastDroppedTool_; }
    const engine::Vec3& LastDroppedPos() const { return lastDroppedPos_; }
    engine::GameObject* LastDroppedInstance() const { return lastDroppedInstance_.Get(); }
    // An inactive scene object that keeps hidden pickup templates out of play.
    engine::Transform& HiddenTemplateRoot();

private:
    engine::Camera* Cam() const;
    void EnsureVisualShown();
    void BuildVisual(const ToolDef& def);
    void PlaySwing(const ToolDef& def);
    void ShowMessage(std::string_view text, InfoImportance level, float seconds) const;
    engine::GameObject* MakePickup(const ToolDef& def, const engine::Vec3& position,
                                   const engine::Quat& rotation);
    engine::Task CoHit(engine::Ref<BreakableBarricade> barricade, ToolDef def, engine::Vec3 hitPoint,
                       double due);

    std::map<ToolType, ToolDef> defs_;
    engine::Ref<engine::GameObject> currentVisual_;
    engine::Ref<engine::Animator> currentAnim_;
    double nextUseTime_ = 0;
    ToolType lastDroppedTool_ = ToolType::None;
    engine::Vec3 lastDroppedPos_{0.0f};
    engine::Ref<engine::GameObject> lastDroppedInstance_;
    engine::Ref<engine::GameObject> hiddenTemplates_;
};
