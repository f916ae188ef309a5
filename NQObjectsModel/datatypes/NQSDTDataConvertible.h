#pragma once

#include <concepts>
#include <memory>

// The host's structured-data value; the library only names it.
class NQSDTData;

// A host type that converts to and from structured data: a factory that may
// refuse the value, and the value's structured-data form. The library
// declares the contract and adopts it nowhere.
template <typename T>
concept NQSDTDataConvertible = requires(const T& value, const std::shared_ptr<NQSDTData>& sdtData) {
    { T::fromSDTData(sdtData) } -> std::convertible_to<std::shared_ptr<T>>;
    { value.sdtRepresentation() } -> std::convertible_to<std::shared_ptr<NQSDTData>>;
};
