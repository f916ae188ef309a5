// The read context's path inside a document, the errors that carry it, the
// walk over a list, cancellation as the readers' callers see it, and the
// threads a context reads lists at once on.

#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQObjectsReading.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace {

// Needs valid JSON, because it takes the value without asking whether the parse succeeded.
NQValue json(const std::string& text) {
    return NQJSON::parse(text, "test.json").value();
}

// Metadata errors carry their texts only while developer information is shown.
class NQReadContextTest : public testing::Test {
protected:
    // The switch is global to the process. TearDown also runs after a failed ASSERT, so the
    // setting does not leak into later tests.
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }
    void TearDown() override { NQUtilities::resetSwitches(); }
};

// Makes an error that has no path of its own, which the tests of located and forEach depend on.
NQError failure(std::string text) {
    return NQError::defaultNQErrorWithDeveloperDescription(text);
}

TEST_F(NQReadContextTest, ThePathFollowsTheGuards) {
    NQReadContext context;
    EXPECT_EQ(context.path(), "");
    {
        // Each guard needs a named variable. A temporary would be destroyed at the end of its
        // statement and take its step off the path again. Names are joined by a dot and indexes
        // are put in brackets, so "Levels" followed by 1 reads "Levels[1]".
        auto inObject = context.at("NqObject");
        auto inLevels = context.at("Levels");
        auto inLevel = context.at(std::size_t{1});
        auto inAttributes = context.at("Attributes");
        auto inAttribute = context.at(std::size_t{3});
        EXPECT_EQ(context.path(), "NqObject.Levels[1].Attributes[3]");
    }
    EXPECT_EQ(context.path(), "");
}

TEST_F(NQReadContextTest, AnErrorKeepsThePathWhereItWasMet) {
    NQReadContext context;
    auto inList = context.at("Domains");
    // The lambda ends the element's guard before the error is looked at. The context is back at
    // "Domains" by then, so "Domains[4]" can come only from the error itself.
    NQError error = [&] {
        auto inElement = context.at(std::size_t{4});
        return context.error(NQValue(), "Expected Domain's metadata to be a JSON object.");
    }();
    EXPECT_EQ(NQReadContext::pathOfError(error), "Domains[4]");
    EXPECT_EQ(error.localizedDescription(), "Expected Domain's metadata to be a JSON object.");
    // An error that says where it was met keeps it; one that does not is given the current path.
    EXPECT_EQ(NQReadContext::pathOfError(context.located(error)), "Domains[4]");
    EXPECT_EQ(NQReadContext::pathOfError(context.located(failure("elsewhere"))), "Domains");
}

TEST_F(NQReadContextTest, ForEachEntersEveryElementAndStopsAtTheFirstError) {
    NQReadContext context;
    auto inItems = context.at("Items");
    std::vector<std::string> paths;
    // The string at index 2 ends the walk, so index 3 is not entered. The callback's error carries
    // no path, yet it comes out as "Items[2]": forEach has to add the path while the element is
    // still entered.
    std::optional<NQError> error =
        context.forEach(json(R"([1, 2, "three", 4])"), [&](const NQValue& element) -> std::optional<NQError> {
            paths.push_back(context.path());
            return element.isString() ? std::optional(failure("not a number")) : std::nullopt;
        });
    ASSERT_TRUE(error);
    EXPECT_EQ(NQReadContext::pathOfError(*error), "Items[2]");
    EXPECT_EQ(paths, (std::vector<std::string>{"Items[0]", "Items[1]", "Items[2]"}));
    // The index is off the path again even though the walk ended early.
    EXPECT_EQ(context.path(), "Items");
}

