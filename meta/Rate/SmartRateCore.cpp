/*
 * Counts usage in Prefs and opens the rating panel when the counters and the earlier answers allow
 * it. Awake counts the launch and schedules delayed checks, Update adds play time, and both kinds
 * of check end in TryPromptNow. That method asks IsBlocked and MeetsEligibility, then picks texts,
 * stamps the time and shows the panel. The panel's answers, RateNow, MaybeLater and NeverAsk,
 * write the keys that IsBlocked reads next time, so Prefs is the link between one prompt and the
 * next.
 */
#include "meta/Rate/SmartRateCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

Ref<SmartRateCore> SmartRateCore::Instance;

const std::vector<std::pair<std::string, SmartRateCore::CopyRotation>>&
engine::EnumNames<SmartRateCore::CopyRotation>::Get() {
    static const std::vector<std::pair<std::string, SmartRateCore::CopyRotation>> names = {
        {"Random", SmartRateCore::CopyRotation::Random},
        {"Sequential", SmartRateCore::CopyRotation::Sequential}};
    return names;
}

ENGINE_COMPONENT(SmartRateCore) {
    type.Order(-45);
    type.Field("minSessions", &SmartRateCore::minSessions);
    type.Field("minPlayMinutes", &SmartRateCore::minPlayMinutes);
    type.Field("minSignificantEvents", &SmartRateCore::minSignificantEvents);
    type.Field("laterBackoffDays", &SmartRateCore::laterBackoffDays);
    type.Field("checkOnLaunch", &SmartRateCore::checkOnLaunch);
    type.Field("checkOnSceneLoad", &SmartRateCore::checkOnSceneLoad);
    type.Field("ratingPanel", &SmartRateCore::ratingPanel);
    type.Field("deactivatePanelOnStart", &SmartRateCore::deactivatePanelOnStart);
    type.Field("closePanelOnAction", &SmartRateCore::closePanelOnAction);
    type.Field("autoBindTexts", &SmartRateCore::autoBindTexts);
    type.Field("applyOnlyWhenNonEmpty", &SmartRateCore::applyOnlyWhenNonEmpty);
    type.Field("titleText", &SmartRateCore::titleText);
    type.Field("messageText", &SmartRateCore::messageText);
    type.Field("rateNowText", &SmartRateCore::rateNowText);
    type.Field("laterText", &SmartRateCore::laterText);
    type.Field("neverText", &SmartRateCore::neverText);
    type.Field("titlePool", &SmartRateCore::titlePool);
    type.Field("messagePool", &SmartRateCore::messagePool);
    type.Field("rateNowPool", &SmartRateCore::rateNowPool);
    type.Field("laterPool", &SmartRateCore::laterPool);
    type.Field("neverPool", &SmartRateCore::neverPool);
    type.Field("copyRotation", &SmartRateCore::copyRotation);
    type.Field("OnTitleSelected", &SmartRateCore::OnTitleSelected);
    type.Field("OnMessageSelected", &SmartRateCore::OnMessageSelected);
    type.Field("OnButtonsSelected", &SmartRateCore::OnButtonsSelected);
    type.Field("googlePlayWebUrl", &SmartRateCore::googlePlayWebUrl);
    type.Field("androidPackageOverride", &SmartRateCore::androidPackageOverride);
    type.Field("verboseLogging", &SmartRateCore::verboseLogging);
    type.Field("logAtStartup", &SmartRateCore::logAtStartup);
    type.Operation("RateNow", &SmartRateCore::RateNow);
    type.Operation("MaybeLater", &SmartRateCore::MaybeLater);
    type.Operation("NeverAsk", &SmartRateCore::NeverAsk);
    type.Operation("TryPromptNow", &SmartRateCore::TryPromptNow);
    type.Operation("MarkSignificantEvent", &SmartRateCore::MarkSignificantEvent);
}

