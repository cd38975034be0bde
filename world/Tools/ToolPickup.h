// ToolPickup: a hand tool lying in the level. Taking it hands a copy of its definition to the
// player's tool manager, which puts the tool in the hand, and the pickup disappears. A tool already
// in hand is first laid down where this pickup lay, so taking a tool never loses another.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "player/Tools/ToolDef.h"

class PlayerToolManager;

class ToolPickup : public engine::Behaviour {
public:
    ToolDef tool;  // required: a type of None means the pickup has no tool
    bool overrideHandAlign = false;
    engine::AssetRef<engine::Prefab> overrideHandPrefab;  // none: the definition's hand model
    float overrideHandScale = 1;                          // 0 or less means 1; at least 0.0001
    engine::Vec3 overrideHandPosOffset{0.0f};             // metres
    engine::Vec3 overrideHandEulerOffset{0.0f};           // degrees
    engine::AssetRef<engine::AudioClip> pickupSfx;

    void Collect();
    void Collect(engine::GameObject* /*ignored*/) { Collect(); }

    // The definition Collect hands over: a copy of `tool` with the hand overrides applied.
    ToolDef MakeHandedDef() const;
};

// The scene's tool manager: the registered one, else the first in the scene.
PlayerToolManager* FindToolManager();
