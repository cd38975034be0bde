/*
 * Mirrors the controller's status in a label: it reads the status once on enable, then follows the
 * change event until disabled.
 */
#include "meta/InternetController/InternetIndicatorUI.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "meta/InternetController/InternetController.h"

using namespace engine;

ENGINE_COMPONENT(InternetIndicatorUI) {
    type.Field("label", &InternetIndicatorUI::label);
    type.Field("onlineText", &InternetIndicatorUI::onlineText);
    type.Field("offlineText", &InternetIndicatorUI::offlineText);
    type.Field("onlineColor", &InternetIndicatorUI::onlineColor);
    type.Field("offlineColor", &InternetIndicatorUI::offlineColor);
}

void InternetIndicatorUI::OnEnable() {
    changes_ = InternetController::OnStatusChanged.Subscribe([this](NetStatus st) { Handle(st); });
    // The event is raised only on a change, so the current status is read here; otherwise the
    // label would keep its old text until the next one. Without a controller it shows the unknown
    // state.
    const InternetController* controller = InternetController::Instance.Get();
    Handle(controller ? controller->Status() : NetStatus::Unknown);
}

void InternetIndicatorUI::OnDisable() {
    // The handler captures this object, so it must not stay subscribed while the label is
    // disabled.
    changes_.Reset();
}

void InternetIndicatorUI::Handle(NetStatus st) {
    Text* text = label.Get();
    if (!text) return;
    switch (st) {
        case NetStatus::Offline:
            text->text = offlineText;
            text->color = offlineColor;
            break;
        case NetStatus::Online:
            text->text = onlineText;
            text->color = onlineColor;
            break;
        default:
            text->text = "…";
            text->color = kUnknownColor;
            break;
    }
}
