/*
 * Plays the part of an ad service inside the game's own frame loop. Load puts a request in
 * pending_, and Update turns it into an entry in ads_ when its time has come. Show marks that
 * entry as shown and builds a card, whose state lives in showing_. Update then counts the card
 * down, and CloseCard ends the showing. Listeners are called directly from these methods, so state
 * is put in order before a callback runs.
 */
#include "engine/ads/DesktopAds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Above every canvas the game makes.
constexpr int kCardSortingOrder = 30000;

RectTransform* Place(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    RectTransform* rt = RectTransform::Of(go);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* AddText(GameObject& parent, const char* name, std::string text, int size, Vec2 position, Vec2 boxSize,
              Color color = Color::White()) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    Place(*go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, boxSize);
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // The label takes no touches itself, so a press on the close button's text is left to the
    // button.
    t->raycastTarget = false;
    // Without rich text, markup characters in an ad unit id appear as written.
    t->supportRichText = false;
    return t;
}

}  // namespace

DesktopAds::DesktopAds(DesktopAdsSettings settings) : settings_(settings) {}

DesktopAds::~DesktopAds() {
    // The card is kept across scene loads, so it has to be removed here. The listener gets no
    // onClosed in this case.
    if (showing_ && showing_->card) DestroyImmediate(showing_->card.Get());
}

void DesktopAds::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void DesktopAds::Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) {
    // Ids start at 1 and rise by one per request; a request that later fails uses one up too.
    pending_.push_back({nextId_++, format, adUnitId,
                        Time::realtimeSinceStartup() + settings_.loadDelaySeconds, std::move(onLoaded)});
}

bool DesktopAds::CanShow(AdId ad) const {
    const auto it = ads_.find(ad);
    if (it == ads_.end() || it->second.shown) return false;
    const auto age = utcNow() - it->second.loadedAt;
    // The limit may be a fraction of an hour: 0.5 means 30 minutes. An ad aged exactly expiryHours
    // is already refused.
    return age < std::chrono::duration<double, std::ratio<3600>>(settings_.expiryHours);
}

void DesktopAds::Show(AdId ad, AdShowListener listener) {
    if (showing_) {
        if (listener.onFailed) listener.onFailed("another ad is on screen");
        return;
    }
    if (!CanShow(ad)) {
        if (listener.onFailed) listener.onFailed("the ad is not ready");
        return;
    }
    Entry& entry = ads_[ad];
    entry.shown = true;
    // The showing must exist and carry its format, listener and time before BuildCard, because
    // UpdateCardTexts reads them through showing_.
    showing_.emplace(Showing{});
    showing_->id = ad;
    showing_->format = entry.format;
    showing_->listener = std::move(listener);
    showing_->remaining = settings_.adSeconds;
    BuildCard(*showing_, entry);
    if (showing_->listener.onOpened) showing_->listener.onOpened();
}

void DesktopAds::Release(AdId ad) {
    // A card already on screen stays up: it works from the copies in showing_, not from this
    // entry.
    ads_.erase(ad);
}

void DesktopAds::Update() {
    const double now = Time::realtimeSinceStartup();
    // An index is used because a callback may call Load and grow pending_, which would invalidate
    // iterators. After an erase the same index holds the next request, so it does not advance.
    for (size_t i = 0; i < pending_.size();) {
        // The small tolerance keeps rounding in the due time from delaying an answer by a frame.
        if (now + 1e-9 < pending_[i].due) {
            ++i;
            continue;
        }
        // Moved out and erased before its callback runs, since the callback may change the list.
        PendingLoad load = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (settings_.failLoads) {
            if (load.onLoaded) load.onLoaded(std::nullopt, "No fill");
            continue;
        }
        // Stored before the callback, so the receiver can already ask CanShow. The expiry age
        // counts from here, not from the request.
        ads_[load.id] = {load.format, load.adUnitId, utcNow(), false};
        if (load.onLoaded) load.onLoaded(load.id, "");
    }
    if (!showing_) return;
    if (!showing_->card) {
        // Something took the card away: the ad counts as closed.
        CloseCard();
        return;
    }
    // Unscaled time keeps the countdown going when game time is slowed or paused.
    showing_->remaining = std::max(0.0, showing_->remaining - Time::unscaledDeltaTime());
    if (showing_->remaining <= 0 && !showing_->rewarded) {
        // Set before the callback so that later frames do not pay again. It is set for app-open
        // ads too, where it means just that the countdown has ended.
        showing_->rewarded = true;
        if (IsRewardedFormat(showing_->format) && showing_->listener.onReward)
            showing_->listener.onReward(AdReward{});
    }
    // If the reward callback closed the card, this call finds showing_ empty and returns.
    UpdateCardTexts();
}

