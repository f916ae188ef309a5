#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds one value tree from a stream of events (a parser's callbacks):
// scalars, containers opened and closed, and dictionary keys each followed by
// its value. Callers keep the events well formed (a parser does); the builder
// keeps a repeated key's later value at the place of the first.
class NQValueDocumentBuilder {
public:
    NQValueDocumentBuilder();
    ~NQValueDocumentBuilder();
    NQValueDocumentBuilder(const NQValueDocumentBuilder&) = delete;
    NQValueDocumentBuilder& operator=(const NQValueDocumentBuilder&) = delete;

    void null();
    void boolean(bool value);
    void integer(int64_t value);
    void unsignedInteger(uint64_t value);
    void real(double value);
    void string(std::string_view text);
    void startArray();
    void endArray();
    void startDictionary();
    void key(std::string_view text);
    void endDictionary();

    // Containers open now.
    std::size_t depth() const { return _frames.size(); }
    // The root value once every container is closed; absent before any value.
    NQValue finish();

private:
    struct Frame {
        bool isDictionary;
        std::size_t firstValue;
        std::size_t firstKey;
    };
    void push(NQValue value);

    std::vector<Frame> _frames;
    std::vector<NQValue> _values;
    std::vector<std::string> _keys;
};
