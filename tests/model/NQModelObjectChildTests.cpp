/*
 * Checks how a model object finds its model: it follows the parent links upwards and falls back to
 * the current model when they lead nowhere. The parameterized tests run the same expectations on
 * the three child classes, while the single tests take the difficult shapes, namely a cycle, a
 * very long chain and a parent released during reads. Parent links are weak, so each test has to
 * keep its parents alive in local variables. The current model is state shared by the whole
 * process, so tests that depend on it set it through a scoped guard.
 */
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The three child classes, made without a parent.
struct ChildKind {
    // Becomes the suffix of the generated test name, so it has to be unique and may hold only
    // letters, digits and underscores.
    std::string label;
    // A factory rather than an object, so that each test starts with a child that no other test
    // has linked to a parent.
    std::function<std::shared_ptr<NQModelObjectChildInternal>()> make;
};

// GoogleTest finds this function by argument-dependent lookup and uses it when it prints a
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const ChildKind& kind, std::ostream* stream) {
    *stream << kind.label;
}

std::vector<ChildKind> childKinds() {
    return {
        {"ModelObjectChild", [] { return std::make_shared<NQModelObjectChild>(); }},
        {"NamedModelObjectChild", [] { return std::make_shared<NQNamedModelObjectChild>("Customer"); }},
        {"DescriptionModelObjectChild",
         [] { return std::make_shared<NQDescriptionModelObjectChild>("CustomerName", "Customer name"); }},
    };
}

// The factories hand out the child interface, so the object is cast to NQModelObject to ask for
// its model. The cast is to a reference and throws std::bad_cast if a class is not an
// NQModelObject, which fails the test.
std::shared_ptr<NQModel> nqModelOf(const NQModelObjectChildInternal& child) {
    return dynamic_cast<const NQModelObject&>(child).nqModel();
}

class NQModelObjectChildKinds : public testing::TestWithParam<ChildKind> {};

TEST_P(NQModelObjectChildKinds, StartsWithoutParentAndFallsBackToTheCurrentModel) {
    auto child = GetParam().make();
    EXPECT_EQ(child->parentModelObject(), nullptr);
    {
        // With neither a parent nor a current model there is nothing to answer. The block limits
        // this guard, so the second half of the test sets its own current model.
        NQScopedCurrentModel none(nullptr);
        EXPECT_EQ(nqModelOf(*child), nullptr);
    }
    auto current = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel scoped(current);
    EXPECT_EQ(nqModelOf(*child), current);
}

TEST_P(NQModelObjectChildKinds, FindsItsModelByWalkingUpAndHoldsTheParentWeakly) {
    auto child = GetParam().make();
    auto container = NQKBObjectsModel::create();
    auto model = NQModel::create(container);
    // A second model is made current so that the two ways to an answer differ: model can only come
    // from the parent links, otherCurrent only from the fallback.
    auto otherCurrent = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel scoped(otherCurrent);

    auto middle = std::make_shared<NQNamedModelObjectChild>("Level");
    // The chain is child, middle, container, model, so the walk has to pass an object that does
    // not know the model itself.
    middle->assignParentModelObject(container);
    child->assignParentModelObject(middle);

    EXPECT_EQ(child->parentModelObject(), middle);
    EXPECT_EQ(nqModelOf(*child), model);

    // A chain whose top has no model yet answers the current model, not none.
    container->assignParentModelObject(nullptr);
    EXPECT_EQ(nqModelOf(*child), otherCurrent);

    // The link reads none once the parent is gone.
    middle.reset();
    EXPECT_EQ(child->parentModelObject(), nullptr);
    EXPECT_EQ(nqModelOf(*child), otherCurrent);
}

INSTANTIATE_TEST_SUITE_P(All, NQModelObjectChildKinds, testing::ValuesIn(childKinds()),
                         [](const testing::TestParamInfo<ChildKind>& info) { return info.param.label; });

TEST(NQModelObjectChild, ACycleOfParentLinksEndsTheWalkAtTheCurrentModel) {
    auto first = std::make_shared<NQNamedModelObjectChild>("First");
    auto second = std::make_shared<NQNamedModelObjectChild>("Second");
    // Each object is the other's parent, so the walk never meets a top. It has to stop by itself
    // and then use the fallback.
    first->assignParentModelObject(second);
    second->assignParentModelObject(first);
    auto current = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel scoped(current);

    EXPECT_EQ(first->nqModel(), current);

    // Break the cycle so that the objects are released.
    first->assignParentModelObject(nullptr);
}