TEST_F(NQReadContextTest, ADocumentStaysOnTheProcessingPathWhenItFails) {
    NQReadContext context;
    // Gives the context a path before the document starts. Inside the document the path begins
    // empty, and "Outer" is back once the reading ends.
    auto outer = context.at("Outer");
    std::optional<NQError> error = context.readingDocument("invoice", ".bc", [&]() -> std::optional<NQError> {
        EXPECT_EQ(context.path(), "");
        auto inObject = context.at("NqObject");
        return context.error(NQValue(), "wrong");
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(context.path(), "Outer");
    // The failed document's name has to stay here, because errorSayingWhere runs after the reading
    // and takes the name from the context. The name is "invoice" and ".bc" joined.
    EXPECT_EQ(context.processingPath(), (std::vector<std::string>{"invoice.bc"}));
    EXPECT_EQ(context.errorSayingWhere(*error).localizedDescription(), "wrong\nat invoice.bc: NqObject");
}

TEST_F(NQReadContextTest, ADocumentReadWithoutFaultLeavesTheProcessingPath) {
    NQReadContext context;
    EXPECT_EQ(context.readingDocument("domains", std::nullopt, [] { return std::optional<NQError>(); }),
              std::nullopt);
    EXPECT_TRUE(context.processingPath().empty());
    // An error at a document's root names the document alone.
    std::optional<NQError> error = context.readingDocument(
        "domains", std::nullopt, [&] { return std::optional(context.error(NQValue(), "at the root")); });
    // The path was empty when the error was made, so neither a colon nor a path follows the
    // document's name.
    EXPECT_EQ(context.errorSayingWhere(*error).localizedDescription(), "at the root\nat domains");
}

TEST_F(NQReadContextTest, CancellationIsNoErrorToTheCaller) {
    NQReadContext context;
    EXPECT_EQ(context.checkCancelled(), std::nullopt);
    EXPECT_EQ(context.finished(std::optional(NQReadContext::cancellationError())), std::nullopt);
    // In a result, cancellation turns into success with a null pointer. A caller therefore has to
    // check the pointer too, not just the result.
    NQResult<std::shared_ptr<NQObject>> cancelled = NQFailure(NQReadContext::cancellationError());
    NQResult<std::shared_ptr<NQObject>> finished = context.finished(std::move(cancelled));
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, nullptr);
    // Errors other than cancellation pass through finished unchanged.
    EXPECT_EQ(context.finished(std::optional(failure("kept")))->developerDescription(), "kept");
}

TEST_F(NQReadContextTest, AContextOutsideALoadReadsNoDocument) {
    NQReadContext context;
    EXPECT_FALSE(context.document("domains", std::nullopt));
}

// The reading threads stay the context's from one list to the next; a
// context reading beside others has threads of its own.
TEST_F(NQReadContextTest, TheReadingThreadsServeListAfterList) {
    NQReadContext context;
    NQObjectsReading& threads = context.readingThreads();
    // Asking twice must give the same object, not one that is equal to it.
    EXPECT_EQ(&context.readingThreads(), &threads);
    EXPECT_NE(&context.readingBeside()->readingThreads(), &threads);
    // Three rounds show that the threads are ready for another list after finishing one.
    for (int list = 0; list < 3; ++list) {
        std::vector<std::size_t> taken;
        // The counters are atomic because the reads may run on several threads. The vector gets
        // its full size at once, since atomics cannot be moved when a vector grows.
        std::vector<std::atomic<int>> reads(40);
        EXPECT_FALSE(threads.read(context, {.count = reads.size(),
                                            .read =
                                                [&](NQReadContext&, std::size_t index) {
                                                    ++reads[index];
                                                    return std::optional<NQError>();
                                                },
                                            .taken = [&](std::size_t index) { taken.push_back(index); }}));
        // An ASSERT, because the loop below indexes `taken` up to this size.
        ASSERT_EQ(taken.size(), reads.size()) << list;
        for (std::size_t index = 0; index < reads.size(); ++index) {
            // Whatever order the reads finish in, the results are taken in index order, and each
            // element is read exactly once.
            EXPECT_EQ(taken[index], index);
            EXPECT_EQ(reads[index].load(), 1);
        }
    }
}

} // namespace
