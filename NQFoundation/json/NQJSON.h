#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <string>
#include <string_view>

// JSON documents to and from values.
class NQJSON {
public:
    // Containers nested deeper than this make a parse fail.
    static constexpr std::size_t maximumDepth = 512;

    // Parses one whole document (RFC 8259, UTF-8). A number without fraction
    // or exponent is an integer (int64_t, else uint64_t, else a real), any
    // other number a real; true and false are Booleans; a repeated key keeps
    // its later value. Empty input, invalid UTF-8, trailing data or nesting
    // deeper than maximumDepth give a model error whose developer description
    // names the document and the byte offset of the fault.
    static NQResult<NQValue> parse(std::string_view bytes, std::string_view documentName = {});

    // Compact JSON of a small value (no spaces, members in order). Only null,
    // Booleans, numbers (finite reals), strings (valid UTF-8), arrays and
    // dictionaries have a JSON form: absent, data, date and object values, at
    // the root or anywhere inside, give a model error instead of a lossy text.
    static NQResult<std::string> stringify(const NQValue& value);
};
