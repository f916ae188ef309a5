// The slots of the readers of a panel's events and layouts: empty, they
// refuse the part; filled, they read it at its path.

#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithPanelPartReaders.h"
#include "panels/NQPanelReaderTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using nqtest::json;
using PartReaders = NQWorkWithPanelPartReaders;

// The context that the tests read with comes from the base fixture, so each test starts with a
// fresh one.
class NQWorkWithPanelPartReadersTest : public nqtest::PanelReaderTest {};

// Whether the reader calling it reads alone: no reader on another thread could enter now.
bool readsAlone() {
    // The lock is tried from a second thread because a thread must not try a plain mutex that it
    // may already hold. try_to_lock returns at once, where a blocking lock would wait for a reader
    // that is itself waiting in join. The join also makes the plain bool fit to read afterwards.
    bool othersMayEnter = false;
    std::thread([&] {
        std::unique_lock lock(NQReadContext::oneAtATime(), std::try_to_lock);
        othersMayEnter = lock.owns_lock();
    }).join();
    return !othersMayEnter;
}

// The mark Concurrent is what lets these readers overlap; the host readers filled in below carry
// no such mark and run alone.
TEST_F(NQWorkWithPanelPartReadersTest, TheLibrarysReadersAreReadBesideEachOther) {
    EXPECT_EQ(PartReaders::eventReaders().find(PartReaders::eventsSlot)->read.concurrency,
              NQReadConcurrency::Concurrent);
    EXPECT_EQ(PartReaders::layoutReaders().find(PartReaders::layoutsSlot)->read.concurrency,
              NQReadConcurrency::Concurrent);
    EXPECT_EQ(NQWorkWithLayoutsManager::actionBarReaders()
                  .find(NQWorkWithLayoutsManager::actionBarSlot)
                  ->read.concurrency,
              NQReadConcurrency::Concurrent);
}

TEST_F(NQWorkWithPanelPartReadersTest, EmptySlotsRefuseThePartAtItsPath) {
    // Fills the slot with an entry that has a label but no function. The label is what the error
    // text names, as in "no reader for panel events".
    NQRegistry<PartReaders::EventsReader>::Scoped emptyEvents(
        PartReaders::eventReaders(), std::string(PartReaders::eventsSlot), {"panel events", nullptr});
    NQRegistry<PartReaders::LayoutsReader>::Scoped emptyLayouts(
        PartReaders::layoutReaders(), std::string(PartReaders::layoutsSlot), {"panel layouts", nullptr});
    // Both members are present, so the refusal can come only from the empty slots and not from a
    // missing part.
    const NQValue panel = json(R"({"actions": {"action": []}, "layout": {}})");
    // The returned scope has to be kept in a variable: while it lives, paths start with "detail",
    // which gives "detail.actions" in the error.
    auto inPanel = context.at("detail");
    auto events = PartReaders::readEvents(context, panel, "actions", {});
    ASSERT_FALSE(events.has_value());
    EXPECT_EQ(said(events.error()), "The member \"actions\" cannot be read: this build has no reader for "
                                    "panel events. at detail.actions");
    auto layouts = PartReaders::readLayouts(context, panel, "layout", {});
    ASSERT_FALSE(layouts.has_value());
    EXPECT_EQ(
        said(layouts.error()),
        "The member \"layout\" cannot be read: this build has no reader for panel layouts. at detail.layout");
}

// A host's readers are read one at a time, since panels are read on several threads at once.
TEST_F(NQWorkWithPanelPartReadersTest, FilledSlotsReadThePartWithTheirOptions) {
    // Declared before the scoped reader that captures them by reference, so they are still alive
    // when it is taken out again.
    std::string pathSeen;
    PartReaders::EventsOptions optionsSeen;
    auto actions = std::make_shared<NQWorkWithActions>();
    NQRegistry<PartReaders::EventsReader>::Scoped events(
        PartReaders::eventReaders(), std::string(PartReaders::eventsSlot),
        {"panel events",
         [&](NQReadContext& reading, const NQValue& metadata,
             const PartReaders::EventsOptions& options) -> NQResult<PartReaders::Events> {
             pathSeen = reading.path();
             optionsSeen = options;
             // Has to be asked from inside the reader, while the call that reads it alone is still
             // running.
             EXPECT_TRUE(readsAlone());
             EXPECT_TRUE(metadata.isDictionary());
             return PartReaders::Events{actions, {}, {}};
         }});
    auto manager = std::make_shared<NQWorkWithLayoutsManager>();
    PartReaders::Events eventsSeen;
    NQRegistry<PartReaders::LayoutsReader>::Scoped layouts(
        PartReaders::layoutReaders(), std::string(PartReaders::layoutsSlot),
        {"panel layouts",
         [&](NQReadContext&, const NQValue&,
             const PartReaders::Events& read) -> NQResult<std::shared_ptr<NQWorkWithLayoutsManager>> {
             eventsSeen = read;
             EXPECT_TRUE(readsAlone());
             return manager;
         }});

    const NQValue panel = json(R"({"actions": {}, "layout": {}})");
    // Only one option is named, so onlyNonDefaultUIDescriptors keeps its default, which is
    // expected to be true in what the reader receives.
    auto read = PartReaders::readEvents(context, panel, "actions", {.userInterfaceDescriptors = true});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->actions, actions);
    // No outer scope is open in this test, so the path is the bare member name that readEvents
    // itself adds.
    EXPECT_EQ(pathSeen, "actions");
    EXPECT_TRUE(optionsSeen.onlyNonDefaultUIDescriptors);
    EXPECT_TRUE(optionsSeen.userInterfaceDescriptors);
    // Events are read first because the layouts reader takes them as input; the last check sees
    // the same actions pointer arrive there.
    auto layoutsManager = PartReaders::readLayouts(context, panel, "layout", *read);
    ASSERT_TRUE(layoutsManager.has_value());
    EXPECT_EQ(*layoutsManager, manager);
    EXPECT_EQ(eventsSeen.actions, actions);
}

} // namespace
