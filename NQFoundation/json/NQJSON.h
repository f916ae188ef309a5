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

    // Parses one whole document (RFC 8259, UTF-8; a leading byte order mark
    // is skipped). The values of the document share one arena (see NQValue).
    //
    // A number without fraction or exponent is an integer: int64_t when it
    // fits, else uint64_t up to UINT64_MAX, else (beyond both) the nearest
    // real, as JSON readers commonly do. Any other number is a real, read
    // without regard to the process locale; one too large for a double is an
    // error, one too small reads as zero. true and false are Booleans, never
    // numbers. A repeated key keeps its later value at the place of the first.
    //
    // Empty input, invalid UTF-8 (overlong forms and surrogates included),
    // unpaired surrogate escapes, trailing data, a document over 4 GiB or
    // nesting deeper than maximumDepth give a model error whose developer
    // description names the document and the byte offset where the fault was
    // found: the faulty byte itself for encoding faults, just past the
    // offending token for faults of the grammar. The text of the document is
    // never quoted in it.
    static NQResult<NQValue> parse(std::string_view bytes, std::string_view documentName = {});

    // Compact JSON of a small value (no spaces, members in order). Only null,
    // Booleans, numbers (finite reals), strings (valid UTF-8), arrays and
    // dictionaries have a JSON form: absent, data, date and object values, at
    // the root or anywhere inside, give a model error instead of a lossy text.
    static NQResult<std::string> stringify(const NQValue& value);
};
