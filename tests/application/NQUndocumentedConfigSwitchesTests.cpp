/*
 * Checks that the switch for storing embedded model files is on only when its own key is set and a
 * main entry point is configured too.
 */
#include "NQObjectsModel/application/NQUndocumentedConfig+Switches.h"

#include "application/NQApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

TEST(NQUndocumentedConfigLibrarySwitches, ModelFilesInApplicationSupportAreOffWithoutTheKey) {
    NQApplicationEnvironment environment({{"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    EXPECT_FALSE(storeEmbeddedAppModelFilesInApplicationSupportDirectory());
}

TEST(NQUndocumentedConfigLibrarySwitches, ModelFilesInApplicationSupportNeedAnEmbeddedApplication) {
    {
        // The braces end this environment before the next one is built, so the two never overlap.
        NQApplicationEnvironment environment({{"NQEmbeddedAppModelFilesInApplicationSupport", NQValue::boolean(true)}});
        EXPECT_FALSE(storeEmbeddedAppModelFilesInApplicationSupportDirectory());
    }
    // The switch is given as the text "YES" this time, which has to count as on.
    NQApplicationEnvironment environment({{"NQEmbeddedAppModelFilesInApplicationSupport", NQValue::string("YES")},
                                          {"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    EXPECT_TRUE(storeEmbeddedAppModelFilesInApplicationSupportDirectory());
}

} // namespace
