/*
 * Writes objects, values and scalars with NQKeyedArchiver, reads them back with NQKeyedUnarchiver
 * and compares the results, including the failures both can answer. Most tests use the calls that
 * take or answer a whole root object. Others encode under top-level keys by hand, call
 * finishEncoding once and open an unarchiver on the bytes. Decoding also takes a registry that
 * makes instances by class name, and several tests pass one of their own to put a different class
 * behind an archived name. Failures arrive as results or optional errors that the tests inspect.
 */
#include "ArchivingTestSupport.h"

#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/files/NQFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>

namespace {

// root ── a ── a1          a, b and a1 share one strong `shared` object;
//      └─ b                a watches b (archived in full), b watches an orphan (never archived in full).
struct Graph {
    // The members are initialised in the order of their declaration, and each addChild needs its
    // parent to exist, so root has to come before a and b, and a before a1.
    std::shared_ptr<ArchTestNode> root = ArchTestNode::make("root");
    std::shared_ptr<ArchTestNode> a = root->addChild("a");
    std::shared_ptr<ArchTestNode> b = root->addChild("b");
    std::shared_ptr<ArchTestNode> a1 = a->addChild("a1");
    std::shared_ptr<ArchTestNode> sharedNode = ArchTestNode::make("shared");
    // Held here so that it is alive while the graph is archived, although b refers to it only
    // weakly.
    std::shared_ptr<ArchTestNode> orphan = ArchTestNode::make("orphan");

    Graph() {
        a->shared = b->shared = a1->shared = sharedNode;
        a->watched = b;
        b->watched = orphan;
    }
};

// Each node owns the next through shared, so the nesting is as deep as the chain is long: chain(3)
// gives 0, 1 and 2. A length of 0 still gives the one node "0".
std::shared_ptr<ArchTestNode> chain(std::size_t length) {
    auto head = ArchTestNode::make("0");
    auto node = head;
    for (std::size_t i = 1; i < length; ++i) {
        node->shared = ArchTestNode::make(std::to_string(i));
        node = node->shared;
    }
    return head;
}

// Two interfaces, answered by a node and by a class that is no NQObject.
class ArchTestFace {
public:
    virtual ~ArchTestFace() = default;
    virtual int face() const = 0;
};
class ArchTestOtherFace {
public:
    virtual ~ArchTestOtherFace() = default;
    virtual int otherFace() const = 0;
};
// The node side sits between two interfaces that have no base in common with it. Getting from
// either interface to the NQObject needs a cast across the bases, and the address may change on
// the way.
class ArchTestTwoFaces : public ArchTestOtherFace, public ArchTestNode, public ArchTestFace {
public:
    int face() const override { return 1; }
    int otherFace() const override { return 2; }
};
// The counterpart that has no NQObject in it, for which objectOf must answer null.
class ArchTestFaceOnly : public ArchTestFace {
public:
    int face() const override { return 3; }
};

} // namespace

TEST_F(ArchivingTest, GraphRoundTripsThroughAFileKeepingSharingParentsAndConditionals) {
    Graph graph;
    auto path = folder() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(graph.root, path), std::nullopt);

    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<ArchTestNode>(path, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    auto root = *decoded;
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "root");
    // The root was never given a parent, so its weak link must decode as empty and not as some
    // other node.
    EXPECT_TRUE(root->parent.expired());
    ASSERT_EQ(root->children.size(), 2u);
    auto a = root->children[0];
    auto b = root->children[1];
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(b->name, "b");
    ASSERT_EQ(a->children.size(), 1u);
    auto a1 = a->children[0];
    EXPECT_EQ(a1->name, "a1");

    // Weak parents resolve to the decoded parents, not to copies.
    EXPECT_EQ(a->parent.lock(), root);
    EXPECT_EQ(b->parent.lock(), root);
    EXPECT_EQ(a1->parent.lock(), a);

    // The shared object is one object after decoding too.
    ASSERT_TRUE(a->shared);
    EXPECT_EQ(a->shared->name, "shared");
    EXPECT_EQ(a->shared, b->shared);
    EXPECT_EQ(a->shared, a1->shared);

    // A conditional reference survives only when its object is archived in full elsewhere.
    EXPECT_EQ(a->watched.lock(), b);
    EXPECT_TRUE(b->watched.expired());
}

TEST_F(ArchivingTest, ConditionalRootWithoutAFullCopyDecodesAsNoObject) {
    auto node = ArchTestNode::make("alone");
    NQKeyedArchiver archiver;
    // A conditional reference does not archive its object by itself, and nothing else here encodes
    // the node in full.
    archiver.encodeConditionalObject(node, "root");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, registry);
    ASSERT_TRUE(decoded.has_value());
    // The outcome counts as a success with a null object. A caller that takes has_value() for the
    // presence of an object would be misled.
    EXPECT_EQ(*decoded, nullptr);
}

// A key given as a default string_view (no text at all) is the empty key,
// not whatever the archive wrote first.
TEST_F(ArchivingTest, AnEmptyKeyWithNoTextIsTheEmptyKey) {
    NQKeyedArchiver archiver;
    // A first entry with a different number makes a mix-up visible, since the lookup of the empty
    // key would then answer 9 and not 7.
    archiver.encodeInteger(9, "n");
    archiver.encodeInteger(7, std::string_view());
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto plist = NQPropertyListSerialization::propertyListWithData(*bytes);
    ASSERT_TRUE(plist.has_value()) << plist.error().description();
    // Reading the plain property list skips the unarchiver's own handling of keys, so this checks
    // what was really written under $top.
    const NQValue top = (*plist)["$top"];
    EXPECT_EQ(top[""].asInt64(), 7);
    EXPECT_EQ(top["n"].asInt64(), 9);
    EXPECT_EQ(top.members().size(), 2u);
}

