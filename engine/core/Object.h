// Object: the base of everything that lives in a scene (game objects and their components).
//
// Every object owns a slot in a process-wide handle table. A handle (slot index plus generation)
// stays valid until the object is really destroyed, so `Ref<T>` can tell a live target from a dead
// one without ever touching freed memory:
//
//   Ref<Door> door = someDoor;     // keep across frames
//   if (door) door->Open();        // reads as null once the door's object was destroyed
//
// Raw pointers to objects never outlive the call that received them; fields hold `Ref<T>`.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no object
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // A process-unique number for this object, never reused.
    uint64_t InstanceId() const { return instanceId_; }
    // True once Destroy() was asked for; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class GameObject;
    ObjectHandle handle_;
    uint64_t instanceId_ = 0;
    bool destroyRequested_ = false;
};

// The handle table. Main thread only.
class ObjectTable {
public:
    static ObjectHandle Allocate(Object* object);
    static void Release(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle) {
        // An empty handle (a null Ref) is answered without the table.
        if (handle.generation == 0) return false;
        const auto& s = Slots();
        return handle.index < s.size() && s[handle.index].generation == handle.generation;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Defined here so that every Ref's check is inlined where it is made.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 is never used, so a zeroed handle is never alive
        return slots;
    }
};

// A reference to an object that reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : ptr_(object), handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ObjectTable::IsAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace engine
