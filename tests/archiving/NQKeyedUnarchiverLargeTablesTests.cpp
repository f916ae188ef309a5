// Large lists and tables of objects are decoded on several threads: what
// they decode to, and every refusal, is what one thread gives.

#include "ArchivingTestSupport.h"

#include "NQFoundation/archiving/NQBinaryPlistWriter.h"

#include <functional>
#include <map>

namespace {

// A table of nodes by name beside a list of them; a node itself, so that a member may refer to it.
class ArchTestCatalog : public ArchTestNode {
public:
    NQ_OBJECT_CLASS(ArchTestCatalog)

    std::vector<std::shared_ptr<ArchTestNode>> list;
    std::map<std::string, std::shared_ptr<ArchTestNode>> table;

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        coder.encodeObjectDictionary(table, "table.nq");
        coder.encodeObjectArray(list, "list.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        auto decodedTable =
            coder.decodeObjectDictionary<ArchTestNode, std::map<std::string, std::shared_ptr<ArchTestNode>>>(
                "table.nq");
        auto decodedList = coder.decodeObjectArray<ArchTestNode>("list.nq");
        if (!decodedTable || !decodedList) {
            return false;
        }
        table = std::move(*decodedTable);
        list = std::move(*decodedList);
        return true;
    }
};

// A node that decodes as no object.
class RefusingNode : public ArchTestNode {
public:
    NQ_OBJECT_CLASS(RefusingNode)
    bool initWithCoder(NQKeyedUnarchiver&) override { return false; }
};

// A node that finds its archive unusable and ends the whole unarchiving.
class FailingNode : public ArchTestNode {
public:
    NQ_OBJECT_CLASS(FailingNode)
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        coder.failWithError(NQError::defaultNQErrorWithDeveloperDescription("The test archive is unusable."));
        return true;
    }
};

// A value and nothing else.
class ValueHolder : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(ValueHolder)
    NQValue value;
    void encodeWithCoder(NQKeyedArchiver& coder) const override { coder.encodeValue(value, "value.nq"); }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        value = coder.decodeValue("value.nq");
        return true;
    }
};

// A list of value holders.
class HolderList : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(HolderList)
    std::vector<std::shared_ptr<ValueHolder>> holders;
    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        coder.encodeObjectArray(holders, "holders.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        auto decoded = coder.decodeObjectArray<ValueHolder>("holders.nq");
        if (!decoded) {
            return false;
        }
        holders = std::move(*decoded);
        return true;
    }
};

// Enough for an archive whose large tables are decoded on several threads
// (a small archive decodes on one).
constexpr std::size_t manyMembers = 8192;
constexpr std::size_t sharedCount = 7;

// A catalog of `count` members, each in the table and in the list, each with
// two children (weak parents), one of a few shared objects, and a
// conditional link to the member half the catalog away.
std::shared_ptr<ArchTestCatalog> catalog(std::size_t count) {
    auto made = std::make_shared<ArchTestCatalog>();
    std::vector<std::shared_ptr<ArchTestNode>> shared;
    for (std::size_t i = 0; i < sharedCount; ++i) {
        shared.push_back(ArchTestNode::make("shared " + std::to_string(i)));
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto member = ArchTestNode::make("member " + std::to_string(i));
        member->addChild("first of " + std::to_string(i));
        member->addChild("second of " + std::to_string(i))->shared = shared[(i + 1) % sharedCount];
        member->shared = shared[i % sharedCount];
        made->table.emplace(member->name, member);
        made->list.push_back(member);
    }
    for (std::size_t i = 0; i < count; ++i) {
        made->list[i]->watched = made->list[(i + count / 2) % count];
    }
    return made;
}

class LargeTablesTest : public ArchivingTest {
protected:
    void SetUp() override {
        ArchivingTest::SetUp();
        registry.registerClass<ArchTestCatalog>();
        registry.registerClass<RefusingNode>();
        registry.registerClass<FailingNode>();
        registry.registerClass<ValueHolder>();
        registry.registerClass<HolderList>();
    }

    NQResult<std::shared_ptr<NQObject>> roundTrip(const std::shared_ptr<NQObject>& root) {
        auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
        if (!bytes) {
            return NQFailure(bytes.error());
        }
        return NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, registry);
    }
};

} // namespace

