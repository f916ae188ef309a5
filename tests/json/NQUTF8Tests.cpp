#include "NQFoundation/json/NQUTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plain text of every length around the sizes the scan takes at once, and
// one fault at every place in it: the fault is found where it is, and
// nothing past the end of the text is ever looked at.
TEST(NQUTF8, FindsTheFaultAtEveryPlaceOfTextsOfEveryLength) {
    struct Fault {
        std::string bytes;
        bool isRefusedControl;
    };
    const Fault faults[] = {{"\xFF", false}, {"\xC0\x80", false}, {"\xED\xA0\x80", false}, {"\f", true}};
    for (std::size_t length = 0; length <= 200; ++length) {
        // The text sits inside a larger buffer whose next byte is bad.
        std::string buffer(length, 'a');
        buffer += '\xFF';
        const std::string_view text(buffer.data(), length);
        EXPECT_FALSE(NQFindInvalidUTF8(text, "\f\v")) << "length " << length;
        for (std::size_t offset = 0; offset < length; ++offset) {
            for (const Fault& fault : faults) {
                std::string faulty(length, 'a');
                faulty.replace(offset, std::min(fault.bytes.size(), length - offset), fault.bytes);
                faulty.resize(length);
                auto found = NQFindInvalidUTF8(faulty, "\f\v");
                ASSERT_TRUE(found) << "length " << length << ", offset " << offset;
                EXPECT_EQ(found->offset, offset) << "length " << length;
                EXPECT_EQ(found->isRefusedControl, fault.isRefusedControl) << "length " << length;
            }
        }
    }
}

TEST(NQUTF8, AcceptsSoundSequencesAcrossTheScansBlocks) {
    const std::string sequences[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\t\n\r"};
    for (const std::string& sequence : sequences) {
        for (std::size_t offset = 0; offset < 140; ++offset) {
            std::string text(offset, 'a');
            text += sequence;
            text.append(70, 'b');
            EXPECT_FALSE(NQFindInvalidUTF8(text, "\f\v")) << "offset " << offset;
        }
    }
}

} // namespace
