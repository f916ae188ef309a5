#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <cstddef>
#include <optional>
#include <string_view>

// What the expression readers carry down one tree: the data elements that
// attribute and variable names resolve against, and how deep the reading is.
class NQExpressionReadContext {
public:
    // Deeper trees are refused: no real expression nests this far, and every
    // tree read must still fit the model cache's archive.
    static constexpr std::size_t maximumNesting = 100;

    explicit NQExpressionReadContext(const NQDataElementsByName* dataElementsByName)
        : _dataElementsByName(dataElementsByName) {}

    // None when the reader was given none.
    const NQDataElementsByName* dataElementsByName() const { return _dataElementsByName; }

    // One expression element being read, inside those being read already.
    class Nesting {
    public:
        explicit Nesting(NQExpressionReadContext& context) : _context(context) { ++_context._depth; }
        ~Nesting() { --_context._depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool isTooDeep() const { return _context._depth > maximumNesting; }

    private:
        NQExpressionReadContext& _context;
    };

private:
    const NQDataElementsByName* _dataElementsByName;
    std::size_t _depth = 0;
};
