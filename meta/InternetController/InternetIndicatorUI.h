// InternetIndicatorUI: a status label that follows the connectivity check: "ONLINE" in green,
// "OFFLINE" in red, "…" in yellow while nothing is known yet.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "meta/InternetController/NetStatus.h"

namespace engine {
class Text;
}

class InternetIndicatorUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    std::string onlineText = "ONLINE";
    std::string offlineText = "OFFLINE";
    engine::Color onlineColor{0.2f, 0.9f, 0.2f, 1};
    engine::Color offlineColor{0.9f, 0.2f, 0.2f, 1};
    static constexpr engine::Color kUnknownColor{1, 0.92156863f, 0.015686275f, 1};

    void Handle(NetStatus st);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription changes_;
};
