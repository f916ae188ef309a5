/*
 * Checks a key set that looks up many keys in one search, ignoring case. The main test runs one
 * set over a range of dictionaries and other values, and compares each answer with a separate
 * NQInsensitiveMetadata lookup of the same key. The remaining tests fix the preference for an
 * exact spelling and the key lists that the constructor must refuse.
 */
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/utilities/NQInsensitiveKeys.h"
#include "NQFoundation/utilities/NQInsensitiveMetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// No two keys here may be equal ignoring case, and all must be ASCII, or the constructor throws.
// Absent matches no member of the dictionaries below, so it covers the missing case.
constexpr std::array<std::string_view, 14> keys{
    "Name", "name2", "Length",   "Kind",      "Strasse",           "Title",  "Absent", "A",
    "Ab",   "Abc",   "Abcdefgh", "Abcdefghi", "RegularExpression", "@domain"};

std::vector<NQValue> dictionaries() {
    // With the twelve keys added below this has 15 members, to cover large dictionaries as well as
    // small ones. Title must give 3, although two other spellings come before it.
    std::vector<std::pair<std::string, NQValue>> large{
        {"TITLE", NQValue::integer(1)}, {"title", NQValue::integer(2)}, {"Title", NQValue::integer(3)}};
    for (int i = 0; i < 12; ++i) {
        large.emplace_back("Key" + std::to_string(i), NQValue::integer(100 + i));
    }
    // The order of members matters. In the first dictionary no member is spelled Kind, so the
    // earlier one, written with the Kelvin sign, must win with 5 over KIND with 6; in the second
    // the exact Kind gives 9. The literal is split after \x9F because the e that follows is a
    // hexadecimal digit and would join the escape. The [domain member checks that a character next
    // to the letters in ASCII is not folded onto @.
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
// the exact member, else the first equal to it ignoring case (Unicode
// folding included), else absent.
TEST(NQInsensitiveKeys, AnswersWhatOneLookupPerKeyAnswers) {
    const NQInsensitiveKeys set(keys);
    for (const NQValue& metadata : dictionaries()) {
        const NQInsensitiveKeys::Found found = set.find(metadata);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The single lookup serves as the reference, and found[i] has to belong to keys[i].
            // NQInsensitiveMetadata's own tests compare that lookup with literal values.
            const NQValue expected = NQInsensitiveMetadata::metadataObject(keys[i], metadata);
            // The type is compared as well, so that a null member, such as NAME2 for the key
            // name2, is told apart from an absent one.
            EXPECT_EQ(found[i].type(), expected.type()) << keys[i] << " in " << metadata.description();
            EXPECT_EQ(found[i], expected) << keys[i] << " in " << metadata.description();
        }
    }
}

TEST(NQInsensitiveKeys, PrefersTheExactSpellingWhereverItComes) {
    const NQInsensitiveKeys set(std::array<std::string_view, 2>{"Kind", "Name"});
    // Two other spellings come before the exact one, so a search that stopped at the first match
    // ignoring case would answer 1 instead of 3.
    const NQValue metadata = NQValue::dictionary(
        {{"KIND", NQValue::integer(1)}, {"kind", NQValue::integer(2)}, {"Kind", NQValue::integer(3)}});
    const NQInsensitiveKeys::Found found = set.find(metadata);
    EXPECT_EQ(found[0], NQValue::integer(3));
    EXPECT_TRUE(found[1].isAbsent());
}

TEST(NQInsensitiveKeys, RefusesKeysItCannotAnswerInOneWalk) {
    // The keys differ only in case, so a single member could answer both; such a pair is refused.
    EXPECT_THROW(NQInsensitiveKeys(std::array<std::string_view, 2>{"Name", "NAME"}), NQException);
    EXPECT_THROW(NQInsensitiveKeys(std::array<std::string_view, 1>{"Stra\xC3\x9F"
                                                                   "e"}),
                 NQException);
    EXPECT_THROW(NQInsensitiveKeys(std::array<std::string_view, 1>{std::string_view(
                     "a-key-longer-than-any-metadata-key-of-this-library-ever-is-allowed-to-be")}),
                 NQException);
    std::vector<std::string> many;
    // The <= is deliberate: it makes capacity + 1 keys, one too many.
    for (std::size_t i = 0; i <= NQInsensitiveKeys::capacity; ++i) {
        many.push_back("Key" + std::to_string(i));
    }
    // Built only once the list is complete, since a view into a string would dangle if the vector
    // moved its strings while growing.
    const std::vector<std::string_view> views(many.begin(), many.end());
    EXPECT_THROW(NQInsensitiveKeys{std::span<const std::string_view>(views)}, NQException);
}
