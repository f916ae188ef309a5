/*
 * Checks a key set that can be searched in two ways, by exact spelling or ignoring case, with
 * results written as pointers into an array supplied by the caller. The main test runs both
 * searches over the same values and compares each slot with a separate lookup: plain subscripting
 * for the exact search, NQInsensitiveMetadata for the other. Slot i belongs to key i, nullptr
 * stands for a key that was not found, and valueOf turns a slot into a value that can be compared.
 */
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/utilities/NQInsensitiveMetadata.h"
#include "NQFoundation/utilities/NQMetadataKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// NAME and Name stand side by side on purpose: keys of this set may differ in case alone, and only
// an exact repeat is refused. In the first dictionary below they must give upper and exact, each
// its own member.
constexpr std::array<std::string_view, 15> keys{
    "NAME", "Name", "name2", "Length",   "Kind",      "Strasse",           "Title",  "Absent",
    "A",    "Ab",   "Abc",   "Abcdefgh", "Abcdefghi", "RegularExpression", "@domain"};

std::vector<NQValue> dictionaries() {
    // Three spellings of one key open a dictionary that grows to 15 members, so the order of
    // preference is also checked in a large one.
    std::vector<std::pair<std::string, NQValue>> large{
        {"TITLE", NQValue::integer(1)}, {"title", NQValue::integer(2)}, {"Title", NQValue::integer(3)}};
    for (int i = 0; i < 12; ++i) {
        large.emplace_back("Key" + std::to_string(i), NQValue::integer(100 + i));
    }
    // Several members make the two searches differ. For Length the first dictionary has only
    // length, so the exact search finds nothing and the other gives 3. In the fourth, Abcdefgh
    // gives 15 both ways although abcdefgH comes earlier, while @domain is found only ignoring
    // case, as 19 from @Domain, the first of its two spellings. The last five values have no
    // members to find: an empty dictionary and four that are no dictionaries.
    return {
        NQValue::dictionary({
            {"NAME", NQValue::string("upper")},
            {"Name", NQValue::string("exact")},
            {"name", NQValue::string("lower")},
            {"NAME2", NQValue::null()},
            {"length", NQValue::integer(3)},
            // Other letters that fold to ASCII keys, of other lengths.
            {"Stra\xC3\x9F"
             "e",
             NQValue::integer(4)},
            {"\xE2\x84\xAA"
             "ind",
             NQValue::integer(5)},
            {"KIND", NQValue::integer(6)},
        }),
        NQValue::dictionary({{"kind", NQValue::integer(7)},
                             {"\xE2\x84\xAA"
                              "ind",
                              NQValue::integer(8)},
                             {"Kind", NQValue::integer(9)}}),
        NQValue::dictionary(std::move(large)),
        // Keys of every length in a word, a word and more, and ones that
        // differ from a key only in their last letter or only in case.
        NQValue::dictionary({{"a", NQValue::integer(10)},
                             {"AB", NQValue::integer(11)},
                             {"Abd", NQValue::integer(12)},
                             {"ABC", NQValue::integer(13)},
                             {"abcdefgH", NQValue::integer(14)},
                             {"Abcdefgh", NQValue::integer(15)},
                             {"Abcdefghj", NQValue::integer(16)},
                             {"REGULAREXPRESSIOM", NQValue::integer(17)},
                             {"regularexpression", NQValue::integer(18)},
                             {"@Domain", NQValue::integer(19)},
                             {"[domain", NQValue::integer(20)},
                             {"@domaiN", NQValue::integer(21)}}),
        NQValue::dictionary({}),
        NQValue(),
        NQValue::null(),
        NQValue::string("Name"),
        NQValue::array({NQValue::string("Name")}),
    };
}

} // namespace

