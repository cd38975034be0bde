/*
 * Fills one quest row and restyles it as the quest moves on. Bind resets the texts and the
 * progress line, so completion styling and progress must be applied after it. The strike-through
 * is markup inside the title text, not a separate state.
 */
#include "run/Quest/ActiveQuestListItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "run/Quest/RichText.h"

using namespace engine;

ENGINE_COMPONENT(ActiveQuestListItem) {
    type.Field("titleText", &ActiveQuestListItem::titleText);
    type.Field("descText", &ActiveQuestListItem::descText);
    type.Field("progressText", &ActiveQuestListItem::progressText);
}

void ActiveQuestListItem::Bind(const std::string& questID, const std::string& title,
                               const std::string& desc) {
    questID_ = questID;
    if (Text* t = titleText.Get()) {
        t->supportRichText = true;
        t->text = StripStrike(title);
        t->color.a = 1;
    }
    if (Text* d = descText.Get()) {
        d->supportRichText = true;
        d->text = desc;
        d->color.a = 1;
        // True for an empty text too, so both "" and " " hide the description. The lambda takes
        // unsigned char because isspace is undefined for negative values.
        const bool blank =
            std::all_of(desc.begin(), desc.end(), [](unsigned char c) { return std::isspace(c); });
        d->gameObject().SetActive(!blank);
    }
    SetProgress({});
    SetProgressVisible(false);
}

void ActiveQuestListItem::SetProgress(const std::string& text) {
    if (Text* p = progressText.Get()) {
        p->text = text;
        p->supportRichText = true;
        p->color.a = 1;
    }
}

void ActiveQuestListItem::SetProgressVisible(bool visible) {
    // An empty line stays hidden even when asked to show, so the text has to be set first.
    if (Text* p = progressText.Get()) p->gameObject().SetActive(visible && !p->text.empty());
}

void ActiveQuestListItem::SetCompletedVisual(bool done, const Color& normal, const Color& doneColor) {
    if (Text* t = titleText.Get()) {
        t->color = done ? doneColor : normal;
        // Edits the current title in place; no unstyled copy is kept.
        t->text = done ? WithStrike(t->text) : StripStrike(t->text);
    }
    if (Text* d = descText.Get()) {
        d->color = done ? doneColor : normal;
        d->color.a = 1;
    }
}
