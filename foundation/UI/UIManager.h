// UIManager: the panel registry of a scene. Opens, closes and toggles animated panels by key and,
// by default, closes the other panels when one opens. The scene's first registry wins (a later one
// destroys its own object); it does not survive scene changes. It counts a start of play for the
// achievements when its scene starts.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class StructBuilder;
}

namespace UIEffects {

class UIFancyPanel;

class UIManager : public engine::Behaviour {
public:
    struct PanelRef {
        std::string key;
        engine::Ref<UIFancyPanel> panel;
        static void Reflect(engine::StructBuilder<PanelRef>& s);
    };

    static engine::Ref<UIManager> I;

    std::vector<PanelRef> panels;
    bool closeOthersOnOpen = true;

    // Shows the panel registered under `key`; unknown keys log a warning.
    void Open(std::string_view key, bool instant = false);
    void Close(std::string_view key, bool instant = false);
    void Toggle(std::string_view key);
    void CloseAll(bool instant = false);
    // The registered panel, or null.
    UIFancyPanel* Find(std::string_view key) const;

    // For designer event lists (operations take at most one argument).
    void UI_Open(std::string key) { Open(key, false); }
    void UI_OpenInstant(std::string key) { Open(key, true); }
    void UI_Close(std::string key) { Close(key, false); }
    void UI_CloseInstant(std::string key) { Close(key, true); }
    void UI_Toggle(std::string key) { Toggle(key); }
    void UI_CloseAll() { CloseAll(false); }
    void UI_CloseAllInstant() { CloseAll(true); }

    void Awake() override;
    void Start() override;

private:
    std::unordered_map<std::string, engine::Ref<UIFancyPanel>> map_;
};

}  // namespace UIEffects
