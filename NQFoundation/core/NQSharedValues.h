#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One value per distinct value, for values that a model holds many copies of
// with few distinct ones (the control names, style classes and captions of
// layout elements, the property tables of typed objects): every caller that
// asks for an equal value gets a copy of the same one, so the model keeps one
// allocation of each. Equal means equal in every part, as an archive would
// write it: the same types (an integer is no real), the same members in the
// same order. Safe from any thread: the table is split in parts by the
// value's hash, each behind its own lock.
//
// A value stays in the table while some copy other than the table's holds it;
// values only the table still holds are dropped each time a part has doubled,
// so it stays within about twice the values alive.
class NQSharedValues {
public:
    // The shared value equal to this one, or the value itself when it is
    // kept inline (no string, data or container), holds an object, or holds
    // something that lies in a parsed document (shared, it would keep the
    // whole document alive).
    static NQValue value(const NQValue& value);
    // The shared string value of the text.
    static NQValue string(std::string_view text);
    // An optional text as a model keeps it: the shared string value, or
    // absent for none (16 bytes where an optional string takes 40), and back.
    static NQValue text(const std::optional<std::string>& text);
    static std::optional<std::string> textOf(const NQValue& kept);

    // Values kept, alive or not yet dropped (for tests).
    static std::size_t size();

    // While one lives on a thread, the values that thread is answered are
    // also kept in a table of the thread's own, which it looks in first: a
    // thread that asks for many values in a row with few distinct ones (one
    // decoding an archive beside others doing the same) then takes the
    // shared table's locks once per distinct value instead of once per
    // call. It answers the very values the shared table holds, which stay
    // there as long as it keeps them. Made and ended on one thread; an
    // inner one, while another lives on the thread, changes nothing.
    class ThreadMemo {
    public:
        ThreadMemo();
        ~ThreadMemo();
        ThreadMemo(const ThreadMemo&) = delete;
        ThreadMemo& operator=(const ThreadMemo&) = delete;

    private:
        struct Table;
        std::unique_ptr<Table> _table; // none for an inner one
    };
};
