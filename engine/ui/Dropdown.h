// Dropdown: picks one of `options`. A click opens a list under the dropdown (above it when there
// is no room below) on top of everything else on the canvas; clicking an option sets `value` and
// raises onValueChanged; clicking anywhere else closes the list. `captionText` shows the choice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class Dropdown final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    float itemHeight = 30.0f;  // canvas units
    EventList<int> onValueChanged;

    // Sets the value (clamped to the options) and raises onValueChanged on a change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's option buttons, top first (tests press them); empty when closed.
    std::vector<GameObject*> ItemObjects() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool sendCallback);

    Ref<GameObject> blocker_;
    Ref<GameObject> list_;
    std::vector<Ref<GameObject>> items_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace engine
