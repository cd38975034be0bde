#!/usr/bin/env python3
"""Writes content/Prefabs/SettingsScreen.json: the in-game settings screen. A gear button in the
top right corner opens a panel over the HUD (its dimmed backdrop catches every touch, and while it
is open the player stands still) with the music and effects volumes, the three graphics quality
toggles, the look control (swipe or look stick), the look sensitivity, the look stick's size, the
movement stick's layout (swipe, fixed, floating), the language and a close button. Its own canvas
draws above the HUD. Designed at 1280x720.

    python3 tools/ui_settings/make_settings_screen.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import TEXT_COLOR, call, dump, image, label, localized, new_id, obj, rect, text  # noqa: E402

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
ROW_TOP = -100
ROW_STEP = -58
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


def choice_toggle(name, x, group, key=None, fixed_text=None, extra=(), width=136):
    """One toggle of a row of exclusive choices; its label is a language-file key, or a fixed text
    (a language's own name reads the same in every language)."""
    tid, check = new_id(), new_id()
    label_rect = rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(40, 0), size=(-40, 0))
    caption = (obj("Label", [label_rect, text(size=22), localized(key)]) if key
               else obj("Label", [label_rect, text(fixed_text, 22)]))
    return tid, obj(name, [rect((0, 0.5), pivot=(0, 0.5), pos=(x, 0), size=(width, 44)), image((1, 1, 1, 0)),
                           {"type": "Toggle", "graphic": check, "group": group, "colors": {"fadeDuration": 0.05}},
                           {"type": "UIButtonAudio"}, *extra],
                    [obj("Background", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(32, 32)), image((0.85, 0.87, 0.9, 1), False)],
                         [obj("Checkmark", [rect(size=(20, 20)), image(ACCENT, False)], oid=check)]),
                     caption],
                    oid=tid)


def choice_row(name, row, group, children, components=()):
    return obj(name, [rect((0, 1), pivot=(0, 0.5), pos=(CONTROL_X, ROW_TOP + ROW_STEP * row), size=(CONTROL_WIDTH, 44)),
                      {"type": "ToggleGroup", "allowSwitchOff": False}, *components], children, oid=group)


def build():
    music_id, music = slider("MusicSlider", 0, 0.75)
    sfx_id, sfx = slider("EffectsSlider", 1, 0.75)
    group_id = new_id()
    low_id, low = choice_toggle("Low", 0, group_id, key="settings.quality.low")
    medium_id, medium = choice_toggle("Medium", 142, group_id, key="settings.quality.medium")
    high_id, high = choice_toggle("High", 284, group_id, key="settings.quality.high")
    quality = choice_row("Quality", 2, group_id, [low, medium, high])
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
    # The movement stick's layout: the joystick manager shows the chosen layout at once and stores it.
    stick_group = new_id()
    # Widths fit the longest label of either language ("Kaydırma", "Floating").
    swipe_id, swipe = choice_toggle("Swipe", 0, stick_group, key="settings.stick.swipe", width=150)
    fixed_id, fixed = choice_toggle("Fixed", 156, stick_group, key="settings.stick.fixed", width=110)
    floating_id, floating = choice_toggle("Floating", 272, stick_group, key="settings.stick.floating", width=148)
    stick = choice_row("StickLayout", 6, stick_group, [swipe, fixed, floating],
                       [{"type": "JoystickSettingsToggles", "swipeToggle": swipe_id, "fixedToggle": fixed_id,
                         "floatingToggle": floating_id}])
    # The language: each toggle sets its language and follows changes made elsewhere.
    language_group = new_id()
    _, turkish = choice_toggle("Turkish", 0, language_group, fixed_text="Türkçe",
                               extra=[{"type": "LanguageOption", "langCode": "tr"}])
    _, english = choice_toggle("English", 142, language_group, fixed_text="English",
                               extra=[{"type": "LanguageOption", "langCode": "en"}])
    language = choice_row("Language", 7, language_group, [turkish, english], [{"type": "LanguageToggleBinder"}])
    close = obj("CloseButton", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(220, 56)), image(BUTTON_COLOR),
                                {"type": "Button", "colors": BUTTON_COLORS,
                                 "onClick": [call(SCREEN_ID, "SettingsUI", "SaveAndClose")]},
                                {"type": "UIButtonAudio"}],
                [label("Label", "settings.close", stretch(), size=24, align="MiddleCenter", style="Bold")])
    window = obj("Window", [rect(size=(800, 640)), image(WINDOW_COLOR)],
                 [label("Title", "settings.title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -20), size=(-60, 52)),
                        size=34, align="MiddleCenter", style="Bold"),
                  row_label("MusicLabel", "settings.music", 0), music,
                  row_label("EffectsLabel", "settings.effects", 1), sfx,
                  row_label("GraphicsLabel", "settings.graphics", 2), quality,
                  row_label("LookLabel", "settings.look", 3), look,
                  row_label("SensitivityLabel", "settings.sensitivity", 4), sens,
                  row_label("LookStickSizeLabel", "settings.joystickSize", 5), size,
                  row_label("StickLayoutLabel", "settings.stick", 6), stick,
                  row_label("LanguageLabel", "settings.language", 7), language,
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