TEST_F(ArchivingTest, ConditionalReferenceMetBeforeTheFullCopyResolves) {
    auto root = ArchTestNode::make("root");
    auto later = ArchTestNode::make("later");
    root->watched = later; // encoded before the children, which hold the full copy
    root->children.push_back(later);
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
    ASSERT_TRUE(bytes.has_value());
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(*bytes, registry);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ((*decoded)->children.size(), 1u);
    // The weak reference must resolve to the very object in the children list, although it was
    // written when that object had no full copy yet.
    EXPECT_EQ((*decoded)->watched.lock(), (*decoded)->children[0]);
}

// An archive of several megabytes written into a file as it is made, a chunk
// at a time, holds the bytes of the archive made in memory, and decodes; the
// digest answered is the one of those bytes: taken on the way, or read again
// when a conditional reference resolved at the end changed bytes already written.
TEST_F(ArchivingTest, AnArchiveWrittenIntoAFileIsTheArchiveWithItsDigest) {
    // The second pass adds a link from the first child to the last. The last child is written long
    // after the link, which is the case in which bytes already in the file have to change.
    for (const bool forwardConditional : {false, true}) {
        auto root = ArchTestNode::make("root");
        for (int i = 0; i < 60000; ++i) {
            root->addChild("child number " + std::to_string(i));
        }
        if (forwardConditional) {
            root->children.front()->watched = root->children.back();
        }
        const std::vector<uint8_t> whole = NQKeyedArchiver::archivedDataWithRootObject(root).value();
        const auto path = folder() / (forwardConditional ? "forward.appm" : "model.appm");
        auto file = NQAtomicFile::create(path);
        ASSERT_TRUE(file.has_value());
        NQResult<NQContentDigest::Digest> digest = NQKeyedArchiver::archiveRootObjectIntoFile(root, *file);
        ASSERT_TRUE(digest.has_value()) << digest.error().description();
        // The content goes to the atomic file first and shows at the path only after commit, so
        // the order of this check and the commit matters.
        EXPECT_FALSE(std::filesystem::exists(path)) << "the caller puts the file in place";
        ASSERT_EQ(file->commit(false), std::nullopt);
        const std::vector<uint8_t> written = NQFiles::dataWithContentsOfFile(path).value();
        // 3 << 20 is 3145728 bytes, about 52 for each of the 60000 children. A much smaller count
        // of children would no longer reach it.
        EXPECT_GT(written.size(), std::size_t(3) << 20) << "the archive spans several chunks";
        EXPECT_EQ(written, whole) << "forward conditional: " << forwardConditional;
        EXPECT_EQ(*digest, NQContentDigest::digest(written))
            << "forward conditional: " << forwardConditional;
        auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(written, registry);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ((*decoded)->children.size(), 60000u);
        EXPECT_EQ((*decoded)->children.back()->name, "child number 59999");
        // Without the link, lock() gives null, which differs from the last child. One comparison
        // with the flag therefore covers both passes.
        EXPECT_EQ((*decoded)->children.front()->watched.lock() == (*decoded)->children.back(),
                  forwardConditional);
    }
}

// Holds a list and a table of nodes (with a none in each, and empty ones) and a table of texts,
// archived either as lists and tables of objects or as the values made of them.
class ArchTestCollections : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(ArchTestCollections)

    bool asValues = false;
    std::vector<std::shared_ptr<ArchTestNode>> list;
    std::map<std::string, std::shared_ptr<ArchTestNode>> table;
    std::map<std::string, std::string> texts;

    // Both branches must write the same keys in the same order, because the test compares the two
    // archives byte for byte. A key added to one branch has to be added to the other at the same
    // place.
    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        const std::vector<std::shared_ptr<ArchTestNode>> noList;
        const std::map<std::string, std::shared_ptr<ArchTestNode>> noTable;
        const std::map<std::string, std::string> noTexts;
        if (!asValues) {
            coder.encodeObjectArray(list, "list.nq");
            coder.encodeObjectDictionary(table, "table.nq");
            coder.encodeObjectArray(noList, "noList.nq");
            coder.encodeObjectDictionary(noTable, "noTable.nq");
            coder.encodeStringDictionary(texts, "texts.nq");
            coder.encodeStringDictionary(noTexts, "noTexts.nq");
            return;
        }
        NQValueArrayBuilder items;
        // An empty pointer in the list becomes a value as well and is not skipped, so the places
        // of the later items stay the same as in the object list.
        for (const auto& node : list) {
            items.push(NQValue::object(node));
        }
        std::vector<std::pair<std::string, NQValue>> members;
        // A std::map is walked in the order of its keys, which gives the members a fixed order
        // here too.
        for (const auto& [name, node] : table) {
            members.emplace_back(name, NQValue::object(node));
        }
        coder.encodeValue(items.build(), "list.nq");
        coder.encodeValue(NQValue::dictionary(std::move(members)), "table.nq");
        coder.encodeValue(NQValue::array({}), "noList.nq");
        coder.encodeValue(NQValue::dictionary({}), "noTable.nq");
        std::vector<std::pair<std::string, NQValue>> textMembers;
        for (const auto& [name, text] : texts) {
            textMembers.emplace_back(name, NQValue::string(text));
        }
        coder.encodeValue(NQValue::dictionary(std::move(textMembers)), "texts.nq");
        coder.encodeValue(NQValue::dictionary({}), "noTexts.nq");
    }
    // Reads nothing and accepts, as the one test that uses the class compares archives and never
    // decodes them.
    bool initWithCoder(NQKeyedUnarchiver&) override { return true; }
};

TEST_F(ArchivingTest, ListsAndTablesOfObjectsAndTextsArchiveAsTheValuesOfThem) {
    auto shared = ArchTestNode::make("shared");
    auto collections = std::make_shared<ArchTestCollections>();
    // The list has an empty place and the same node twice, and the table holds that node once
    // more. Sharing and gaps must therefore be written alike by both branches.
    collections->list = {ArchTestNode::make("first"), nullptr, shared, shared};
    collections->table = {{"a", shared}, {"b", nullptr}, {"c", ArchTestNode::make("c")}};
    // A text that is also a name, or a key of the table, is one string object.
    collections->texts = {{"Hello", "Bonjour"}, {"a", "Hello"}, {"Yes", "Sí"}, {"Empty", ""}};
    const std::vector<uint8_t> asObjects = NQKeyedArchiver::archivedDataWithRootObject(collections).value();
    // The same instance is archived again with the switch set, so both archives have the same
    // objects to write and differ only in the calls that wrote them.
    collections->asValues = true;
    EXPECT_EQ(asObjects, NQKeyedArchiver::archivedDataWithRootObject(collections).value());
}

