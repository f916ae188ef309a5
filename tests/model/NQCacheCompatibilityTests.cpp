// A model cache written by an earlier build is a clean miss: its style
// objects lack the style classes, or a table this build registers is not in it.

#include "model/NQKBObjectsModelTestSupport.h"

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path archiveBeforeRegisteredTables() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "cache" /
           "application-model-before-registered-tables.archive";
}

// Its style objects were archived before style objects kept style classes,
// so they decode to no object and the whole model with them: a clean miss,
// never a model without its themes.
TEST(NQCacheCompatibility, AnArchiveFromBeforeStyleClassesIsACleanMiss) {
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(
        archiveBeforeRegisteredTables());
    ASSERT_TRUE(decoded) << decoded.error().description();
    EXPECT_EQ(*decoded, nullptr);
}

TEST(NQCacheCompatibility, AnArchiveWithoutATableThisBuildRegistersIsACleanMiss) {
    NQRegistry<NQKBObjectsTables::Kind>::Scoped gadgets(
        NQKBObjectsTables::kinds(), "gadgets",
        {"gadgetsByName.nq", [] { return std::make_unique<NQKBObjectsTable<NQNamedModelObjectChild>>(); }});
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(
        archiveBeforeRegisteredTables());
    EXPECT_TRUE(!decoded || *decoded == nullptr);
}

} // namespace
