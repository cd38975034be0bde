#!/usr/bin/env python3
"""Writes content/Scenes/MainMenu.json: the scene the game starts in. It holds the services that
live for the whole process (Prefabs/Services and Prefabs/RunServices: audio, localization, settings,
the difficulty manager, the statistics, the run records, the network clock), the menu music, the
settings screen and one canvas with the main panel (title, start button, one button per menu
panel), the mode panel (six modes; Vurlo and Hayalet show the once-a-day gate's status and stay
disabled while locked), the locked-gate message and the loading panel with its progress bar.
Designed at 1280x720.

    python3 tools/ui_menu/make_main_menu.py        # from the repository root

Adding a menu panel (shop, achievements, daily rewards, statistics, links, ...): make the panel a
prefab of its own whose root carries a UIFancyPanel (and is inactive, like every hidden panel),
then add one line to MENU_PANELS below:

    {"key": "shop", "label": "menu.shop", "prefab": "Prefabs/ShopPanel"},

The generator places the prefab on the menu canvas (above the main and mode panels, below the
locked-gate message; the loading panel has a canvas of its own above everything), registers it under its key in the scene's panel
registry (UIEffects::UIManager) and adds a button with the label's text to the main panel that
opens it by key. The panel closes itself through its own close button, bound to the registry's
"Close" (or the panel's "Hide") operation. Put the label key in both language files. A panel
shown at start with no button (an age prompt, a video background) sets "button": False and is
opened by its own component. Scripted input can press the button by its name, "<key>Button".
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, label, new_id, obj, rect, text  # noqa: E402

import online_menu  # noqa: E402  (the network and reward services, indicator, popups, intro panel)

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "Scenes" / "MainMenu.json"

# One line per menu panel; see the header.
MENU_PANELS = [
    {"key": "shop", "label": "menu.shop", "prefab": "Prefabs/ShopPanel"},
    {"key": "achievements", "label": "menu.achievements", "prefab": "Prefabs/AchievementsPanel"},
    # Rewards: the daily reward calendar, and the timed reward with the compact daily reward.
    {"key": "dailyReward", "label": "menu.dailyReward", "prefab": "Prefabs/DailyRewardPanel"},
    {"key": "rewards", "label": "menu.rewards", "prefab": "Prefabs/RewardsPanel"},
    {"key": "stats", "label": "menu.stats", "prefab": "Prefabs/StatsPanel"},
    {"key": "links", "label": "menu.links", "prefab": "Prefabs/LinksPanel"},
    {"key": "age", "label": "menu.age", "prefab": "Prefabs/AgePanel"},
]

UI_ID = 3
CONTROLLER_ID = 4
CANVAS_ID = 10
MAIN_PANEL_ID = 20
MODE_PANEL_ID = 30
LOCKED_PANEL_ID = 40
LOCKED_TEXT_ID = 41
LOADING_PANEL_ID = 50
BAR_ID = 51
VIDEO_ID = 60
PANEL_IDS_FROM = 200

BACKGROUND = (0.035, 0.035, 0.05, 1)
BUTTON_COLOR = (0.17, 0.13, 0.13, 0.95)
ACCENT = (0.72, 0.09, 0.08, 1)
DIM_TEXT = (0.66, 0.66, 0.72, 1)
WINDOW_COLOR = (0.09, 0.09, 0.12, 0.98)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1],
                 "disabledColor": [0.45, 0.45, 0.45, 0.75], "fadeDuration": 0.05}

# The modes as the player meets them: the four ordinary ones from easy to hard, then the two that
# open once a day.
MODES = [("Kolay", "menu.mode.kolay", False), ("Normal", "menu.mode.normal", False),
         ("Zor", "menu.mode.zor", False), ("Tehlikeli", "menu.mode.tehlikeli", False),
         ("Vurlo", "menu.mode.vurlo", True), ("Hayalet", "menu.mode.hayalet", True)]


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def button(name, key, r, on_click, size=28, oid=None, extra=(), children=()):
    oid = oid if oid is not None else new_id()
    return obj(name, [r, image(BUTTON_COLOR), {"type": "Button", "colors": BUTTON_COLORS, "onClick": on_click},
                      {"type": "UIButtonAudio"}] + list(extra),
               [label("Label", key, stretch(), size=size, align="MiddleCenter", style="Bold")] + list(children),
               oid=oid)


def main_panel():
    rows = [button("StartButton", "menu.start", rect(pos=(0, -40), size=(360, 76)),
                   [call(VIDEO_ID, "MenuVideoBackground", "OnPressStart")], size=32)]
    y = -40 - 92
    for entry in MENU_PANELS:
        if not entry.get("button", True):
            continue
        rows.append(button(entry["key"] + "Button", entry["label"], rect(pos=(0, y), size=(360, 64)),
                           [call(UI_ID, "UIManager", "Open", entry["key"])], size=26))
        y -= 80
    title = obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -110), size=(0, 110)),
                          text("", 84, "MiddleCenter", (0.86, 0.12, 0.1, 1), "Bold"),
                          {"type": "LocalizedText", "key": "menu.title"}])
    tagline = label("Tagline", "menu.tagline", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -222), size=(0, 40)),
                    size=24, align="MiddleCenter", color=DIM_TEXT)
    # A rewarded ad worth 10 coins, from the video background's handler.
    rows.append(button("WatchAdButton", "menu.watchAd", rect((0, 0), pivot=(0, 0), pos=(24, 24), size=(260, 56)),
                       [call(VIDEO_ID, "MenuVideoBackground", "odullureklamizle")], size=20))
    return obj("MainPanel", [stretch()], [title, tagline] + rows, oid=MAIN_PANEL_ID)


def video_background():
    """The moving background: the fog loop, and the start clip whose end opens the mode panel."""
    return obj("Background", [stretch(), image((1, 1, 1, 1), False), {"type": "AudioSource", "loop": False},
                              {"type": "VideoPlayer", "playOnAwake": False, "skipOnDrop": True},
                              {"type": "MenuVideoBackground", "rawImage": VIDEO_ID, "idleClip": "Video/MenuFog",
                               "startClip": "Video/MenuStart",
                               "onStartVideoFinished": [
                                   call(CONTROLLER_ID, "GameMenuController", "OnStartGamePressed"),
                                   call(VIDEO_ID, "MenuVideoBackground", "PlayIdleLoop")]}],
               oid=VIDEO_ID)


def mode_button(mode, key, gated, col, row):
    oid = new_id()
    r = rect(pos=(-330 + col * 330, 70 - row * 170), size=(300, 140))
    on_click = [call(CONTROLLER_ID, "GameMenuController", "Select_" + mode), online_menu.significant_event()]
    extra, children = [], []
    if gated:
        status_id = new_id()
        extra.append({"type": "DailyModeGateUI", "mode": mode, "targetButton": oid, "statusText": status_id})
        children.append(obj("Status", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12), size=(-20, 32)),
                                       text("", 20, "MiddleCenter")], oid=status_id))
        children.append(label("Daily", "menu.mode.daily", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -8), size=(-20, 26)),
                              size=17, align="MiddleCenter", color=DIM_TEXT))
    return button("Mode_" + mode, key, r, on_click, size=32, oid=oid, extra=extra, children=children)


def mode_panel():
    title = label("Title", "menu.modes.title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -60), size=(0, 70)),
                  size=48, align="MiddleCenter", style="Bold")
    buttons = [mode_button(mode, key, gated, i % 3, i // 3) for i, (mode, key, gated) in enumerate(MODES)]
    back = button("BackButton", "menu.back", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(260, 64)),
                  [call(CONTROLLER_ID, "GameMenuController", "OnBackToMainFromMode")], size=26)
    return obj("ModePanel", [stretch()], [title] + buttons + [back], oid=MODE_PANEL_ID, active=False)


def locked_panel():
    window = obj("Window", [rect(size=(640, 300)), image(WINDOW_COLOR)],
                 [obj("Message", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, 40), size=(-60, -120)),
                                  text("", 28, "MiddleCenter")], oid=LOCKED_TEXT_ID),
                  button("OkButton", "menu.ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(220, 60)),
                         [call(LOCKED_PANEL_ID, "UIFancyPanel", "Hide")], size=26)])
    return obj("GateLockedPanel", [stretch(), image((0, 0, 0, 0.6)), {"type": "UIFancyPanel", "preset": "FadeScale"}],
               [window], oid=LOCKED_PANEL_ID, active=False)


def loading_panel():
    fg = new_id()
    bar = obj("LoadingBar", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 140), size=(720, 26)),
                             {"type": "UILoadingFill", "fillStyle": "Horizontal", "smoothTime": 0.12}],
              [obj("Track", [stretch(), image((0.16, 0.16, 0.2, 1), False)]),
               obj("FG", [stretch(), image(ACCENT, False)], oid=fg)], oid=BAR_ID)
    caption = label("Caption", "menu.loading", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 190), size=(720, 44)),
                    size=30, align="MiddleCenter", style="Bold", color=DIM_TEXT)
    # Its own canvas, drawn above every other (the settings screen's gear included).
    return obj("LoadingPanel", [stretch(),
                                {"type": "Canvas", "sortingOrder": 40, "uiScaleMode": "ScaleWithScreenSize",
                                 "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                {"type": "CanvasGroup"},
                                {"type": "SceneLoaderGame", "uiFill": BAR_ID, "nextScene": "GameScene"}],
               [obj("Backdrop", [stretch(), image((0.01, 0.01, 0.015, 1))]), caption, bar], oid=LOADING_PANEL_ID,
               active=False)


def build():
    panels = []
    registry = []
    for i, entry in enumerate(MENU_PANELS):
        pid = PANEL_IDS_FROM + i
        panels.append({"id": pid, "prefab": entry["prefab"]})
        registry.append({"key": entry["key"], "panel": pid})
    canvas = obj("MenuCanvas", [stretch(),
                                {"type": "Canvas", "sortingOrder": 0, "uiScaleMode": "ScaleWithScreenSize",
                                 "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
                 [video_background(), main_panel(), mode_panel()] + panels
                 + [locked_panel()], oid=CANVAS_ID)
    controller = obj("MenuController", [{"type": "GameMenuController", "mainMenuPanel": MAIN_PANEL_ID,
                                          "modePanel": MODE_PANEL_ID, "gameSceneName": "GameScene",
                                          "loadingPanel": LOADING_PANEL_ID, "sceneLoader": LOADING_PANEL_ID,
                                          "gateLockedPanel": LOCKED_PANEL_ID, "gateLockedText": LOCKED_TEXT_ID},
                                         {"type": "MenuMusicStarter"}], oid=CONTROLLER_ID)
    return {
        "settings": {},
        "objects": [
            {"id": 1, "prefab": "Prefabs/Services"},
            {"id": 2, "prefab": "Prefabs/RunServices"},
            obj("Main Camera", [{"type": "Camera", "clearColor": list(BACKGROUND)}, {"type": "AudioListener"}],
                oid=5, tag="MainCamera"),
            obj("UI", [{"type": "UIManager", "closeOthersOnOpen": True, "panels": registry}], oid=UI_ID),
            controller,
            canvas,
            {"id": 6, "prefab": "Prefabs/SettingsScreen"},
            loading_panel(),
        ] + online_menu.objects(),
    }


if __name__ == "__main__":
    OUT.write_text(dump(build()) + "\n", encoding="utf-8")
    print("wrote", OUT.relative_to(ROOT))
