// ListItemView: the references of one list row (title, category, icon, button) for the code that
// fills the list. No behaviour of its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ListItemView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> categoryText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> button;
};
