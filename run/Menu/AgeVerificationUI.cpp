/*
 * Lets the player pick an age on a slider, stores it on accept and opens two pages of the
 * configured web site. OnAgeChanged keeps `selectedAge_` and the label in step with the slider,
 * and OnAccept saves that number rather than reading the slider again. Both page operations go
 * through OpenSitePage, which joins the site address and the path.
 */
#include "run/Menu/AgeVerificationUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(AgeVerificationUI) {
    type.Field("ageSlider", &AgeVerificationUI::ageSlider);
    type.Field("ageValueText", &AgeVerificationUI::ageValueText);
    type.Field("acceptButton", &AgeVerificationUI::acceptButton);
    type.Field("userAgreementLink", &AgeVerificationUI::userAgreementLink);
    type.Field("privacyPolicyLink", &AgeVerificationUI::privacyPolicyLink);
    type.Field("webSiteUrl", &AgeVerificationUI::webSiteUrl);
    type.Operation("OnAccept", &AgeVerificationUI::OnAccept);
    type.Operation("OpenUserAgreement", &AgeVerificationUI::OpenUserAgreement);
    type.Operation("OpenPrivacyPolicy", &AgeVerificationUI::OpenPrivacyPolicy);
}

void AgeVerificationUI::Start() {
    if (Slider* s = ageSlider.Get()) {
        // The range and whole steps are set here, replacing what the scene gave the slider.
        s->minValue = 0;
        s->maxValue = 80;
        s->wholeNumbers = true;
        sliderChanged_ = s->onValueChanged.AddListener([this](float v) { OnAgeChanged(v); });
    }
    if (Button* b = acceptButton.Get()) acceptClicked_ = b->onClick.AddListener([this] { OnAccept(); });
    // Called once by hand so the label and `selectedAge_` are right before the slider first moves.
    // Without a slider the age is 0.
    OnAgeChanged(ageSlider ? ageSlider->value : 0.0f);
}

void AgeVerificationUI::OnAgeChanged(float value) {
    // In the default rounding mode 20.5 becomes 20 and 21.5 becomes 22.
    selectedAge_ = static_cast<int32_t>(std::nearbyintf(value));  // halves to the even number
    if (Text* t = ageValueText.Get()) t->text = std::to_string(selectedAge_) + " Yaşında";
}

void AgeVerificationUI::OnAccept() {
    Prefs::SetInt("PlayerAge", selectedAge_);
    // Saved right after the value is set, so the write includes the new age.
    Prefs::Save();
    Log::Info("Kabul edildi. Yaş: " + std::to_string(selectedAge_));
}

void AgeVerificationUI::OpenSitePage(const char* path) {
    // Works on a copy and strips all trailing slashes, since the paths begin with one: an address
    // ending in "//" still joins with a single slash. An address made only of slashes ends up
    // empty and counts as not set.
    std::string site = webSiteUrl;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    if (site.empty()) {
        Log::Warning("[AgeVerification] web sitesi adresi ayarlanmamış.");
        return;
    }
    // A page that cannot be opened is only logged; the player sees no message from here.
    if (!Device::TryOpenUrl(site + path)) Log::Warning("[AgeVerification] sayfa açılamadı: " + site + path);
}

void AgeVerificationUI::OpenUserAgreement() {
    OpenSitePage("/kullanicisozlesmesi");
}

void AgeVerificationUI::OpenPrivacyPolicy() {
    OpenSitePage("/gizlilik");
}
