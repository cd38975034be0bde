// StatsPanelUI: the statistics screen: the player's gold and overall score, and for each row its
// mode's score, play time and success rate, read from the statistics service at every refresh.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
class Text;
template <class T>
class StructBuilder;
}  // namespace engine

class StatsPanelUI : public engine::Behaviour {
public:
    struct ModeRow {
        DifficultyMode mode = DifficultyMode::Vurlo;
        engine::Ref<engine::Text> puanText;
        engine::Ref<engine::Text> sureText;
        engine::Ref<engine::Text> basariText;
        static void Reflect(engine::StructBuilder<ModeRow>& s);
    };

    engine::Ref<engine::Text> toplamAltinText;
    engine::Ref<engine::Text> genelPuanText;
    std::vector<ModeRow> rows;
    bool refreshOnEnable = true;

    void Refresh();
    static std::string FormatTime(double seconds);

    void OnEnable() override;
};
