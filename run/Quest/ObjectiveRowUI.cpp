/*
 * Draws one objective counter from the state passed in and keeps no link to it, so each change of
 * the counter needs another Bind.
 */
#include "run/Quest/ObjectiveRowUI.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/Quest/QuestRecord.h"

using namespace engine;

ENGINE_COMPONENT(ObjectiveRowUI) {
    type.Field("titleText", &ObjectiveRowUI::titleText);
    type.Field("progressText", &ObjectiveRowUI::progressText);
    type.Field("strikeImage", &ObjectiveRowUI::strikeImage);
    type.Field("icon", &ObjectiveRowUI::icon);
    type.Field("normalColor", &ObjectiveRowUI::normalColor);
    type.Field("doneColor", &ObjectiveRowUI::doneColor);
}

void ObjectiveRowUI::Bind(const ObjectiveState& st) {
    // Either the flag or the count is enough, so 4 of 4 shows as done even when the flag is not
    // set.
    const bool done = st.completed || st.current >= st.required;
    const Color& color = done ? doneColor : normalColor;
    if (Text* t = titleText.Get()) {
        t->text = st.title;
        t->color = color;
    }
    if (Text* p = progressText.Get()) {
        // Single-step objectives hide the count: required 1 switches the text off, while 2 of 4
        // shows "2/4".
        const bool show = st.required > 1;
        p->gameObject().SetActive(show);
        if (show) p->text = Format("{0}/{1}", st.current, st.required);
        p->color = color;
    }
    if (Image* strike = strikeImage.Get()) strike->SetEnabled(done);
}
