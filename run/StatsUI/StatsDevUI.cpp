/*
 * Lets a developer press buttons to change the wallet and the scores or to raise achievement
 * events by hand. The handlers that take an amount read it through ParseInt, then call
 * StatsManager or CoinWallet and report through SetMsg or the log. The two score handlers also
 * refresh the linked statistics panel, while the remaining buttons only raise an event and at most
 * log it. No amount or total is kept here: each press reads the input fields and the singletons
 * again. Each handler tests kDevTools itself before it acts.
 */
#include "run/StatsUI/StatsDevUI.h"

#include <charconv>

#include "engine/core/DevTools.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/Stats/StatsManager.h"
#include "run/StatsUI/StatsPanelUI.h"

using namespace engine;

ENGINE_COMPONENT(StatsDevUI) {
    type.Field("redeemAmountInput", &StatsDevUI::redeemAmountInput);
    type.Field("testScoreInput", &StatsDevUI::testScoreInput);
    type.Field("feedbackText", &StatsDevUI::feedbackText);
    type.Field("walletText", &StatsDevUI::walletText);
    type.Field("statsPanel", &StatsDevUI::statsPanel);
    type.Field("testOkMsg", &StatsDevUI::testOkMsg);
    type.Field("useExplicitMode", &StatsDevUI::useExplicitMode);
    type.Field("explicitMode", &StatsDevUI::explicitMode);
    type.Field("coinsCollectField", &StatsDevUI::coinsCollectField);
    type.Field("coinsConvertField", &StatsDevUI::coinsConvertField);
    type.Operation("OnClick_RedeemCoinsToScore_CurrentMode",
                   &StatsDevUI::OnClick_RedeemCoinsToScore_CurrentMode);
    type.Operation("OnClick_AddTestScores_AllModes", &StatsDevUI::OnClick_AddTestScores_AllModes);
    type.Operation("OnClickCollectCoins", &StatsDevUI::OnClickCollectCoins);
    type.Operation("OnClickConvertCoins", &StatsDevUI::OnClickConvertCoins);
    type.Operation("OnClickInvis", &StatsDevUI::OnClickInvis);
    type.Operation("OnClickStun", &StatsDevUI::OnClickStun);
    type.Operation("OnClickDayLoss", &StatsDevUI::OnClickDayLoss);
    type.Operation("OnClickEndRunWin", &StatsDevUI::OnClickEndRunWin);
    type.Operation("OnClickEndRunFail", &StatsDevUI::OnClickEndRunFail);
}

namespace {

// The whole text as a 32-bit integer (surrounding blanks allowed), or nullopt.
std::optional<int32_t> ParseInt(const std::string& text) {
    // Blanks are cut here because from_chars does not skip them; text of blanks alone gives
    // nullopt.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a minus sign but no plus, so " +42 " gets its plus removed here and gives
    // 42.
    if (*begin == '+') ++begin;
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: an overflowing number sets ec, while "12x" parses as 12 without an
    // error and is caught only because ptr stops before the x.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void StatsDevUI::Awake() {
    if (!kDevTools) gameObject().SetActive(false);
}

// Without a feedback text the message goes to the log, so a handler can report before the panel is
// fully wired.
void StatsDevUI::SetMsg(const std::string& s) {
    if (Text* t = feedbackText.Get())
        t->text = s;
    else
        Log::Info(s);
}

DifficultyMode StatsDevUI::CurrentModeOr(DifficultyMode fallback) {
    if (DifficultyManager* dm = DifficultyManager::Instance.Get()) return dm->CurrentMode;
    return fallback;
}

// With useExplicitMode set the running game's mode is ignored; otherwise it is used, and Kolay
// stands in when there is no DifficultyManager.
DifficultyMode StatsDevUI::ResolveTargetMode() const {
    return useExplicitMode ? explicitMode : CurrentModeOr(DifficultyMode::Kolay);
}

void StatsDevUI::OnClick_RedeemCoinsToScore_CurrentMode() {
    if (!kDevTools) return;
    StatsManager* stats = StatsManager::Instance.Get();
    CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!stats) return SetMsg("StatsManager bulunamadı.");
    if (!wallet) return SetMsg("CoinWallet bulunamadı.");
    // An empty field, a zero or text that ParseInt refuses leaves the request at -1.
    int32_t requested = -1;
    if (InputField* f = redeemAmountInput.Get(); f && !f->text.empty()) {
        const std::optional<int32_t> v = ParseInt(f->text);
        requested = v && *v != 0 ? *v : -1;
    }
    AchievementsEvents::CoinsCollected(requested);
    const DifficultyMode target = ResolveTargetMode();
    // The balance has to be read before redeeming, since the message below works out the converted
    // coins from the difference.
    const int32_t before = wallet->Coins();
    const int32_t gain = stats->RedeemWalletCoinsToScore(target, requested);
    if (gain <= 0) {
        SetMsg("Çevrilecek coin yok.");
    } else {
        const int32_t after = CoinWallet::Instance ? CoinWallet::Instance->Coins() : before;
        // A balance that fell from 50 to 20 reports 30 coins. If it did not fall, the message
        // names the requested amount when that lies between 0 and the old balance, and the whole
        // old balance otherwise.
        const int32_t converted = after < before                        ? before - after
                                  : requested > 0 && requested < before ? requested
                                                                        : before;
        SetMsg(Format("Cüzdandaki {0} coin puana çevrildi: +{1} puan (mod: {2}).", converted, gain,
                      DifficultyModeName(target)));
    }
    // This runs after a redemption without gain as well, so the wallet text and the panel show the
    // current figures either way.
    if (Text* t = walletText.Get())
        t->text = "Cüzdan: " + std::to_string(CoinWallet::Instance ? CoinWallet::Instance->Coins() : 0);
    if (StatsPanelUI* panel = statsPanel.Get()) panel->Refresh();
}

