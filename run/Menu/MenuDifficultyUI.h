// MenuDifficultyUI: an older mode menu for scene content: each button sets the mode and loads the
// game scene at once, with no loading panel, no gate check and no ghost re-apply.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "run/DifficultMode/DifficultyMode.h"

class MenuDifficultyUI : public engine::Behaviour {
public:
    std::string gameSceneName = "Game";

    void Select_Vurlo() { SetAndStart(DifficultyMode::Vurlo); }
    void Select_Hayalet() { SetAndStart(DifficultyMode::Hayalet); }
    void Select_Kolay() { SetAndStart(DifficultyMode::Kolay); }
    void Select_Normal() { SetAndStart(DifficultyMode::Normal); }
    void Select_Zor() { SetAndStart(DifficultyMode::Zor); }
    void Select_Tehlikeli() { SetAndStart(DifficultyMode::Tehlikeli); }
    void Select_Tehlikeli_Fix() { SetAndStart(DifficultyMode::Tehlikeli); }
    void SetAndStart(DifficultyMode mode);
};