TEST_F(ArchivingTest, WritingReplacesTheFileAtomicallyAndLeavesNoTemporaryFile) {
    auto path = folder() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(ArchTestNode::make("first"), path), std::nullopt);
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(ArchTestNode::make("second"), path), std::nullopt);

    // The empty braces stand for the end iterator, so this collects all entries of the folder. A
    // temporary file left over from either write would make a second one.
    std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(folder()), {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].filename(), "model.appm");
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<ArchTestNode>(path, registry);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ((*decoded)->name, "second");
}

TEST_F(ArchivingTest, WritingIntoAMissingFolderAnswersAnError) {
    auto path = folder() / "missing" / "model.appm";
    auto error = NQKeyedArchiver::archiveRootObjectToFile(ArchTestNode::make("x"), path);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->isModelError());
    EXPECT_NE(error->localizedDescription().find("model.appm"), std::string::npos);
    // The writer may not create the folder on its own as a side effect of the failed attempt.
    EXPECT_FALSE(std::filesystem::exists(folder() / "missing"));
}

// A file of several pieces (read on several threads) decodes whole, after
// its check has seen every byte; a refused one answers the check's error.
TEST_F(ArchivingTest, LargeFilesReadInPiecesDecodeWhole) {
    auto record = std::make_shared<ArchTestRecord>();
    // 40 << 20 is 41943040 bytes, large enough for the file to be read in several pieces.
    std::vector<uint8_t> payload(std::size_t(40) << 20);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes, and pieces put together in the wrong order
        // could look right. The slow term breaks that: byte 0 is 0, while byte 65536 is 15.
        payload[i] = static_cast<uint8_t>(i * 7 + i / 4099);
    }
    record->value = NQValue::data(payload);
    const auto path = folder() / "large.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(record, path), std::nullopt);
    const std::vector<uint8_t> written = NQFiles::dataWithContentsOfFile(path).value();
    for (const bool passes : {true, false}) {
        // The check takes the file's bytes and answers an error to refuse them or nothing to
        // accept. It compares them with the file as read by other means, so a piece missing or out
        // of place fails in both passes.
        auto check = [&](std::span<const uint8_t> bytes) -> std::optional<NQError> {
            EXPECT_TRUE(std::ranges::equal(bytes, written));
            if (passes) {
                return std::nullopt;
            }
            return NQError::defaultNQErrorWithDeveloperDescription("refused");
        };
        auto decoded = NQKeyedUnarchiver::unarchiveCheckedObjectWithFile(path, check, registry);
        if (!passes) {
            ASSERT_FALSE(decoded.has_value());
            EXPECT_EQ(decoded.error().developerDescription(), "refused");
            continue;
        }
        ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
        auto decodedRecord = std::dynamic_pointer_cast<ArchTestRecord>(*decoded);
        ASSERT_TRUE(decodedRecord);
        ASSERT_TRUE(decodedRecord->value.isData());
        EXPECT_TRUE(std::ranges::equal(decodedRecord->value.asData(), payload));
    }
}

TEST_F(ArchivingTest, ReadingAMissingFileAnswersAnError) {
    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithFile(folder() / "none.appm", registry);
    ASSERT_FALSE(decoded.has_value());
    // The message has to name the file, so that a user can tell which one could not be read.
    EXPECT_NE(decoded.error().localizedDescription().find("none.appm"), std::string::npos);
}

// One row of the table below. An empty optional for the text means no text at all, which must stay
// different from a text of length 0.
struct ScalarCase {
    const char* label;
    int64_t signedNumber;
    uint64_t unsignedNumber;
    int32_t smallNumber;
    double real;
    bool flag;
    std::optional<std::string> text;
};

TEST_F(ArchivingTest, ScalarsAndStringsRoundTripExactly) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The rows sit on borders: INT64_MAX + 1 fits only an unsigned number, and 255, 256, 65535 and
    // 65536 lie on either side of one and two bytes. The text with a NUL is given its length, as
    // the constructor would otherwise stop after "nul ".
    const ScalarCase cases[] = {
        {"extremes", INT64_MIN, UINT64_MAX, INT32_MIN, std::numeric_limits<double>::quiet_NaN(), true, ""},
        {"just above int64", INT64_MAX, uint64_t(INT64_MAX) + 1, INT32_MAX, infinity, false, std::nullopt},
        {"small", -1, 0, -1, -infinity, true, "Grüße, 日本語, 😀 and ℕ"},
        {"negative zero", 255, 256, 65536, -0.0, false,
         std::string("nul \0 inside, \t\n and a longer text", 33)},
        {"denormal", -129, 65535, 0, std::numeric_limits<double>::denorm_min(), true, "a"},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto record = std::make_shared<ArchTestRecord>();
        record->name = c.label;
        record->signedNumber = c.signedNumber;
        record->unsignedNumber = c.unsignedNumber;
        record->smallNumber = c.smallNumber;
        record->real = c.real;
        record->flag = c.flag;
        record->text = c.text;
        auto bytes = NQKeyedArchiver::archivedDataWithRootObject(record);
        ASSERT_TRUE(bytes.has_value());
        auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestRecord>(*bytes, registry);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
        ASSERT_TRUE(*decoded);
        const ArchTestRecord& back = **decoded;
        EXPECT_EQ(back.name, c.label);
        EXPECT_EQ(back.signedNumber, c.signedNumber);
        EXPECT_EQ(back.unsignedNumber, c.unsignedNumber);
        EXPECT_EQ(back.smallNumber, c.smallNumber);
        // NaN needs its own branch, since comparing it with itself gives false.
        if (std::isnan(c.real)) {
            EXPECT_TRUE(std::isnan(back.real));
        } else {
            EXPECT_EQ(back.real, c.real);
            // -0.0 equals 0.0, so the comparison before this one cannot notice a lost sign.
            EXPECT_EQ(std::signbit(back.real), std::signbit(c.real));
        }
        EXPECT_EQ(back.flag, c.flag);
        EXPECT_EQ(back.text, c.text);
    }
}

