/*
 * Checks that the registered key window can be read back while its owner keeps it alive, and that
 * registering it does not extend its life.
 */
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"

#include "NQFoundation/ui/NQWindow.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

class RootlessWindow : public NQWindow {
public:
    std::shared_ptr<NQViewController> rootViewController() const override { return nullptr; }
};

TEST(NQExecutionEnvironmentHelper, TheKeyWindowIsHeldWeakly) {
    EXPECT_FALSE(NQExecutionEnvironmentHelper::keyWindow());
    auto window = std::make_shared<RootlessWindow>();
    NQScopedKeyWindow keyWindow(window);
    EXPECT_EQ(NQExecutionEnvironmentHelper::keyWindow(), window);
    // Releases the test's own reference while the scope object still exists, so neither that
    // object nor the helper may own the window.
    window.reset();
    EXPECT_FALSE(NQExecutionEnvironmentHelper::keyWindow());
}

} // namespace
