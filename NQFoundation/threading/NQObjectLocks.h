#pragma once

#include <mutex>

// Locks for objects that a model holds by the tens of thousands and that
// guard a few members they fill on first use (a cache, a lazily resolved
// link): rather than a mutex of its own in each (40 bytes), an object takes
// one of a fixed set, chosen by its address. Objects that share one wait for
// each other now and then, which costs nothing where the lock is held for a
// few stores.
//
// Hold one only for reads and stores of the object's own members: nothing
// that runs under it may take another object's lock (it may be the same one).
class NQObjectLocks {
public:
    static std::mutex& forObject(const void* object) noexcept;
};
