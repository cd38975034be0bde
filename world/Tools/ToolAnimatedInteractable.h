// ToolAnimatedInteractable: a mechanism that plays an animation when used, optionally only with the
// right hand tool in hand. No game code calls it: scene content can wire it to a button or an event.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "player/Tools/ToolType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class ToolAnimatedInteractable : public engine::Behaviour {
public:
    enum class Mode : int32_t { TriggerOnce = 0, BoolToggle = 1, PlayStateOnce = 2 };

    engine::Ref<engine::Animator> animator;  // none: found in the children
    Mode mode = Mode::TriggerOnce;
    std::string triggerName = "Open", boolName = "Open", stateName = "Open";
    bool requireTool = false;
    ToolType requiredTool = ToolType::Wrench;
    std::string requiredToolMessage = "Bu mekanizmayı açmak için İngiliz anahtarı gerekiyor.";
    bool isLocked = false;
    engine::AssetRef<engine::AudioClip> useSfx;
    engine::AssetRef<engine::Prefab> useVfx;
    engine::Ref<engine::Transform> vfxPoint;  // none: this object
    bool destroyAfterUse = false;
    bool alreadyUsed = false;  // run-time: a once-only mode has fired

    [[nodiscard]] bool CanInteract() const;
    [[nodiscard]] bool TryInteract();
};

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ToolAnimatedInteractable::Mode> {
    static const std::vector<std::pair<std::string, ToolAnimatedInteractable::Mode>>& Get();
};
}  // namespace engine
