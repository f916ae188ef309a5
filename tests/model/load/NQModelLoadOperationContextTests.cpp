/*
 * Checks the context that a model load carries with it: a new one is empty, and values stored
 * under string keys can be replaced, removed and written from several threads. The downloaded
 * fonts accessors are tested together with the plain key access, because both reach the same
 * stored entry.
 */
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(NQModelLoadOperationContext, StartsWithNeitherModelNorError) {
    NQModelLoadOperationContext context(nullptr);
    EXPECT_EQ(context.applicationModel(), nullptr);
    EXPECT_FALSE(context.error());
    EXPECT_TRUE(context.modelObjectForKey("anything").isAbsent());
    EXPECT_FALSE(context.downloadedCustomFontsByFileName());
}

TEST(NQModelLoadOperationContext, ModelObjectsAreStoredAndRemoved) {
    NQModelLoadOperationContext context(nullptr);
    context.setModelObject(NQValue::integer(3), "state");
    EXPECT_EQ(context.modelObjectForKey("state").asInt64(), 3);
    context.setModelObject(NQValue::string("x"), "state");
    EXPECT_EQ(context.modelObjectForKey("state").stringView(), "x");
    // Storing an absent value removes the entry, so the key reads as it did before anything was
    // stored.
    context.setModelObject(NQValue(), "state");
    EXPECT_TRUE(context.modelObjectForKey("state").isAbsent());
}

TEST(NQModelLoadOperationContext, DownloadedFontsAreATypedViewOfOneModelObject) {
    NQModelLoadOperationContext context(nullptr);
    context.setDownloadedCustomFontsByFileName(
        std::map<std::string, std::filesystem::path>{{"a.ttf", "/fonts/a.ttf"}});
    auto fonts = context.downloadedCustomFontsByFileName();
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->at("a.ttf"), std::filesystem::path("/fonts/a.ttf"));
    EXPECT_TRUE(context.modelObjectForKey(NQDownloadedCustomFontsByFileNameKey).isDictionary());

    // Setting no map still leaves an entry: the getter returns an engaged optional holding an
    // empty map, unlike the disengaged one of a new context.
    context.setDownloadedCustomFontsByFileName(std::nullopt);
    ASSERT_TRUE(context.downloadedCustomFontsByFileName());
    EXPECT_TRUE(context.downloadedCustomFontsByFileName()->empty());

    // The plain setter accepts a value of another kind under the fonts key; the typed getter then
    // gives nullopt instead of failing.
    context.setModelObject(NQValue::string("not a table"), NQDownloadedCustomFontsByFileNameKey);
    EXPECT_FALSE(context.downloadedCustomFontsByFileName());
}

TEST(NQModelLoadOperationContext, ModelObjectsMayBeWrittenFromSeveralThreads) {
    NQModelLoadOperationContext context(nullptr);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The loop variable is captured by value because it changes while the threads run. Each
        // thread writes its own key and reads its neighbour's, so thread 3 writes "key3" and reads
        // "key0".
        threads.emplace_back([&context, thread] {
            for (int index = 0; index < 200; ++index) {
                context.setModelObject(NQValue::integer(index), "key" + std::to_string(thread));
                (void)context.modelObjectForKey("key" + std::to_string((thread + 1) % 4));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int thread = 0; thread < 4; ++thread) {
        // One thread alone writes each key, in ascending order, so the last value is 199 however
        // the threads interleave.
        EXPECT_EQ(context.modelObjectForKey("key" + std::to_string(thread)).asInt64(), 199);
    }
}

} // namespace
