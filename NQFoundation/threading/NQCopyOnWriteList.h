#pragma once

#include "NQFoundation/threading/NQGuardedSlot.h"

#include <memory>
#include <utility>
#include <vector>

// A process-wide list that grows by registration while other threads walk
// it. An append replaces the list as a whole, never changes it in place, so
// a snapshot taken stays valid (and unchanged) while the list grows.
template <typename T> class NQCopyOnWriteList {
public:
    using List = std::vector<T>;

    std::shared_ptr<const List> snapshot() const { return _list.get(); }

    void append(T item) {
        _list.with([&item](std::shared_ptr<const List>& list) {
            auto grown = std::make_shared<List>(*list);
            grown->push_back(std::move(item));
            list = std::move(grown);
        });
    }

    void clear() { _list.set(std::make_shared<const List>()); }

private:
    NQGuardedSlot<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
};