TEST_F(ArchivingTest, ValueTreesRoundTripWithObjectsInside) {
    const uint8_t bytes[] = {0, 1, 2, 0xFF};
    NQValueDictionaryBuilder inner;
    // UINT64_MAX and INT64_MIN together fit no single 64-bit type, so the archive has to keep the
    // signedness of each number. "$class" is also the key under which an archived object names its
    // class, and as a caller's key it must still come back unchanged.
    inner.set("max", NQValue::unsignedInteger(UINT64_MAX))
        .set("min", NQValue::integer(INT64_MIN))
        .set("pi", NQValue::real(3.141592653589793))
        .set("yes", NQValue::boolean(true))
        .set("no", NQValue::boolean(false))
        .set("nothing", NQValue::null())
        .set("empty", NQValue::string(""))
        .set("ñandú", NQValue::string("ñandú"))
        .set("$class", NQValue::string("a key of the caller's own"))
        .set("$$", NQValue::integer(2))
        .set("bytes", NQValue::data(bytes))
        .set("no bytes", NQValue::data({}))
        .set("when", NQValue::date(NQDate{-1234.5}))
        .set("list", NQValue::array(
                         {NQValue::integer(1), NQValue::string("two"), NQValue::array({}), NQValue::null()}));
    // The same text with accents appears as a key, as a value and again outside the dictionary.
    // Empty containers are included at both levels.
    NQValue tree = NQValue::array({inner.build(), NQValue::dictionary({}), NQValue::string("ñandú")});

    auto leaf = ArchTestNode::make("leaf");
    auto record = std::make_shared<ArchTestRecord>();
    record->name = "record";
    record->text = "t";
    record->shared = leaf;
    // The leaf is reachable through record->shared and through this value, which is what the check
    // of identity at the end depends on.
    record->value = NQValue::dictionary({{"tree", tree}, {"leaf", NQValue::object(leaf)}});

    auto archived = NQKeyedArchiver::archivedDataWithRootObject(record);
    ASSERT_TRUE(archived.has_value());
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestRecord>(*archived, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    const NQValue& value = (*decoded)->value;
    EXPECT_EQ(value["tree"], tree) << value["tree"].description();
    // The kinds are checked one by one in addition to the equality of the whole tree, so the test
    // does not rest on how strictly values of different kinds compare.
    EXPECT_TRUE(value["tree"].at(0)["max"].isUnsigned());
    EXPECT_TRUE(value["tree"].at(0)["nothing"].isNull());
    EXPECT_TRUE(value["tree"].at(0)["bytes"].isData());
    EXPECT_TRUE(value["tree"].at(0)["when"].isDate());
    // An object inside a value is the same object as the one referenced directly.
    auto decodedLeaf = value["leaf"].asObjectOf<ArchTestNode>();
    ASSERT_TRUE(decodedLeaf);
    EXPECT_EQ(decodedLeaf, (*decoded)->shared);
    EXPECT_EQ(decodedLeaf->name, "leaf");
}

TEST_F(ArchivingTest, TopLevelKeysReadWithTypedDecoders) {
    NQKeyedArchiver archiver;
    archiver.encodeUnsignedInteger(UINT64_MAX, "max");
    archiver.encodeInteger(int64_t(INT32_MAX) + 1, "wide");
    archiver.encodeDouble(2.0, "two");
    archiver.encodeBool(true, "yes");
    // An absent string still writes its key, with no text under it, whereas an absent value two
    // lines further on writes no key. containsValueForKey tells the two apart when reading.
    archiver.encodeString(std::nullopt, "none");
    archiver.encodeValue(NQValue::string("dollar"), "$key");
    archiver.encodeValue(NQValue(), "absent");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    // An archiver can be finished only once. A second call answers an error and not the same bytes
    // again.
    EXPECT_FALSE(archiver.finishEncoding().has_value());

    auto opened = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(opened.has_value()) << opened.error().description();
    NQKeyedUnarchiver& coder = **opened;
    EXPECT_EQ(coder.decodeUInt64("max"), UINT64_MAX);
    EXPECT_EQ(coder.decodeInt64("max"), std::nullopt); // not exact as a signed number
    // UINT64_MAX is 18446744073709551615, which a double cannot hold, so it is rounded to 2 to the
    // power of 64. The double decoder accepts that rounding, while the integer decoders refuse
    // whatever is not exact.
    EXPECT_EQ(coder.decodeDouble("max"), 18446744073709551616.0);
    // "wide" holds 2147483648, one more than an int32_t can, so the narrow decoder answers nothing
    // instead of a wrapped number.
    EXPECT_EQ(coder.decodeInt32("wide"), std::nullopt);
    EXPECT_EQ(coder.decodeInt64("wide"), int64_t(INT32_MAX) + 1);
    // 2.0 is a whole number and converts exactly, so reading it as an integer is allowed.
    EXPECT_EQ(coder.decodeInt64("two"), 2);
    EXPECT_EQ(coder.decodeBool("max"), std::nullopt); // a number is not a Boolean
    EXPECT_EQ(coder.decodeInt64("yes"), std::nullopt);
    EXPECT_EQ(coder.decodeBool("yes"), true);
    EXPECT_TRUE(coder.containsValueForKey("none"));
    EXPECT_EQ(coder.decodeString("none"), std::nullopt);
    EXPECT_EQ(coder.decodeString("$key"), "dollar");
    EXPECT_FALSE(coder.containsValueForKey("absent"));
    EXPECT_TRUE(coder.decodeValue("absent").isAbsent());
    // Asking for an object where a number is stored gives null. The check after it shows that
    // neither this nor the other mismatches put the unarchiver into a failed state.
    EXPECT_EQ(coder.decodeObject("max"), nullptr);
    EXPECT_EQ(coder.error(), std::nullopt);
}

TEST_F(ArchivingTest, ReferencesTellWhatAKeyHoldsWithoutAValue) {
    using Kind = NQKeyedUnarchiver::Reference::Kind;
    NQKeyedArchiver archiver;
    archiver.encodeObject(ArchTestNode::make("node"), "object");
    archiver.encodeObject(nullptr, "noObject");
    archiver.encodeString("text", "text");
    archiver.encodeValue(NQValue::null(), "null");
    archiver.encodeInteger(7, "number");
    archiver.encodeValue(NQValue::array({NQValue::string("item")}), "list");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());

    auto opened = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(opened.has_value()) << opened.error().description();
    NQKeyedUnarchiver& coder = **opened;
    // An object that is null and a null value both read as None, and a key that was never written
    // reads as Absent. Number and list share Other, so a caller has to decode those to learn more.
    const std::pair<const char*, Kind> cases[] = {
        {"object", Kind::Object}, {"noObject", Kind::None}, {"text", Kind::Text},     {"null", Kind::None},
        {"number", Kind::Other},  {"list", Kind::Other},    {"absent", Kind::Absent},
    };
    for (const auto& [key, kind] : cases) {
        SCOPED_TRACE(key);
        NQKeyedUnarchiver::Reference reference = coder.decodeReference(key);
        EXPECT_EQ(reference.kind, kind);
        // The pointer is filled for Kind::Object alone, so kind has to be looked at before object
        // is used.
        EXPECT_EQ(reference.object != nullptr, kind == Kind::Object);
    }
    EXPECT_EQ(coder.decodeReference("text").text, "text");
    auto node = std::dynamic_pointer_cast<ArchTestNode>(coder.decodeReference("object").object);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name, "node");
    EXPECT_EQ(coder.error(), std::nullopt);
}

