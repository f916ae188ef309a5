#pragma once

#include "NQFoundation/core/NQError.h"

#include <expected>

// The outcome of a fallible operation: a value or an error.
template <typename T> using NQResult = std::expected<T, NQError>;

// Makes the failure side of an NQResult.
inline std::unexpected<NQError> NQFailure(NQError error) {
    return std::unexpected<NQError>(std::move(error));
}

// Evaluates a result expression; on failure returns its error from the
// enclosing function, else yields the value. Keeps the happy path flat:
//     auto document = NQ_TRY(fetchDocument(name));
#define NQ_TRY(expression)                                                                                    \
    __extension__({                                                                                                        \
        auto _nq_try_result = (expression);                                                                  \
        if (!_nq_try_result) {                                                                               \
            return std::unexpected<NQError>(std::move(_nq_try_result).error());                             \
        }                                                                                                    \
        std::move(_nq_try_result).value();                                                                   \
    })

// For a result whose value is void or unused: returns its error from the enclosing function.
#define NQ_TRY_VOID(expression)                                                                               \
    do {                                                                                                      \
        auto _nq_try_result = (expression);                                                                  \
        if (!_nq_try_result) {                                                                               \
            return std::unexpected<NQError>(std::move(_nq_try_result).error());                             \
        }                                                                                                    \
    } while (false)
