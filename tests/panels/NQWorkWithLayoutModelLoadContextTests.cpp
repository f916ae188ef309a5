// The layout load context's answer to whether the application's metadata is
// of a version or later, which it keeps for the version last asked.

#include "panels/NQLayoutTestSupport.h"

#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct VersionQuestion {
    std::string version;
    bool expected;
};

TEST(NQWorkWithLayoutModelLoadContextTest, AnswersEachVersionAskedInTurnOfOneContext) {
    const auto context = nqtest::layoutContext("15.0.2");
    const std::vector<VersionQuestion> questions{
        {"15.0.2", true}, {"15.0.2", true}, {"16.0", false}, {"15.0.1", true},
        {"16.0", false},  {"15.0.2", true}, {"15.1", false},
    };
    for (const VersionQuestion& question : questions) {
        EXPECT_EQ(context->metadataVersionIsAtLeast(question.version), question.expected) << question.version;
    }
}

TEST(NQWorkWithLayoutModelLoadContextTest, WithoutSettingsOrTheirVersionNoVersionIsReached) {
    const NQWorkWithLayoutModelLoadContext noSettings(nullptr, NQDataElementsByName());
    EXPECT_FALSE(noSettings.metadataVersionIsAtLeast("0"));
    const auto noVersion = nqtest::layoutContext(std::nullopt);
    EXPECT_FALSE(noVersion->metadataVersionIsAtLeast("0"));
    EXPECT_FALSE(noVersion->metadataVersionIsAtLeast("15.0.2"));
}

} // namespace
