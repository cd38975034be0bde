/*
 * Writes the current quest's title, description and state icon, and edits single objective lines
 * looked up by trimmed id. Line updates go through GetLine, which builds the id map from the
 * serialized lines when it has none. The text components themselves are the store: strikes and
 * counts are added to and taken off the displayed string, so what a call produces can depend on
 * what the previous one left on screen.
 */
#include "run/Quest/CurrentObjectiveUI.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/Quest/RichText.h"

using namespace engine;

void ObjectiveLine::Reflect(StructBuilder<ObjectiveLine>& s) {
    s.Field("id", &ObjectiveLine::id);
    s.Field("text", &ObjectiveLine::text);
}

ENGINE_COMPONENT(CurrentObjectiveUI) {
    type.Field("titleText", &CurrentObjectiveUI::titleText);
    type.Field("descText", &CurrentObjectiveUI::descText);
    type.Field("activeColor", &CurrentObjectiveUI::activeColor);
    type.Field("completeColor", &CurrentObjectiveUI::completeColor);
    type.Field("failColor", &CurrentObjectiveUI::failColor);
    type.Field("stateIcon", &CurrentObjectiveUI::stateIcon);
    type.Field("pendingSprite", &CurrentObjectiveUI::pendingSprite);
    type.Field("checkSprite", &CurrentObjectiveUI::checkSprite);
    type.Field("failSprite", &CurrentObjectiveUI::failSprite);
    type.Field("lines", &CurrentObjectiveUI::lines);
}

namespace {

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\v\f");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

void CurrentObjectiveUI::Awake() {
    ForceCanvasGroupOpaque();
    BuildMap();
}

void CurrentObjectiveUI::OnEnable() {
    if (!map_) BuildMap();
    for (const auto& [id, text] : *map_) {
        if (Text* t = text.Get()) Log::Info("[HUD] Line ready: '" + id + "' -> " + t->gameObject().name());
    }
}

void CurrentObjectiveUI::ForceCanvasGroupOpaque() {
    // Covers this object and each ancestor up to the root, with every group on each of them, not
    // just the nearest one.
    for (Transform* t = &gameObject().transform(); t; t = t->parent()) {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents<CanvasGroup>(groups);
        for (CanvasGroup* g : groups) {
            g->alpha = 1;
            g->interactable = true;
            g->blocksRaycasts = true;
        }
    }
}

void CurrentObjectiveUI::MakeOpaque(Text* t) {
    if (t) t->color.a = 1;
}

void CurrentObjectiveUI::BuildMap() {
    // Replaces an earlier map with an empty one, so a rebuild also drops ids that have left
    // `lines`.
    map_.emplace();
    for (const ObjectiveLine& line : lines) {
        Text* t = line.text.Get();
        const std::string id = Trim(line.id);
        // Lines without a text or with a blank id are left out; when two lines share an id, the
        // later one wins.
        if (!t || id.empty()) continue;
        (*map_)[id] = t;
        t->supportRichText = true;
        MakeOpaque(t);
    }
}

void CurrentObjectiveUI::SetObjective(const std::string& title, const std::string& desc) {
    if (Text* t = titleText.Get()) {
        t->supportRichText = true;
        // Overwrites the whole string, which also removes the strike that MarkEnd put on the
        // previous quest's title.
        t->text = "Görev: " + title;
        t->color = activeColor;
    }
    if (Text* d = descText.Get()) d->text = desc;
    if (Image* icon = stateIcon.Get(); icon && pendingSprite) icon->sprite = pendingSprite;
}

void CurrentObjectiveUI::MarkEnd(const Color& color, const AssetRef<Texture>& icon) {
    if (Text* t = titleText.Get()) {
        // Strikes whatever title is on screen, so SetObjective must have run for this quest first.
        // Without a sprite the icon keeps its present image.
        t->text = WithStrike(t->text);
        t->color = color;
    }
    if (Image* img = stateIcon.Get(); img && icon) img->sprite = icon;
}

void CurrentObjectiveUI::MarkCompleted() {
    MarkEnd(completeColor, checkSprite);
}

void CurrentObjectiveUI::MarkFailed() {
    MarkEnd(failColor, failSprite);
}

Text* CurrentObjectiveUI::GetLine(std::string_view id) {
    const std::string key = Trim(id);
    if (key.empty()) return nullptr;
    // An empty map is built again on each lookup, so lines filled in after Awake are still found;
    // once it has an entry, lookups no longer rebuild it.
    if (!map_ || map_->empty()) BuildMap();
    const auto it = map_->find(key);
    if (it != map_->end() && it->second) return it->second.Get();
    Log::Warning("[HUD] Satır bulunamadı: '" + std::string(id) +
                 "'. Sahnedeki ObjectiveLine id'lerini kontrol edin.");
    return nullptr;
}

void CurrentObjectiveUI::SetLineDone(std::string_view id, bool done) {
    Text* t = GetLine(id);
    if (!t) return;
    t->text = done ? WithStrike(t->text) : StripStrike(t->text);
    t->color = done ? completeColor : activeColor;
    MakeOpaque(t);
    Log::Info(Format("[HUD] SetLineDone '{0}' -> {1}", std::string(id), done));
}

void CurrentObjectiveUI::SetLineProgress(std::string_view id, int cur, int total,
                                         std::string_view baseTextOverride) {
    Text* t = GetLine(id);
    if (!t) return;
    const std::string override_(baseTextOverride);
    std::string next;
    // Both placeholders are needed here; an override with just one of them falls to the next
    // branch and gets the count appended.
    if (!override_.empty() && override_.find("{0}") != std::string::npos &&
        override_.find("{1}") != std::string::npos) {
        next = Format(override_, cur, total);
    } else if (!override_.empty()) {
        next = Format("{0} ({1}/{2})", override_, cur, total);
    } else {
        // The line's own text, with any count an earlier call left replaced by the new one.
        std::string base = StripStrike(t->text);
        const auto open = base.rfind(" (");
        // For "Fix tires (1/4)" and a call with 2 of 4, the tail from " (" is erased and the
        // result is "Fix tires (2/4)". The search result is tested first because a hit proves that
        // the string is not empty, which back() requires.
        if (open != std::string::npos && base.back() == ')') base.erase(open);
        next = Format("{0} ({1}/{2})", base, cur, total);
    }
    t->text = next;
    // Progress shows the active colour even when cur equals total; turning a line to its done look
    // takes a separate SetLineDone call.
    t->color = activeColor;
    MakeOpaque(t);
    Log::Info(Format("[HUD] SetLineProgress '{0}' -> {1}/{2}", std::string(id), cur, total));
}
