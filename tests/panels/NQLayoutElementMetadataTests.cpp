#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A key of the list read through its compiled place, for each place.
template <std::size_t... Positions>
std::vector<const NQValue*> everyKey(const NQLayoutElementMetadata& metadata,
                                     std::index_sequence<Positions...>) {
    return {&metadata[NQLayoutElementMetadata::Key(NQLayoutElementMetadata::keys[Positions])]...};
}

} // namespace

// Every key answers what a lookup of it in the metadata answers, among
// members of other keys and of keys that differ only in case.
TEST(NQLayoutElementMetadata, AnswersEachKeyAsTheMetadataDoes) {
    std::vector<std::pair<std::string, NQValue>> members{{"@unknown", NQValue::integer(-1)},
                                                         {"@CONTROLNAME", NQValue::integer(-2)}};
    for (std::size_t i = 0; i < NQLayoutElementMetadata::keys.size(); i += 2) {
        members.emplace_back(std::string(NQLayoutElementMetadata::keys[i]),
                             NQValue::integer(static_cast<int64_t>(i)));
    }
    for (const NQValue& value :
         {NQValue::dictionary(std::move(members)), NQValue::dictionary({}), NQValue()}) {
        const NQLayoutElementMetadata metadata(value);
        const std::vector<const NQValue*> found =
            everyKey(metadata, std::make_index_sequence<NQLayoutElementMetadata::keys.size()>());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(*found[i], value[NQLayoutElementMetadata::keys[i]]) << NQLayoutElementMetadata::keys[i];
            EXPECT_EQ(found[i]->isAbsent(), value[NQLayoutElementMetadata::keys[i]].isAbsent());
        }
        EXPECT_EQ(&metadata.value(), &value);
        const NQValue& converted = metadata;
        EXPECT_EQ(&converted, &value);
    }
}
