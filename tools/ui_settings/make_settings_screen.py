#!/usr/bin/env python3
"""Writes content/Prefabs/SettingsScreen.json: the in-game settings screen. A gear button in the
top right corner opens a panel over the HUD (its dimmed backdrop catches every touch, and while it
is open the player stands still) with the music and effects volumes, the three graphics quality
toggles, the look control (swipe or look stick), the look sensitivity, the look stick's size and a
close button. Its own canvas draws above the HUD. Designed at 1280x720.

    python3 tools/ui_settings/make_settings_screen.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import TEXT_COLOR, call, dump, image, label, new_id, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "Prefabs" / "SettingsScreen.json"

SCREEN_ID = 1
PANEL_ID = 10

DIM_TEXT = (0.72, 0.76, 0.85, 1)
BUTTON_COLOR = (0.20, 0.23, 0.30, 1)
WINDOW_COLOR = (0.11, 0.13, 0.18, 0.97)
TRACK_COLOR = (0.25, 0.28, 0.35, 1)
ACCENT = (0.86, 0.18, 0.16, 1)
BUTTON_COLORS = {"highlightedColor": [0.85, 0.88, 1, 1], "pressedColor": [0.6, 0.62, 0.7, 1], "fadeDuration": 0.05}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


# Rows of the window: a label on the left, its control on the right, top to bottom.
ROW_TOP = -104
ROW_STEP = -66
CONTROL_X = 320
CONTROL_WIDTH = 420


def row_label(name, key, row):
    return label(name, key, rect((0, 1), pivot=(0, 0.5), pos=(40, ROW_TOP + ROW_STEP * row), size=(270, 44)),
                 size=24, color=DIM_TEXT)


def slider(name, row, value, lo=0.0, hi=1.0):
    sid, fill, handle = new_id(), new_id(), new_id()
    t = (value - lo) / (hi - lo)
    return sid, obj(name, [rect((0, 1), pivot=(0, 0.5), pos=(CONTROL_X, ROW_TOP + ROW_STEP * row), size=(CONTROL_WIDTH, 20)),
                           image(TRACK_COLOR),
                           {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value, "fillRect": fill,
                            "handleRect": handle, "colors": {"fadeDuration": 0.05}}],
                    [obj("Fill Area", [stretch()], [obj("Fill", [rect((0, 0), (t, 1), size=(0, 0)), image(ACCENT, False)], oid=fill)]),
                     obj("Handle Slide Area", [rect((0, 0), (1, 1), size=(-28, 0))],
                         [obj("Handle", [rect((t, 0), (t, 1), size=(28, 16)), image((0.95, 0.95, 0.97, 1), False)], oid=handle)])],
                    oid=sid)


def quality_toggle(name, key, x, group):
    tid, check = new_id(), new_id()
    return tid, obj(name, [rect((0, 0.5), pivot=(0, 0.5), pos=(x, 0), size=(136, 44)), image((1, 1, 1, 0)),
                           {"type": "Toggle", "graphic": check, "group": group, "colors": {"fadeDuration": 0.05}},
                           {"type": "UIButtonAudio"}],
                    [obj("Background", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(32, 32)), image((0.85, 0.87, 0.9, 1), False)],
                         [obj("Checkmark", [rect(size=(20, 20)), image(ACCENT, False)], oid=check)]),
                     label("Label", key, rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(40, 0), size=(-40, 0)), size=22)],
                    oid=tid)


def build():
    music_id, music = slider("MusicSlider", 0, 0.75)
    sfx_id, sfx = slider("EffectsSlider", 1, 0.75)
    group_id = new_id()
    low_id, low = quality_toggle("Low", "settings.quality.low", 0, group_id)
    medium_id, medium = quality_toggle("Medium", "settings.quality.medium", 142, group_id)
    high_id, high = quality_toggle("High", "settings.quality.high", 284, group_id)
    quality = obj("Quality", [rect((0, 1), pivot=(0, 0.5), pos=(CONTROL_X, ROW_TOP + ROW_STEP * 2), size=(CONTROL_WIDTH, 44)),
                              {"type": "ToggleGroup", "allowSwitchOff": False}], [low, medium, high], oid=group_id)
    dropdown_id, caption_id = new_id(), new_id()
    look = obj("LookControl", [rect((0, 1), pivot=(0, 0.5), pos=(CONTROL_X, ROW_TOP + ROW_STEP * 3), size=(CONTROL_WIDTH, 44)),
                               image(BUTTON_COLOR),
                               {"type": "Dropdown", "options": ["Swipe", "Joystick"], "captionText": caption_id,
                                "itemHeight": 44, "colors": BUTTON_COLORS},
                               {"type": "LocalizedDropdownOptions",
                                "optionKeys": ["settings.look.swipe", "settings.look.joystick"]},
                               {"type": "UIButtonAudio"}],
               [obj("Label", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(8, 0), size=(-32, 0)), text(size=22)], oid=caption_id),
                obj("Arrow", [rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(36, 40)), text("▾", 26, "MiddleCenter")])],
               oid=dropdown_id)
    sens_id, sens = slider("SensitivitySlider", 4, 1.0, 0.1, 5.0)
    size_id, size = slider("LookStickSizeSlider", 5, 1.0, 0.5, 2.0)
    close = obj("CloseButton", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(220, 56)), image(BUTTON_COLOR),
                                {"type": "Button", "colors": BUTTON_COLORS,
                                 "onClick": [call(SCREEN_ID, "SettingsUI", "SaveAndClose")]},
                                {"type": "UIButtonAudio"}],
                [label("Label", "settings.close", stretch(), size=24, align="MiddleCenter", style="Bold")])
    window = obj("Window", [rect(size=(800, 560)), image(WINDOW_COLOR)],
                 [label("Title", "settings.title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -20), size=(-60, 52)),
                        size=34, align="MiddleCenter", style="Bold"),
                  row_label("MusicLabel", "settings.music", 0), music,
                  row_label("EffectsLabel", "settings.effects", 1), sfx,
                  row_label("GraphicsLabel", "settings.graphics", 2), quality,
                  row_label("LookLabel", "settings.look", 3), look,
                  row_label("SensitivityLabel", "settings.sensitivity", 4), sens,
                  row_label("LookStickSizeLabel", "settings.joystickSize", 5), size,
                  close])
    panel = obj("SettingsPanel", [stretch(), image((0, 0, 0, 0.55)),
                                  {"type": "SettingsMenu", "musicSlider": music_id, "sfxSlider": sfx_id},
                                  {"type": "SettingsUIToggles", "qualityGroup": group_id, "lowToggle": low_id,
                                   "mediumToggle": medium_id, "highToggle": high_id}],
                [window], oid=PANEL_ID, active=False)
    gear = obj("GearButton", [rect((1, 1), pivot=(1, 1), pos=(-24, -72), size=(64, 64)), image((0.12, 0.13, 0.17, 0.62)),
                              {"type": "Button", "colors": BUTTON_COLORS,
                               "onClick": [call(SCREEN_ID, "SettingsUI", "OpenSettings")]},
                              {"type": "UIButtonAudio"}],
               [obj("Icon", [stretch(), text("⚙", 44, "MiddleCenter")])])
    return obj("SettingsScreen", [stretch(),
                                  {"type": "Canvas", "sortingOrder": 20, "uiScaleMode": "ScaleWithScreenSize",
                                   "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                  {"type": "SettingsUI", "controlTypeDropdown": dropdown_id, "sensitivitySlider": sens_id,
                                   "joystickSizeSlider": size_id, "settingsPanel": PANEL_ID}],
               [gear, panel], oid=SCREEN_ID)


if __name__ == "__main__":
    OUT.write_text(dump(build()) + "\n", encoding="utf-8")
    print("wrote", OUT.relative_to(ROOT))
