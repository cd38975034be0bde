#!/usr/bin/env python3
"""Writes the main menu's meta-game panels as prefabs (the menu generator places them and gives each
a button, see tools/ui_menu/make_main_menu.py):

  content/Prefabs/ShopPanel.json         the upgrade shop: one row per upgrade track (name, level
                                         text, ten pips, next price or MAX, buy button), the coin
                                         balance, and the "not enough coins" toast
  content/Prefabs/AchievementsPanel.json the achievement list (AchievementsUI) in a scroll view, with
                                         its empty and service-missing labels
  content/Prefabs/AchievementItem.json   one achievement row (AchievementUIItem), made by the list

Designed at 1280x720.

    python3 tools/ui_meta/make_meta_panels.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, label, new_id, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "Prefabs"

WINDOW_COLOR = (0.09, 0.09, 0.12, 1)
ROW_COLOR = (0.13, 0.12, 0.15, 1)
BUTTON_COLOR = (0.17, 0.13, 0.13, 0.95)
BUY_COLOR = (0.16, 0.42, 0.2, 1)
GOLD = (0.98, 0.78, 0.25, 1)
GREEN = (0.3, 0.85, 0.4, 1)
PIP_OFF = (0.2, 0.2, 0.24, 1)
DIM_TEXT = (0.66, 0.66, 0.72, 1)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1],
                 "disabledColor": [0.45, 0.45, 0.45, 0.6], "fadeDuration": 0.05}

TRACKS = ["Speed", "Invisibility", "Silence"]


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def button(name, r, color, on_click=(), label_key=None, label_id=None, size=24, oid=None):
    oid = oid if oid is not None else new_id()
    child = (label("Label", label_key, stretch(), size=size, align="MiddleCenter", style="Bold", oid=label_id)
             if label_key else obj("Label", [stretch(), text("", size, "MiddleCenter", style="Bold")], oid=label_id))
    return obj(name, [r, image(color), {"type": "Button", "colors": BUTTON_COLORS, "onClick": list(on_click)},
                      {"type": "UIButtonAudio"}], [child], oid=oid)


def header(key):
    return label("Title", key, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -22), size=(-80, 56)),
                 size=40, align="MiddleCenter", style="Bold")


def panel_root(name, pid, window):
    # Closed by its own back button through the panel's Hide; the registry opens it by key.
    return obj(name, [stretch(), image((0, 0, 0, 0.65)), {"type": "UIFancyPanel", "preset": "FadeScale"}],
               [window], oid=pid, active=False)


def back_button(pid):
    return button("BackButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(240, 60)), BUTTON_COLOR,
                  [call(pid, "UIFancyPanel", "Hide")], "menu.back", size=24)


def shop_row(track, y, coins_id, prompt_id):
    title, level, cost, buy = new_id(), new_id(), new_id(), new_id()
    pips, pip_ids = [], []
    for i in range(10):
        on = new_id()
        pip_ids.append(on)
        pips.append(obj("Pip%d" % i, [rect((0, 0.5), pivot=(0, 0.5), pos=(i * 29, 0), size=(23, 23)), image(PIP_OFF, False)],
                        [obj("On", [stretch(), image(GREEN, False)], oid=on)]))
    # The row's track is the component's "type" field, which scene files spell "upgradeType" since
    # "type" names the component itself.
    section = {"type": "UpgradeUISection", "upgradeType": track, "titleText": title, "levelText": level,
               "costText": cost, "coinsText": coins_id, "buyButton": buy, "greenPips": pip_ids,
               "insufficientPrompt": prompt_id}
    return obj("Row_" + track, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(900, 112)), image(ROW_COLOR, False),
                                section],
               [obj("Name", [rect((0, 1), pivot=(0, 1), pos=(24, -12), size=(300, 44)),
                             text("", 30, "MiddleLeft", style="Bold")], oid=title),
                obj("Level", [rect((0, 0), pivot=(0, 0), pos=(24, 12), size=(300, 36)),
                              text("", 22, "MiddleLeft", DIM_TEXT)], oid=level),
                obj("Pips", [rect((0, 0.5), pivot=(0, 0.5), pos=(268, 0), size=(290, 24))], pips),
                obj("CoinIcon", [rect((1, 0.5), pivot=(1, 0.5), pos=(-306, 0), size=(24, 24)), image(GOLD, False)]),
                obj("Price", [rect((1, 0.5), pivot=(1, 0.5), pos=(-192, 0), size=(106, 44)),
                              text("", 28, "MiddleLeft", GOLD, "Bold")], oid=cost),
                button("BuyButton", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(170, 64)), BUY_COLOR,
                       (), "shop.buy", size=24, oid=buy)])


def shop_panel():
    pid, coins_id, prompt_id, msg_id, close_id = 1, new_id(), new_id(), new_id(), new_id()
    rows = [shop_row(track, -100 - i * 128, coins_id, prompt_id) for i, track in enumerate(TRACKS)]
    balance = obj("Balance", [rect((1, 1), pivot=(1, 1), pos=(-40, -32), size=(260, 40))],
                  [obj("CoinIcon", [rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(26, 26)), image(GOLD, False)]),
                   obj("Coins", [rect((0, 0), (1, 1), pos=(-18, 0), size=(-36, 0)),
                                 text("", 30, "MiddleRight", GOLD, "Bold")], oid=coins_id)])
    toast = obj("FundsPrompt", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 100), size=(560, 64)),
                                image((0.45, 0.08, 0.07, 0.96)), {"type": "CanvasGroup"},
                                {"type": "InsufficientFundsPromptUI", "messageText": msg_id, "closeButton": close_id}],
                [obj("Message", [rect((0, 0), (1, 1), pos=(-30, 0), size=(-80, 0)),
                                 text("", 26, "MiddleCenter", style="Bold")], oid=msg_id),
                 button("CloseButton", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(48, 48)), BUTTON_COLOR, (),
                        None, size=26, oid=close_id)], oid=prompt_id)
    # The close button's label is a plain cross.
    toast["children"][1]["children"][0]["components"][1]["text"] = "X"
    window = obj("Window", [rect(size=(980, 640)), image(WINDOW_COLOR)],
                 [header("shop.title"), balance] + rows + [toast, back_button(pid)])
    return panel_root("ShopPanel", pid, window)


def achievements_panel():
    pid, content_id, view_id, empty_id, missing_id = 1, new_id(), new_id(), new_id(), new_id()
    scroll = obj("Scroll View", [rect((0, 0), (1, 1), pos=(0, 10), size=(-60, -200)), image((0.06, 0.06, 0.08, 1)),
                                 {"type": "ScrollRect", "content": content_id, "viewport": view_id, "horizontal": False,
                                  "movementType": "Elastic"}],
                 [obj("Viewport", [stretch(6), {"type": "RectMask2D"}],
                      [obj("Content", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)),
                                       {"type": "VerticalLayoutGroup", "spacing": 8,
                                        "padding": {"left": 6, "right": 6, "top": 6, "bottom": 6},
                                        "childControlHeight": False, "childForceExpandHeight": False},
                                       {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], oid=content_id)],
                      oid=view_id)])
    empty = label("NoItems", "achievements.empty", rect(size=(700, 60)), size=26, align="MiddleCenter",
                  color=DIM_TEXT, oid=empty_id)
    empty["active"] = False
    missing = label("ManagerMissing", "achievements.missing", rect(size=(700, 60)), size=26, align="MiddleCenter",
                    color=DIM_TEXT, oid=missing_id)
    missing["active"] = False
    window = obj("Window", [rect(size=(1080, 660)), image(WINDOW_COLOR),
                            {"type": "AchievementsUI", "listParent": content_id, "itemPrefab": "Prefabs/AchievementItem",
                             "noItemsLabel": empty_id, "managerMissingLabel": missing_id}],
                 [header("achievements.title"), scroll, empty, missing, back_button(pid)])
    return panel_root("AchievementsPanel", pid, window)


def achievement_item():
    title, desc, reward, progress, fill, tick, claim, claim_label = (new_id() for _ in range(8))
    bar = new_id()
    return obj("AchievementItem", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 104)), image(ROW_COLOR, False),
                                   {"type": "AchievementUIItem", "titleText": title, "descText": desc,
                                    "progressText": progress, "rewardText": reward, "claimButtonLabel": claim_label,
                                    "progressBar": bar, "doneTick": tick, "claimButton": claim}],
               [obj("Title", [rect((0, 1), pivot=(0, 1), pos=(20, -10), size=(520, 38)),
                              text("", 28, "MiddleLeft", style="Bold")], oid=title),
                obj("Description", [rect((0, 1), pivot=(0, 1), pos=(20, -50), size=(560, 30)),
                                    text("", 21, "MiddleLeft", DIM_TEXT)], oid=desc),
                obj("Reward", [rect((0, 0), pivot=(0, 0), pos=(20, 6), size=(300, 26)),
                               text("", 19, "MiddleLeft", GOLD)], oid=reward),
                obj("ProgressBar", [rect((1, 0.5), pivot=(1, 0.5), pos=(-230, 10), size=(260, 18)),
                                    {"type": "Slider", "fillRect": fill, "interactable": False, "transition": "None"}],
                    [obj("Track", [stretch(), image(PIP_OFF, False)]),
                     obj("Fill", [stretch(), image(GREEN, False)], oid=fill)], oid=bar),
                obj("Progress", [rect((1, 0.5), pivot=(1, 0.5), pos=(-230, -22), size=(260, 28)),
                                 text("", 21, "MiddleCenter", DIM_TEXT)], oid=progress),
                obj("DoneTick", [rect((1, 0.5), pivot=(1, 0.5), pos=(-500, 0), size=(40, 40)),
                                 text("\u2714", 34, "MiddleCenter", GREEN)], oid=tick, active=False),
                obj("ClaimButton", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(180, 64)), image(BUY_COLOR),
                                    {"type": "Button", "colors": BUTTON_COLORS}, {"type": "UIButtonAudio"}],
                    [obj("Label", [stretch(), text("", 24, "MiddleCenter", style="Bold")], oid=claim_label)], oid=claim)])


def write(name, value):
    (PREFABS / (name + ".json")).write_text(dump(value) + "\n", encoding="utf-8")
    print("wrote", (PREFABS / (name + ".json")).relative_to(ROOT))


if __name__ == "__main__":
    write("ShopPanel", shop_panel())
    write("AchievementsPanel", achievements_panel())
    write("AchievementItem", achievement_item())
