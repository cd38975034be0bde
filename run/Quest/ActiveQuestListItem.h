// ActiveQuestListItem: one row of the active-quest list: title, description and a progress line.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class ActiveQuestListItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> progressText;

    // Call this first: it replaces the texts, removes any strike from the title and hides the
    // progress line.
    void Bind(const std::string& questID, const std::string& title, const std::string& desc);
    void SetProgress(const std::string& text);
    // Reads the text set by SetProgress, so call it afterwards.
    void SetProgressVisible(bool visible);
    void SetCompletedVisual(bool done, const engine::Color& normal, const engine::Color& doneColor);
    const std::string& questID() const { return questID_; }

private:
    // Empty until Bind is called, the only place that sets it.
    std::string questID_;
};
