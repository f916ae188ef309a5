/*
 * Archives graphs whose root has thousands of children and checks that the outcome is the same as
 * if one thread had written them in order. LongList builds the widest graph and expectTheLongList
 * checks its decoded copy with the same index formulas, laterOf and watchedBy, so the two must
 * change together. keyEntriesByText looks below the decoder at the raw property list, where a key
 * written twice would show. The remaining tests cover values that are shared between items, which
 * of two errors is answered, and an exception thrown in the middle of encoding.
 */
#include "ArchivingTestSupport.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

// A long list of objects is written in parts on several threads and joined in
// the list's order. These graphs reach across the parts in every way a model
// does: objects shared by items far apart, an item that an earlier item owns,
// conditional links forward and backward, and long lists inside the items.
// Their lists are long enough to be written in parts even where each item
// writes only itself and its name.

namespace {

// The tests address items 300, 500 and 700 by number, so the length has to stay above 700 besides
// being long enough for parts.
constexpr std::size_t listLength = 8192;
// The first seven children meet one shared object each, in order. expectTheLongList relies on this
// when it collects the objects it later compares with.
constexpr std::size_t sharedCount = 7;
constexpr std::size_t laterCount = 5;

// The later shared object a grandchild refers to: none among the items the
// archive writes before the parts, each met first by several parts at once.
std::optional<std::size_t> laterOf(std::size_t index) {
    // Runs of 37 neighbours get the same object: 40 to 73 give 1, 74 to 110 give 2, and at 185 the
    // division gives 5, which wraps round to 0.
    return index < 40 ? std::nullopt : std::optional<std::size_t>((index / 37) % laterCount);
}

std::size_t watchedBy(std::size_t index) {
    // The factor 389 is odd and the length is a power of two, so different items watch different
    // ones. No item watches itself, as that would need 388 * index + 17 to be a multiple of 8192,
    // and that sum is odd. Item 1 watches 406, ahead of it, and item 8191 watches 7820, behind it.
    return (index * 389 + 17) % listLength;
}

// Keeps the whole graph alive for as long as a test uses it. The orphan needs its own member
// because the children only watch it weakly, and it should still exist while they are being
// archived.
struct LongList {
    std::shared_ptr<ArchTestNode> root = ArchTestNode::make("root");
    std::vector<std::shared_ptr<ArchTestNode>> shared;
    std::vector<std::shared_ptr<ArchTestNode>> later;
    std::shared_ptr<ArchTestNode> orphan = ArchTestNode::make("orphan");

