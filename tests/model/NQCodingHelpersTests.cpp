/*
 * Checks that NQEncodeKeptText writes the same bytes as encodeString does for the text of the same
 * value. A small holder object encodes by one path or the other, and the test archives each value
 * both ways and compares the results.
 */
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQSharedValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Writes a kept text under two keys, from the value or from a copy of its text.
class KeptTextHolder : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(KeptTextHolder)

    NQValue kept;
    // Chooses the path and is not archived itself, so it adds no difference of its own to the
    // bytes.
    bool fromCopy = false;

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        // Two keys put the same text into one archive twice, so the writing of a repeat is
        // compared too.
        for (std::string_view key : {"first.nq", "second.nq"}) {
            if (fromCopy) {
                coder.encodeString(NQSharedValues::textOf(kept), key);
            } else {
                NQEncodeKeptText(coder, kept, key);
            }
        }
    }
    bool initWithCoder(NQKeyedUnarchiver&) override { return false; }
};

std::vector<uint8_t> archived(const NQValue& kept, bool fromCopy) {
    auto holder = std::make_shared<KeptTextHolder>();
    holder->kept = kept;
    holder->fromCopy = fromCopy;
    NQResult<std::vector<uint8_t>> bytes = NQKeyedArchiver::archivedDataWithRootObject(holder);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a failure yields
    // an empty vector.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>());
}

} // namespace

TEST(NQCodingHelpers, AKeptTextIsWrittenAsItsTextIs) {
    const NQValue kept[] = {
        NQSharedValues::text(std::string("Caption")),
        NQSharedValues::text(std::string("a caption longer than a short string, Grüße")),
        NQSharedValues::text(std::string()),
        NQSharedValues::text(std::nullopt),
        NQValue::integer(5),
    };
    for (const NQValue& value : kept) {
        SCOPED_TRACE(NQSharedValues::textOf(value).value_or("(none)"));
        const std::vector<uint8_t> written = archived(value, false);
        // Without this, two failed archives would compare equal.
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(written, archived(value, true));
    }
}
