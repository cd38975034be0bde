/*
 * Routes a rewarded-ad request either to AdsManager or to an immediate success, so the failure
 * callback can run only on the AdsManager path.
 */
#include "meta/Ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "meta/Ads/AdsManager.h"

using namespace engine;

Ref<AdManager> AdManager::Instance;

ENGINE_COMPONENT(AdManager) {
    type.Field("showRewardedThroughAdsService", &AdManager::showRewardedThroughAdsService);
}

void AdManager::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void AdManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void AdManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (showRewardedThroughAdsService) {
        AdsManager* ads = AdsManager::Instance.Get();
        // Readiness is asked first because ShowRewardedFor on an empty slot would start a new
        // load.
        if (ads && ads->IsRewardedReady() && ads->ShowRewardedFor(onSuccess, onFail)) return;
    }
    Log::Info("Rewarded Ad (FAKE): Başarılı sayıldı.");
    if (onSuccess) onSuccess();
}
