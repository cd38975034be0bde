// Behaviour: a component with an `enabled` flag, the lifecycle callbacks and resumable tasks.
//
// Lifecycle, per component: Awake (the first time its object is active, even when disabled),
// OnEnable (each time it becomes enabled and active), Start (once, before its first Update and after
// every Awake of its scene load), then FixedUpdate / Update / LateUpdate each step or frame while
// enabled and active, OnDisable, and OnDestroy (only for components that were awake). A per-type
// execution order (lower first) orders Awake, OnEnable and the updates across types.
//
// Tasks (engine/core/Task.h) started here stop when this component is destroyed or its object is
// deactivated; setting `enabled` false alone does not stop them.
//
// Destroy is deferred to the end of the frame, but from the moment it is asked for (on the
// component, its object or an ancestor) the component gets no further OnEnable, Start, updates,
// trigger or collision callbacks, its tasks and invokes stop, and it starts no new ones; OnDisable
// and OnDestroy still come. So a duplicate single instance that destroys itself in Awake does
// nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    // True once Destroy was asked for this component, its object or one of the object's parents.
    bool IsDestroyPending() const;

    // Lifecycle callbacks; override what the component needs. The engine calls only overridden
    // update callbacks, so an empty Update costs nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics contacts (engine/physics). `other` is the collider of the other object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Starts a resumable task owned by this component. Its first segment has already run inside the
    // call that created `task`. Refused (and the task dropped) when the object is inactive.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;
    size_t RunningTaskCount() const;

    // Calls the registered operation `operation` of this component after `delaySeconds` of game time.
    void Invoke(std::string_view operation, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class TaskScheduler;
    friend class GameObject;
    void PruneFinishedTasks();

    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not since
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool destroyCalled_ = false;
    bool destroyPending_ = false;  // halted by a deferred destroy (see IsDestroyPending)
    uint64_t sequence_ = 0;        // creation order, ties execution order
    std::vector<std::unique_ptr<TaskRecord>> tasks_;
};

}  // namespace engine
