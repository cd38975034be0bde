#!/usr/bin/env python3
"""The main menu's online and reward content.

As a script it writes the reward prefabs the menu places as panels (see MENU_PANELS in
make_main_menu.py):

    python3 tools/ui_menu/online_menu.py         # from the repository root, then make_main_menu.py

  content/Prefabs/DailyRewardPanel.json  the daily reward calendar: seven day tiles, countdown, claim
  content/Prefabs/DailyRewardTile.json   one day tile (picture, title, amount, lock, glow, tick)
  content/Prefabs/RewardsPanel.json      the timed reward button and the compact daily reward

As a module it gives make_main_menu.py the menu scene's objects of its own (objects()): the
services that reach the network or keep reward state (network clock, daily reward, connectivity
check, rating prompt) and an overlay canvas above the menu with the connectivity indicator, the
offline popup, the rating panel and the intro panel shown on the first launch. Their ids lie in
2000-2099, apart from the generator's own.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, label, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "Prefabs"

BUTTON_COLOR = (0.17, 0.13, 0.13, 0.95)
ACCENT = (0.72, 0.09, 0.08, 1)
GOLD = (0.96, 0.76, 0.2, 1)
DIM_TEXT = (0.66, 0.66, 0.72, 1)
WINDOW_COLOR = (0.09, 0.09, 0.12, 0.98)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1],
                 "disabledColor": [0.45, 0.45, 0.45, 0.75], "fadeDuration": 0.05}

# The reward days of the calendar: a week, growing towards its end.
DAYS = [("Gün 1", 50), ("Gün 2", 75), ("Gün 3", 100), ("Gün 4", 125), ("Gün 5", 150), ("Gün 6", 200),
        ("Gün 7", 300)]
COIN_SPRITE = "Sprites/Circle.png"


class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next - 1


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def button(ids, name, r, on_click, caption=None, key=None, size=26, oid=None, caption_id=None):
    oid = oid if oid is not None else ids()
    if key:
        cap = label("Label", key, stretch(), size=size, align="MiddleCenter", style="Bold", oid=caption_id or ids())
    else:
        cap = obj("Label", [stretch(), text(caption or "", size, "MiddleCenter", style="Bold")], oid=caption_id or ids())
    return obj(name, [r, image(BUTTON_COLOR), {"type": "Button", "colors": BUTTON_COLORS, "onClick": on_click},
                      {"type": "UIButtonAudio"}], [cap], oid=oid)


def window(ids, size, children):
    return obj("Window", [rect(size=size), image(WINDOW_COLOR)], children, oid=ids())


def title(ids, key, y=-24, size=40):
    return label("Title", key, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(0, 56)), size=size,
                 align="MiddleCenter", style="Bold", oid=ids())


# ---- prefabs ---------------------------------------------------------------------------------

def tile_prefab():
    ids = Ids(2)
    icon, title_id, amount, lock, glow, tick = ids(), ids(), ids(), ids(), ids(), ids()
    children = [
        obj("ReadyGlow", [rect((0, 0), (1, 1), size=(10, 10)), image(GOLD, False)], oid=glow, active=False),
        obj("Face", [stretch(), image((0.14, 0.12, 0.14, 1), False)], oid=ids()),
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -8), size=(-8, 30)),
                      text("", 20, "MiddleCenter", style="Bold")], oid=title_id),
        obj("Icon", [rect(pos=(0, 6), size=(56, 56)), image(GOLD, False, COIN_SPRITE)], oid=icon),
        obj("Amount", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 10), size=(-8, 32)),
                       text("", 24, "MiddleCenter", GOLD, "Bold")], oid=amount),
        obj("LockOverlay", [stretch(), image((0, 0, 0, 0.55), False)], oid=lock),
        obj("PastTick", [stretch(), image((0.05, 0.25, 0.08, 0.6), False)],
            [obj("Tick", [stretch(), text("✓", 64, "MiddleCenter", (0.4, 0.95, 0.45, 1), "Bold")], oid=ids())],
            oid=tick, active=False),
    ]
    return obj("DailyRewardTile", [rect(size=(128, 176)),
                                   {"type": "LayoutElement", "preferredWidth": 128, "preferredHeight": 176},
                                   {"type": "DailyRewardDayTileUI", "icon": icon, "titleText": title_id,
                                    "amountText": amount, "lockOverlay": lock, "readyGlow": glow, "pastTick": tick}],
               children, oid=1)


def daily_panel():
    ids = Ids(2)
    content, countdown, claim, claim_label = ids(), ids(), ids(), ids()
    row = obj("Days", [rect(pos=(0, 30), size=(1000, 190)),
                       {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter",
                        "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False}], oid=content)
    counter = obj("Countdown", [rect((0.5, 0), pivot=(0.5, 0), pos=(-170, 36), size=(300, 60)),
                                text("", 34, "MiddleCenter", DIM_TEXT, "Bold")], oid=countdown)
    claim_button = button(ids, "CalendarClaimButton", rect((0.5, 0), pivot=(0.5, 0), pos=(170, 36), size=(260, 64)), [],
                          caption="AL", oid=claim, caption_id=claim_label, size=30)
    close = button(ids, "DailyRewardCloseButton", rect((1, 1), pivot=(1, 1), pos=(-14, -14), size=(56, 56)),
                   [call(1, "UIFancyPanel", "Hide")], caption="X", size=28)
    win = window(ids, (1080, 470), [title(ids, "rewards.daily.title"), row, counter, claim_button, close])
    return obj("DailyRewardPanel", [stretch(), image((0, 0, 0, 0.6)), {"type": "UIFancyPanel", "preset": "FadeScale"},
                                    {"type": "DailyRewardCalendarUI", "content": content,
                                     "tilePrefab": "Prefabs/DailyRewardTile", "countdownText": countdown,
                                     "claimButtonText": claim_label, "claimButton": claim}],
               [win], oid=1, active=False)


def rewards_panel():
    ids = Ids(2)
    timed, timed_label, daily, daily_count, daily_amount = ids(), ids(), ids(), ids(), ids()
    timed_box = obj("Timed", [rect(pos=(-230, -20), size=(400, 250)), image((0.13, 0.11, 0.13, 1), False),
                              {"type": "TimedRewardSimpleRealtime", "rewardButton": timed, "label": timed_label}], [
        label("Caption", "rewards.timed.caption", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -14), size=(-20, 40)),
              size=26, align="MiddleCenter", style="Bold", oid=ids()),
        obj("Coin", [rect(pos=(-60, 20), size=(52, 52)), image(GOLD, False, COIN_SPRITE)], oid=ids()),
        obj("Amount", [rect(pos=(30, 20), size=(120, 52)), text("+5", 40, "MiddleLeft", GOLD, "Bold")], oid=ids()),
        button(ids, "TimedRewardButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(300, 64)), [],
               caption="ÖDÜLÜ AL", oid=timed, caption_id=timed_label, size=28),
    ], oid=ids())
    daily_box_id = ids()
    daily_box = obj("Daily", [rect(pos=(230, -20), size=(400, 250)), image((0.13, 0.11, 0.13, 1), False),
                              {"type": "DailyRewardUI", "claimButton": daily, "countdownText": daily_count,
                               "rewardText": daily_amount}], [
        label("Caption", "rewards.daily.caption", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -14), size=(-20, 40)),
              size=26, align="MiddleCenter", style="Bold", oid=ids()),
        obj("Coin", [rect(pos=(-75, 36), size=(52, 52)), image(GOLD, False, COIN_SPRITE)], oid=ids()),
        obj("Amount", [rect(pos=(40, 36), size=(140, 52)), text("+0", 40, "MiddleLeft", GOLD, "Bold")], oid=daily_amount),
        obj("Countdown", [rect(pos=(0, -22), size=(360, 40)), text("", 26, "MiddleCenter", DIM_TEXT, "Bold")],
            oid=daily_count),
        button(ids, "DailyClaimButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(300, 64)),
               [call(daily_box_id, "DailyRewardUI", "OnPressClaim")], key="rewards.daily.claim", oid=daily, size=28),
    ], oid=daily_box_id)
    close = button(ids, "RewardsCloseButton", rect((1, 1), pivot=(1, 1), pos=(-14, -14), size=(56, 56)),
                   [call(1, "UIFancyPanel", "Hide")], caption="X", size=28)
    win = window(ids, (960, 420), [title(ids, "rewards.title"), timed_box, daily_box, close])
    return obj("RewardsPanel", [stretch(), image((0, 0, 0, 0.6)), {"type": "UIFancyPanel", "preset": "FadeScale"}],
               [win], oid=1, active=False)


def write_prefabs():
    for name, build in (("DailyRewardTile", tile_prefab), ("DailyRewardPanel", daily_panel),
                        ("RewardsPanel", rewards_panel)):
        path = PREFABS / (name + ".json")
        path.write_text(dump(build()) + "\n", encoding="utf-8")
        print("wrote", path.relative_to(ROOT))


# ---- menu scene objects ----------------------------------------------------------------------

RATE_ID = 2003


def significant_event():
    """The onClick entry that counts one significant event for the rating prompt (a started run)."""
    return call(RATE_ID, "SmartRateCore", "MarkSignificantEvent", 1)


def objects():
    ids = Ids(2000)
    clock, daily, net, rate = ids(), ids(), ids(), ids()
    assert rate == RATE_ID
    canvas, indicator_label = ids(), ids()
    popup, popup_message = ids(), ids()
    rate_panel, rate_title, rate_message, rate_now, rate_later, rate_never = ids(), ids(), ids(), ids(), ids(), ids()
    intro_holder, intro_panel, intro_ok = ids(), ids(), ids()

    services = [
        obj("NetworkTimeProvider", [{"type": "NetworkTimeProvider"}], oid=clock),
        obj("DailyRewardManager", [{"type": "DailyRewardManager",
                                    "days": [{"dayName": n, "icon": COIN_SPRITE, "coins": c} for n, c in DAYS]}],
            oid=daily),
        obj("InternetController", [{"type": "InternetController"}], oid=net),
        obj("SmartRateCore", [{"type": "SmartRateCore", "ratingPanel": rate_panel, "titleText": rate_title,
                               "messageText": rate_message,
                               "titlePool": ["Evden çıkabildin mi?", "Gece nasıl geçti?"],
                               "messagePool": ["Oyunu beğendiysen birkaç saniyeni ayırıp puan verir misin?",
                                               "Kısa bir değerlendirme bize çok yardımcı olur."],
                               "copyRotation": "Sequential"}], oid=rate),
    ]

    indicator = obj("NetIndicator", [rect((1, 1), pivot=(1, 1), pos=(-110, -22), size=(160, 34)),
                                     text("", 20, "MiddleRight", style="Bold"),
                                     {"type": "InternetIndicatorUI", "label": indicator_label}], oid=indicator_label)

    popup_window = window(ids, (640, 320), [
        label("Title", "net.offline.title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -20), size=(0, 48)),
              size=34, align="MiddleCenter", style="Bold", oid=ids()),
        obj("Message", [rect((0, 0.5), (1, 0.5), pos=(0, 20), size=(-60, 120)), text("", 24, "MiddleCenter")],
            oid=popup_message),
        button(ids, "OfflineRetryButton", rect((0.5, 0), pivot=(0.5, 0), pos=(-205, 26), size=(190, 60)),
               [call(popup, "InternetPopupUI", "OnClickRetry")], key="net.offline.retry", size=22),
        button(ids, "OfflineSettingsButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(190, 60)),
               [call(popup, "InternetPopupUI", "OnClickOpenSettings")], key="net.offline.settings", size=22),
        button(ids, "OfflineCloseButton", rect((0.5, 0), pivot=(0.5, 0), pos=(205, 26), size=(190, 60)),
               [call(popup, "InternetPopupUI", "OnClickClose")], key="net.offline.close", size=22),
    ])
    popup_obj = obj("OfflinePopup", [stretch(), image((0, 0, 0, 0.55)), {"type": "CanvasGroup"},
                                     {"type": "InternetPopupUI", "messageText": popup_message}],
                    [popup_window], oid=popup)

    rate_window = window(ids, (700, 380), [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(0, 52)),
                      text("Oyunu beğendin mi?", 36, "MiddleCenter", style="Bold")], oid=rate_title),
        obj("Message", [rect((0, 0.5), (1, 0.5), pos=(0, 30), size=(-80, 120)),
                        text("Değerlendirmen bize çok yardımcı olur.", 26, "MiddleCenter", DIM_TEXT)], oid=rate_message),
        button(ids, "RateNowButton", rect((0.5, 0), pivot=(0.5, 0), pos=(-220, 30), size=(200, 64)),
               [call(rate, "SmartRateCore", "RateNow")], key="rate.now", size=24, oid=rate_now),
        button(ids, "LaterButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(200, 64)),
               [call(rate, "SmartRateCore", "MaybeLater")], key="rate.later", size=24, oid=rate_later),
        button(ids, "NeverButton", rect((0.5, 0), pivot=(0.5, 0), pos=(220, 30), size=(200, 64)),
               [call(rate, "SmartRateCore", "NeverAsk")], key="rate.never", size=24, oid=rate_never),
    ])
    rate_obj = obj("RatePanel", [stretch(), image((0, 0, 0, 0.6))], [rate_window], oid=rate_panel, active=False)

    intro_window = window(ids, (760, 420), [
        title(ids, "intro.title", size=42),
        label("Body", "intro.body", rect(pos=(0, 10), size=(660, 220)), size=26, align="MiddleCenter", oid=ids()),
        button(ids, "IntroOkButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(240, 64)), [],
               key="menu.ok", size=28, oid=intro_ok),
    ])
    intro = obj("IntroPanel", [stretch(), image((0, 0, 0, 0.75))], [intro_window], oid=intro_panel)
    intro_root = obj("Intro", [stretch(), {"type": "ShowOncePanel", "panel": intro_panel, "okButton": intro_ok}],
                     [intro], oid=intro_holder)

    overlay = obj("OnlineCanvas", [stretch(),
                                   {"type": "Canvas", "sortingOrder": 20, "uiScaleMode": "ScaleWithScreenSize",
                                    "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
                  [indicator, rate_obj, intro_root, popup_obj], oid=canvas)
    return services + [overlay]


if __name__ == "__main__":
    write_prefabs()
