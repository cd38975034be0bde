/*
 * Drives behaviours from Awake to OnDestroy and owns the two scenes that hold their objects.
 * Refresh compares a behaviour's flags with its object's activity and makes the missing calls; a
 * newly enabled one waits in pendingStart_ until RunPendingStarts calls Start and puts it in the
 * sorted list of each phase it implements. Destroy only halts and queues an object, and
 * ProcessDestroys later makes the callbacks and frees it. Callbacks can create, disable or destroy
 * other objects, so many loops work on snapshots of Ref handles, and the phase lists put off
 * changes while they run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// Set by the World constructed last, so a second one takes over from the first.
World* g_world = nullptr;

// Behaviours of a subtree, parents before children, in component order.
void CollectBehaviours(GameObject& go, std::vector<Behaviour*>& out) {
    for (const auto& c : go.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    }
    for (Transform* child : go.transform().children())
        CollectBehaviours(child->gameObject(), out);
}

}  // namespace

World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    g_world = this;
}

// UnloadAll comes before the pointer is cleared, so OnDisable and OnDestroy can still call
// Current(). The pointer is left alone if a later World has replaced it.
World::~World() {
    UnloadAll();
    if (g_world == this) g_world = nullptr;
}

World* World::Current() {
    return g_world;
}

std::vector<Scene*> World::LoadedScenes() const {
    return {active_.get(), persistent_.get()};
}

// An explicit scene wins over the parent's scene, and the active scene is the fallback for both.
// The new object takes its parent's activity at once, so it starts inactive under an inactive
// parent.
GameObject* World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    Scene* target = scene ? scene : (parent ? parent->gameObject().scene() : active_.get());
    if (!target) target = active_.get();
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    target->Adopt(std::move(owned));
    return go;
}

// Moves the root of the object's hierarchy, not the object alone. Nothing happens when the root
// has no scene or is already persistent.
void World::MoveToPersistent(GameObject& object) {
    GameObject* root = &object.transform().root()->gameObject();
    Scene* from = root->scene();
    if (!from || from == persistent_.get()) return;
    persistent_->Adopt(from->Release(root));
}

// Order 0 with sequence 5 gives 0x8000000000000005; order -100 gives 0x7FFFFF9C00000005 and so
// sorts first. Without the offset a negative order would turn into a huge unsigned value and run
// last. Add and Remove each compute the key anew, so a behaviour's order and sequence must not
// change while it is listed.
uint64_t World::KeyOf(const Behaviour& b) {
    // Execution order in the high bits (offset to stay unsigned), creation order below.
    const int64_t order = b.Type().executionOrder;
    return (static_cast<uint64_t>(order + (1ll << 31)) << 32) | (b.sequence_ & 0xffffffffull);
}

// Inserting during a pass would shift entries under the running index, so such adds wait for Flush
// and get their first call in the next pass.
void World::PhaseList::Add(Behaviour* b, uint64_t key) {
    if (iterating) {
        pendingAdds.push_back({key, b});
        return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    entries.insert(it, {key, b});
}

// Looks among the waiting adds first, since a behaviour can be added and removed within one pass,
// then finds the listed entry by binary search on its key.
void World::PhaseList::Remove(Behaviour* b, uint64_t key) {
    for (auto& e : pendingAdds) {
        if (e.behaviour == b) e.behaviour = nullptr;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    if (it != entries.end() && it->key == key && it->behaviour == b) {
        if (iterating) {
            // The hole keeps its key and place, so the list stays sorted for later searches and
            // the running index skips nothing.
            it->behaviour = nullptr;
            hasHoles = true;
        } else {
            entries.erase(it);
        }
    }
}

// Must run with iterating already false, or Add would put the entries straight back into
// pendingAdds. Adds removed again during the pass have a null behaviour and are dropped.
void World::PhaseList::Flush() {
    if (hasHoles) {
        std::erase_if(entries, [](const Entry& e) { return e.behaviour == nullptr; });
        hasHoles = false;
    }
    if (!pendingAdds.empty()) {
        std::vector<Entry> adds = std::move(pendingAdds);
        pendingAdds.clear();
        for (const Entry& e : adds) {
            if (e.behaviour) Add(e.behaviour, e.key);
        }
    }
}

void World::AddToLists(Behaviour& b) {
    const uint64_t key = KeyOf(b);
    const uint32_t cb = b.Type().callbacks;
    if (cb & kHasFixedUpdate) fixedUpdate_.Add(&b, key);
    if (cb & kHasUpdate) update_.Add(&b, key);
    if (cb & kHasLateUpdate) lateUpdate_.Add(&b, key);
}

void World::RemoveFromLists(Behaviour& b) {
    const uint64_t key = KeyOf(b);
    const uint32_t cb = b.Type().callbacks;
    if (cb & kHasFixedUpdate) fixedUpdate_.Remove(&b, key);
    if (cb & kHasUpdate) update_.Remove(&b, key);
    if (cb & kHasLateUpdate) lateUpdate_.Remove(&b, key);
}

// Safe to repeat: the awakeCalled_ and enableCalled_ flags record what has been delivered, and
// each is set before its callback, so a nested Refresh does not make the same call twice.
void World::Refresh(Behaviour& b) {
    if (b.destroyCalled_) return;
    GameObject& go = b.gameObject();
    if (go.activeInHierarchy() && !b.awakeCalled_) {
        b.awakeCalled_ = true;
        b.Awake();
        if (b.destroyCalled_) return;
    }
    // A component added to (or moved under) an object already on its way out halts here too.
    if (!b.destroyPending_ && b.IsDestroyPending()) Halt(b);
    // Read after Awake, which may have changed enabled_ or the object's activity.
    const bool shouldBeEnabled = b.enabled_ && go.activeInHierarchy();
    if (shouldBeEnabled && !b.enableCalled_ && !b.destroyPending_) {
        b.enableCalled_ = true;
        // A behaviour that has started before goes straight back to the phase lists. Otherwise it
        // waits for Start, and startQueued_ keeps it from being queued twice if it is disabled and
        // enabled again meanwhile.
        if (b.startCalled_) {
            AddToLists(b);
        } else if (!b.startQueued_) {
            b.startQueued_ = true;
            pendingStart_.push_back(&b);
        }
        b.OnEnable();
    } else if (!shouldBeEnabled && b.enableCalled_) {
        b.enableCalled_ = false;
        if (b.startCalled_) RemoveFromLists(b);
        b.OnDisable();
    }
}

// An object without a parent is treated as if its parent were active, so only its own state
// counts.
void World::OnParentChanged(GameObject& go) {
    const Transform* parent = go.transform().parent();
    go.UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

// Each behaviour gets Awake and then OnEnable before the next one gets Awake, so Awake cannot
// count on later behaviours being awake. The Refs skip those destroyed by an earlier callback.
void World::ActivateObjects(const std::vector<GameObject*>& objects) {
    std::vector<Behaviour*> behaviours;
    for (GameObject* go : objects) {
        for (const auto& c : go->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        }
    }
    std::stable_sort(behaviours.begin(), behaviours.end(),
                     [](const Behaviour* a, const Behaviour* b) { return KeyOf(*a) < KeyOf(*b); });
    std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
    for (const Ref<Behaviour>& r : refs) {
        if (Behaviour* b = r.Get()) Refresh(*b);
    }
}

void World::RunPendingStarts() {
    // Starts may create objects whose own Start must also run before their first update.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> batch = std::move(pendingStart_);
        pendingStart_.clear();
        // Dead references sort to the end, which keeps the ordering consistent without reading
        // their keys.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            const Behaviour* pa = a.Get();
            const Behaviour* pb = b.Get();
            if (!pa || !pb) return pa != nullptr && pb == nullptr;
            return KeyOf(*pa) < KeyOf(*pb);
        });
        for (const Ref<Behaviour>& r : batch) {
            Behaviour* b = r.Get();
            if (!b) continue;
            b->startQueued_ = false;
            // A behaviour disabled since it was queued is dropped here without a Start. As
            // startQueued_ is already cleared, enabling it later queues it again.
            if (b->startCalled_ || !b->enableCalled_ || b->IsDestroyPending()) continue;
            b->startCalled_ = true;
            b->Start();
            if (b->enableCalled_ && !b->destroyCalled_ && !b->destroyPending_) AddToLists(*b);
        }
    }
}

// Entries cannot move or grow during the loop, because Add and Remove see iterating and defer. A
// behaviour removed by an earlier call leaves a null entry and is skipped in this same pass.
template <class F>
void World::RunPhase(PhaseList& list, F&& call) {
    list.iterating = true;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (Behaviour* b = list.entries[i].behaviour) call(b);
    }
    list.iterating = false;
    list.Flush();
}

void World::RunFixedUpdate() {
    RunPhase(fixedUpdate_, [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(update_, [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    RunPhase(lateUpdate_, [](Behaviour* b) { b->LateUpdate(); });
}

// Counts holes until the next Flush and leaves out waiting adds, so the number is exact only
// between passes.
size_t World::UpdateListSize() const {
    return update_.entries.size();
}

// A delayed request leaves the object running and unmarked: at time 10 with a delay of 2.5 it is
// only noted as due at 12.5. An immediate one halts it now, and destroyRequested_ makes repeated
// requests harmless.
void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({object->Handle(), object, Time::State().time + delaySeconds});
        return;
    }
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object->Handle());
    destroyQueueObjects_.push_back(object);
    // The object stays until the frame ends, but from now on it does nothing.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<Behaviour*> behaviours;
        CollectBehaviours(*go, behaviours);
        std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
        for (const Ref<Behaviour>& r : refs) {
            if (Behaviour* b = r.Get()) Halt(*b);
        }
    } else if (auto* b = dynamic_cast<Behaviour*>(object)) {
        Halt(*b);
    }
}

// Leaves enableCalled_ set, so OnDisable is still owed and CallDestroyCallbacks or
// DestroyComponentNow delivers it later.
void World::Halt(Behaviour& b) {
    if (b.destroyPending_ || b.destroyCalled_) return;
    b.destroyPending_ = true;
    if (b.enableCalled_ && b.startCalled_) RemoveFromLists(b);
    b.StopAllTasks();
    b.CancelInvoke();
}

// Only moves due objects into the destroy queue, so it has to run before ProcessDestroys for them
// to go in the same frame. The handle is checked first because the object may have died during the
// delay.
void World::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    const double now = Time::State().time;
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (d.due <= now + 1e-6) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (const DelayedDestroy& d : due) {
        if (ObjectTable::IsAlive(d.handle)) Destroy(d.object, 0.0f);
    }
}

// Two passes over the subtree: every OnDisable comes before the first OnDestroy. A behaviour that
// never woke gets no OnDestroy, and destroyCalled_ lets this run again over the same objects
// without repeating callbacks.
void World::CallDestroyCallbacks(GameObject& go) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(go, behaviours);
    std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
    for (const Ref<Behaviour>& r : refs) {
        Behaviour* b = r.Get();
        if (!b || b->destroyCalled_) continue;
        b->StopAllTasks();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            if (b->startCalled_) RemoveFromLists(*b);
            b->OnDisable();
        }
    }
    for (const Ref<Behaviour>& r : refs) {
        Behaviour* b = r.Get();
        if (!b || b->destroyCalled_) continue;
        b->destroyCalled_ = true;
        if (b->awakeCalled_) b->OnDestroy();
        // Stops tasks that OnDisable or OnDestroy may have started.
        b->StopAllTasks();
    }
}

// Callbacks run while the hierarchy is still whole, so they can reach parents and children. Only
// then is the object unlinked and its subtree taken apart.
void World::DestroyObjectNow(GameObject& go) {
    CallDestroyCallbacks(go);
    Transform& t = go.transform();
    if (Transform* parent = t.parent()) {
        std::erase(parent->children_, &t);
        t.parent_ = nullptr;
    }
    // Children first, so every object leaves its scene through Release.
    std::vector<Transform*> children = t.children_;
    for (Transform* child : children) {
        // With the parent link cleared, the recursive call does not try to erase the child from
        // this object's list.
        child->parent_ = nullptr;
        if (Scene* s = child->gameObject().scene()) s->AddRoot(&child->gameObject());
    }
    t.children_.clear();
    for (Transform* child : children)
        DestroyObjectNow(child->gameObject());
    if (Scene* s = go.scene()) {
        std::unique_ptr<GameObject> owned = s->Release(&go);
        owned.reset();
    }
}

void World::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Warning("[World] a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->destroyCalled_) {
        b->StopAllTasks();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            if (b->startCalled_) RemoveFromLists(*b);
            b->OnDisable();
        }
        b->destroyCalled_ = true;
        if (b->awakeCalled_) b->OnDestroy();
    }
    // Drops the object's shortcut to this component before it would dangle.
    if (go.uiRect_ == &c) go.uiRect_ = nullptr;
    auto& comps = go.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            // Ownership leaves the list before the component dies, so its destructor does not run
            // in the middle of the erase.
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            owned.reset();
            return;
        }
    }
}

void World::DestroyImmediate(Object* object) {
    if (!object || !ObjectTable::IsAlive(object->Handle())) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::ProcessDestroys() {
    // Destroy callbacks may ask for more destruction; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> handles = std::move(destroyQueue_);
        std::vector<Object*> objects = std::move(destroyQueueObjects_);
        destroyQueue_.clear();
        destroyQueueObjects_.clear();
        // Both vectors share one index. If a parent and its child are queued in that order,
        // destroying the parent frees the child too, and the dead handle keeps the stale child
        // pointer from being used.
        for (size_t i = 0; i < handles.size(); ++i) {
            if (ObjectTable::IsAlive(handles[i])) DestroyImmediate(objects[i]);
        }
    }
}

// All callbacks run before any object is freed, so they can still use other objects of the scene.
// The new scene is installed as it is; waking its objects is left to ActivateObjects. The old one
// is returned without objects.
std::unique_ptr<Scene> World::SwapActiveScene(std::unique_ptr<Scene> scene) {
    // Destroy the old scene's objects while it is still the active one.
    const std::vector<GameObject*> roots = active_->rootObjects();
    for (GameObject* root : roots) {
        if (ObjectTable::IsAlive(root->Handle())) CallDestroyCallbacks(*root);
    }
    // Reads the root list afresh each time, which also catches objects that the callbacks created.
    while (!active_->rootObjects().empty())
        DestroyObjectNow(*active_->rootObjects().back());
    std::unique_ptr<Scene> old = std::move(active_);
    old->isLoaded_ = false;
    active_ = std::move(scene);
    return old;
}

// Callbacks cover both scenes before either loses an object, so persistent behaviours can still
// reach active ones and the reverse.
void World::UnloadAll() {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        const std::vector<GameObject*> roots = scene->rootObjects();
        for (GameObject* root : roots) {
            if (ObjectTable::IsAlive(root->Handle())) CallDestroyCallbacks(*root);
        }
    }
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        while (!scene->rootObjects().empty())
            DestroyObjectNow(*scene->rootObjects().back());
    }
    // Cleared last, because the callbacks above may have queued more work for objects that are now
    // gone.
    pendingStart_.clear();
    destroyQueue_.clear();
    destroyQueueObjects_.clear();
    delayed_.clear();
}

namespace {
// The activity test is made just before each call, so a behaviour disabled by an earlier one in
// the same round is passed over.
template <class F>
void ForEachBehaviour(World& world, F&& f) {
    std::vector<Behaviour*> all;
    for (Scene* scene : world.LoadedScenes()) {
        for (GameObject* root : scene->rootObjects())
            CollectBehaviours(*root, all);
    }
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (const Ref<Behaviour>& r : refs) {
        if (Behaviour* b = r.Get(); b && b->isActiveAndEnabled() && !b->IsDestroyPending()) f(*b);
    }
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    ForEachBehaviour(*this, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachBehaviour(*this, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachBehaviour(*this, [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
