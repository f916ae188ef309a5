#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLog.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class RecordingLogger : public NQLoggerService {
public:
    explicit RecordingLogger(bool enabled = true) : _enabled(enabled) {}
    bool isLogEnabled() const override { return _enabled; }
    void logMessage(std::string_view message, int type, int level, bool logToConsole) override {
        std::scoped_lock lock(_mutex);
        _lines.push_back(std::string(message) + " [" + std::to_string(type) + "/" + std::to_string(level) +
                         (logToConsole ? "/console]" : "]"));
    }
    std::vector<std::string> lines() const {
        std::scoped_lock lock(_mutex);
        return _lines;
    }

private:
    bool _enabled;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

class CountingIndicator : public NQNetworkActivityIndicatorService {
public:
    void startActivity() override { ++active; }
    void stopActivity() override { --active; }
    std::atomic<int> active{0};
};

// No foundation service in the test; those before come back.
class NQFoundationServicesTest : public ::testing::Test {
protected:
    NQScopedLoggerService loggerService{nullptr};
    NQScopedAlertMessageService alertService{nullptr};
    NQScopedNetworkActivityIndicatorService activityService{nullptr};
};

} // namespace

TEST_F(NQFoundationServicesTest, NoServiceMeansNothingHappens) {
    EXPECT_EQ(NQFoundationServices::loggerService(), nullptr);
    EXPECT_EQ(NQFoundationServices::alertMessageService(), nullptr);
    EXPECT_EQ(NQFoundationServices::networkActivityIndicatorService(), nullptr);
    NQFoundationServices::logMessage("dropped", 0, 3, true);
    NQLog::logWithFormat("dropped %@", {"too"});
}

TEST_F(NQFoundationServicesTest, LogsOnlyWhenTheLogIsEnabled) {
    auto enabled = std::make_shared<RecordingLogger>(true);
    NQFoundationServices::setLoggerService(enabled);
    EXPECT_EQ(NQLog::loggerService(), enabled);
    NQFoundationServices::logMessage("loading", 0, 3, true);
    NQLog::logMessage("moved", 0, 4, false);
    EXPECT_EQ(enabled->lines(), (std::vector<std::string>{"loading [0/3/console]", "moved [0/4]"}));

    auto disabled = std::make_shared<RecordingLogger>(false);
    NQFoundationServices::setLoggerService(disabled);
    NQFoundationServices::logMessage("silent", 0, 3, true);
    NQLog::logWithFormat("silent %@", {"too"});
    EXPECT_TRUE(disabled->lines().empty());
}

TEST_F(NQFoundationServicesTest, ReplacingServicesWhileOthersUseThem) {
    auto indicator = std::make_shared<CountingIndicator>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t == 0) {
                    NQFoundationServices::setLoggerService(std::make_shared<RecordingLogger>());
                    NQFoundationServices::setNetworkActivityIndicatorService(indicator);
                } else {
                    NQFoundationServices::logMessage("line", 0, 3, false);
                    if (auto service = NQFoundationServices::networkActivityIndicatorService()) {
                        service->startActivity();
                        service->stopActivity();
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(indicator->active.load(), 0);
    EXPECT_EQ(NQFoundationServices::networkActivityIndicatorService(), indicator);
}

TEST(NQLog, MessageWithFormatTakesArgumentsAsText) {
    const struct {
        std::string_view expected;
        std::string message;
    } cases[] = {
        {"Error loading metadata: {\"a\": \"%@ %d %s\"}",
         NQLog::messageWithFormat("Error loading metadata: %@", {"{\"a\": \"%@ %d %s\"}"})},
        {"ERROR: x and y", NQLog::messageWithFormat("ERROR: %@ and %@", {"x", "y", "z"})},
        {"100% of a and %@", NQLog::messageWithFormat("100%% of %@ and %@", {"a"})},
        {"trailing %", NQLog::messageWithFormat("trailing %", {})},
        {"", NQLog::messageWithFormat("", {"unused"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message, c.expected);
    }
}

TEST_F(NQFoundationServicesTest, LogWithFormatWritesOneLine) {
    auto logger = std::make_shared<RecordingLogger>();
    NQFoundationServices::setLoggerService(logger);
    NQLog::logWithFormat("Cell unknown content metadata: %@", {"%@%@%n"});
    EXPECT_EQ(logger->lines(), (std::vector<std::string>{"Cell unknown content metadata: %@%@%n [0/3/console]"}));
}
