#!/usr/bin/env python3
"""Writes the quest and hint interface of the game scene: content/Prefabs/QuestServices.json and the
row templates it makes rows from (QuestObjectiveRow, ActiveQuestItem, QuestLogRow, HintToast,
HintLogRow). QuestServices carries the persistent quest system with the house's quests, the hint
system and the hint log, and their canvas: the sliding quest banner (top left), the objective block
with the current quest and the car's objective rows under it, the GÖREVLER journal (active quests
and the log of finished ones) and the İPUÇLARI hint log opened by two small buttons, the hint offer
that slides in from the left and the stack of hint toasts at the top. The canvas sits above the
player's HUD and below the settings screen and the run interface, and shows only in the game scene.
Designed at 1280x720.

    python3 tools/ui_quest/make_quest_ui.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "Prefabs"

TEXT = (0.92, 0.93, 0.95, 1)
DIM = (0.72, 0.74, 0.8, 1)
PANEL = (0.05, 0.05, 0.07, 0.86)
BUTTON = (0.17, 0.13, 0.13, 0.95)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1], "fadeDuration": 0.05}

# The house's quests in the order the chain of gates opens them; all start waiting, the first is
# shown at once, and each has the hint a watched ad reveals.
QUESTS = [
    ("find_main_key", "Bodrum anahtarını bul",
     "Bodrum kapısı kilitli. Anahtarı evin içinde bir yerde olmalı.",
     "Mutfaktaki çekmecelere bak: anahtar ortadaki çekmecede."),
    ("drain_water", "Suyu boşalt",
     "Bodrumdaki vana odası su altında. Vanaları çevirip suyu boşalt.",
     "Vana odasının barikatını atölyedeki baltayla kır; eksik vana kolu atölyede."),
    ("power_generator", "Jeneratörü çalıştır",
     "Jeneratör odasındaki jeneratöre yakıt koy ve kolu çek.",
     "Yakıt bidonu mutfaktaki kilerin kapısının arkasında."),
    ("open_code_door", "Şifreli kapıyı aç",
     "Testere koridorunun kapısı bir şifreyle açılıyor.",
     "Şifre çalışma odasındaki notta yazıyor."),
    ("solve_gears", "Dişlileri yerleştir",
     "Dişli odasındaki panoya eksik dişlileri tak.",
     "Dişliler atölyede, depoda ve yemek odasında."),
    ("repair_car", "Arabayı tamir et",
     "Garajdaki arabaya lastikleri, benzini, yağı, motoru, aküyü ve anahtarı getir.",
     "Akü çatı katında; araba anahtarı yatak odasındaki çekmecede."),
    ("rescue_kid", "Çocuğu kurtar",
     "Çocuk odasındaki çocuğu garajdaki arabanın koltuğuna taşı.",
     "Çocuğu kucakla ve arabanın arka koltuğuna bırak."),
]

ROOT_ID = 1
CANVAS_ID = 2
BANNER_ID, BANNER_PANEL_ID, BANNER_TITLE_ID, BANNER_DESC_ID = 10, 11, 12, 13
HUD_ID, HUD_TITLE_ID, HUD_DESC_ID = 20, 21, 22
# The car repair's lines under the objective block, filled by the car as parts go in.
REPAIR_LINES = [("q_repair_tires", "Lastikler: 0/4"), ("q_repair_battery", "Akü"), ("q_repair_engine", "Motor"),
                ("q_repair_key", "Anahtar"), ("q_repair_gas", "Benzin: 0/5 galon"),
                ("q_repair_oil", "Motor Yağı: 0/1")]
REPAIR_LINES_ID = 70  # the lines take the ids after it
ROWS_ID, ROWS_CONTENT_ID = 25, 26
JOURNAL_ID, ACTIVE_ID, ACTIVE_CONTENT_ID, LOG_ID, LOG_CONTENT_ID = 30, 31, 32, 33, 34
HINT_SYSTEM_ID, PROMPT_ID, PROMPT_PANEL_ID, PROMPT_TEXT_ID, WATCH_ID, SKIP_ID = 40, 41, 42, 43, 44, 45
TOASTS_ID = 50
HINT_LOG_ID, HINT_LOG_PANEL_ID, HINT_LOG_CONTENT_ID = 60, 61, 62


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def vlist(spacing=6):
    return {"type": "VerticalLayoutGroup", "spacing": spacing, "childControlHeight": False,
            "childControlWidth": True, "childForceExpandHeight": False, "childForceExpandWidth": True}


def small_button(name, caption, r, on_click, oid=None):
    return obj(name, [r, image(BUTTON), {"type": "Button", "colors": BUTTON_COLORS, "onClick": on_click},
                      {"type": "UIButtonAudio"}],
               [obj("Label", [stretch(), text(caption, 18, "MiddleCenter", TEXT, "Bold")])], oid=oid)


def banner():
    panel = obj("Panel", [rect((0, 1), pivot=(0, 1), pos=(-1200, -44), size=(440, 96)), image(PANEL, False)], [
        obj("Accent", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(6, 0)), image((0.86, 0.12, 0.1, 1), False)]),
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(8, -8), size=(-40, 32)),
                      text("", 24, "MiddleLeft", TEXT, "Bold")], oid=BANNER_TITLE_ID),
        obj("Description", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(8, -18), size=(-40, -46)),
                            text("", 16, "UpperLeft", TEXT)], oid=BANNER_DESC_ID),
    ], oid=BANNER_PANEL_ID)
    # The slide keeps the panel's row under the top edge (both positions share its height), right
    # of the notes' journal button in the corner.
    return obj("QuestBanner", [stretch(), {"type": "QuestUIAnimator", "panel": BANNER_PANEL_ID,
                                           "titleText": BANNER_TITLE_ID, "descText": BANNER_DESC_ID,
                                           "hiddenLeftPos": [-1200, -44], "visiblePos": [136, -44]}],
               [panel], oid=BANNER_ID)


def objective_hud():
    return obj("CurrentObjective", [rect((0, 1), pivot=(0, 1), pos=(24, -192), size=(420, 80)),
                                    image((0, 0, 0, 0.35), False), {"type": "CanvasGroup"},
                                    {"type": "CurrentObjectiveUI", "titleText": HUD_TITLE_ID,
                                     "descText": HUD_DESC_ID,
                                     "lines": [{"id": line_id, "text": REPAIR_LINES_ID + 1 + i}
                                               for i, (line_id, _) in enumerate(REPAIR_LINES)]}], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -6), size=(-20, 30)),
                      text("", 21, "MiddleLeft", (1, 0.92, 0.16, 1), "Bold")], oid=HUD_TITLE_ID),
        obj("Description", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, -16), size=(-20, -40)),
                            text("", 16, "UpperLeft", DIM)], oid=HUD_DESC_ID),
        # Two columns of three short lines on the block's right, clear of the objective rows below.
        obj("RepairLines", [rect((1, 1), pivot=(0, 1), pos=(8, 0), size=(300, 80))], [
            obj(line_id, [rect((0, 1), pivot=(0, 1), pos=(150 * (i // 3), -26 * (i % 3)), size=(150, 24)),
                          text(label, 15, "MiddleLeft", DIM)], oid=REPAIR_LINES_ID + 1 + i)
            for i, (line_id, label) in enumerate(REPAIR_LINES)], oid=REPAIR_LINES_ID),
    ], oid=HUD_ID)


def objective_rows():
    return obj("ObjectiveRows", [rect((0, 1), pivot=(0, 1), pos=(34, -278), size=(400, 150)),
                                 {"type": "QuestUIRuntime", "questId": "repair_car", "contentParent": ROWS_CONTENT_ID,
                                  "rowPrefab": "Prefabs/QuestObjectiveRow"}],
               [obj("Content", [stretch(), vlist(2)], oid=ROWS_CONTENT_ID)], oid=ROWS_ID)


def journal():
    def column(name, title, x, content_id, extra):
        return obj(name, [rect((0, 0), (0.5, 1), pivot=(0, 1), pos=(x, -70), size=(-45, -90))] + extra, [
            obj("Heading", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 34)),
                            text(title, 22, "MiddleLeft", (0.86, 0.12, 0.1, 1), "Bold")]),
            obj("Content", [rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -40), size=(0, -40)), vlist(6)],
                oid=content_id)])
    # The title keeps to the left: the day counter above every canvas sits at the top centre.
    window = obj("Window", [rect(size=(1000, 660)), image((0.07, 0.06, 0.07, 0.97))], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(30, -14), size=(-60, 44)),
                      text("GÖREVLER", 30, "MiddleLeft", TEXT, "Bold")]),
        column("Active", "Aktif görevler", 30, ACTIVE_CONTENT_ID,
               [{"type": "CanvasGroup"}, {"type": "ActiveQuestListUI", "content": ACTIVE_CONTENT_ID,
                                           "itemPrefab": "Prefabs/ActiveQuestItem"}]),
        column("Finished", "Biten görevler", 515, LOG_CONTENT_ID,
               [{"type": "CompletedQuestLog", "content": LOG_CONTENT_ID, "itemPrefab": "Prefabs/QuestLogRow"}]),
        small_button("CloseButton", "KAPAT", rect((1, 1), pivot=(1, 1), pos=(-14, -14), size=(110, 40)),
                     [call(JOURNAL_ID, "UIFancyPanel", "Hide")]),
    ])
    return obj("QuestJournal", [stretch(), image((0, 0, 0, 0.55)), {"type": "UIFancyPanel", "preset": "FadeScale"}],
               [window], oid=JOURNAL_ID, active=False)


def find_child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def hint_prompt():
    panel = obj("Panel", [rect((0, 0.5), pivot=(0, 0.5), pos=(-1200, -50), size=(560, 170)), image(PANEL)], [
        obj("Message", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16), size=(-40, 70)),
                        text("", 23, "MiddleCenter", TEXT, "Bold")], oid=PROMPT_TEXT_ID),
        small_button("WatchAdButton", "REKLAM İZLE", rect((0.5, 0), pivot=(1, 0), pos=(-10, 22), size=(230, 56)), [],
                     oid=WATCH_ID),
        small_button("SkipButton", "GEÇ", rect((0.5, 0), pivot=(0, 0), pos=(10, 22), size=(230, 56)), [], oid=SKIP_ID),
    ], oid=PROMPT_PANEL_ID)
    return obj("HintPrompt", [stretch(), {"type": "HintPromptUI", "panel": PROMPT_PANEL_ID,
                                          "messageText": PROMPT_TEXT_ID, "watchAdButton": WATCH_ID,
                                          "skipButton": SKIP_ID}], [panel], oid=PROMPT_ID)


def toasts():
    return obj("HintToasts", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -124), size=(620, 200)),
                              {"type": "HintToastUI", "itemPrefab": "Prefabs/HintToast", "spacing": 8, "maxStack": 3}],
               oid=TOASTS_ID)


def hint_log():
    window = obj("Window", [rect(size=(760, 480)), image((0.07, 0.06, 0.07, 0.97))], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -14), size=(0, 44)),
                      text("İPUÇLARI", 30, "MiddleCenter", TEXT, "Bold")]),
        obj("Content", [rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -70), size=(-60, -90)), vlist(8)],
            oid=HINT_LOG_CONTENT_ID),
        small_button("CloseButton", "KAPAT", rect((1, 1), pivot=(1, 1), pos=(-14, -14), size=(110, 40)),
                     [call(HINT_LOG_ID, "HintLogManager", "TogglePanel")]),
    ])
    return obj("HintLogPanel", [stretch(), image((0, 0, 0, 0.55))], [window], oid=HINT_LOG_PANEL_ID)


def services():
    quests = [{"questID": q, "title": t, "description": d, "hintText": h} for q, t, d, h in QUESTS]
    buttons = obj("QuestButtons", [rect((0, 1), pivot=(0, 1), pos=(136, -146), size=(300, 40))], [
        small_button("QuestsButton", "GÖREVLER", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(140, 40)),
                     [call(JOURNAL_ID, "UIFancyPanel", "Toggle")]),
        small_button("HintsButton", "İPUÇLARI", rect((0, 0.5), pivot=(0, 0.5), pos=(152, 0), size=(140, 40)),
                     [call(HINT_LOG_ID, "HintLogManager", "TogglePanel")]),
    ])
    canvas = obj("QuestCanvas", [stretch(),
                                 {"type": "Canvas", "sortingOrder": 12, "uiScaleMode": "ScaleWithScreenSize",
                                  "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                 {"type": "QuestHudScope", "scenes": ["GameScene"]}],
                 [objective_hud(), objective_rows(), banner(), buttons, toasts(), hint_prompt(), journal(),
                  hint_log()], oid=CANVAS_ID)
    return obj("QuestServices", [{"type": "QuestSystem", "questBanner": BANNER_ID, "currentHUD": HUD_ID,
                                  "completedLog": LOG_ID, "activeListUI": ACTIVE_ID, "questUI": ROWS_ID,
                                  "initialQuests": quests, "enqueueOnStart": True}], [
        obj("HintSystem", [{"type": "HintSystem", "hintPrompt": PROMPT_ID, "hintToast": TOASTS_ID,
                            "secondsToOffer": 60, "restartTimerOnQuestChange": True}], oid=HINT_SYSTEM_ID),
        obj("HintLog", [{"type": "HintLogManager", "panel": HINT_LOG_PANEL_ID, "listContainer": HINT_LOG_CONTENT_ID,
                         "itemPrefab": "Prefabs/HintLogRow", "dontDestroyOnLoad": False}], oid=HINT_LOG_ID),
        canvas,
    ], oid=ROOT_ID)



def objective_row():
    return obj("QuestObjectiveRow", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 26))],
               [obj("Text", [stretch(), text("", 18, "MiddleLeft", TEXT)])], oid=1)


def active_item():
    return obj("ActiveQuestItem", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 62)), image((1, 1, 1, 0.06), False),
                                   {"type": "ActiveQuestListItem", "titleText": 2, "descText": 3, "progressText": 4}], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -4), size=(-16, 28)),
                      text("", 20, "MiddleLeft", TEXT, "Bold")], oid=2),
        obj("Description", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, -14), size=(-16, -34)),
                            text("", 15, "UpperLeft", DIM)], oid=3),
        obj("Progress", [rect((1, 1), pivot=(1, 1), pos=(-8, -4), size=(120, 28)), text("", 18, "MiddleRight", TEXT)],
            oid=4, active=False),
    ], oid=1)


def log_row():
    return obj("QuestLogRow", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 56)), image((1, 1, 1, 0.05), False),
                               {"type": "QuestLogItem", "titleText": 2, "descText": 3}], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -4), size=(-16, 26)),
                      text("", 19, "MiddleLeft", TEXT, "Bold")], oid=2),
        obj("Description", [rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, -12), size=(-16, -30)),
                            text("", 14, "UpperLeft", DIM)], oid=3),
    ], oid=1)


def hint_toast():
    return obj("HintToast", [rect((0.5, 1), pivot=(0.5, 1), size=(600, 56)), image((0.1, 0.09, 0.04, 0.92), False),
                             {"type": "CanvasGroup", "blocksRaycasts": False},
                             {"type": "HintToastItem", "text": 2}],
               [obj("Text", [stretch(), text("", 19, "MiddleCenter", (1, 0.95, 0.7, 1))], oid=2)], oid=1)


def hint_log_row():
    return obj("HintLogRow", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 48)), image((1, 1, 1, 0.06), False)],
               [obj("Text", [rect((0, 0), (1, 1), size=(-20, 0)), text("", 18, "MiddleLeft", TEXT)])], oid=1)


if __name__ == "__main__":
    root = services()
    # The columns' components refer to ids set above; the journal's component objects are the columns.
    window = find_child(find_child(find_child(root, "QuestCanvas"), "QuestJournal"), "Window")
    find_child(window, "Active")["id"] = ACTIVE_ID
    find_child(window, "Finished")["id"] = LOG_ID
    files = {"QuestServices": root, "QuestObjectiveRow": objective_row(), "ActiveQuestItem": active_item(),
             "QuestLogRow": log_row(), "HintToast": hint_toast(), "HintLogRow": hint_log_row()}
    for name, value in files.items():
        (PREFABS / (name + ".json")).write_text(dump(value) + "\n", encoding="utf-8")
        print("wrote", (PREFABS / (name + ".json")).relative_to(ROOT))
