// QuestLogItem: one row of the completed-quest log: the title struck through, green for a completed
// quest and red for a failed one, with its description and a state icon.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class QuestLogItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;  // required
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Image> stateIcon;
    engine::Color completeColor{0.25f, 0.85f, 0.35f, 1};
    engine::Color failColor{0.95f, 0.25f, 0.25f, 1};
    engine::AssetRef<engine::Texture> checkSprite;
    engine::AssetRef<engine::Texture> failSprite;

    void Bind(const std::string& title, const std::string& desc, bool success);
};