TEST(NQModelObjectChild, AVeryLongChainStillAnswersTheModel) {
    auto container = NQKBObjectsModel::create();
    auto model = NQModel::create(container);
    // No model is current, so a walk that is cut short shows up as none and cannot be confused
    // with one that reached the model.
    NQScopedCurrentModel none(nullptr);
    // Owns each level. The parent links are weak, so without this vector every object would vanish
    // as soon as the loop let go of it.
    std::vector<std::shared_ptr<NQModelObjectChild>> chain;
    std::shared_ptr<NQModelObject> parent = container;
    for (int level = 0; level < 10000; ++level) {
        auto child = std::make_shared<NQModelObjectChild>();
        child->assignParentModelObject(parent);
        chain.push_back(child);
        parent = child;
    }
    // Real models are a few levels deep; a chain beyond any of them is cut
    // short and answers the current model (none here) instead of overflowing the stack.
    EXPECT_EQ(chain.back()->nqModel(), nullptr);
    // Element 0 hangs directly below the container, so element 10 is 11 links away from it and is
    // still resolved, while the last element is 10000 links away and is not.
    EXPECT_EQ(chain[10]->nqModel(), model);
}

TEST(NQModelObjectChild, AReadRacingWithTheParentsReleaseAnswersTheParentOrNone) {
    auto parent = std::make_shared<NQModelObjectChild>();
    NQNamedModelObjectChild child("Customer");
    child.assignParentModelObject(parent);
    // Kept only for comparing addresses; it is not dereferenced after the parent has been
    // released.
    const NQModelObject* parentAddress = parent.get();

    std::atomic<int> started = 0;
    std::atomic<bool> released = false;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            // Reports that this reader runs. The main thread waits for all four, so that the
            // release happens while they are reading.
            ++started;
            bool sawNone = false;
            while (!sawNone) {
                auto read = child.parentModelObject();
                // The link is read before the flag is tested, and a none seen before the flag is
                // set does not end the loop. Another reader may briefly own the parent through its
                // own result, so a reader repeats until it sees none after the release.
                sawNone = released && !read;
                EXPECT_TRUE(!read || read.get() == parentAddress);
            }
        });
    }
    while (started < 4) {
        std::this_thread::yield();
    }
    // The parent is dropped first and the flag set second; once a reader sees the flag, the test
    // itself no longer holds the parent.
    parent.reset();
    released = true;
    for (auto& reader : readers) {
        reader.join();
    }
    // After the joins no reader holds a temporary reference any more, so this read has to answer
    // none.
    EXPECT_EQ(child.parentModelObject(), nullptr);
}

TEST(NQModelObjectChild, ClassLevelFallbacks) {
    auto current = NQModel::create(NQKBObjectsModel::create());
    auto given = NQModel::create(NQKBObjectsModel::create());
    NQScopedCurrentModel scoped(current);
    NQModelObjectChild object;

    // A model passed in wins over the current one; only a null model leads to the fallback, which
    // also accepts a null object.
    EXPECT_EQ(NQModelObjectChild::nqModelFromModelObject(given, &object), given);
    EXPECT_EQ(NQModelObjectChild::nqModelFromModelObject(nullptr, &object), current);
    EXPECT_EQ(NQModelObjectChild::fallbackNQModelForModelObject(nullptr), current);
}

TEST(NQModelObjectChild, ParentLinkIsArchivedUnlessTheClassSaysOtherwise) {
    EXPECT_TRUE(NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(
        NQModelObjectChild()));
    EXPECT_TRUE(NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(
        NQNamedModelObjectChild("Customer")));
    // The application model is the exception: its class answers that the parent link is left out
    // of the archive.
    EXPECT_FALSE(
        NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(NQKBObjectsModel()));
}

TEST(NQModel, IsItsOwnModelAndAdoptsItsApplicationModel) {
    auto container = NQKBObjectsModel::create();
    auto model = NQModel::create(container);
    EXPECT_EQ(model->nqModel(), model);
    EXPECT_EQ(model->appModel(), container);
    // Creating the model also links the container to it, so no separate call to assign the parent
    // is needed.
    EXPECT_EQ(container->parentModelObject(), model);
    EXPECT_EQ(container->nqModel(), model);
}

} // namespace
