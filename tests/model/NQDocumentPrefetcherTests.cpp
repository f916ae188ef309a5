#include "NQObjectsModel/model/NQDocumentPrefetcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

NQDocumentRequest request(const std::string& name) {
    return {name, ".panel", false};
}

std::vector<NQDocumentRequest> plan(int count) {
    std::vector<NQDocumentRequest> documents;
    for (int index = 0; index < count; ++index) {
        documents.push_back(request("p" + std::to_string(index)));
    }
    return documents;
}

// A fetch that answers the request's name as the document and records every call.
class RecordingFetch {
public:
    NQDocumentPrefetcher::Fetch fetch() {
        return [this](const NQDocumentRequest& request) {
            ++running;
            {
                std::scoped_lock lock(_mutex);
                _names.push_back(request.name);
            }
            NQFetchedDocument document;
            document.root = NQValue::string(request.name);
            document.fileName = request.name + request.suffix.value_or("") + ".json";
            document.size = request.name.size();
            --running;
            return document;
        };
    }

    std::vector<std::string> names() const {
        std::scoped_lock lock(_mutex);
        return _names;
    }

    std::atomic<int> running{0};

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _names;
};

NQDocumentPrefetcher::Limits limits(std::size_t documents, int workers = 3) {
    NQDocumentPrefetcher::Limits limits;
    limits.documents = documents;
    limits.workers = workers;
    return limits;
}

TEST(NQDocumentPrefetcher, HandsOverEveryPlannedDocumentFetchedOnce) {
    RecordingFetch recording;
    NQDocumentPrefetcher prefetcher(plan(50), recording.fetch(), limits(8));
    for (int index = 0; index < 50; ++index) {
        const std::string name = "p" + std::to_string(index);
        std::optional<NQFetchedDocument> document = prefetcher.take(request(name));
        ASSERT_TRUE(document) << name;
        EXPECT_EQ(document->root.stringView(), name);
        EXPECT_EQ(document->fileName, name + ".panel.json");
        EXPECT_FALSE(document->error);
    }
    EXPECT_EQ(recording.names().size(), 50u);
    EXPECT_EQ(prefetcher.statistics().asked, 50u);
    EXPECT_LE(prefetcher.statistics().ready, 50u);
}

// A request matches on the name, the suffix and whether the suffix is optional.
TEST(NQDocumentPrefetcher, ADocumentOutsideThePlanIsLeftToTheCaller) {
    RecordingFetch recording;
    NQDocumentPrefetcher prefetcher(plan(3), recording.fetch(), limits(8));
    EXPECT_FALSE(prefetcher.take({"settings", std::nullopt, false}));
    EXPECT_FALSE(prefetcher.take({"p0", ".panel", true}));
    EXPECT_FALSE(prefetcher.take({"p0", ".ww", false}));
    for (const char* name : {"p0", "p1", "p2"}) {
        EXPECT_TRUE(prefetcher.take(request(name))) << name;
    }
    EXPECT_EQ(prefetcher.statistics().asked, 3u);
}

// Documents the readers pass over are dropped: asked for later, they are the caller's.
TEST(NQDocumentPrefetcher, DocumentsPassedOverAreDropped) {
    RecordingFetch recording;
    NQDocumentPrefetcher prefetcher(plan(10), recording.fetch(), limits(4));
    EXPECT_TRUE(prefetcher.take(request("p0")));
    EXPECT_TRUE(prefetcher.take(request("p3")));
    EXPECT_FALSE(prefetcher.take(request("p1")));
    // Past the whole window: that one is the caller's, those after it are fetched ahead.
    EXPECT_FALSE(prefetcher.take(request("p8")));
    EXPECT_TRUE(prefetcher.take(request("p9")));
    EXPECT_EQ(prefetcher.statistics().asked, 3u);
}