TEST_F(ArchivingTest, TopLevelKeysReadAfterTheDataHasGone) {
    NQKeyedArchiver archiver;
    archiver.encodeString("text", "text");
    // Text, data and an object are the three kinds of content that might be left pointing into the
    // archive's bytes.
    const std::vector<uint8_t> blob{1, 2, 3};
    archiver.encodeValue(NQValue::data(blob), "data");
    archiver.encodeObject(ArchTestNode::make("node"), "object");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());

    auto opened = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(opened.has_value()) << opened.error().description();
    // The bytes are overwritten and then released, after the unarchiver is open but before
    // anything is decoded. A decoder that still read from the caller's vector would find zeros or
    // freed memory.
    std::ranges::fill(*bytes, 0);
    // Swapping with an empty temporary releases the storage at once, whereas clear() would keep
    // the capacity.
    std::vector<uint8_t>().swap(*bytes);
    NQKeyedUnarchiver& coder = **opened;
    EXPECT_EQ(coder.decodeString("text"), "text");
    auto data = coder.decodeValue("data").asData();
    EXPECT_TRUE(std::ranges::equal(data, blob));
    auto node = coder.decodeObjectOfClass<ArchTestNode>("object");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name, "node");
}

// More key texts than the unarchiver keeps, made up as the caller goes.
TEST_F(ArchivingTest, ManyKeysMadeUpByTheCallerReadBack) {
    constexpr int count = 3000;
    NQKeyedArchiver archiver;
    for (int i = 0; i < count; ++i) {
        // The key is a temporary that is gone after the statement, so the archiver cannot depend
        // on the caller's text staying in place.
        archiver.encodeInteger(i, "key" + std::to_string(i));
    }
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());

    auto opened = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(opened.has_value()) << opened.error().description();
    NQKeyedUnarchiver& coder = **opened;
    // The second round asks for all keys again after 3000 present and 3000 missing ones have gone
    // by, so what was remembered from the first round must not give a wrong answer.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(coder.decodeInt64("key" + std::to_string(i)), i);
            ASSERT_FALSE(coder.containsValueForKey("missing" + std::to_string(i)));
        }
    }
}

TEST_F(ArchivingTest, KeysThatDifferOnlyInTheirMiddleReadApart) {
    // Of every length from 1 to 40 bytes: the same first and last eight bytes, another byte between.
    NQKeyedArchiver archiver;
    std::vector<std::string> keys;
    // Each length gives two keys that differ in one byte: length 1 gives "a" and "b", length 3
    // gives "kak" and "kbk". That makes 80 keys, and the number stored under each is its place in
    // the vector.
    for (std::size_t size = 1; size <= 40; ++size) {
        for (char middle : {'a', 'b'}) {
            std::string key(size, 'k');
            key[size / 2] = middle;
            if (std::ranges::find(keys, key) == keys.end()) {
                archiver.encodeInteger(static_cast<int64_t>(keys.size()), key);
                keys.push_back(key);
            }
        }
    }
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto opened = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(opened.has_value()) << opened.error().description();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ((*opened)->decodeInt64(keys[i]), static_cast<int64_t>(i)) << keys[i];
            std::string missing = keys[i];
            // No key was written with 'c' in the middle, so this one has the length and the ends
            // of a stored key and still must not be found. A comparison that skipped the middle
            // byte would answer yes.
            missing[missing.size() / 2] = 'c';
            EXPECT_FALSE((*opened)->containsValueForKey(missing)) << missing;
        }
    }
}

