#pragma once

#include "NQObjectsModel/panels/NQLayoutElementType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A layout element as the host reads it, without knowing its class. Elements
// do not change once built.
class NQLayoutElement {
public:
    virtual ~NQLayoutElement() = default;

    // The metadata's control name; without one, the id followed by ".nq".
    virtual std::string layoutElementControlName() const = 0;
    virtual NQLayoutElementType layoutElementType() const = 0;
    virtual uint64_t layoutElementId() const = 0;
    // The style-class name.
    virtual std::optional<std::string> layoutElementClassFullName() const = 0;
    virtual bool layoutElementVisible() const = 0;
    virtual bool layoutElementEnabled() const = 0;
    // 1 when the element collapses its space while invisible, else 0.
    virtual uint8_t layoutElementInvisibleMode() const = 0;

    // Whether the element answers the two queries by kind below; one that
    // does not is searched no further.
    virtual bool answersChildQueries() const { return false; }
    virtual bool hasChildOfType(NQLayoutElementType, bool /*recursive*/) const { return false; }
    // The matches in order, each before the matches inside it; empty for none.
    virtual std::vector<std::shared_ptr<NQLayoutElement>> childrenOfType(NQLayoutElementType,
                                                                         bool /*recursive*/) const {
        return {};
    }
};
