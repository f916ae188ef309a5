#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <optional>

// A plain value held as an object, so that it can stand where an NQValue is
// answered (the corner radii an overrides object gives, for example). Not
// archivable.
template <typename T> class NQBoxedValue final : public NQObject {
public:
    explicit NQBoxedValue(T value) : _value(std::move(value)) {}

    std::string_view className() const override { return "NQBoxedValue"; }

    static NQValue value(T value) {
        return NQValue::object(std::make_shared<NQBoxedValue>(std::move(value)));
    }
    // The value a box of exactly this type holds; none for anything else.
    static std::optional<T> from(const NQValue& value) {
        const auto box = value.asObjectOf<NQBoxedValue>();
        return box ? std::optional<T>(box->_value) : std::nullopt;
    }

    const T& boxedValue() const { return _value; }

private:
    T _value;
};
