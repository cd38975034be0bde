/*
 * Fills the statistics screen's texts from StatsManager. Enabling the component runs Refresh when
 * refreshOnEnable is set, and others may call it too, as StatsDevUI does after its score buttons.
 * No figure is cached here, so a changed total shows only after the next Refresh.
 */
#include "run/StatsUI/StatsPanelUI.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "run/Stats/StatsManager.h"
#include "run/StatsUI/StatsFormat.h"

using namespace engine;

void StatsPanelUI::ModeRow::Reflect(StructBuilder<ModeRow>& s) {
    s.Field("mode", &ModeRow::mode);
    s.Field("puanText", &ModeRow::puanText);
    s.Field("sureText", &ModeRow::sureText);
    s.Field("basariText", &ModeRow::basariText);
}

ENGINE_COMPONENT(StatsPanelUI) {
    type.Field("toplamAltinText", &StatsPanelUI::toplamAltinText);
    type.Field("genelPuanText", &StatsPanelUI::genelPuanText);
    type.Field("rows", &StatsPanelUI::rows);
    type.Field("refreshOnEnable", &StatsPanelUI::refreshOnEnable);
    type.Operation("Refresh", &StatsPanelUI::Refresh);
}

std::string StatsPanelUI::FormatTime(double seconds) {
    return FormatPlayTime(seconds);
}

void StatsPanelUI::OnEnable() {
    if (refreshOnEnable) Refresh();
}

void StatsPanelUI::Refresh() {
    StatsManager* stats = StatsManager::Instance.Get();
    // Without the manager the texts keep what they showed before.
    if (!stats) return;
    if (Text* t = toplamAltinText.Get())
        t->text = Format("OYUNCU TOPLADIĞI ALTIN SAYISI : {0}", stats->GetOverallGold());
    if (Text* t = genelPuanText.Get())
        t->text = Format("OYUNCUNUN GENEL PUANI : {0}", stats->GetOverallScore());
    // Each text reference is tested by itself, so a row may leave out a figure it has no text for.
    for (const ModeRow& row : rows) {
        const ModeStats s = stats->GetModeStats(row.mode);
        const std::string name = DifficultyModeName(row.mode);
        // One win in three sessions gives "33%"; a mode without sessions or wins gives "0%".
        const std::string rate = Format("{0}%", SuccessPercent(s.wins, s.sessions));
        if (Text* t = row.puanText.Get()) t->text = Format("OYUNCU {0} MOD PUANI : {1}", name, s.totalScore);
        if (Text* t = row.sureText.Get())
            t->text = Format("OYUNCU {0} MOD OYNAMA SÜRESİ : {1}", name, FormatTime(s.totalSeconds));
        if (Text* t = row.basariText.Get()) t->text = Format("OYUNCU {0} MOD BAŞARI ORANI : {1}", name, rate);
    }
}
