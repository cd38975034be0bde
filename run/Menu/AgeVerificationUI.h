// AgeVerificationUI: the age prompt of the main menu: a slider from 0 to 80 whose value shows as
// "<age> Yaşında", an accept button that stores the age under "PlayerAge", and links to the user
// agreement and the privacy pages of the game's web site (a setting with no built-in value).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Slider;
class Text;
class Button;
}  // namespace engine

class AgeVerificationUI : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> ageSlider;
    engine::Ref<engine::Text> ageValueText;
    engine::Ref<engine::Button> acceptButton;
    std::string userAgreementLink;  // shown in the prompt's text; not used by the code
    std::string privacyPolicyLink;  // shown in the prompt's text; not used by the code
    std::string webSiteUrl;         // the game's web site, e.g. "https://studio.example"

    void OnAgeChanged(float value);
    void OnAccept();
    void OpenUserAgreement();
    void OpenPrivacyPolicy();
    int32_t selectedAge() const { return selectedAge_; }

    void Start() override;

private:
    void OpenSitePage(const char* path);

    int32_t selectedAge_ = 0;
    engine::Subscription sliderChanged_;
    engine::Subscription acceptClicked_;
};
