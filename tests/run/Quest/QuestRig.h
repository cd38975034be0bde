// The game's own quest services (Prefabs/QuestServices) in a headless engine, with the quests a
// test gives instead of the house's, and short names for their widgets.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Hint/HintSystem.h"
#include "run/Quest/ActiveQuestListUI.h"
#include "run/Quest/CompletedQuestLog.h"
#include "run/Quest/CurrentObjectiveUI.h"
#include "run/Quest/QuestSystem.h"
#include "run/Quest/QuestUIAnimator.h"
#include "run/Quest/QuestUIRuntime.h"
#include "support/EngineFixture.h"

namespace questtest {

inline std::vector<QuestData> ThreeQuests() {
    return {{"q_a", "Birinci", "İlk görev", "İpucu A"},
            {"q_b", "İkinci", "İkinci görev", "İpucu B"},
            {"q_c", "Üçüncü", "", ""}};
}

class QuestTest : public testsupport::EngineTest {
protected:
    // Instantiates the services; `quests` replace the house's before the first frame starts them.
    QuestSystem* MakeServices(std::vector<QuestData> quests = ThreeQuests()) {
        auto prefab = engine::AssetRef<engine::Prefab>::Load("Prefabs/QuestServices");
        EXPECT_TRUE(prefab);
        root = engine::Instantiate(*prefab);
        EXPECT_NE(root, nullptr);
        QuestSystem* qs = root->GetComponent<QuestSystem>();
        qs->initialQuests = std::move(quests);
        return qs;
    }
    QuestSystem& qs() { return *QuestSystem::Instance; }
    QuestUIAnimator& banner() { return *qs().questBanner; }
    CurrentObjectiveUI& hud() { return *qs().currentHUD; }
    std::string BannerTitle() { return banner().titleText->text; }
    std::string HudTitle() { return hud().titleText->text; }
    float BannerX() { return banner().panel->anchoredPosition.x; }
    float VisibleX() { return banner().visiblePos.x; }
    std::string CurrentId() { return qs().current() ? qs().current()->questID : std::string(); }
    // Frames of 1/60 s for `seconds`.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::GameObject* root = nullptr;
};

}  // namespace questtest