namespace {
const char* Bool(bool b) {
    return b ? "True" : "False";
}
// A stored counter plus `add`, held at the largest 32-bit count.
int32_t AddCount(const char* key, int64_t add) {
    // Summing in 64 bits lets the clamp see the true total: 2147483647 plus 1 stays at 2147483647
    // instead of wrapping to a negative count.
    const int64_t sum = static_cast<int64_t>(Prefs::GetInt(key, 0)) + add;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}
}  // namespace

int64_t SmartRateCore::UnixNow() {
    // Reads the time through UtcClock, so a pinned device clock also governs the pauses between
    // prompts.
    return (UtcClock::DeviceNow() - UtcClock::kUnixEpochTicks) / UtcClock::kTicksPerSecond;
}

void SmartRateCore::Awake() {
    // A duplicate returns before the launch is counted, so a scene that brings a second copy does
    // not add a session.
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
    if (deactivatePanelOnStart)
        if (GameObject* panel = ratingPanel.Get()) panel->SetActive(false);
    Prefs::SetInt(KEY_SESSION_COUNT, AddCount(KEY_SESSION_COUNT, 1));
    Prefs::Save();
    if (verboseLogging && logAtStartup) {
        Log::Info(Format("[SmartRate] Başlatıldı: açılış={0} oynama={1:0.0} dk olay={2} engelli={3}",
                         Prefs::GetInt(KEY_SESSION_COUNT, 0), Prefs::GetInt(KEY_PLAY_SECONDS, 0) / 60.0,
                         Prefs::GetInt(KEY_EVENTS, 0), Bool(IsBlocked())));
        if (!ratingPanel) Log::Warning("[SmartRate] Değerlendirme paneli atanmamış.");
    }
    // Play time is measured from here; left at 0, the first Update would also count the seconds
    // between engine start and this point.
    lastTick_ = Time::realtimeSinceStartup();
    if (checkOnLaunch) StartTask(CoDelayedCheck(1.0f));
    // The handler captures this, so the subscription is held in sceneLoads_ and released in
    // OnDestroy, before the object goes away.
    if (checkOnSceneLoad)
        sceneLoads_ = SceneManager::sceneLoaded.Subscribe(
            [this](Scene&, LoadSceneMode) { StartTask(CoDelayedCheck(0.5f)); });
}

void SmartRateCore::OnDestroy() {
    sceneLoads_.Reset();
    if (Instance.Get() == this) Instance = nullptr;
}

void SmartRateCore::OnApplicationPause(bool paused) {
    if (paused) Prefs::Save();
}

Task SmartRateCore::CoDelayedCheck(float delaySeconds) {
    // The wait uses real time, so a paused or slowed game does not delay the check. The check is
    // not forced and must pass the thresholds.
    co_await WaitSecondsRealtime(delaySeconds);
    (void)TryPromptNow(false);
}

void SmartRateCore::Update() {
    const double now = Time::realtimeSinceStartup();
    const double whole = std::floor(now - lastTick_);
    if (whole < 1) return;
    // Only whole seconds are taken and the remainder carries over: with lastTick_ at 10.0 and now
    // at 12.7, 2 seconds are counted and lastTick_ becomes 12.0, leaving 0.7 for later. Setting it
    // to now would lose that fraction each time.
    lastTick_ += whole;
    Prefs::SetInt(KEY_PLAY_SECONDS, AddCount(KEY_PLAY_SECONDS, static_cast<int64_t>(std::min(whole, 2e9))));
    // Every change is written at once, so a crash loses no counted play time.
    Prefs::Save();
}