TEST_F(LargeTablesTest, LargeTablesAndListsKeepSharingParentsAndConditionals) {
    auto decoded = roundTrip(catalog(manyMembers));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    auto root = std::dynamic_pointer_cast<ArchTestCatalog>(*decoded);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->list.size(), manyMembers);
    ASSERT_EQ(root->table.size(), manyMembers);

    std::map<std::string, std::shared_ptr<ArchTestNode>> sharedByName;
    for (std::size_t i = 0; i < manyMembers; ++i) {
        const auto& member = root->list[i];
        ASSERT_TRUE(member);
        EXPECT_EQ(member->name, "member " + std::to_string(i));
        // The table and the list hold the very same objects.
        EXPECT_EQ(root->table.at(member->name), member);
        ASSERT_EQ(member->children.size(), 2u);
        for (const auto& child : member->children) {
            EXPECT_EQ(child->parent.lock(), member);
        }
        EXPECT_EQ(member->watched.lock(), root->list[(i + manyMembers / 2) % manyMembers]);
        // Each shared object is one object, whichever member reached it first.
        for (const auto& shared : {member->shared, member->children[1]->shared}) {
            ASSERT_TRUE(shared);
            auto [known, inserted] = sharedByName.try_emplace(shared->name, shared);
            EXPECT_EQ(known->second, shared);
        }
    }
    EXPECT_EQ(sharedByName.size(), sharedCount);
}

// Each member links weakly to the first child of the next one, which a
// thread may reach before that member is decoded: decoded on one thread
// (few members) and on several (many), the links and parents are as written.
TEST_F(LargeTablesTest, WeakLinksToObjectsOfMembersNotYetDecodedKeepTheirOwners) {
    for (const std::size_t count : {std::size_t(20), manyMembers}) {
        auto made = catalog(count);
        for (std::size_t i = 0; i < count; ++i) {
            made->list[i]->watched = made->list[(i + 1) % count]->children[0];
        }
        auto decoded = roundTrip(made);
        ASSERT_TRUE(decoded.has_value()) << count << ": " << decoded.error().description();
        auto root = std::dynamic_pointer_cast<ArchTestCatalog>(*decoded);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->list.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& next = root->list[(i + 1) % count];
            ASSERT_EQ(next->children.size(), 2u);
            EXPECT_EQ(root->list[i]->watched.lock(), next->children[0]) << count << ": member " << i;
            EXPECT_EQ(next->children[0]->parent.lock(), next) << count << ": member " << i;
            EXPECT_EQ(root->table.at(next->name), next);
        }
    }
}

// Many archive entries that are one property-list entry (a megabyte of data),
// held by the members of a large list decoded on several threads: the data
// is read once and every member holds that one copy.
TEST_F(LargeTablesTest, EntriesSharedAcrossALargeListAreReadOnce) {
    using Ref = NQBinaryPlistWriter::Ref;
    NQBinaryPlistWriter writer;
    auto classRecord = [&](std::string_view name) {
        std::pair<Ref, Ref> members[] = {{writer.addString("$classname"), writer.addString(name)}};
        return writer.addDictionary(members);
    };
    std::vector<Ref> objects{writer.addString("$null"), classRecord("ValueHolder"), classRecord("NSArray"),
                             classRecord("HolderList")};
    const std::vector<uint8_t> megabyte(1 << 20, 0xCD);
    const Ref data = writer.addData(megabyte);
    std::vector<Ref> holders;
    for (std::size_t i = 0; i < manyMembers; ++i) {
        objects.push_back(data);
        std::pair<Ref, Ref> members[] = {{writer.addString("value.nq"), writer.addUID(objects.size() - 1)},
                                         {writer.addString("$class"), writer.addUID(1)}};
        objects.push_back(writer.addDictionary(members));
        holders.push_back(writer.addUID(objects.size() - 1));
    }
    std::pair<Ref, Ref> array[] = {{writer.addString("NS.objects"), writer.addArray(holders)},
                                   {writer.addString("$class"), writer.addUID(2)}};
    objects.push_back(writer.addDictionary(array));
    std::pair<Ref, Ref> list[] = {{writer.addString("holders.nq"), writer.addUID(objects.size() - 1)},
                                  {writer.addString("$class"), writer.addUID(3)}};
    objects.push_back(writer.addDictionary(list));
    std::pair<Ref, Ref> top[] = {{writer.addString("root"), writer.addUID(objects.size() - 1)}};
    std::pair<Ref, Ref> archive[] = {{writer.addString("$version"), writer.addInteger(100000)},
                                     {writer.addString("$archiver"), writer.addString("NSKeyedArchiver")},
                                     {writer.addString("$top"), writer.addDictionary(top)},
                                     {writer.addString("$objects"), writer.addArray(objects)}};
    const std::vector<uint8_t> bytes = writer.write(writer.addDictionary(archive));

    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(bytes, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    auto root = std::dynamic_pointer_cast<HolderList>(*decoded);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->holders.size(), manyMembers);
    const uint8_t* copy = root->holders.front()->value.asData().data();
    for (const auto& holder : root->holders) {
        ASSERT_EQ(holder->value.asData().size(), megabyte.size());
        EXPECT_EQ(holder->value.asData().data(), copy);
    }
}