TEST_F(ArchivingTest, RefusedDecodingGivesNoObjectWhereItIsReferenced) {
    auto refusing = std::make_shared<ArchTestRefusing>();
    auto root = NQKeyedArchiver::archivedDataWithRootObject(refusing);
    ASSERT_TRUE(root.has_value());
    auto decodedRoot = NQKeyedUnarchiver::unarchiveObjectWithData(*root, registry);
    // A refusal by the object itself is no error of the unarchiving. The call succeeds and answers
    // a null root, unlike the failure of the whole archive in the next test.
    ASSERT_TRUE(decodedRoot.has_value());
    EXPECT_EQ(*decodedRoot, nullptr);

    // As a plain reference: only that reference is empty.
    NQKeyedArchiver archiver;
    archiver.encodeObject(refusing, "refusing");
    archiver.encodeObject(ArchTestNode::make("kept"), "kept");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(coder.has_value());
    EXPECT_EQ((*coder)->decodeObject("refusing"), nullptr);
    // Read as a value, the refused object becomes null and not absent, since its key does exist in
    // the archive.
    EXPECT_TRUE((*coder)->decodeValue("refusing").isNull());
    auto kept = (*coder)->decodeObjectOfClass<ArchTestNode>("kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "kept");
}

TEST_F(ArchivingTest, ClassThatFailsTheUnarchivingEndsItWithItsError) {
    auto root = ArchTestNode::make("root");
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
    ASSERT_TRUE(bytes.has_value());
    NQCodingRegistry failing;
    // The archive was written by an ordinary ArchTestNode. Registering another class under that
    // name is what lets the failure happen during decoding, on otherwise good bytes.
    failing.registerClass("ArchTestNode", [] { return std::make_shared<ArchTestFailing>(); });
    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, failing);
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error().developerDescription(), "The test archive is unusable.");
}

TEST_F(ArchivingTest, CheckedBytesAreHandedOutOnlyOnceTheCheckPasses) {
    // The temporary Graph lives until the end of this statement, so b and the orphan are still
    // alive behind their weak links while the archive is made.
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(Graph().root);
    ASSERT_TRUE(bytes.has_value());
    // The registry keeps sight of the instances it makes: what refused bytes
    // decoded to is gone when the call answers.
    std::vector<std::weak_ptr<ArchTestNode>> made;
    NQCodingRegistry watching;
    watching.registerClass("ArchTestNode", [&made] {
        auto node = std::make_shared<ArchTestNode>();
        made.push_back(node);
        return node;
    });
    struct Case {
        bool passes;
        std::vector<uint8_t> bytes;
    };
    // Half of the bytes lacks the trailer at the end of a binary property list, so nothing can be
    // decoded from it.
    std::vector<uint8_t> truncated(bytes->begin(),
                                   bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2));
    // Covers each pairing of whole or truncated bytes with a check that passes or refuses. For
    // truncated bytes that are refused there are two possible errors, and the one from the check
    // has to win.
    const std::vector<Case> cases = {{true, *bytes}, {false, *bytes}, {false, truncated}, {true, truncated}};
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        made.clear();
        std::vector<uint8_t> checked;
        auto check = [&](std::span<const uint8_t> data) -> std::optional<NQError> {
            checked.assign(data.begin(), data.end());
            if (test.passes) {
                return std::nullopt;
            }
            return NQError::defaultNQErrorWithDeveloperDescription("refused");
        };
        auto decoded = NQKeyedUnarchiver::unarchiveCheckedObjectWithBytes(test.bytes, check, watching);
        // Holds for the truncated bytes too, so the check must be given all of them even if
        // decoding has already failed.
        EXPECT_EQ(checked, test.bytes) << "case " << index << ": the check sees every byte";
        if (!test.passes) {
            ASSERT_FALSE(decoded.has_value()) << "case " << index;
            EXPECT_EQ(decoded.error().developerDescription(), "refused")
                << "case " << index << ": the refusal is the answer, whatever the decoding gave";
            EXPECT_TRUE(std::ranges::all_of(made, [](const auto& node) { return node.expired(); }))
                << "case " << index << ": nothing decoded from refused bytes outlives the call";
        } else if (test.bytes.size() == bytes->size()) {
            ASSERT_TRUE(decoded.has_value()) << "case " << index;
            auto root = std::dynamic_pointer_cast<ArchTestNode>(*decoded);
            ASSERT_TRUE(root);
            EXPECT_EQ(root->children.size(), 2u);
            // The five are root, a, b, a1 and the shared node. The orphan has no full copy in the
            // archive, so no instance is made for it.
            EXPECT_EQ(made.size(), 5u) << "case " << index;
        } else {
            EXPECT_FALSE(decoded.has_value()) << "case " << index << ": truncated bytes that pass still fail";
        }
    }
}

// A weak link owns nothing: an object it reaches before the object's owner
// does is decoded by that owner, to the graph as written; owning references
// in a cycle are refused however the cycle is first reached.
TEST_F(ArchivingTest, AWeakLinkThatReachesAnObjectBeforeItsOwnerDecodesAsWritten) {
    for (const bool owningCycle : {false, true}) {
        // The root's first child links weakly to b; its second, a, owns b,
        // which links back to a weakly (or owns it).
        auto root = ArchTestNode::make("root");
        // The first child is decoded before a, so its weak link is the first thing to reach b.
        // Swapping the two addChild calls would take away the case under test.
        auto first = root->addChild("first");
        auto a = root->addChild("a");
        auto b = ArchTestNode::make("b");
        a->shared = b;
        first->watched = b;
        if (owningCycle) {
            // Now a and b own each other through shared, a cycle that has no first owner to decode
            // it from.
            b->shared = a;
        } else {
            b->parent = a;
        }
        auto bytes = NQKeyedArchiver::archivedDataWithRootObject(root);
        // Undoes the ownership once the bytes exist, since two shared pointers that hold each
        // other would never be freed. In the other pass b->shared is already empty and this does
        // nothing.
        b->shared.reset();
        ASSERT_TRUE(bytes.has_value());
        auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, registry);
        if (owningCycle) {
            ASSERT_FALSE(decoded.has_value());
            EXPECT_EQ(decoded.error().developerDescription(),
                      "The keyed archive is corrupted: an object owns an object that owns it.");
            continue;
        }
        ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
        auto decodedRoot = std::dynamic_pointer_cast<ArchTestNode>(*decoded);
        ASSERT_TRUE(decodedRoot);
        ASSERT_EQ(decodedRoot->children.size(), 2u);
        const auto& decodedA = decodedRoot->children[1];
        ASSERT_TRUE(decodedA->shared);
        EXPECT_EQ(decodedA->shared->name, "b");
        // Only b's link back to a is weak in this pass, so the pair decodes although each refers
        // to the other.
        EXPECT_EQ(decodedA->shared->parent.lock(), decodedA) << "b's weak link points at its owner";
        EXPECT_EQ(decodedRoot->children[0]->watched.lock(), decodedA->shared);
        EXPECT_EQ(decodedA->parent.lock(), decodedRoot);
    }
}