    LongList() {
        for (std::size_t index = 0; index < sharedCount; ++index) {
            shared.push_back(ArchTestNode::make("shared " + std::to_string(index)));
        }
        for (std::size_t index = 0; index < laterCount; ++index) {
            later.push_back(ArchTestNode::make("later " + std::to_string(index)));
        }
        for (std::size_t index = 0; index < listLength; ++index) {
            auto child = root->addChild("child " + std::to_string(index));
            // The grandchild takes place 0 among the child's children. The checks find it with
            // front(), so nothing may be added to a child before it.
            auto grandchild = child->addChild("grandchild " + std::to_string(index));
            child->shared = shared[index % sharedCount];
            if (std::optional<std::size_t> laterIndex = laterOf(index)) {
                grandchild->shared = later[*laterIndex];
            }
        }
        auto& children = root->children;
        // The watches need a second pass, since many of them point forward to children that the
        // first loop has not made yet. Every hundredth child watches the orphan, beginning with
        // child 0.
        for (std::size_t index = 0; index < listLength; ++index) {
            children[index]->watched = index % 100 == 0 ? orphan : children[watchedBy(index)];
        }
        // The last item is owned by the first one too, which writes it first.
        children.front()->children.front()->shared = children.back();
        // These make a long list inside an item. Together with the grandchild, child 500 ends up
        // with 301 children.
        for (std::size_t index = 0; index < 300; ++index) {
            children[500]->addChild("inner " + std::to_string(index));
        }
    }
};

// Checks identity as well as content, by remembering the first decoded instance of each shared
// object and comparing the later ones with it. A failed ASSERT leaves only this function, not the
// test that called it.
void expectTheLongList(const std::shared_ptr<ArchTestNode>& root) {
    ASSERT_EQ(root->name, "root");
    const auto& children = root->children;
    ASSERT_EQ(children.size(), listLength);
    std::vector<std::shared_ptr<ArchTestNode>> shared;
    // This one is sized up front and filled by number, because the objects are not met from 0
    // upwards: item 40, the first to have one, refers to number 1.
    std::vector<std::shared_ptr<ArchTestNode>> later(laterCount);
    for (std::size_t index = 0; index < listLength; ++index) {
        const auto& child = children[index];
        SCOPED_TRACE("child " + std::to_string(index));
        EXPECT_EQ(child->name, "child " + std::to_string(index));
        EXPECT_EQ(child->parent.lock(), root);
        ASSERT_GE(child->children.size(), 1u);
        EXPECT_EQ(child->children.front()->name, "grandchild " + std::to_string(index));
        EXPECT_EQ(child->children.front()->parent.lock(), child);
        if (std::optional<std::size_t> laterIndex = laterOf(index)) {
            const auto& laterShared = child->children.front()->shared;
            ASSERT_TRUE(laterShared);
            EXPECT_EQ(laterShared->name, "later " + std::to_string(*laterIndex));
            if (!later[*laterIndex]) {
                later[*laterIndex] = laterShared;
            }
            EXPECT_EQ(laterShared, later[*laterIndex]) << "one object, whichever parts met it first";
        }
        ASSERT_TRUE(child->shared);
        // Names are checked once, on the first meeting. After that a comparison of pointers is
        // enough, and it also catches a second copy with an equal name.
        if (index < sharedCount) {
            EXPECT_EQ(child->shared->name, "shared " + std::to_string(index));
            shared.push_back(child->shared);
        } else {
            EXPECT_EQ(child->shared, shared[index % sharedCount])
                << "one object, however many parts refer to it";
        }
        if (index % 100 == 0) {
            EXPECT_TRUE(child->watched.expired()) << "watches an object archived nowhere in full";
        } else {
            EXPECT_EQ(child->watched.lock(), children[watchedBy(index)]);
        }
    }
    // Grandchild 0 has no later object, since 0 is below 40, so LongList could use its shared
    // reference for the last item. That item must be one object, whether it is reached from here
    // or from the end of the list.
    EXPECT_EQ(children.front()->children.front()->shared, children.back());
    ASSERT_EQ(children[500]->children.size(), 301u);
    EXPECT_EQ(children[500]->children.back()->name, "inner 299");
    EXPECT_EQ(children[500]->children.back()->parent.lock(), children[500]);
}

// A node whose encoding throws, as one would when memory runs out.
class ArchTestThrowingNode : public ArchTestNode {
public:
    NQ_OBJECT_CLASS(ArchTestThrowingNode)
    void encodeWithCoder(NQKeyedArchiver&) const override {
        throw std::runtime_error("thrown while encoding");
    }
};

// The entries every dictionary of a binary property list uses as keys, by
// their texts (ASCII ones), read from the bytes as they are.
std::map<std::string, std::set<uint64_t>> keyEntriesByText(const std::vector<uint8_t>& bytes) {
    // Numbers in the format are big-endian, so the bytes 01 02 give 258. Access through at()
    // throws on an offset outside the data instead of reading past its end.
    auto number = [&](std::size_t at, std::size_t width) {
        uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value = (value << 8) | bytes.at(at + i);
        }
        return value;
    };
    // The last 32 bytes describe the file: byte 6 is the width of an offset, byte 7 the width of
    // an object reference, bytes 8 to 15 the count of objects and bytes 24 to 31 the place of the
    // offset table.
    const std::size_t trailer = bytes.size() - 32;
    const std::size_t offsetSize = bytes.at(trailer + 6);
    const std::size_t referenceSize = bytes.at(trailer + 7);
    const uint64_t objectCount = number(trailer + 8, 8);
    const uint64_t offsetTable = number(trailer + 24, 8);
    auto offsetOf = [&](uint64_t object) { return number(offsetTable + object * offsetSize, offsetSize); };
    // The count of an object's items, and where they start.
    auto counted = [&](std::size_t at) -> std::pair<uint64_t, std::size_t> {
        // A count below 15 sits in the low half of the marker byte. 15 itself means that an
        // integer follows: DF 10 14 has a width of 1 byte and a count of 20, and its items start
        // three bytes after the marker.
        if ((bytes.at(at) & 0x0F) != 0x0F) {
            return {bytes.at(at) & 0x0F, at + 1};
        }
        const std::size_t width = std::size_t(1) << (bytes.at(at + 1) & 0x0F);
        return {number(at + 2, width), at + 2 + width};
    };
    std::map<std::string, std::set<uint64_t>> entries;
    for (uint64_t object = 0; object < objectCount; ++object) {
        const std::size_t at = offsetOf(object);
        if ((bytes.at(at) & 0xF0) != 0xD0) {
            continue;
        }
        const auto [count, keys] = counted(at);
        // A dictionary stores all its key references first and the references to its values after
        // them, so reading count references from here touches the keys alone.
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t key = number(keys + i * referenceSize, referenceSize);
            const std::size_t keyAt = offsetOf(key);
            EXPECT_EQ(bytes.at(keyAt) & 0xF0, 0x50) << "an ASCII key";
            const auto [length, text] = counted(keyAt);
            entries[std::string(bytes.begin() + text, bytes.begin() + text + length)].insert(key);
        }
    }
    return entries;
}

} // namespace

