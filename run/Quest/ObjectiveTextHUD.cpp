/*
 * Keeps a serialized list of objective lines and redraws a line's text after its state changes.
 * The setters find a line by id, change its counter or flag and pass it to ApplyToText, which
 * rebuilds the string from the stored parts instead of editing what is on screen. An unknown id is
 * ignored without a message.
 */
#include "run/Quest/ObjectiveTextHUD.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<ObjectiveTextHUD> ObjectiveTextHUD::Instance;

void ObjectiveTextHUD::Line::Reflect(StructBuilder<Line>& s) {
    s.Field("id", &Line::id);
    s.Field("text", &Line::text);
    s.Field("baseText", &Line::baseText);
    s.Field("normalColor", &Line::normalColor);
    s.Field("doneColor", &Line::doneColor);
    s.Field("donePrefix", &Line::donePrefix);
    s.Field("todoPrefix", &Line::todoPrefix);
    s.Field("current", &Line::current);
    s.Field("required", &Line::required);
    s.Field("completed", &Line::completed);
}

ENGINE_COMPONENT(ObjectiveTextHUD) {
    type.Field("lines", &ObjectiveTextHUD::lines);
}

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // tolower works on single bytes, so under the default C locale just ASCII letters fold and
    // Turkish letters must match exactly. The unsigned char parameters keep negative values out of
    // tolower, where they would be undefined behaviour.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void ObjectiveTextHUD::Awake() {
    ClaimLastInstance(this, Instance);
    for (const Line& ln : lines)
        ApplyToText(ln);
}

void ObjectiveTextHUD::OnDestroy() {
    // Another instance may have taken over by now, and its reference must survive this one's
    // destruction.
    if (Instance.Get() == this) Instance = nullptr;
}

ObjectiveTextHUD::Line* ObjectiveTextHUD::Find(std::string_view id) {
    for (Line& ln : lines) {
        if (EqualsIgnoreCase(ln.id, id)) return &ln;
    }
    return nullptr;
}

void ObjectiveTextHUD::SetProgress(std::string_view id, int32_t current, int32_t required) {
    Line* ln = Find(id);
    if (!ln) return;
    ln->current = std::max(0, current);
    // With 0 of 0, required becomes 1 and the line stays open. With 5 of 4 the line is completed
    // and stores 5, which ApplyToText shows as "(4/4)".
    ln->required = std::max(1, required);
    ln->completed = ln->current >= ln->required;
    ApplyToText(*ln);
}

void ObjectiveTextHUD::SetDone(std::string_view id, bool done) {
    Line* ln = Find(id);
    if (!ln) return;
    ln->completed = done;
    // Collapses the counter to 1 of 1, which drops the count from the text; a later call with
    // false flips the flag and leaves these numbers.
    if (done) ln->current = ln->required = 1;
    ApplyToText(*ln);
}

void ObjectiveTextHUD::SetVisible(std::string_view id, bool visible) {
    Line* ln = Find(id);
    if (ln && ln->text) ln->text->gameObject().SetActive(visible);
}

void ObjectiveTextHUD::ApplyToText(const Line& ln) {
    Text* t = ln.text.Get();
    if (!t) return;
    const std::string count = ln.required > 1
                                  ? Format(" ({0}/{1})", std::clamp(ln.current, 0, ln.required), ln.required)
                                  : std::string();
    t->text = (ln.completed ? ln.donePrefix : ln.todoPrefix) + ln.baseText + count;
    t->color = ln.completed ? ln.doneColor : ln.normalColor;
}
