// InternetPopupUI: the offline popup. Shown when it is enabled while the connectivity check is not
// online, hidden (faded out on real time, then deactivated) on the next online status. Its buttons
// retry a probe, open the phone's network settings, or close it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "meta/InternetController/NetStatus.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class InternetPopupUI : public engine::Behaviour {
public:
    static constexpr const char* kOfflineMessage =
        "İnternet bağlantısı bulunamadı.\nLütfen internetinizi açıp 'Tekrar Dene'ye basın.";

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> messageText;
    bool autoShowWhenOffline = true;
    float fadeDuration = 0.15f;  // real seconds

    void Show(const std::string& msg);
    void Hide();
    void OnNetChange(NetStatus st);
    void OnClickRetry();
    void OnClickOpenSettings();
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CoFade(float target);
    engine::Subscription changes_;
};