TEST_F(ArchivingTest, EachKeyIsOneEntryThoughPartsMeetItFirst) {
    // Records far into the list, in many parts, have keys that no item the
    // archive writes before the parts has; the root, a record, writes them
    // again after the list.
    auto root = std::make_shared<ArchTestRecord>();
    for (std::size_t index = 0; index < listLength; ++index) {
        // Item 50 is the first record and 8150 the last, 163 in all.
        if (index >= 40 && index % 50 == 0) {
            auto record = std::make_shared<ArchTestRecord>();
            record->signedNumber = static_cast<int64_t>(index);
            root->children.push_back(record);
        } else {
            root->children.push_back(ArchTestNode::make("child " + std::to_string(index)));
        }
    }
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().description();
    const auto entries = keyEntriesByText(*bytes);
    // Makes sure that a key written only by records was found at all. The loop after it would also
    // pass on a map that lacks the key in question.
    ASSERT_TRUE(entries.contains("signed.nq"));
    for (const auto& [text, keys] : entries) {
        EXPECT_EQ(keys.size(), 1u) << text;
    }
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(*bytes, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    ASSERT_EQ((*decoded)->children.size(), listLength);
    for (std::size_t index = 0; index < listLength; ++index) {
        auto record = std::dynamic_pointer_cast<ArchTestRecord>((*decoded)->children[index]);
        // The class of each decoded item shows its position, so an item joined in the wrong place
        // is noticed even where its number is not checked.
        ASSERT_EQ(record != nullptr, index >= 40 && index % 50 == 0) << index;
        if (record) {
            EXPECT_EQ(record->signedNumber, static_cast<int64_t>(index));
        }
    }
    EXPECT_EQ(NQKeyedArchiver::archivedDataWithRootObject(root).value(), *bytes);
}

TEST_F(ArchivingTest, ALongListWrittenInPartsDecodesAsTheGraphAndTheSameEachTime) {
    LongList list;
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(list.root);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().description();
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(*bytes, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    expectTheLongList(*decoded);

    // Thread timing can differ from run to run, so one equal result would say little. The bytes
    // must match on each of three more runs.
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(NQKeyedArchiver::archivedDataWithRootObject(list.root).value(), *bytes)
            << "the archive does not depend on which thread wrote which part";
    }
    const auto path = folder() / "model.appm";
    auto file = NQAtomicFile::create(path);
    ASSERT_TRUE(file.has_value());
    // The same graph goes straight into a file here. Both the bytes and the digest answered are
    // held against the archive made in memory, and the file is read only after commit has put it
    // in place.
    NQResult<NQContentDigest::Digest> digest = NQKeyedArchiver::archiveRootObjectIntoFile(list.root, *file);
    ASSERT_TRUE(digest.has_value()) << digest.error().description();
    ASSERT_EQ(file->commit(false), std::nullopt);
    EXPECT_EQ(readBytes(path), *bytes);
    EXPECT_EQ(*digest, NQContentDigest::digest(*bytes));
}

TEST_F(ArchivingTest, ValuesAndStringsInPartsKeepTheirSharing) {
    auto root = ArchTestNode::make("root");
    auto plain = ArchTestNode::make("in values");
    // A table every record holds, as the model shares equal ones.
    const NQValue shared = NQValue::dictionary(
        {{"kind", NQValue::string("shared")}, {"list", NQValue::array({NQValue::integer(7)})}});
    for (std::size_t index = 0; index < listLength; ++index) {
        auto record = std::make_shared<ArchTestRecord>();
        // Names and texts repeat throughout the list on purpose, with two names and five texts, so
        // that equal strings are met in many parts.
        record->name = index % 2 == 0 ? "even" : "odd";
        record->signedNumber = -static_cast<int64_t>(index);
        record->unsignedNumber = UINT64_MAX - index;
        record->text =
            index % 3 == 0 ? std::nullopt : std::optional<std::string>("text " + std::to_string(index % 5));
        // The items list differs in each record, while "object" and "shared" put the same node and
        // the same table into all of them. Decoding must keep the first apart and the other two
        // together.
        record->value = NQValue::dictionary(
            {{"items",
              NQValue::array({NQValue::integer(static_cast<int64_t>(index)), NQValue::string("same")})},
             {"empty", NQValue::array({})},
             {"object", NQValue::object(plain)},
             {"shared", shared}});
        root->children.push_back(record);
    }
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().description();
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(*bytes, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    ASSERT_EQ((*decoded)->children.size(), listLength);
    std::shared_ptr<NQObject> decodedPlain;
    NQValue decodedShared;
    for (std::size_t index = 0; index < listLength; ++index) {
        auto record = std::dynamic_pointer_cast<ArchTestRecord>((*decoded)->children[index]);
        ASSERT_TRUE(record);
        SCOPED_TRACE("record " + std::to_string(index));
        EXPECT_EQ(record->name, index % 2 == 0 ? "even" : "odd");
        EXPECT_EQ(record->signedNumber, -static_cast<int64_t>(index));
        EXPECT_EQ(record->unsignedNumber, UINT64_MAX - index);
        EXPECT_EQ(record->text, index % 3 == 0
                                    ? std::nullopt
                                    : std::optional<std::string>("text " + std::to_string(index % 5)));
        const NQValue& items = record->value["items"];
        EXPECT_EQ(items.at(0).asInt64(), static_cast<int64_t>(index));
        EXPECT_EQ(items.at(1).stringView(), "same");
        EXPECT_TRUE(record->value["empty"].isArray() && record->value["empty"].empty());
        const std::shared_ptr<NQObject> object = record->value["object"].asObject();
        ASSERT_TRUE(object);
        if (!decodedPlain) {
            decodedPlain = object;
        }
        EXPECT_EQ(object, decodedPlain) << "one object, however many parts refer to it";
        const NQValue& table = record->value["shared"];
        // Equality alone would also hold for separate copies of the table, so the check of the
        // node after it is the one that proves the sharing.
        EXPECT_EQ(table, shared);
        if (!decodedShared) {
            decodedShared = table;
        }
        EXPECT_TRUE(table.isSameNode(decodedShared)) << "one table, however many parts refer to it";
    }
}

TEST_F(ArchivingTest, APartThatFailsFailsTheArchiveWithTheFirstErrorInTheList) {
    auto root = ArchTestNode::make("root");
    for (std::size_t index = 0; index < listLength; ++index) {
        root->addChild("child " + std::to_string(index));
    }
    // Too deep in the 300th item, not archivable in the 700th: the list's order tells which error is
    // answered.
    auto deep = root->children[300];
    // Hangs a chain of 600 nodes on item 300, each owning the next through shared, which goes
    // beyond the depth the archiver accepts.
    for (std::size_t depth = 0; depth < 600; ++depth) {
        deep->shared = ArchTestNode::make(std::to_string(depth));
        deep = deep->shared;
    }
    auto record = std::make_shared<ArchTestRecord>();
    record->value = NQValue::array({NQValue::object(std::make_shared<ArchTestPlain>())});
    root->children[700] = record;
    // Item 700 may well be reached first by another thread, yet the error of item 300 has to be
    // answered each time.
    for (int again = 0; again < 3; ++again) {
        auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
        ASSERT_FALSE(bytes.has_value());
        EXPECT_NE(bytes.error().localizedDescription().find("nested too deeply"), std::string::npos)
            << bytes.error().localizedDescription();
    }
    // With the chain gone, item 700 holds the only error left. That it is answered now shows that
    // it was there in the runs before and was passed over.
    root->children[300]->shared = nullptr;
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
    ASSERT_FALSE(bytes.has_value());
    EXPECT_NE(bytes.error().localizedDescription().find("ArchTestPlain"), std::string::npos);
    const auto path = folder() / "model.appm";
    // A value in the optional is the error here, and success would be an empty one. After a
    // failure nothing may lie at the path.
    EXPECT_TRUE(NQKeyedArchiver::archiveRootObjectToFile(root, path).has_value());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ArchivingTest, AnExceptionInAPartEndsTheArchiveAndReachesTheCaller) {
    // Wherever the throwing item is (among those written first, in a part,
    // in the last part), every thread stops and the caller gets the exception.
    for (const std::size_t thrower : {std::size_t(3), std::size_t(500), listLength - 1}) {
        auto root = ArchTestNode::make("root");
        for (std::size_t index = 0; index < listLength; ++index) {
            root->addChild("child " + std::to_string(index));
        }
        root->children[thrower] = std::make_shared<ArchTestThrowingNode>();
        EXPECT_THROW(NQKeyedArchiver::archivedDataWithRootObject(root), std::runtime_error) << thrower;
        // The same root with a plain node in that place must archive normally, so the exception
        // may leave nothing behind that hinders the next archive.
        root->children[thrower] = ArchTestNode::make("again");
        EXPECT_TRUE(NQKeyedArchiver::archivedDataWithRootObject(root).has_value()) << thrower;
    }
}
