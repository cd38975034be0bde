#!/usr/bin/env python3
"""Writes the main menu's statistics, links and age panels: content/Prefabs/StatsPanel.json,
LinksPanel.json and AgePanel.json, each a hidden UIFancyPanel that tools/ui_menu/make_main_menu.py
places on the menu canvas and opens from a button of the main panel.

- StatsPanel: the player's gold and overall score and, per mode, its score, play time and success
  rate (StatsPanelUI, refreshed whenever the panel opens); below them the developer panel
  (StatsDevUI: coins to score, test scores, coins in and out, single achievement reports), which
  switches itself off in builds without GAME_DEV_TOOLS.
- LinksPanel: the store page, the social pages, the web site, the privacy page and a support
  e-mail (OpenExternalLinks). Every address is a setting on the panel's object; an empty one opens
  nothing. The values below are the studio's placeholders until the real pages exist.
- AgePanel: the age slider (0 to 80, "<age> Yaşında"), the accept button storing "PlayerAge" and
  the user agreement and privacy links (AgeVerificationUI).
Designed at 1280x720.

    python3 tools/ui_menu_extras/make_menu_extras.py        # from the repository root
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "uigen"))
from ui_json import call, dump, image, obj, rect, text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "Prefabs"

TEXT = (0.92, 0.93, 0.95, 1)
DIM = (0.7, 0.72, 0.78, 1)
RED = (0.86, 0.12, 0.1, 1)
WINDOW = (0.07, 0.06, 0.07, 0.97)
BUTTON = (0.17, 0.13, 0.13, 0.95)
FIELD = (0.14, 0.14, 0.18, 1)
BUTTON_COLORS = {"highlightedColor": [1, 0.85, 0.85, 1], "pressedColor": [0.65, 0.55, 0.55, 1], "fadeDuration": 0.05}
MODES = ["Kolay", "Normal", "Zor", "Tehlikeli", "Vurlo", "Hayalet"]

# The studio's own pages, to be filled in before release (none is built into the code).
SITE = "https://kilnhollow.example"
LINKS = {
    "storeAppLinkBase": "market://details?id=",
    "storeWebBase": "https://play.google.com",
    "websiteUrl": SITE + "/",
    "privacyUrl": SITE + "/gizlilik",
    "instagramUrl": "", "facebookUrl": "", "twitterUrl": "", "youtubeUrl": "", "tiktokUrl": "",
    "supportEmail": "destek@kilnhollow.example",
    "supportSubject": "Kilnhollow destek",
    "supportBody": "Merhaba, oyunla ilgili bir sorunum var:",
}

_ids = [1]


def nid():
    _ids[0] += 1
    return _ids[0]


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def button(name, caption, r, on_click, size=20, oid=None):
    return obj(name, [r, image(BUTTON), {"type": "Button", "colors": BUTTON_COLORS, "onClick": on_click},
                      {"type": "UIButtonAudio"}],
               [obj("Label", [stretch(), text(caption, size, "MiddleCenter", TEXT, "Bold")])],
               oid=oid if oid is not None else nid())


def line(name, r, size=18, color=TEXT, align="MiddleLeft", style="Normal", value=""):
    oid = nid()
    return oid, obj(name, [r, text(value, size, align, color, style)], oid=oid)


def field(name, r, placeholder):
    fid, tid, pid = nid(), nid(), nid()
    return fid, obj(name, [r, image(FIELD), {"type": "InputField", "contentType": "IntegerNumber",
                                             "textComponent": tid, "placeholder": pid}], [
        obj("Text", [rect((0, 0), (1, 1), size=(-16, 0)), text("", 18, "MiddleLeft", TEXT)], oid=tid),
        obj("Placeholder", [rect((0, 0), (1, 1), size=(-16, 0)), text(placeholder, 16, "MiddleLeft", DIM, "Italic")],
            oid=pid),
    ], oid=fid)


def panel_root(name, root_id, window):
    return obj(name, [stretch(), image((0, 0, 0, 0.85)), {"type": "UIFancyPanel", "preset": "FadeScale"}],
               [window], oid=root_id, active=False)


def close_button(root_id, x=-16):
    return button("CloseButton", "KAPAT", rect((1, 1), pivot=(1, 1), pos=(x, -16), size=(120, 44)),
                  [call(root_id, "UIFancyPanel", "Hide")])


def stats_panel():
    _ids[0] = 1
    root_id = 1
    children = []
    gold_id, gold = line("Gold", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -70), size=(-60, 30)), 22, TEXT,
                         "MiddleCenter", "Bold")
    score_id, score = line("Score", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -102), size=(-60, 30)), 22, TEXT,
                           "MiddleCenter", "Bold")
    children += [gold, score]
    rows = []
    for i, mode in enumerate(MODES):
        y = -150 - i * 34
        p_id, p = line("Score", rect((0, 1), pivot=(0, 1), pos=(30, y), size=(380, 30)), 15)
        s_id, s = line("Time", rect((0, 1), pivot=(0, 1), pos=(420, y), size=(400, 30)), 15)
        b_id, b = line("Rate", rect((0, 1), pivot=(0, 1), pos=(830, y), size=(360, 30)), 15)
        children.append(obj("Row_" + mode, [rect((0, 0), (1, 1), size=(0, 0))], [p, s, b]))
        rows.append({"mode": mode, "puanText": p_id, "sureText": s_id, "basariText": b_id})
    stats_id = nid()
    window_children = [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16), size=(0, 46)),
                      text("İSTATİSTİKLER", 32, "MiddleCenter", RED, "Bold")]),
        obj("Figures", [stretch(), {"type": "StatsPanelUI", "toplamAltinText": gold_id, "genelPuanText": score_id,
                                    "rows": rows, "refreshOnEnable": True}], children, oid=stats_id),
        close_button(root_id, -90),  # clear of the settings gear in the corner
        dev_panel(stats_id),
    ]
    window = obj("Window", [rect(size=(1220, 680)), image(WINDOW)], window_children)
    return panel_root("StatsPanel", root_id, window)


def dev_panel(stats_id):
    dev_id = nid()
    redeem_id, redeem = field("RedeemAmount", rect((0, 1), pivot=(0, 1), pos=(20, -40), size=(150, 40)), "coin (boş: hepsi)")
    test_id, test = field("TestScore", rect((0, 1), pivot=(0, 1), pos=(20, -90), size=(150, 40)), "puan (1000)")
    collect_id, collect = field("CollectCoins", rect((0, 1), pivot=(0, 1), pos=(620, -40), size=(120, 40)), "coin")
    convert_id, convert = field("ConvertCoins", rect((0, 1), pivot=(0, 1), pos=(620, -90), size=(120, 40)), "coin")
    feedback_id, feedback = line("Feedback", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 8), size=(-40, 28)), 16, DIM)
    wallet_id, wallet = line("Wallet", rect((1, 1), pivot=(1, 1), pos=(-20, -4), size=(220, 30)), 16, DIM, "MiddleRight")

    def dev_button(name, caption, x, y, op, w=200):
        return button(name, caption, rect((0, 1), pivot=(0, 1), pos=(x, y), size=(w, 40)),
                      [call(dev_id, "StatsDevUI", op)], size=15)
    kids = [
        obj("Heading", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -4), size=(-40, 30)),
                        text("GELİŞTİRİCİ", 18, "MiddleLeft", RED, "Bold")]),
        redeem, test, collect, convert, feedback, wallet,
        dev_button("RedeemButton", "Coin → puan", 180, -40, "OnClick_RedeemCoinsToScore_CurrentMode"),
        dev_button("TestScoresButton", "Test puanı ekle", 180, -90, "OnClick_AddTestScores_AllModes"),
        dev_button("CollectButton", "Coin ekle", 750, -40, "OnClickCollectCoins", 160),
        dev_button("ConvertButton", "Coin harca", 750, -90, "OnClickConvertCoins", 160),
        dev_button("InvisButton", "Görünmezlik", 20, -140, "OnClickInvis", 170),
        dev_button("StunButton", "Sersemletme", 200, -140, "OnClickStun", 170),
        dev_button("DayLossButton", "Gün kaybı", 380, -140, "OnClickDayLoss", 170),
        dev_button("WinButton", "Koşu: kazandı", 560, -140, "OnClickEndRunWin", 170),
        dev_button("FailButton", "Koşu: kaybetti", 740, -140, "OnClickEndRunFail", 170),
    ]
    return obj("DevPanel", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 14), size=(-40, 230)), image((1, 1, 1, 0.04)),
                            {"type": "StatsDevUI", "redeemAmountInput": redeem_id, "testScoreInput": test_id,
                             "feedbackText": feedback_id, "walletText": wallet_id, "statsPanel": stats_id,
                             "coinsCollectField": collect_id, "coinsConvertField": convert_id}], kids, oid=dev_id)


def links_panel():
    _ids[0] = 1
    root_id = 1
    links_id = nid()
    entries = [("Mağaza sayfası", "OpenGooglePlay"), ("Web sitesi", "OpenWebsite"), ("Gizlilik", "OpenPrivacy"),
               ("Instagram", "OpenInstagram"), ("Facebook", "OpenFacebook"), ("X / Twitter", "OpenTwitter"),
               ("YouTube", "OpenYouTube"), ("TikTok", "OpenTikTok"), ("Destek e-postası", "UI_EmailSupport")]
    buttons = []
    for i, (caption, op) in enumerate(entries):
        col, row = i % 3, i // 3
        buttons.append(button(op.replace("Open", "").replace("UI_", "") + "Button", caption,
                              rect((0.5, 1), pivot=(0.5, 1), pos=(-250 + col * 250, -110 - row * 80), size=(230, 60)),
                              [call(links_id, "OpenExternalLinks", op)]))
    window = obj("Window", [rect(size=(820, 420)), image(WINDOW),
                            dict({"type": "OpenExternalLinks"}, **LINKS)], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16), size=(0, 46)),
                      text("BAĞLANTILAR", 32, "MiddleCenter", RED, "Bold")]),
        close_button(root_id)] + buttons, oid=links_id)
    return panel_root("LinksPanel", root_id, window)


def age_panel():
    _ids[0] = 1
    root_id = 1
    fill, handle, slider_id = nid(), nid(), nid()
    value_id, value = line("Value", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(300, 40)), 28, TEXT,
                           "MiddleCenter", "Bold")
    accept_id = nid()
    age_id = nid()
    slider = obj("AgeSlider", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(520, 24)), image((0.16, 0.16, 0.2, 1)),
                               {"type": "Slider", "minValue": 0, "maxValue": 80, "wholeNumbers": True, "value": 18,
                                "fillRect": fill, "handleRect": handle, "colors": {"fadeDuration": 0.05}}],
                 [obj("Fill Area", [stretch()], [obj("Fill", [rect((0, 0), (0.225, 1), size=(0, 0)), image(RED, False)],
                                                    oid=fill)]),
                  obj("Handle Slide Area", [rect((0, 0), (1, 1), size=(-28, 0))],
                      [obj("Handle", [rect((0.225, 0), (0.225, 1), size=(28, 20)), image((0.95, 0.95, 0.97, 1), False)],
                           oid=handle)])], oid=slider_id)
    window = obj("Window", [rect(size=(760, 460)), image(WINDOW),
                            {"type": "AgeVerificationUI", "ageSlider": slider_id, "ageValueText": value_id,
                             "acceptButton": accept_id, "userAgreementLink": SITE + "/kullanicisozlesmesi",
                             "privacyPolicyLink": SITE + "/gizlilik", "webSiteUrl": SITE}], [
        obj("Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16), size=(0, 46)),
                      text("YAŞINIZ", 32, "MiddleCenter", RED, "Bold")]),
        obj("Question", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -76), size=(-80, 60)),
                         text("Oynamadan önce yaşınızı seçin. Bu oyun korku öğeleri içerir.", 20, "MiddleCenter", DIM)]),
        value, slider,
        button("AgreementButton", "Kullanıcı sözleşmesi", rect((0.5, 0), pivot=(1, 0), pos=(-10, 110), size=(300, 52)),
               [call(age_id, "AgeVerificationUI", "OpenUserAgreement")], size=18),
        button("PrivacyButton", "Gizlilik politikası", rect((0.5, 0), pivot=(0, 0), pos=(10, 110), size=(300, 52)),
               [call(age_id, "AgeVerificationUI", "OpenPrivacyPolicy")], size=18),
        # Accepting stores the age (bound by the component) and closes the prompt.
        button("AcceptButton", "KABUL ET", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(260, 60)),
               [call(root_id, "UIFancyPanel", "Hide")], size=24, oid=accept_id),
    ], oid=age_id)
    return panel_root("AgePanel", root_id, window)


if __name__ == "__main__":
    for name, value in {"StatsPanel": stats_panel(), "LinksPanel": links_panel(), "AgePanel": age_panel()}.items():
        (PREFABS / (name + ".json")).write_text(dump(value) + "\n", encoding="utf-8")
        print("wrote", (PREFABS / (name + ".json")).relative_to(ROOT))
