// ObjectiveRowUI: one row showing an objective counter, with a strike image over a done one. For
// scene content; nothing in the game calls it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

struct ObjectiveState;

class ObjectiveRowUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> strikeImage;
    engine::Ref<engine::Image> icon;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color doneColor{0.45f, 1, 0.45f, 1};

    void Bind(const ObjectiveState& st);
};