// No document is fetched more than the window ahead of the one taken last.
TEST(NQDocumentPrefetcher, FetchesNoMoreThanTheWindowAhead) {
    RecordingFetch recording;
    const std::size_t window = 3;
    NQDocumentPrefetcher prefetcher(plan(20), recording.fetch(), limits(window));
    for (std::size_t taken = 0; taken < 20; ++taken) {
        EXPECT_LE(recording.names().size(), taken + window);
        ASSERT_TRUE(prefetcher.take(request("p" + std::to_string(taken))));
        EXPECT_LE(recording.names().size(), taken + 1 + window);
    }
}

// The bytes ahead bound the reading from the first document on: a document
// starts only while those fetched and not taken hold fewer bytes than the
// bound, the one being fetched aside.
TEST(NQDocumentPrefetcher, LargeDocumentsStartOnlyWithinTheBytesAhead) {
    constexpr std::size_t documentSize = 5 << 20;
    // Documents the test has asked for, counted before each is asked for.
    std::atomic<std::size_t> asked{0};
    std::atomic<std::size_t> fetched{0};
    std::atomic<std::size_t> mostAhead{0};
    NQDocumentPrefetcher::Fetch fetch = [&](const NQDocumentRequest& request) {
        // One worker fetches in plan order: the documents before this one not asked for yet.
        const std::size_t position = fetched++;
        const std::size_t ahead = position - std::min(position, asked.load());
        mostAhead = std::max(mostAhead.load(), ahead);
        NQFetchedDocument document;
        document.root = NQValue::string(request.name);
        document.size = documentSize;
        return document;
    };
    NQDocumentPrefetcher::Limits bound = limits(64, 1);
    bound.bytes = 8 << 20;
    NQDocumentPrefetcher prefetcher(plan(12), fetch, bound);
    for (int index = 0; index < 12; ++index) {
        ++asked;
        ASSERT_TRUE(prefetcher.take(request("p" + std::to_string(index))));
    }
    EXPECT_EQ(fetched.load(), 12u);
    // 8 MiB hold one document of 5 MiB: the next starts beside it, no other.
    EXPECT_LE(mostAhead.load(), 1u);
}

// What a fetch throws is thrown where its document is taken, and nowhere else.
TEST(NQDocumentPrefetcher, AFetchThatThrowsThrowsWhenItsDocumentIsTaken) {
    RecordingFetch recording;
    NQDocumentPrefetcher::Fetch fetch = [inner = recording.fetch()](const NQDocumentRequest& request) {
        if (request.name == "p1") {
            throw std::runtime_error("no room");
        }
        return inner(request);
    };
    NQDocumentPrefetcher prefetcher(plan(3), fetch, limits(8));
    EXPECT_TRUE(prefetcher.take(request("p0")));
    EXPECT_THROW(prefetcher.take(request("p1")), std::runtime_error);
    std::optional<NQFetchedDocument> last = prefetcher.take(request("p2"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->root.stringView(), "p2");
}

// A prefetcher that goes while its fetches run waits for them.
TEST(NQDocumentPrefetcher, GoingWaitsForTheFetchesRunning) {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int started = 0;
    std::atomic<int> running{0};
    NQDocumentPrefetcher::Fetch fetch = [&](const NQDocumentRequest&) {
        ++running;
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        --running;
        return NQFetchedDocument();
    };
    auto prefetcher = std::make_unique<NQDocumentPrefetcher>(plan(100), fetch, limits(100, 2));
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started == 2; });
    }
    std::atomic<bool> gone{false};
    std::thread destroying([&] {
        prefetcher.reset();
        gone = true;
    });
    // Two fetches hold on: the prefetcher cannot be gone.
    EXPECT_FALSE(gone.load());
    {
        std::scoped_lock lock(mutex);
        released = true;
    }
    changed.notify_all();
    destroying.join();
    EXPECT_TRUE(gone.load());
    EXPECT_EQ(running.load(), 0);
}

} // namespace