bool SmartRateCore::IsBlocked() const {
    // These two answers are permanent: no backoff applies and nothing in this class clears the
    // keys.
    if (Prefs::GetInt(KEY_NEVER, 0) == 1 || Prefs::GetInt(KEY_RATED, 0) == 1) return true;
    const double last = std::floor(static_cast<double>(Prefs::GetFloat(KEY_LAST_PROMPT, 0)));
    // No stamp means no prompt has been shown yet, so there is no pause to wait for.
    if (!(last > 0)) return false;
    int64_t days = 1;
    if (!laterBackoffDays.empty()) {
        // The stored index may come from a longer list than the present one, so it is held within
        // the current bounds. With an empty list the pause stays at one day.
        const int32_t index = std::clamp<int32_t>(Prefs::GetInt(KEY_LATER_INDEX, 0), 0,
                                                  static_cast<int32_t>(laterBackoffDays.size()) - 1);
        days = laterBackoffDays[static_cast<size_t>(index)];
    }
    // With stored index 1 and the default list, the pause is 3 days, or 259200 seconds after the
    // stamp. The comparison is strict, so the block ends at that very second.
    return last + static_cast<double>(days) * 86400.0 > static_cast<double>(UnixNow());
}

bool SmartRateCore::MeetsEligibility() const {
    // All three conditions must hold. The division drops partial minutes: 599 seconds count as 9
    // and miss a minimum of 10, while 600 seconds reach it.
    return Prefs::GetInt(KEY_SESSION_COUNT, 0) >= minSessions &&
           Prefs::GetInt(KEY_PLAY_SECONDS, 0) / 60 >= minPlayMinutes &&
           Prefs::GetInt(KEY_EVENTS, 0) >= minSignificantEvents;
}

bool SmartRateCore::TryPromptNow(bool force) {
    const bool blocked = IsBlocked();
    const bool eligible = MeetsEligibility();
    if (verboseLogging)
        Log::Info(Format("[SmartRate] TryPromptNow(force={0}) blocked={1} eligible={2}", Bool(force),
                         Bool(blocked), Bool(eligible)));
    // force skips the thresholds only; a permanent answer or a running pause still refuses the
    // prompt.
    if (blocked || !(force || eligible)) return false;
    // Texts are picked first, because ApplyTextsToUI copies the current picks into the labels
    // before the panel appears.
    SelectCopy();
    // Stamping when the panel is shown, not when it is answered, starts a pause even if the player
    // leaves without choosing.
    StampPromptTime();
    if (autoBindTexts) ApplyTextsToUI();
    if (GameObject* panel = ratingPanel.Get()) panel->SetActive(true);
    // The picked text indices and the stamp are written with the prompt.
    Prefs::Save();
    if (verboseLogging) Log::Info("[SmartRate] Panel açıldı");
    return true;
}

void SmartRateCore::MarkSignificantEvent(int32_t count) {
    // Zero and negative counts are raised to 1, so every call adds at least one event.
    const int32_t total = AddCount(KEY_EVENTS, std::max(1, count));
    Prefs::SetInt(KEY_EVENTS, total);
    Prefs::Save();
    if (verboseLogging) Log::Info(Format("[SmartRate] MarkSignificantEvent ? events={0}", total));
}

void SmartRateCore::SelectCopy() {
    currentTitle_ = PickFromPool(titlePool, KEY_TITLE_IDX);
    currentMessage_ = PickFromPool(messagePool, KEY_MSG_IDX);
    currentRateNow_ = PickFromPool(rateNowPool, KEY_RATE_IDX);
    currentMaybeLater_ = PickFromPool(laterPool, KEY_LATER_TXT_IDX);
    currentNeverAsk_ = PickFromPool(neverPool, KEY_NEVER_TXT_IDX);
    // An empty pick raises no event. The three button texts share one event, sent when at least
    // one of them is set, so a listener must expect empty strings among them.
    if (!currentTitle_.empty()) OnTitleSelected.Invoke(currentTitle_);
    if (!currentMessage_.empty()) OnMessageSelected.Invoke(currentMessage_);
    if (!currentRateNow_.empty() || !currentMaybeLater_.empty() || !currentNeverAsk_.empty())
        OnButtonsSelected.Invoke(currentRateNow_, currentMaybeLater_, currentNeverAsk_);
}

