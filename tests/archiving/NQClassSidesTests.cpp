/*
 * Checks that asking an NQClassSides for another base of an object, given a reference to one base,
 * yields the pointer a static_cast from the full class yields, or null where the class lacks that
 * base. Each test keeps one NQClassSides across its queries and repeats some, so answers must
 * still hold after other classes were asked about.
 */
#include "NQFoundation/archiving/NQClassSides.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Named {
    virtual ~Named() = default;
    int name = 1;
};
struct Counted {
    virtual ~Counted() = default;
    int count = 2;
};
struct Drawn {
    virtual ~Drawn() = default;
    int colour = 3;
};

// Classes that put their sides at different places, so that an offset kept for
// one class or one known type would land on the wrong side of another.
struct NamedCounted : Named, Counted {};
struct CountedNamed : Counted, Named {};
struct Plain : Named {};

// Each Index makes a distinct class; the + 1 keeps the array from having length zero at Index 0.
template <int Index> struct Numbered : Named, Counted { int padding[Index + 1] = {}; };

template <int... Indexes> void checkEveryClass(NQClassSides& sides, std::integer_sequence<int, Indexes...>) {
    auto check = [&](const auto& object) {
        // Through this reference the static type is Named for all the classes, so only the object
        // itself tells them apart.
        const Named& named = object;
        EXPECT_EQ(sides.of<Counted>(named), static_cast<const Counted*>(&object));
    };
    (check(Numbered<Indexes>{}), ...);
}

} // namespace

TEST(NQClassSidesTests, AnswersWhatTheCastAnswersForEachClassAndKnownType) {
    NQClassSides sides;
    for (int round = 0; round < 2; ++round) {
        NamedCounted first;
        CountedNamed second;
        const Named& firstNamed = first;
        const Counted& firstCounted = first;
        const Named& secondNamed = second;
        EXPECT_EQ(sides.of<Counted>(firstNamed), static_cast<const Counted*>(&first));
        EXPECT_EQ(sides.of<Named>(firstCounted), static_cast<const Named*>(&first));
        EXPECT_EQ(sides.of<Counted>(secondNamed), static_cast<const Counted*>(&second));
        EXPECT_EQ(sides.of<Named>(firstNamed), &firstNamed);
        EXPECT_EQ(sides.of<Counted>(firstNamed)->count, 2);
    }
}

TEST(NQClassSidesTests, AClassWithoutTheSideHasNone) {
    NQClassSides sides;
    Plain plain;
    NamedCounted other;
    const Named& known = plain;
    EXPECT_EQ(sides.of<Counted>(known), nullptr);
    EXPECT_EQ(sides.of<Drawn>(static_cast<const Named&>(other)), nullptr);
    // The same question again, after one about another class: the answer must still be null.
    EXPECT_EQ(sides.of<Counted>(known), nullptr);
    EXPECT_NE(sides.of<Counted>(static_cast<const Named&>(other)), nullptr);
}

TEST(NQClassSidesTests, KeepsEveryClassAsItGrows) {
    NQClassSides sides;
    // Round two asks about all 80 classes again, once `sides` has met the last of them.
    for (int round = 0; round < 2; ++round) {
        checkEveryClass(sides, std::make_integer_sequence<int, 80>());
    }
}
