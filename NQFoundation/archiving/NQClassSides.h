#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

// Where a side of an object (a base class or an interface its class answers)
// lies from the side the object is known by, found by a dynamic cast once per
// class of object, type it is known by and side asked for. A class's layout
// fixes where one of its sides lies from another, so the objects after the
// first of a class need no cast: an archive meets hundreds of thousands of
// objects of a few dozen classes. The type an object is known by is part of
// the key, since an object reached through two interfaces lies at two
// addresses. Not safe from several threads: each coder keeps its own.
class NQClassSides {
public:
    struct Query {
        const std::type_info& objectClass; // the object's own class
        const std::type_info& knownAs;
        const std::type_info& side;
        const void* (*cast)(const void* known); // the side of an object known as knownAs, or none
    };
    template <typename Side, typename Known> static Query query(const Known& object) {
        return {typeid(object), typeid(Known), typeid(Side), [](const void* known) -> const void* {
                    return dynamic_cast<const Side*>(static_cast<const Known*>(known));
                }};
    }

    // The side of `object`, which is known as `query.knownAs`, or none when its class has no such side.
    const void* of(const void* object, const Query& query);
    template <typename Side, typename Known> const Side* of(const Known& object) {
        return static_cast<const Side*>(of(&object, query<Side>(object)));
    }

private:
    struct Entry {
        const std::type_info* objectClass = nullptr; // none: a free place
        const std::type_info* knownAs = nullptr;
        const std::type_info* side = nullptr;
        std::ptrdiff_t offset = 0;
        bool hasSide = false;
    };
    static std::size_t hashOf(const std::type_info* objectClass, const std::type_info* knownAs,
                              const std::type_info* side);
    Entry& placeOf(const Query& query);
    void grow();

    std::vector<Entry> _entries = std::vector<Entry>(64); // a power of two, at most half full
    std::size_t _count = 0;
};
