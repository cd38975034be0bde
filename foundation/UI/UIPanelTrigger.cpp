/*
 * Forwards a button's open, close and toggle operations, with the key set on the component, to the
 * panel registry, which is looked up on each call rather than kept.
 */
#include "foundation/UI/UIPanelTrigger.h"

#include "engine/core/Reflection.h"
#include "foundation/UI/UIManager.h"

using namespace engine;

namespace UIEffects {

ENGINE_COMPONENT(UIPanelTrigger) {
    type.Field("key", &UIPanelTrigger::key);
    type.Operation("Open", &UIPanelTrigger::Open);
    type.Operation("Close", &UIPanelTrigger::Close);
    type.Operation("Toggle", &UIPanelTrigger::Toggle);
}

void UIPanelTrigger::Open() {
    // False asks for the animated change, not the instant one.
    if (UIManager* m = UIManager::I.Get()) m->Open(key, false);
}

void UIPanelTrigger::Close() {
    if (UIManager* m = UIManager::I.Get()) m->Close(key, false);
}

void UIPanelTrigger::Toggle() {
    if (UIManager* m = UIManager::I.Get()) m->Toggle(key);
}

}  // namespace UIEffects