TEST_F(ArchivingTest, DecodedObjectsCastAsADynamicCastWould) {
    // Nodes and records alternate, so that each class's cast is found once and reused.
    std::vector<std::shared_ptr<NQObject>> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(i % 2 == 0 ? ArchTestNode::make(std::to_string(i))
                                     : std::make_shared<ArchTestRecord>());
    }
    NQKeyedArchiver archiver;
    archiver.encodeObjectArray(objects, "objects");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(coder.has_value());
    auto decoded = (*coder)->decodeObjectArray<NQObject>("objects");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), objects.size());
    for (const std::shared_ptr<NQObject>& object : *decoded) {
        // A cross cast to an interface, a cast down to the class, one to a class it is not.
        auto coding = (*coder)->objectOfClass<NQCoding>(object);
        // The standard dynamic_cast serves as the measure for each of the three casts. Comparing
        // the raw pointers also catches a wrong offset between the bases of the object.
        EXPECT_EQ(coding.get(), dynamic_cast<NQCoding*>(object.get()));
        EXPECT_NE(coding, nullptr);
        auto node = (*coder)->objectOfClass<const ArchTestNode>(object);
        EXPECT_EQ(node.get(), dynamic_cast<const ArchTestNode*>(object.get()));
        EXPECT_NE(node, nullptr);
        auto record = (*coder)->objectOfClass<ArchTestRecord>(object);
        EXPECT_EQ(record.get(), dynamic_cast<ArchTestRecord*>(object.get()));
        // The cast to the record succeeds for every second object. A cast remembered for one class
        // and used for the other would give a pointer where null is due.
        EXPECT_EQ(record != nullptr, object->className() == "ArchTestRecord");
        // The counts agree only if both pointers share one control block. A separate one would
        // start its own count and free the object twice.
        EXPECT_EQ(coding.use_count(), object.use_count()) << "the cast shares the object's ownership";
    }
    EXPECT_EQ((*coder)->objectOfClass<ArchTestNode>(nullptr), nullptr);
}

TEST_F(ArchivingTest, ObjectsOfClassesWithTheirCodingSideAnywhereEncodeThemselves) {
    // The classes alternate, so that each class's coding side is found once and used again.
    std::vector<std::shared_ptr<NQObject>> objects;
    for (int i = 0; i < 9; ++i) {
        // The classes take turns by i % 3: objects 0, 3 and 6 are nodes, 1, 4 and 7 records, and
        // 2, 5 and 8 of the class with only a number.
        if (i % 3 == 0) {
            objects.push_back(ArchTestNode::make(std::to_string(i)));
        } else if (i % 3 == 1) {
            auto record = std::make_shared<ArchTestRecord>();
            record->name = std::to_string(i);
            record->signedNumber = i;
            objects.push_back(record);
        } else {
            auto codingFirst = std::make_shared<ArchTestCodingFirst>();
            codingFirst->number = i;
            objects.push_back(codingFirst);
        }
    }
    NQKeyedArchiver archiver;
    archiver.encodeObjectArray(objects, "objects");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value()) << bytes.error().description();
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(coder.has_value());
    auto decoded = (*coder)->decodeObjectArray<NQObject>("objects");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The class is asserted before the contents, so the cast to a node in the else branch
        // cannot give null for an object of the wrong class.
        ASSERT_EQ((*decoded)[i]->className(), objects[i]->className());
        if (auto codingFirst = std::dynamic_pointer_cast<ArchTestCodingFirst>((*decoded)[i])) {
            EXPECT_EQ(codingFirst->number, static_cast<int64_t>(i));
        } else {
            // Records are nodes as well, so this one check of the name serves both classes, and
            // the number of a record is checked separately after it.
            EXPECT_EQ(std::dynamic_pointer_cast<ArchTestNode>((*decoded)[i])->name, std::to_string(i));
        }
        if (auto record = std::dynamic_pointer_cast<ArchTestRecord>((*decoded)[i])) {
            EXPECT_EQ(record->signedNumber, static_cast<int64_t>(i));
        }
    }
}

TEST_F(ArchivingTest, TheObjectOfAnObjectKnownByAnInterfaceIsTheOneADynamicCastFinds) {
    NQKeyedArchiver archiver;
    const auto first = std::make_shared<ArchTestTwoFaces>();
    const auto second = std::make_shared<ArchTestTwoFaces>();
    // Each object asked for by either interface, more than once, so that what
    // the first cast of a class found serves the other objects.
    for (const auto& object : {first, second, first, second}) {
        const std::shared_ptr<const ArchTestFace> face = object;
        const std::shared_ptr<const ArchTestOtherFace> otherFace = object;
        // The result of the standard cast is taken from one interface and then expected from both,
        // as the two lead to the same object.
        const std::shared_ptr<const NQObject> expected = std::dynamic_pointer_cast<const NQObject>(face);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(archiver.objectOf(face), expected);
        EXPECT_EQ(archiver.objectOf(otherFace), expected);
        const std::shared_ptr<const NQObject> found = archiver.objectOf(otherFace);
        EXPECT_EQ(found.use_count(), object.use_count()) << "it shares the ownership of what it is found from";
    }
    const std::shared_ptr<ArchTestFace> faceOnly = std::make_shared<ArchTestFaceOnly>();
    EXPECT_EQ(archiver.objectOf(faceOnly), nullptr);
    // Asked a second time on purpose, so that a failed cast that is remembered for the class is
    // answered as null again.
    EXPECT_EQ(archiver.objectOf(faceOnly), nullptr);
    // An empty pointer has no object whose class could be looked up, and must simply give null.
    EXPECT_EQ(archiver.objectOf(std::shared_ptr<ArchTestFace>()), nullptr);
}

