/*
 * Computes the movement speed and writes it by field name into another component. Start picks the
 * target component once, and Apply then recomputes the full product from its factors whenever one
 * of them changes. Update compares the current upgrades service with the followed one and moves
 * the subscription when they differ.
 */
#include "player/Player/SpeedApplier.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

Ref<SpeedApplier> SpeedApplier::Instance;

ENGINE_COMPONENT(SpeedApplier) {
    type.Field("movementController", &SpeedApplier::movementController);
    type.Field("speedFieldName", &SpeedApplier::speedFieldName);
    type.Field("baseSpeed", &SpeedApplier::baseSpeed);
    type.Field("sprintBoost", &SpeedApplier::sprintBoost);
    type.Operation("Apply", &SpeedApplier::Apply);
    type.Operation("SetSprintBoost", &SpeedApplier::SetSprintBoost);
}

namespace {

bool HasFloat(const Component& c, std::string_view field) {
    return TypeRegistry::GetFloat(c, field).has_value();
}

}  // namespace

void SpeedApplier::Awake() {
    ClaimLastInstance(this, Instance);
}

void SpeedApplier::Start() {
    if (Component* target = movementController.Get()) {
        // The referenced component wins if it has the field. Otherwise its siblings are tried in
        // component order, and with no match speedTarget_ stays null and Apply does nothing.
        if (HasFloat(*target, speedFieldName)) {
            speedTarget_ = target;
        } else {
            for (const auto& c : target->gameObject().components()) {
                if (HasFloat(*c, speedFieldName)) {
                    speedTarget_ = c.get();
                    break;
                }
            }
        }
    }
    Apply();
    FollowUpgrades();
}

void SpeedApplier::Update() {
    // An upgrades service that appears (or is replaced) after scene start is followed from then
    // on, so its speed level counts once whichever came first.
    if (PlayerUpgrades::Instance.Get() == followed_.Get()) return;
    FollowUpgrades();
    Apply();
}

void SpeedApplier::FollowUpgrades() {
    // The old subscription goes first, so a replaced service can no longer trigger Apply.
    upgradesChanged_.Reset();
    followed_ = PlayerUpgrades::Instance;
    if (PlayerUpgrades* upgrades = followed_.Get())
        upgradesChanged_ = upgrades->OnUpgradesChanged.Subscribe([this] { Apply(); });
}

void SpeedApplier::OnDestroy() {
    upgradesChanged_.Reset();
    // A later applier may have taken over Instance, and its claim must survive this one's end.
    if (Instance.Get() == this) Instance = nullptr;
}

void SpeedApplier::Apply() {
    Component* target = speedTarget_.Get();
    if (!target) return;
    const PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    const float m = upgrades ? upgrades->SpeedMultiplier() : 1.0f;
    // Base 4.5 at speed level 2 with boost 1.6 gives 1.1 x 4.5 x 1.6 = 7.92. The field's old value
    // is never read, so repeated calls do not compound.
    if (!TypeRegistry::TrySetFloat(*target, speedFieldName, m * baseSpeed * sprintBoost)) return;
    // The body must not apply the upgrade a second time on top of what was written here.
    if (speedFieldName == "moveSpeed") {
        if (auto* body = dynamic_cast<FPSCharacterController*>(target)) body->MarkMoveSpeedIncludesUpgrade();
    }
}

void SpeedApplier::SetSprintBoost(float boost) {
    sprintBoost = std::max(0.01f, boost);
    Apply();
}
