// The interaction hub's two ordered tables: the aiming rows (what is offered while the player aims
// at something, and what the info line says) and the dispatch rows (what a press of the action
// button calls). Each row is one small entry; the first row that matches decides. The tables live
// in InteractionAimRows.cpp and InteractionDispatchRows.cpp.
//
// Adding a row for a new world object:
//   1. Write the row's function beside the others: an aiming row returns AimOutcome::NoMatch when
//      its component is not found, otherwise it sets the buttons and the info line through the
//      hub's helpers (ShowAction, HideInfo, ShowObjectInfo, ShowOwnInfo, ShowPromptMessage,
//      SetInteractAvailable) and returns Continue, Finish or Settle; a dispatch row returns NoMatch,
//      or makes its one call on the world object and returns Clear (the usual case) or Keep.
//   2. Put its entry into the table at its place in the precedence order; the comments in each table
//      name the places of the rows still to come.
//   3. When the object should also pass a NoInteract marker, be offered by the fallback, or disable
//      the gear drop button, add its lookup to the matching list in InteractionAimRows.cpp.
//   4. Items are looked up the same way in both tables (on the object or a parent, FindUp), so what
//      is offered is what a press does.
#pragma once

#include <span>

#include "engine/core/GameObject.h"

namespace engine {
struct RaycastHit;
}

class RaycastInteractor;

// How an aiming row ends the aiming step.
enum class AimOutcome {
    NoMatch,   // the row's component is not there: the next row is evaluated
    Continue,  // matched and let later rows decide (the availability flag may be set)
    Finish,    // matched: the buttons and InteractAvailable stay as the row left them
    Settle,    // matched: the action button shows exactly when the availability flag is set
};

struct AimContext {
    RaycastInteractor& hub;
    engine::GameObject& target;  // the object of the collider hit this frame
    const engine::RaycastHit& hit;
    bool& flag;  // the availability flag; false at the start of every hit
};

struct AimRow {
    const char* name;
    AimOutcome (*evaluate)(AimContext&);
    bool keepsValveButtons = false;  // a matching row hides the valve buttons unless this is set
    bool keepsHideButtons = false;   // rows before the first one without this see the hide buttons
};

enum class DispatchOutcome {
    NoMatch,  // the next row is tried
    Clear,    // acted: the hub clears its interaction state
    Keep,     // acted and handled the hub's state itself
};

struct DispatchContext {
    RaycastInteractor& hub;
    engine::GameObject& target;  // the target the aiming step chose
    engine::GameObject* player;  // the object tagged "Player" at the moment of the press, or null
};

struct DispatchRow {
    const char* name;
    DispatchOutcome (*act)(DispatchContext&);
};

std::span<const AimRow> AimRows();
std::span<const DispatchRow> DispatchRows();

// False when `target` (or a parent) is an object at which the gear drop button must not be usable.
bool DropGuardAllows(const engine::GameObject& target);

// Component searches shared by both tables: on the object or a parent, the object alone, or the
// object or a child.
template <class T>
T* FindUp(const engine::GameObject& go) {
    return go.GetComponentInParent<T>();
}
template <class T>
T* FindSelf(const engine::GameObject& go) {
    return go.GetComponent<T>();
}
template <class T>
T* FindDown(const engine::GameObject& go) {
    return go.GetComponentInChildren<T>();
}