// Each case spoils a catalog; decoded with few members (on one thread) and
// with many, it answers the same.
struct Spoiling {
    const char* what;
    std::function<void(ArchTestCatalog&)> spoil;
};

class LargeTablesSpoiledTest : public LargeTablesTest, public testing::WithParamInterface<Spoiling> {};

// Lets go of what the members own, so that the cycles a spoiling made
// (in the catalog or in what it decoded to) are freed with the test.
struct CyclesBroken {
    std::vector<std::shared_ptr<NQObject>> roots;

    ~CyclesBroken() {
        for (const auto& root : roots) {
            auto catalog = std::dynamic_pointer_cast<ArchTestCatalog>(root);
            if (!catalog) {
                continue;
            }
            for (const auto& member : catalog->list) {
                if (!member) {
                    continue;
                }
                for (const auto& child : member->children) {
                    child->shared.reset();
                }
                member->shared.reset();
            }
            catalog->list.clear();
            catalog->table.clear();
        }
    }
};

TEST_P(LargeTablesSpoiledTest, AnswersWhatOneThreadAnswers) {
    CyclesBroken cycles;
    auto decode = [&](std::size_t count) {
        auto made = catalog(count);
        GetParam().spoil(*made);
        cycles.roots.push_back(made);
        auto decoded = roundTrip(made);
        if (decoded) {
            cycles.roots.push_back(*decoded);
        }
        return decoded;
    };
    auto few = decode(20);
    auto many = decode(manyMembers);
    ASSERT_EQ(few.has_value(), many.has_value());
    if (!few) {
        EXPECT_EQ(many.error().description(), few.error().description());
        return;
    }
    auto fewRoot = std::dynamic_pointer_cast<ArchTestCatalog>(*few);
    auto manyRoot = std::dynamic_pointer_cast<ArchTestCatalog>(*many);
    ASSERT_EQ(fewRoot == nullptr, manyRoot == nullptr);
    if (fewRoot) {
        for (std::size_t i = 0; i < fewRoot->list.size(); ++i) {
            EXPECT_EQ(manyRoot->list[i]->shared == nullptr, fewRoot->list[i]->shared == nullptr) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeTablesSpoiledTest,
    testing::Values(
        Spoiling{"aMemberOwnsTheCatalog",
                 [](ArchTestCatalog& made) {
                     made.list[15]->shared = std::static_pointer_cast<ArchTestNode>(made.shared_from_this());
                 }},
        Spoiling{"aMemberOwnsItself", [](ArchTestCatalog& made) { made.list[4]->shared = made.list[4]; }},
        Spoiling{"twoMembersOwnEachOther",
                 [](ArchTestCatalog& made) {
                     made.list[5]->shared = made.list[12];
                     made.list[12]->shared = made.list[5];
                 }},
        Spoiling{"aChildOwnsItsMember",
                 [](ArchTestCatalog& made) { made.list[9]->children[1]->shared = made.list[9]; }},
        Spoiling{"aMemberDecodesAsNoObject",
                 [](ArchTestCatalog& made) {
                     made.list[3]->children.push_back(std::make_shared<RefusingNode>());
                 }},
        Spoiling{"aSharedObjectDecodesAsNoObject",
                 [](ArchTestCatalog& made) { made.list[7]->shared = std::make_shared<RefusingNode>(); }},
        Spoiling{"aMemberFailsTheUnarchiving",
                 [](ArchTestCatalog& made) {
                     made.list[11]->children.push_back(std::make_shared<FailingNode>());
                 }}),
    [](const testing::TestParamInfo<Spoiling>& info) { return std::string(info.param.what); });
