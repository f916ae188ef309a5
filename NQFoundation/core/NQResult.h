#pragma once

#include "NQFoundation/core/NQError.h"

#include <expected>
#include <optional>
#include <utility>

// The outcome of a fallible operation: a value or an error.
template <typename T> using NQResult = std::expected<T, NQError>;

// Makes the failure side of an NQResult.
inline std::unexpected<NQError> NQFailure(NQError error) {
    return std::unexpected<NQError>(std::move(error));
}

// The error that NQ_TRY hands back to the enclosing function. It converts to
// both answers a fallible function has: a result (NQResult<T>) and "an error
// or none" (std::optional<NQError>), so that one macro serves both.
class NQPropagatedError {
public:
    explicit NQPropagatedError(NQError error) : _error(std::move(error)) {}

    template <typename T> operator NQResult<T>() && { return std::unexpected<NQError>(std::move(_error)); }
    operator std::optional<NQError>() && { return std::move(_error); }

private:
    NQError _error;
};

// What NQ_TRY needs of its operand: whether it failed, its error and its
// value. A result fails without a value; "an error or none" fails with an
// error and has no value.
namespace NQTry {

template <typename T> bool failed(const NQResult<T>& result) {
    return !result.has_value();
}
inline bool failed(const std::optional<NQError>& error) {
    return error.has_value();
}

template <typename T> NQPropagatedError propagated(NQResult<T>&& result) {
    return NQPropagatedError(std::move(result).error());
}
inline NQPropagatedError propagated(std::optional<NQError>&& error) {
    return NQPropagatedError(std::move(*error));
}

template <typename T> T value(NQResult<T>&& result) {
    if constexpr (!std::is_void_v<T>) {
        return std::move(result).value();
    }
}
inline void value(std::optional<NQError>&&) {}

} // namespace NQTry

#define NQ_TRY_CONCAT_INNER(a, b) a##b
#define NQ_TRY_CONCAT(a, b) NQ_TRY_CONCAT_INNER(a, b)

// Evaluates a fallible expression (an NQResult or an "error or none"); on
// failure returns its error from the enclosing function, whichever of the two
// that function answers; else yields the value (nothing for "error or none").
// Keeps the happy path flat:
//     NQValue document = NQ_TRY(context.document(name, ".bc"));
//
// It is a statement expression, a GNU extension that g++ and clang both have;
// NQ_TRY_VOID and NQ_TRY_ASSIGN below are standard C++ and build without it.
#if defined(__GNUC__) || defined(__clang__)
#define NQ_TRY(expression)                                                                                   \
    __extension__({                                                                                          \
        auto _nq_try_result = (expression);                                                                  \
        if (NQTry::failed(_nq_try_result)) {                                                                 \
            return NQTry::propagated(std::move(_nq_try_result));                                             \
        }                                                                                                    \
        NQTry::value(std::move(_nq_try_result));                                                             \
    })
#endif

// For an operand whose value is void or unused: returns its error from the enclosing function.
#define NQ_TRY_VOID(expression)                                                                              \
    do {                                                                                                     \
        auto _nq_try_result = (expression);                                                                  \
        if (NQTry::failed(_nq_try_result)) {                                                                 \
            return NQTry::propagated(std::move(_nq_try_result));                                             \
        }                                                                                                    \
    } while (false)

// The form without the extension: declares (or assigns) with the value, or
// returns the error from the enclosing function.
//     NQ_TRY_ASSIGN(const NQValue document, context.document(name, ".bc"));
#define NQ_TRY_ASSIGN(declaration, expression)                                                               \
    auto NQ_TRY_CONCAT(_nq_try_result_, __LINE__) = (expression);                                            \
    if (NQTry::failed(NQ_TRY_CONCAT(_nq_try_result_, __LINE__))) {                                           \
        return NQTry::propagated(std::move(NQ_TRY_CONCAT(_nq_try_result_, __LINE__)));                       \
    }                                                                                                        \
    declaration = NQTry::value(std::move(NQ_TRY_CONCAT(_nq_try_result_, __LINE__)))
