#!/usr/bin/env python3
"""Writes content/Scenes/UIDemo.json: a menu with highlighted buttons that opens animated panels
through the panel registry, language toggles that switch every label between Turkish and English,
the FPS counter and an on-screen joystick with its values shown live. Designed at 1280x720.

    python3 tools/ui_demo/make_ui_demo.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, label, localized, new_id, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "Scenes" / "UIDemo.json"


def stretch(inset=(0, 0, 0, 0)):
    left, right, top, bottom = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


UI_ID = 3
BUTTON_COLOR = (0.20, 0.23, 0.30, 1)
PANEL_COLOR = (0.11, 0.13, 0.18, 0.97)
ACCENT = (0.86, 0.18, 0.16, 1)


def menu_button(name, key, y, on_click):
    oid = new_id()
    return oid, obj(name, [rect((0, 1), pivot=(0.5, 0.5), pos=(130, y), size=(260, 60)), image(BUTTON_COLOR),
                           {"type": "Button", "onClick": on_click,
                            "colors": {"highlightedColor": [0.85, 0.88, 1, 1], "pressedColor": [0.6, 0.62, 0.7, 1]}}],
                    [label("Label", key, stretch((20, 10, 0, 0)), size=24)], oid=oid)


def toggle_row(name, key, y, extra_components, group=None, on=False):
    toggle_id, check_id = new_id(), new_id()
    toggle = {"type": "Toggle", "isOn": on, "graphic": check_id, "colors": {"fadeDuration": 0.05}}
    if group is not None:
        toggle["group"] = group
    return obj(name, [rect((0, 1), pivot=(0, 1), pos=(30, y), size=(240, 40)), image((1, 1, 1, 0)), toggle]
               + extra_components,
               [obj("Background", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(36, 36)), image((0.85, 0.87, 0.9, 1), False)],
                    [obj("Checkmark", [rect(size=(22, 22)), image(ACCENT, False)], oid=check_id)]),
                label("Label", key, rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(50, 0), size=(-50, 0)), size=22)],
               oid=toggle_id)


def settings_panel(pid):
    group_id = new_id()
    slider_id, fill_id, handle_id = new_id(), new_id(), new_id()
    children = [
        label("Header", "ui.settings.header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(-60, 50)),
              size=34, align="MiddleCenter", style="Bold"),
        label("LanguageLabel", "ui.settings.language", rect((0, 1), pivot=(0, 1), pos=(30, -92), size=(200, 36)), size=24,
              color=(0.7, 0.75, 0.85, 1)),
        obj("Languages", [rect((0, 1), (1, 1), pivot=(0, 1), pos=(0, -130), size=(0, 100)),
                          {"type": "ToggleGroup", "allowSwitchOff": False}, {"type": "LanguageToggleBinder"}],
            [toggle_row("Turkish", "ui.lang.tr", 0, [{"type": "LanguageOption", "langCode": "tr"}], group_id, True),
             toggle_row("English", "ui.lang.en", -48, [{"type": "LanguageOption", "langCode": "en"}], group_id)],
            oid=group_id),
        toggle_row("FpsToggle", "ui.settings.fps", -240, [{"type": "FpsToggleBinder"}], on=True),
        label("VolumeLabel", "ui.settings.volume", rect((0, 1), pivot=(0, 1), pos=(30, -296), size=(200, 36)), size=22),
        obj("Volume", [rect((0, 1), pivot=(0, 1), pos=(240, -306), size=(280, 18)), image((0.25, 0.28, 0.35, 1)),
                       {"type": "Slider", "value": 0.7, "fillRect": fill_id, "handleRect": handle_id,
                        "colors": {"fadeDuration": 0.05}}],
            [obj("Fill Area", [stretch()], [obj("Fill", [rect((0, 0), (0.7, 1), size=(0, 0)), image(ACCENT, False)], oid=fill_id)]),
             obj("Handle Slide Area", [stretch((10, 10, 0, 0))],
                 [obj("Handle", [rect((0.7, 0), (0.7, 1), size=(22, 14)), image((0.95, 0.95, 0.97, 1), False)], oid=handle_id)])],
            oid=slider_id),
        obj("CloseButton", [rect((1, 0), pivot=(1, 0), pos=(-24, 24), size=(160, 50)), image(BUTTON_COLOR),
                            {"type": "Button", "onClick": [call(UI_ID, "UIManager", "Close", "settings")]}],
            [label("Label", "ui.common.close", stretch(), size=22, align="MiddleCenter")]),
    ]
    return obj("SettingsPanel", [rect(pos=(150, -10), size=(560, 420)), image(PANEL_COLOR),
                                 {"type": "UIFancyPanel", "preset": "FadeScale"}], children, oid=pid, active=False)


SHOP_ITEMS = [("ui.shop.flashlight", "ui.shop.tools"), ("ui.shop.battery", "ui.shop.supplies"),
              ("ui.shop.key", "ui.shop.tools"), ("ui.shop.screwdriver", "ui.shop.tools"),
              ("ui.shop.firstaid", "ui.shop.supplies"), ("ui.shop.map", "ui.shop.supplies"),
              ("ui.shop.flashlight", "ui.shop.tools"), ("ui.shop.battery", "ui.shop.supplies")]


def shop_panel(pid):
    content_id, view_id = new_id(), new_id()
    rows = []
    for i, (title_key, category_key) in enumerate(SHOP_ITEMS):
        row_id, title_id, cat_id, icon_id = new_id(), new_id(), new_id(), new_id()
        rows.append(obj("Row" + str(i), [rect(size=(0, 64)), image((0.17, 0.19, 0.25, 1)), {"type": "Button"},
                                          {"type": "ListItemView", "titleText": title_id, "categoryText": cat_id,
                                           "iconImage": icon_id, "button": row_id}],
                        [obj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(40, 40)),
                                      image((0.95, 0.75, 0.3, 1) if i % 2 == 0 else (0.5, 0.8, 0.95, 1), False)], oid=icon_id),
                         obj("Title", [rect((0, 0.5), (1, 1), pivot=(0, 0.5), pos=(66, 0), size=(-80, 0)),
                                       text(size=22), localized(title_key)], oid=title_id),
                         obj("Category", [rect((0, 0), (1, 0.5), pivot=(0, 0.5), pos=(66, 0), size=(-80, 0)),
                                          text(size=16, color=(0.65, 0.7, 0.78, 1)), localized(category_key)], oid=cat_id)],
                        oid=row_id))
    children = [
        label("Header", "ui.shop.header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(-60, 50)),
              size=34, align="MiddleCenter", style="Bold"),
        obj("Scroll View", [rect((0, 0), (1, 1), pos=(0, -30), size=(-40, -120)), image((0.08, 0.09, 0.12, 1)),
                            {"type": "ScrollRect", "content": content_id, "viewport": view_id, "horizontal": False,
                             "movementType": "Elastic"}],
            [obj("Viewport", [stretch((6, 6, 6, 6)), {"type": "RectMask2D"}],
                 [obj("Content", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)),
                                  {"type": "VerticalLayoutGroup", "spacing": 6,
                                   "padding": {"left": 4, "right": 4, "top": 4, "bottom": 4},
                                   "childControlHeight": False, "childForceExpandHeight": False},
                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], rows, oid=content_id)],
                 oid=view_id)]),
    ]
    return obj("ShopPanel", [rect(pos=(150, -10), size=(560, 420)), image(PANEL_COLOR),
                             {"type": "UIFancyPanel", "preset": "SlideFromRight", "slideOffset": 160}],
               children, oid=pid, active=False)


def help_panel(pid):
    children = [
        label("Header", "ui.help.header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(-60, 50)),
              size=34, align="MiddleCenter", style="Bold"),
        obj("Body", [rect((0, 0), (1, 1), pos=(0, -30), size=(-60, -130)), text(size=24, align="UpperLeft"),
                     localized("ui.help.body")]),
    ]
    return obj("HelpPanel", [rect(pos=(150, -10), size=(560, 420)), image(PANEL_COLOR),
                             {"type": "UIFancyPanel", "preset": "SlideFromBottom", "slideOffset": 200}],
               children, oid=pid, active=False)


def build():
    settings_id, shop_id, help_id = 40, 60, 80
    joystick_id, ring_id, knob_id = 90, 91, 92
    frame_id = new_id()
    b1, settings_button = menu_button("SettingsButton", "ui.menu.settings", -30,
                                      [call(UI_ID, "UIManager", "Open", "settings")])
    b2, shop_button = menu_button("ShopButton", "ui.menu.shop", -104, [call(UI_ID, "UIManager", "Open", "shop")])
    b3, help_button = menu_button("HelpButton", "ui.menu.help", -178, [call(UI_ID, "UIManager", "Open", "help")])
    b4, close_button = menu_button("CloseAllButton", "ui.menu.closeall", -252, [call(UI_ID, "UIManager", "CloseAll")])
    menu = obj("Menu", [rect((0, 0.5), pivot=(0, 0.5), pos=(40, 60), size=(260, 290)),
                        {"type": "AnimatedButtonHighlighter", "redHighlight": frame_id, "buttons": [b1, b2, b3, b4],
                         "padding": 6}],
               [obj("Highlight", [rect((0, 1), pivot=(0.5, 0.5), pos=(130, -30), size=(272, 72)), image(ACCENT, False)],
                    oid=frame_id),
                settings_button, shop_button, help_button, close_button])

    joystick = obj("Joystick", [rect((0, 0), pivot=(0, 0), pos=(40, 40), size=(250, 250)), image((1, 1, 1, 0)),
                                {"type": "Joystick", "background": ring_id, "handle": knob_id, "joystickType": "Fixed",
                                 "deadZone": 0.1}],
                   [obj("Background", [rect(size=(200, 200)),
                                       image((0.85, 0.88, 0.95, 0.7), False, "Sprites/JoystickBase.png")],
                        [obj("Handle", [rect(size=(86, 86)), image((0.95, 0.96, 1, 0.85), False, "Sprites/JoystickKnob.png")],
                             oid=knob_id)],
                        oid=ring_id)],
                   oid=joystick_id)
    readout = obj("JoystickValues", [rect((0, 0), pivot=(0, 0), pos=(310, 70), size=(320, 34)), text(size=22),
                                     {"type": "JoystickReadout", "joystick": joystick_id}])
    caption = label("JoystickCaption", "ui.joystick.caption", rect((0, 0), pivot=(0, 0), pos=(310, 104), size=(320, 34)),
                    size=20, color=(0.7, 0.75, 0.85, 1))
    fps = obj("FpsCounter", [rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(170, 64)), {"type": "FpsCounter"}],
              [obj("Box", [stretch(), image((0, 0, 0, 0.55), False)],
                   [obj("Label", [stretch((10, 10, 4, 4)), text(size=20, align="MiddleRight", color=(0.6, 1, 0.6, 1))])])])
    title = label("Title", "ui.demo.title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-400, 60)),
                  size=40, align="MiddleCenter", style="Bold")

    canvas = obj("Canvas", [rect(), {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize",
                                     "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
                 [title, menu, settings_panel(settings_id), shop_panel(shop_id), help_panel(help_id), caption, readout,
                  joystick, fps], oid=10)
    registry = obj("UI", [{"type": "UIManager", "closeOthersOnOpen": True,
                           "panels": [{"key": "settings", "panel": settings_id}, {"key": "shop", "panel": shop_id},
                                      {"key": "help", "panel": help_id}]}], oid=UI_ID)
    camera = obj("Main Camera", [{"type": "Camera", "clearColor": [0.06, 0.07, 0.1, 1]}], oid=2, tag="MainCamera")
    return {"settings": {}, "objects": [{"id": 1, "prefab": "Prefabs/Services"}, camera, registry, canvas]}


if __name__ == "__main__":
    OUT.write_text(dump(build()) + "\n", encoding="utf-8")
    print("wrote", OUT.relative_to(ROOT))
