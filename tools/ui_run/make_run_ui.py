#!/usr/bin/env python3
"""Writes content/Prefabs/RunUI.json: the game scene's run interface on its own canvas, drawn above
the HUD and the settings screen. It carries the day counter (DayManager) with the small day text at
the top of the screen, the black overlay the deaths fade through, the large day popup, and the
game-over panel (GameOverUIController with its seven lines and its restart and main-menu buttons)
filled by the round score (RoundScoreManager) and by the statistics (GameOverBridge). The popup and
the panel sit above the overlay, since both show while the screen is black. The player and the
respawn point are found by their tags ("Player", "Respawn"). Designed at 1280x720.

    python3 tools/ui_run/make_run_ui.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import dump, image, label, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "Prefabs" / "RunUI.json"

ROOT_ID = 1
COUNTER_ID = 10
COUNTER_TEXT_ID = 11
BLACKOUT_ID = 20
POPUP_ID = 30
POPUP_TEXT_ID = 31
PANEL_ID = 40
TITLE_ID, TIME_ID, COINS_ID, TIME_POINTS_ID, COIN_POINTS_ID, TOTAL_ID, CUMULATIVE_ID = range(41, 48)
RESTART_ID = 48
MAIN_MENU_ID = 49

TEXT = (0.92, 0.93, 0.95, 1)
DIM_TEXT = (0.7, 0.72, 0.78, 1)
RED = (0.86, 0.12, 0.1, 1)
BUTTON_COLOR = (0.17, 0.13, 0.13, 0.95)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1], "fadeDuration": 0.05}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def line(name, oid, y, size=30, color=TEXT, style="Normal"):
    return obj(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(640, size + 14)),
                      text("", size, "MiddleCenter", color, style)], oid=oid)


# The controller binds its two buttons itself (btnRestart, btnMainMenu), so they carry no click list.
def panel_button(name, key, oid, x):
    return obj(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(x, 36), size=(260, 68)), image(BUTTON_COLOR),
                      {"type": "Button", "colors": BUTTON_COLORS}, {"type": "UIButtonAudio"}],
               [label("Label", key, stretch(), size=26, align="MiddleCenter", style="Bold")], oid=oid)


def game_over_panel():
    window = obj("Window", [rect(size=(760, 560)), image((0.07, 0.06, 0.07, 0.96))], [
        line("Title", TITLE_ID, -34, 56, RED, "Bold"),
        line("Time", TIME_ID, -130),
        line("Coins", COINS_ID, -178),
        line("TimePoints", TIME_POINTS_ID, -226),
        line("CoinPoints", COIN_POINTS_ID, -274),
        line("Total", TOTAL_ID, -330, 34, TEXT, "Bold"),
        line("Cumulative", CUMULATIVE_ID, -384, 26, DIM_TEXT),
        panel_button("RestartButton", "gameover.restart", RESTART_ID, -150),
        panel_button("MainMenuButton", "gameover.mainmenu", MAIN_MENU_ID, 150),
    ])
    return obj("GameOverPanel", [stretch()], [window], oid=PANEL_ID)


def build():
    counter = obj("DayCounter", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -64), size=(240, 48)), {"type": "CanvasGroup",
                                                                                                 "blocksRaycasts": False}],
                  [obj("Text", [stretch(), text("", 32, "MiddleCenter", TEXT, "Bold")], oid=COUNTER_TEXT_ID)],
                  oid=COUNTER_ID)
    blackout = obj("Blackout", [stretch(), image((0, 0, 0, 1)),
                                {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False}],
                   oid=BLACKOUT_ID)
    popup = obj("DayPopup", [stretch(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False}],
                [obj("Text", [rect(size=(900, 200)), text("", 120, "MiddleCenter", (0.9, 0.86, 0.8, 1), "Bold")],
                     oid=POPUP_TEXT_ID)], oid=POPUP_ID)
    return obj("RunUI", [
        stretch(),
        {"type": "Canvas", "sortingOrder": 30, "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "DayManager", "maxDays": 5, "currentDay": 5, "dayText": COUNTER_TEXT_ID, "dayCounterGroup": COUNTER_ID,
         "blackout": BLACKOUT_ID, "gameOverPanel": PANEL_ID, "dayPopupGroup": POPUP_ID, "dayPopupText": POPUP_TEXT_ID},
        {"type": "RoundScoreManager"},
        {"type": "GameOverUIController", "panel": PANEL_ID, "titleText": TITLE_ID, "timeText": TIME_ID,
         "coinsText": COINS_ID, "timePointsText": TIME_POINTS_ID, "coinPointsText": COIN_POINTS_ID,
         "totalText": TOTAL_ID, "btnRestart": RESTART_ID, "btnMainMenu": MAIN_MENU_ID, "cumulativeText": CUMULATIVE_ID},
        {"type": "GameOverBridge", "ui": ROOT_ID},
    ], [counter, blackout, popup, game_over_panel()], oid=ROOT_ID)


if __name__ == "__main__":
    OUT.write_text(dump(build()) + "\n", encoding="utf-8")
    print("wrote", OUT.relative_to(ROOT))
