// ExecuteEvents: delivers one UI event to the components of an object that implement its
// interface (enabled components on active objects only).
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, [&](auto& h) { h.OnPointerClick(data); });
//   GameObject* target = ExecuteEvents::GetEventHandler<IDragHandler>(hitObject);  // hit or a parent
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (const auto& c : go.components()) {
            if (dynamic_cast<H*>(c.get()) && IsLive(*c)) return true;
        }
        return false;
    }

    // Calls `call` on every live handler of `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go || !go->activeInHierarchy()) return false;
        // Handlers may add, remove or destroy components: call through a snapshot of handles.
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->components()) {
            if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        }
        bool any = false;
        for (const Ref<Component>& r : handlers) {
            Component* c = r.Get();
            if (!c || !IsLive(*c) || !c->gameObject().activeInHierarchy()) continue;
            call(*dynamic_cast<H*>(c));
            any = true;
        }
        return any;
    }

    // `root` or its nearest parent that can handle H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? &root->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }

    // Executes on the nearest object from `root` up that handles H; returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, call);
        return target;
    }

private:
    static bool IsLive(const Component& c) {
        const auto* b = dynamic_cast<const Behaviour*>(&c);
        return !b || b->isActiveAndEnabled();
    }
};

}  // namespace engine