// Every key of the set answers what a lookup of that key alone answers:
// written exactly so; or ignoring case, the exact member, else the first
// equal to it (Unicode folding included); else absent.
TEST(NQMetadataKeys, AnswersWhatOneLookupPerKeyAnswers) {
    const NQMetadataKeys set(keys);
    // Both arrays start uninitialised and are reused for each value. The searches therefore have
    // to write every slot, also for missing keys and for values that are no dictionary, or the
    // loop below would read a stray pointer.
    std::array<const NQValue*, keys.size()> exactly;
    std::array<const NQValue*, keys.size()> ignoringCase;
    for (const NQValue& metadata : dictionaries()) {
        // The results are pointers, so they are read while the value that was searched is still
        // alive.
        set.findExactly(metadata, exactly);
        set.findIgnoringCase(metadata, ignoringCase);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Subscripting also has to give an absent value for a missing key or a value that is
            // no dictionary, as it is the reference for those cases too.
            const NQValue& expectedExactly = metadata[keys[i]];
            EXPECT_EQ(NQMetadataKeys::valueOf(exactly[i]).type(), expectedExactly.type())
                << keys[i] << " in " << metadata.description();
            EXPECT_EQ(NQMetadataKeys::valueOf(exactly[i]), expectedExactly)
                << keys[i] << " in " << metadata.description();
            const NQValue expected = NQInsensitiveMetadata::metadataObject(keys[i], metadata);
            EXPECT_EQ(NQMetadataKeys::valueOf(ignoringCase[i]).type(), expected.type())
                << keys[i] << " in " << metadata.description();
            EXPECT_EQ(NQMetadataKeys::valueOf(ignoringCase[i]), expected)
                << keys[i] << " in " << metadata.description();
        }
    }
}

TEST(NQMetadataKeys, PrefersTheExactSpellingWhereverItComes) {
    const NQMetadataKeys set(std::array<std::string_view, 2>{"Kind", "Name"});
    const NQValue metadata = NQValue::dictionary(
        {{"KIND", NQValue::integer(1)}, {"kind", NQValue::integer(2)}, {"Kind", NQValue::integer(3)}});
    std::array<const NQValue*, 2> found;
    // The search must not settle for KIND or kind, which come first; the exact Kind with 3
    // replaces them.
    set.findIgnoringCase(metadata, found);
    EXPECT_EQ(NQMetadataKeys::valueOf(found[0]), NQValue::integer(3));
    EXPECT_EQ(found[1], nullptr);
    // The array still holds the results of the first search, and the second has to overwrite both
    // slots.
    set.findExactly(metadata, found);
    EXPECT_EQ(NQMetadataKeys::valueOf(found[0]), NQValue::integer(3));
    EXPECT_EQ(found[1], nullptr);
}

TEST(NQMetadataKeys, RefusesKeysItCannotAnswer) {
    // The same spelling twice is refused, whereas Name beside NAME would be accepted.
    EXPECT_THROW(NQMetadataKeys(std::array<std::string_view, 2>{"Name", "Name"}), NQException);
    // A key with a letter outside ASCII is refused, even though members with such letters can
    // match an ASCII key.
    EXPECT_THROW(NQMetadataKeys(std::array<std::string_view, 1>{"Stra\xC3\x9F"
                                                                "e"}),
                 NQException);
    EXPECT_THROW(NQMetadataKeys(std::array<std::string_view, 1>{std::string_view(
                     "a-key-longer-than-any-metadata-key-of-this-library-ever-is-allowed-to-be")}),
                 NQException);
    std::vector<std::string> many;
    // Runs up to and including capacity, which makes one key more than the set takes.
    for (std::size_t i = 0; i <= NQMetadataKeys::capacity; ++i) {
        many.push_back("Key" + std::to_string(i));
    }
    // The views point into the strings above, so they are taken after the last push_back, when the
    // strings no longer move.
    const std::vector<std::string_view> views(many.begin(), many.end());
    EXPECT_THROW(NQMetadataKeys{std::span<const std::string_view>(views)}, NQException);
}
