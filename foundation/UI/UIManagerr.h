// UIManagerr: the warning banner. ShowWarning puts a message on the banner for two seconds; a new
// warning within them restarts the two seconds. The last one created is the one in use.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIManagerr : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.0f;  // real seconds

    static engine::Ref<UIManagerr> Instance;

    engine::Ref<engine::GameObject> warningPanel;
    engine::Ref<engine::Text> warningText;

    void ShowWarning(std::string msg);
    void HideWarning();

    void Awake() override;

private:
    engine::Task CoHideLater();
    engine::TaskHandle pendingHide_;
};
