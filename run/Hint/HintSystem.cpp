/*
 * Times how long the current quest has been tracked and carries its hint from offer to display.
 * OnQuestBecameCurrent starts the timer, Update counts and calls OfferHint, the prompt's watch
 * callback leads to ShowRewardedFor, and a rewarded ad leads to RevealHint. The quest is handed
 * along this chain as a shared pointer, so a hint revealed late still belongs to the quest that
 * was offered, even if `trackingQuest_` has changed since. `running_` gates the timer and is
 * cleared before each timed offer.
 */
#include "run/Hint/HintSystem.h"

#include "engine/core/DevTools.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "meta/Ads/AdManager.h"
#include "run/Hint/HintLogManager.h"
#include "run/Hint/HintPromptUI.h"
#include "run/Hint/HintToastUI.h"
#include "run/Quest/QuestSystem.h"

using namespace engine;

Ref<HintSystem> HintSystem::Instance;

ENGINE_COMPONENT(HintSystem) {
    type.Field("hintPrompt", &HintSystem::hintPrompt);
    type.Field("hintToast", &HintSystem::hintToast);
    type.Field("secondsToOffer", &HintSystem::secondsToOffer);
    type.Field("restartTimerOnQuestChange", &HintSystem::restartTimerOnQuestChange);
}

namespace {

// True for an empty string as well as for one made only of whitespace.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void HintSystem::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void HintSystem::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void HintSystem::OnQuestBecameCurrent(std::shared_ptr<QuestData> q) {
    trackingQuest_ = std::move(q);
    Log::Info("[HintSystem] Current quest set: " +
              (trackingQuest_ ? trackingQuest_->questID : std::string()));
    if (!restartTimerOnQuestChange) return;
    timer_ = 0;
    // A null or already finished quest leaves the timer stopped.
    running_ = trackingQuest_ && !trackingQuest_->IsFinished();
}

void HintSystem::OnQuestCompletedOrFailed(const std::shared_ptr<QuestData>& q) {
    // Compares the object, not the questID: news about a different quest object leaves the timer
    // running.
    if (q && q == trackingQuest_) running_ = false;
}

void HintSystem::Update() {
    // Forcing an offer is a developer tool.
    if (kDevTools && trackingQuest_ && Input::GetKeyDown(KeyCode::H)) {
        Log::Info("[HintSystem] DEBUG H ? OfferHint forced.");
        OfferHint(trackingQuest_);
    }
    if (!running_ || !trackingQuest_) return;
    // Catches a quest that finished without OnQuestCompletedOrFailed being called, before its time
    // can run out.
    if (trackingQuest_->IsFinished()) {
        running_ = false;
        return;
    }
    timer_ += Time::unscaledDeltaTime();
    if (timer_ >= secondsToOffer) {
        // Cleared first, otherwise `timer_` would stay above the limit and OfferHint would be
        // called again every frame.
        running_ = false;
        OfferHint(trackingQuest_);
    }
}

void HintSystem::OfferHint(std::shared_ptr<QuestData> q) {
    if (!q) return;
    // A quest without a hint borrows the one from the initial quest with the same questID, and the
    // text is written into the quest itself so RevealHint finds it later. The first matching ID
    // ends the search, even when its hint is blank too.
    if (IsBlank(q->hintText)) {
        if (QuestSystem* qs = QuestSystem::Instance.Get()) {
            for (const QuestData& initial : qs->initialQuests) {
                if (initial.questID != q->questID) continue;
                if (!IsBlank(initial.hintText)) q->hintText = initial.hintText;
                break;
            }
        }
    }
    Log::Info(Format("[HintSystem] OfferHint quest={0}, hasHint={1}, hintOffered={2}", q->questID,
                     !IsBlank(q->hintText), q->hintOffered));
    if (IsBlank(q->hintText) || q->hintOffered) return;
    // Marked before the answer is known, so skipping the prompt or failing the ad does not bring
    // the offer back.
    q->hintOffered = true;
    HintPromptUI* prompt = hintPrompt.Get();
    if (!prompt) {
        Log::Error("[HintSystem] hintPrompt not set!");
        return;
    }
    // The watch callback runs later, so it finds this object again through a Ref and does nothing
    // if it is gone. Its copy of `q` keeps the quest alive until then.
    prompt->Show(
        "Reklam izleyip ipucu almak ister misin?",
        [self = Ref<HintSystem>(this), q] {
            if (HintSystem* hs = self.Get()) hs->ShowRewardedFor(q);
        },
        [] {});
}

void HintSystem::ShowRewardedFor(std::shared_ptr<QuestData> q) {
    AdManager* ads = AdManager::Instance.Get();
    // Without an AdManager the hint is revealed directly, with no ad.
    if (!ads) {
        Log::Warning("[HintSystem] AdManager missing, simüle başarı veriliyor.");
        RevealHint(q);
        return;
    }
    ads->ShowRewardedAd(
        [self = Ref<HintSystem>(this), q] {
            if (HintSystem* hs = self.Get()) hs->RevealHint(q);
        },
        [] { Log::Info("[HintSystem] Ad failed/closed ? no hint."); });
}

// Log and toast are independent: if one is absent, the other still receives the hint. A blank hint
// is replaced by a fixed text, which matters for direct callers, as OfferHint turns blank hints
// away.
void HintSystem::RevealHint(const std::shared_ptr<QuestData>& q) {
    if (!q) return;
    const std::string text = IsBlank(q->hintText) ? std::string("İpucu yok.") : q->hintText;
    if (HintLogManager* log = HintLogManager::Instance.Get()) log->AddHint(text);
    if (HintToastUI* toast = hintToast.Get()) toast->ShowHint(text, 3.5f);
}
