/*
 * Fills one log row from a finished quest's texts, with the outcome choosing both the colour and
 * the icon.
 */
#include "run/Quest/QuestLogItem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(QuestLogItem) {
    type.Field("titleText", &QuestLogItem::titleText);
    type.Field("descText", &QuestLogItem::descText);
    type.Field("stateIcon", &QuestLogItem::stateIcon);
    type.Field("completeColor", &QuestLogItem::completeColor);
    type.Field("failColor", &QuestLogItem::failColor);
    type.Field("checkSprite", &QuestLogItem::checkSprite);
    type.Field("failSprite", &QuestLogItem::failSprite);
}

void QuestLogItem::Bind(const std::string& title, const std::string& desc, bool success) {
    Text* t = titleText.Get();
    // The title is checked before anything is written, so without it the description and icon also
    // stay as the prefab has them.
    if (!t) {
        Log::Warning("[QuestLogItem] titleText eksik; satır boş kaldı.");
        return;
    }
    // The strike tags in the next line need rich text to be drawn as a strike.
    t->supportRichText = true;
    t->text = "<s>" + title + "</s>";
    t->color = success ? completeColor : failColor;
    if (Text* d = descText.Get()) d->text = desc;
    if (Image* icon = stateIcon.Get()) {
        const AssetRef<Texture>& sprite = success ? checkSprite : failSprite;
        // Without a sprite for this outcome the icon keeps its present image.
        if (sprite) icon->sprite = sprite;
    }
}