void StatsDevUI::OnClick_AddTestScores_AllModes() {
    if (!kDevTools) return;
    StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return SetMsg("StatsManager bulunamadı.");
    int32_t amount = 1000;
    // An empty field keeps the 1000, but unreadable text such as "abc" counts as 0 and does not
    // fall back to it.
    if (InputField* f = testScoreInput.Get(); f && !f->text.empty()) amount = ParseInt(f->text).value_or(0);
    // A negative entry becomes 0, so this button cannot lower a score.
    amount = std::max(0, amount);
    stats->Dev_AddScoreAllModes(amount);
    // testOkMsg is itself the format text; its {0} is replaced by the amount.
    SetMsg(Format(testOkMsg, amount));
    if (StatsPanelUI* panel = statsPanel.Get()) panel->Refresh();
}

void StatsDevUI::OnClickCollectCoins() {
    if (!kDevTools) return;
    int32_t amount = 1;
    if (InputField* f = coinsCollectField.Get()) {
        const std::optional<int32_t> v = ParseInt(f->text);
        // A missing field, unreadable text, zero or a negative number all leave the amount at 1.
        if (v && *v > 0) amount = *v;
    }
    CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!wallet) return;
    wallet->Add(amount);
    // Raised only once the wallet is known to exist, so no collection is reported without coins
    // being added.
    AchievementsEvents::CoinsCollected(amount);
    Log::Info(Format("[DEV] Collected +{0} coin", amount));
}

void StatsDevUI::OnClickConvertCoins() {
    if (!kDevTools) return;
    InputField* f = coinsConvertField.Get();
    if (!f) return;
    const std::optional<int32_t> v = ParseInt(f->text);
    // Unlike collecting, converting has no default amount: without a positive number nothing
    // happens.
    if (!v || *v <= 0) return;
    CoinWallet* wallet = CoinWallet::Instance.Get();
    // The event depends on Spend succeeding, so a refused payment is not reported as a conversion.
    if (wallet && wallet->Spend(*v)) {
        AchievementsEvents::CoinsConverted(*v);
        Log::Info(Format("[DEV] Converted {0} coin to score/points", *v));
    } else {
        Log::Warning("[DEV] Not enough coins to convert.");
    }
}

void StatsDevUI::OnClickInvis() {
    if (kDevTools) AchievementsEvents::InvisibilityUsed();
}

void StatsDevUI::OnClickStun() {
    if (kDevTools) AchievementsEvents::EnemyStunned();
}

void StatsDevUI::OnClickDayLoss() {
    if (kDevTools) AchievementsEvents::DayLost();
}

void StatsDevUI::OnClickEndRunWin() {
    if (!kDevTools) return;
    // Raises the event alone; neither StatsManager nor the panel is called from here.
    AchievementsEvents::RunEnded(true, CurrentModeOr(DifficultyMode::Kolay), 120);
    Log::Info("[DEV] EndRun WIN sent.");
}

void StatsDevUI::OnClickEndRunFail() {
    if (!kDevTools) return;
    AchievementsEvents::RunEnded(false, CurrentModeOr(DifficultyMode::Kolay), 90);
    Log::Info("[DEV] EndRun FAIL sent.");
}