void DesktopAds::CloseCard() {
    if (!showing_) return;
    // The showing is taken out and showing_ cleared before onClosed runs, so that callback can
    // show another loaded ad without being told that one is on screen.
    Showing ending = std::move(*showing_);
    showing_.reset();
    ending.onClick.Reset();
    // The call may come from a click on the card's own button, hence Destroy rather than
    // DestroyImmediate.
    if (ending.card) Destroy(ending.card.Get());
    if (ending.listener.onClosed) ending.listener.onClosed();
}

GameObject* DesktopAds::card() const {
    return showing_ ? showing_->card.Get() : nullptr;
}

Button* DesktopAds::closeButton() const {
    return showing_ ? showing_->close.Get() : nullptr;
}

void DesktopAds::BuildCard(Showing& s, const Entry& entry) {
    GameObject* root = GameObject::Create("AdCard");
    // A scene change while the ad shows must not take the card away, as Update would count that as
    // closing it.
    DontDestroyOnLoad(root);
    RectTransform::Of(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kCardSortingOrder;
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;

    // The backdrop catches every touch, so nothing under the card reacts while it shows.
    GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
    Place(*backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->color = {0.02f, 0.02f, 0.03f, 0.97f};

    GameObject* panel = GameObject::Create("Panel", &root->transform());
    Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 420});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = {0.16f, 0.14f, 0.12f, 1};
    panelImage->raycastTarget = false;

    AddText(*panel, "Title", "Test ad", 48, {0, 130}, {700, 70}, {0.98f, 0.86f, 0.55f, 1});
    AddText(*panel, "Format", std::string(AdFormatName(entry.format)) + " ad, unit " + entry.adUnitId, 20,
            {0, 70}, {700, 40}, {0.8f, 0.78f, 0.74f, 1});
    AddText(*panel, "Note", "A local stand-in: no real ad was requested.", 22, {0, 20}, {700, 40},
            {0.8f, 0.78f, 0.74f, 1});
    s.countdown = AddText(*panel, "Countdown", "", 34, {0, -80}, {700, 60});

    GameObject* close = GameObject::Create("Close", &root->transform());
    Place(*close, {1, 1}, {1, 1}, {-130, -60}, {220, 72});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = {0.3f, 0.27f, 0.24f, 1};
    s.close = close->AddComponent<Button>();
    s.closeLabel = AddText(*close, "Label", "Close", 28, {0, 0}, {220, 72});
    // The listener captures this object, so the subscription is kept in the showing and reset when
    // the card closes.
    s.onClick = s.close->onClick.AddListener([this] { CloseCard(); });
    s.card = root;
    // The countdown text was created empty; this fills it before the next Update.
    UpdateCardTexts();
}

void DesktopAds::UpdateCardTexts() {
    if (!showing_) return;
    Showing& s = *showing_;
    std::string countdown;
    if (IsRewardedFormat(s.format)) {
        // Rounding up keeps the display from reaching 0 before the reward: 4.2 seconds left reads
        // "Reward in 5 s", and 0.3 reads "Reward in 1 s".
        countdown = s.rewarded
                        ? std::string("Reward earned")
                        : "Reward in " + std::to_string(static_cast<int>(std::ceil(s.remaining))) + " s";
    } else {
        countdown = s.rewarded ? std::string("Thanks for watching")
                               : std::to_string(static_cast<int>(std::ceil(s.remaining))) + " s";
    }
    if (s.countdown) s.countdown->text = countdown;
    // "Skip" tells the viewer that the countdown still runs; for a rewarded format, leaving now
    // forfeits the reward.
    if (s.closeLabel) s.closeLabel->text = s.rewarded ? "Close" : "Skip";
}

}  // namespace engine
