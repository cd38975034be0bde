#include "world/Tools/ToolPickup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Info/InfoImportance.h"

using namespace engine;

ENGINE_COMPONENT(ToolPickup) {
    type.Field("tool", &ToolPickup::tool);
    type.Field("overrideHandAlign", &ToolPickup::overrideHandAlign);
    type.Field("overrideHandPrefab", &ToolPickup::overrideHandPrefab);
    type.Field("overrideHandScale", &ToolPickup::overrideHandScale);
    type.Field("overrideHandPosOffset", &ToolPickup::overrideHandPosOffset);
    type.Field("overrideHandEulerOffset", &ToolPickup::overrideHandEulerOffset);
    type.Field("pickupSfx", &ToolPickup::pickupSfx);
    type.Operation("Collect", static_cast<void (ToolPickup::*)()>(&ToolPickup::Collect));
}

PlayerToolManager* FindToolManager() {
    if (PlayerToolManager* m = PlayerToolManager::Instance.Get()) return m;
    return FindObjectOfType<PlayerToolManager>();
}

ToolDef ToolPickup::MakeHandedDef() const {
    ToolDef copy = tool;
    if (overrideHandAlign) {
        if (overrideHandPrefab) copy.handPrefab = overrideHandPrefab;
        copy.handScale = std::max(overrideHandScale > 0 ? overrideHandScale : 1.0f, 0.0001f);
        copy.handPosOffset = overrideHandPosOffset;
        copy.handEulerOffset = overrideHandEulerOffset;
    }
    return copy;
}

void ToolPickup::Collect() {
    if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
    PlayerToolManager* tools = FindToolManager();
    if (!tools) {
        Log::Error("[ToolPickup] PlayerToolManager bulunamadı.");
        return;
    }
    if (tool.type == ToolType::None) {
        Log::Error("[ToolPickup] tool (ToolDef) atanmalı!");
        return;
    }
    // The hand holds one tool: the one held now is laid down here, where this pickup lay. A held tool
    // that could not be made again as a pickup is kept, and this pickup stays.
    const Vec3 here = transform().position();
    const ToolType held = tools->currentTool;
    if (held != ToolType::None && held != tool.type) {
        const ToolDef* heldDef = tools->FindDef(held);
        if (!heldDef || !heldDef->HasPickupTemplate()) {
            if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
                hub->ShowTemporaryInfo("Elinde zaten bir alet var.", InfoImportance::Normal, 1.2f);
            return;
        }
        tools->DropCurrentToolAt(here);
    }
    ToolDef copy = MakeHandedDef();
    // A pickup that names no template leaves a hidden copy of itself behind, so a later drop of this
    // tool can make it again.
    if (!copy.HasPickupTemplate()) {
        if (GameObject* hidden = Instantiate(gameObject(), &tools->HiddenTemplateRoot())) {
            hidden->SetName(gameObject().name());
            copy.pickupTemplate = hidden;
        }
    }
    tools->GiveToolAndEquip(std::move(copy));
    if (pickupSfx) AudioSource::PlayClipAtPoint(pickupSfx, here, 1.0f);
    Destroy(&gameObject());
}
