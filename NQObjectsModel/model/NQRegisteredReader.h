#pragma once

#include "NQObjectsModel/model/NQReadContext.h"

#include <concepts>
#include <mutex>
#include <type_traits>
#include <utility>

// A reader of a registry of kinds (layout elements, expressions, actions...)
// and whether it may run on several threads at once. It is called as the
// reader itself; one that may not runs under NQReadContext::oneAtATime(), so
// that it is never entered twice at once. A reader a host registers as it is
// converts to one that may not; the library's own are registered as
// concurrent().
template <typename Read> struct NQRegisteredReader {
    NQRegisteredReader() = default;
    // From anything the reader's type is made of (a function, a lambda, none).
    template <typename Callable>
    requires(std::constructible_from<Read, Callable&&> &&
             !std::same_as<std::remove_cvref_t<Callable>, NQRegisteredReader>)
        NQRegisteredReader(Callable&& read, NQReadConcurrency concurrency = NQReadConcurrency::OneAtATime)
        : read(std::forward<Callable>(read)), concurrency(concurrency) {}

    // A reader that may run beside others.
    static NQRegisteredReader concurrent(Read read) {
        return {std::move(read), NQReadConcurrency::Concurrent};
    }

    template <typename... Arguments> auto operator()(Arguments&&... arguments) const {
        if (concurrency == NQReadConcurrency::Concurrent) {
            return read(std::forward<Arguments>(arguments)...);
        }
        std::scoped_lock lock(NQReadContext::oneAtATime());
        return read(std::forward<Arguments>(arguments)...);
    }

    explicit operator bool() const { return static_cast<bool>(read); }

    Read read = nullptr;
    NQReadConcurrency concurrency = NQReadConcurrency::OneAtATime;
};