std::string SmartRateCore::PickFromPool(const std::vector<std::string>& pool, const char* prefKey) {
    if (pool.empty()) return {};
    const int32_t length = static_cast<int32_t>(pool.size());
    if (copyRotation == CopyRotation::Random) return pool[static_cast<size_t>(Random::Range(0, length))];
    // Sequential mode returns the stored position and then moves it on, wrapping at the end: in a
    // pool of 3, position 2 returns the last text and stores 0. The clamp covers a pool that has
    // become shorter since the position was stored. The new position is not saved here;
    // TryPromptNow does that.
    const int32_t position = std::clamp<int32_t>(Prefs::GetInt(prefKey, 0), 0, length - 1);
    Prefs::SetInt(prefKey, (position + 1) % length);
    return pool[static_cast<size_t>(position)];
}

void SmartRateCore::ApplyTextsToUI() {
    SafeSet(titleText.Get(), currentTitle_);
    SafeSet(messageText.Get(), currentMessage_);
    SafeSet(rateNowText.Get(), currentRateNow_);
    SafeSet(laterText.Get(), currentMaybeLater_);
    SafeSet(neverText.Get(), currentNeverAsk_);
}

void SmartRateCore::SafeSet(Text* uiText, const std::string& value) const {
    if (!uiText) return;
    // An empty pick leaves the label's existing text in place, so a label without a pool keeps
    // what the scene gave it.
    if (applyOnlyWhenNonEmpty && value.empty()) return;
    uiText->text = value;
}

void SmartRateCore::StampPromptTime() {
    Prefs::SetFloat(KEY_LAST_PROMPT, static_cast<float>(UnixNow()));
}

void SmartRateCore::HidePanel() {
    if (!closePanelOnAction) return;
    if (GameObject* panel = ratingPanel.Get()) panel->SetActive(false);
}

void SmartRateCore::RateNow() {
    // The answer is saved before the store is opened, since that can move the app to the
    // background. It records the choice of the button, not whether a rating was given.
    Prefs::SetInt(KEY_RATED, 1);
    Prefs::Save();
    HidePanel();
    OpenGooglePlay();
}

void SmartRateCore::OpenGooglePlay() {
    const std::string package =
        androidPackageOverride.empty() ? Device::identifier() : androidPackageOverride;
    // The market scheme opens the store app directly; the web page is tried only when that attempt
    // reports failure.
    if (!Device::TryOpenUrl("market://details?id=" + package))
        (void)Device::TryOpenUrl(GetPlayWebUrl(package));
}

std::string SmartRateCore::GetPlayWebUrl(const std::string& packageName) const {
    // A configured address is used whole, and the package name is then ignored.
    if (!googlePlayWebUrl.empty()) return googlePlayWebUrl;
    return "https://play.google.com/store/apps/details?id=" + packageName;
}

void SmartRateCore::MaybeLater() {
    if (!laterBackoffDays.empty()) {
        const int32_t last = static_cast<int32_t>(laterBackoffDays.size()) - 1;
        const int32_t stored = std::clamp<int32_t>(Prefs::GetInt(KEY_LATER_INDEX, 0), 0, last);
        // The index moves one step per answer and stops at the last entry: with four pauses it
        // goes 0, 1, 2, 3 and stays at 3. IsBlocked reads the advanced index, so from 0 the
        // default list next applies 3 days.
        Prefs::SetInt(KEY_LATER_INDEX, std::min(stored + 1, last));
    }
    // The pause is counted from the answer, replacing the stamp made when the panel opened.
    StampPromptTime();
    Prefs::Save();
    HidePanel();
}

void SmartRateCore::NeverAsk() {
    // Saved at once, so the refusal holds from the next check on, forced ones included.
    Prefs::SetInt(KEY_NEVER, 1);
    Prefs::Save();
    HidePanel();
}