TEST_F(ArchivingTest, ListsAndTablesOfObjectsRoundTrip) {
    auto first = ArchTestNode::make("first");
    auto second = ArchTestNode::make("second");
    std::map<std::string, std::shared_ptr<ArchTestNode>> table{{"one", first}, {"two", second}};
    NQKeyedArchiver archiver;
    archiver.encodeObjectArray(std::vector{first, second, first}, "list");
    archiver.encodeObjectDictionary(table, "table");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());

    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(*bytes, registry);
    ASSERT_TRUE(coder.has_value());
    auto list = (*coder)->decodeObjectArray<ArchTestNode>("list");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->name, "first");
    EXPECT_EQ((*list)[0], (*list)[2]);
    auto decodedTable = (*coder)->decodeObjectDictionary<ArchTestNode>("table");
    ASSERT_TRUE(decodedTable.has_value());
    ASSERT_EQ(decodedTable->size(), 2u);
    // The list and the table were written under separate keys and are decoded by separate calls,
    // yet the unarchiver gives the same instance for the same archived object.
    EXPECT_EQ(decodedTable->at("one"), (*list)[0]);
    EXPECT_EQ(decodedTable->at("two")->name, "second");
    // Elements of another class, or no list at all, answer none.
    EXPECT_FALSE((*coder)->decodeObjectArray<ArchTestRecord>("list").has_value());
    EXPECT_FALSE((*coder)->decodeObjectArray<ArchTestNode>("table").has_value());
    EXPECT_FALSE((*coder)->decodeObjectDictionary<ArchTestNode>("missing").has_value());
}

TEST_F(ArchivingTest, ChildThatDecodesAsNoObjectFailsAParentThatRequiresIt) {
    // A record whose children list cannot be decoded refuses itself, so the root is no object.
    auto root = ArchTestNode::make("root");
    auto child = std::make_shared<ArchTestRecord>();
    child->name = "child";
    root->children.push_back(child);
    NQKeyedArchiver archiver;
    archiver.encodeObject(root, "root");
    auto bytes = archiver.finishEncoding();
    ASSERT_TRUE(bytes.has_value());
    NQCodingRegistry strict;
    strict.registerClass<ArchTestNode>();
    // The child was archived as a real record, and only this registry puts a refusing class behind
    // its name. The refusal passes from the child to the children list and from there to the root.
    strict.registerClass("ArchTestRecord", [] { return std::make_shared<ArchTestRefusing>(); });
    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, strict);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, nullptr);
}

TEST_F(ArchivingTest, UnknownClassIsRefusedWithAnError) {
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(Graph().root);
    ASSERT_TRUE(bytes.has_value());
    // A registry with no classes cannot make any instance, so the very first object fails. The
    // message has to name the class that is missing.
    NQCodingRegistry empty;
    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, empty);
    ASSERT_FALSE(decoded.has_value());
    EXPECT_TRUE(decoded.error().isModelError());
    EXPECT_NE(decoded.error().localizedDescription().find("\"ArchTestNode\""), std::string::npos);

    NQCodingRegistry wrong;
    // Here the name is known, but the instance made for it is of a class that the archiver cannot
    // encode either. This has to be an error and not a null object.
    wrong.registerClass("ArchTestNode", [] { return std::make_shared<ArchTestPlain>(); });
    EXPECT_FALSE(NQKeyedUnarchiver::unarchiveObjectWithData(*bytes, wrong).has_value());
}

TEST_F(ArchivingTest, RootOfAnotherClassIsAnError) {
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(ArchTestNode::make("node"));
    ASSERT_TRUE(bytes.has_value());
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestRecord>(*bytes, registry);
    // For the root the wrong class is an error that names the class found. An object asked for by
    // class further inside an archive simply answers null, as objectOfClass does.
    ASSERT_FALSE(decoded.has_value());
    EXPECT_NE(decoded.error().localizedDescription().find("ArchTestNode"), std::string::npos);
}

TEST_F(ArchivingTest, ObjectThatCannotBeArchivedFailsTheArchiveAndWritesNoFile) {
    NQKeyedArchiver archiver;
    // encodeObject has no answer to look at here. The archiver keeps the error and hands it out in
    // finishEncoding, so a caller must check that result.
    archiver.encodeObject(std::make_shared<ArchTestPlain>(), "root");
    auto bytes = archiver.finishEncoding();
    ASSERT_FALSE(bytes.has_value());
    EXPECT_NE(bytes.error().localizedDescription().find("ArchTestPlain"), std::string::npos);

    auto root = ArchTestNode::make("root");
    auto record = std::make_shared<ArchTestRecord>();
    // The same object is now two levels down, inside an array value of a child, and must still
    // fail the whole archive.
    record->value = NQValue::array({NQValue::object(std::make_shared<ArchTestPlain>())});
    root->children.push_back(record);
    auto path = folder() / "model.appm";
    EXPECT_TRUE(NQKeyedArchiver::archiveRootObjectToFile(root, path).has_value());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ArchivingTest, NestingIsBoundedAlikeWhenWritingAndReading) {
    // The accepted depth lies somewhere from 500 up to below 600. The test fixes only that both
    // sides accept the first and that the archiver refuses the second, so the exact limit may move
    // between them.
    auto deep = chain(500);
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(deep);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().description();
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(*bytes, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    std::size_t length = 0;
    // Counting along shared shows that the chain was not cut short silently at some depth.
    for (auto node = *decoded; node; node = node->shared) {
        ++length;
    }
    EXPECT_EQ(length, 500u);

    auto tooDeep = NQKeyedArchiver::archivedDataWithRootObject(chain(600));
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_NE(tooDeep.error().localizedDescription().find("nested too deeply"), std::string::npos);
}
