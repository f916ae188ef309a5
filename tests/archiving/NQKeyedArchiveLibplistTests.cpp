/*
 * Holds the keyed-archive format against libplist as an independent reader and writer of binary
 * property lists. Archives travel both ways: ours are parsed by libplist and compared, ours are
 * rewritten by libplist and decoded again, and one built by hand through libplist is decoded by
 * NQKeyedUnarchiver. richGraph supplies the graph for the first two tests, while objectAt and
 * stringOf follow UIDs and read texts in libplist's tree. The nodes they handle belong to that
 * tree, so they are valid only while the PlistPointer that owns it lives.
 */
#include "ArchivingTestSupport.h"
#include "PlistTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Puts the hard cases into one graph: text outside ASCII, the ends of both 64-bit ranges, NaN, an
// infinity, an empty text, and one node referred to by two owners and from inside a value. The
// order of the children matters, because the tests expect the record at index 0 and the other node
// at index 1.
std::shared_ptr<ArchTestNode> richGraph() {
    auto root = ArchTestNode::make("root");
    auto sharedNode = ArchTestNode::make("shared");
    auto record = std::make_shared<ArchTestRecord>();
    record->name = "Grüße, 日本語 😀";
    // The record is pushed into the children directly and not through addChild, so its link to the
    // parent has to be set by hand.
    record->parent = root;
    record->signedNumber = INT64_MIN;
    record->unsignedNumber = UINT64_MAX;
    record->smallNumber = -7;
    record->real = std::numeric_limits<double>::quiet_NaN();
    record->flag = true;
    record->text = "";
    record->shared = sharedNode;
    record->watched = ArchTestNode::make("never archived in full");
    const uint8_t bytes[] = {0xDE, 0xAD, 0xBE, 0xEF};
    record->value = NQValue::dictionary({
        {"infinity", NQValue::real(-std::numeric_limits<double>::infinity())},
        {"when", NQValue::date(NQDate{12.5})},
        {"bytes", NQValue::data(bytes)},
        {"null", NQValue::null()},
        {"a text longer than fifteen characters", NQValue::string("ü")},
        {"list", NQValue::array({NQValue::integer(-1), NQValue::boolean(false), NQValue::object(sharedNode)})},
    });
    root->children.push_back(record);
    auto other = root->addChild("other");
    other->shared = sharedNode;
    other->watched = record;
    return root;
}

// The members of a libplist dictionary that is an archived object.
plist_t objectAt(plist_t objects, plist_t uid) {
    // The UID's number is a position in $objects counted from 0, so UID 3 names the fourth entry.
    // The node answered is borrowed from the array and must not be freed.
    uint64_t index = 0;
    plist_get_uid_val(uid, &index);
    return plist_array_get_item(objects, static_cast<uint32_t>(index));
}

std::string stringOf(plist_t node) {
    uint64_t length = 0;
    // A null node, such as a missing key gives, or one that is not a string becomes an empty text
    // of length 0. A lookup that goes wrong then fails the comparison in the test instead of
    // crashing it.
    const char* text = node && plist_get_node_type(node) == PLIST_STRING ? plist_get_string_ptr(node, &length) : "";
    return std::string(text, length);
}

} // namespace

TEST_F(ArchivingTest, LibplistReadsOurArchiveWithTheSameContent) {
    auto path = folder() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(richGraph(), path), std::nullopt);
    auto bytes = readBytes(path);

    PlistPointer oracle = libplistFromBinary(bytes);
    ASSERT_TRUE(oracle) << "libplist could not read the archive";
    auto ours = NQBinaryPlistReader::read(bytes);
    ASSERT_TRUE(ours.has_value());
    NQValue seenByLibplist = valueFromLibplist(oracle.get());
    // Without this lower bound two nearly empty trees could agree, and the comparison that follows
    // would prove little.
    ASSERT_GT(seenByLibplist["$objects"].size(), 20u);
    // Both sides come from the same bytes, one through libplist and one through
    // NQBinaryPlistReader. A mistake that our writer and our reader had in common would therefore
    // still show up as a difference.
    EXPECT_EQ(firstDifference(seenByLibplist, valueFromReader(*ours, ours->top())), "");

    // The keyed-archive layout, as libplist sees it.
    plist_t top = oracle.get();
    EXPECT_EQ(stringOf(plist_dict_get_item(top, "$archiver")), "NSKeyedArchiver");
    uint64_t version = 0;
    plist_get_uint_val(plist_dict_get_item(top, "$version"), &version);
    EXPECT_EQ(version, 100000u);
    plist_t objects = plist_dict_get_item(top, "$objects");
    ASSERT_EQ(plist_get_node_type(objects), PLIST_ARRAY);
    EXPECT_EQ(stringOf(plist_array_get_item(objects, 0)), "$null");
    plist_t rootUID = plist_dict_get_item(plist_dict_get_item(top, "$top"), "root");
    // The root is stored as a reference and not in place. Its type is asserted first because
    // objectAt starts from index 0 and has no way to report a node that is no UID.
    ASSERT_EQ(plist_get_node_type(rootUID), PLIST_UID);
    plist_t root = objectAt(objects, rootUID);
    // An object's $class is again a UID. It leads to a record with the class name and a list of
    // classes that begins with the class itself.
    plist_t rootClass = objectAt(objects, plist_dict_get_item(root, "$class"));
    EXPECT_EQ(stringOf(plist_dict_get_item(rootClass, "$classname")), "ArchTestNode");
    plist_t hierarchy = plist_dict_get_item(rootClass, "$classes");
    ASSERT_EQ(plist_get_node_type(hierarchy), PLIST_ARRAY);
    EXPECT_EQ(stringOf(plist_array_get_item(hierarchy, 0)), "ArchTestNode");
    EXPECT_EQ(stringOf(objectAt(objects, plist_dict_get_item(root, "name.nq"))), "root");

    // One table entry per object: root, record, other and the shared node; the
    // conditional-only node is not there.
    std::size_t nodes = 0;
    for (uint32_t i = 0; i < plist_array_get_size(objects); ++i) {
        plist_t entry = plist_array_get_item(objects, i);
        // Class records are dictionaries too, so the name.nq key is what picks out the nodes. The
        // record counts among them because it is written with the node's keys besides its own.
        if (plist_get_node_type(entry) == PLIST_DICT && plist_dict_get_item(entry, "name.nq")) {
            ++nodes;
            EXPECT_NE(stringOf(objectAt(objects, plist_dict_get_item(entry, "name.nq"))), "never archived in full");
        }
    }
    EXPECT_EQ(nodes, 4u);

    // Non-ASCII text is UTF-16 in the file and the same text for libplist; signedness shows in its XML.
    std::string xml = libplistToXml(top);
    EXPECT_NE(xml.find("<string>Grüße, 日本語 😀</string>"), std::string::npos);
    // These are UINT64_MAX and INT64_MIN from richGraph. Read with the wrong signedness, the first
    // would print as -1 and the second as 9223372036854775808.
    EXPECT_NE(xml.find("<integer>18446744073709551615</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>-9223372036854775808</integer>"), std::string::npos);
}

// libplist writes the tree with its own layout, so decoding its output shows that the unarchiver
// follows the references and does not count on the way our archiver arranged the bytes.
TEST_F(ArchivingTest, LibplistRewritingOurArchiveKeepsItDecodable) {
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(richGraph());
    ASSERT_TRUE(bytes.has_value());
    PlistPointer oracle = libplistFromBinary(*bytes);
    ASSERT_TRUE(oracle);
    auto rewritten = libplistToBinary(oracle.get());
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(rewritten, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    ASSERT_EQ((*decoded)->children.size(), 2u);
    auto record = std::dynamic_pointer_cast<ArchTestRecord>((*decoded)->children[0]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "Grüße, 日本語 😀");
    EXPECT_EQ(record->parent.lock(), *decoded);
    EXPECT_EQ(record->signedNumber, INT64_MIN);
    // NaN is unequal to itself, so an equality check would fail even on a correct value.
    EXPECT_TRUE(std::isnan(record->real));
    EXPECT_EQ(record->text, "");
    // This compares pointers, not contents: both children must hold the very same decoded node, or
    // the sharing was lost.
    EXPECT_EQ(record->shared, (*decoded)->children[1]->shared);
    EXPECT_TRUE(record->watched.expired());
    EXPECT_EQ((*decoded)->children[1]->watched.lock(), record);
}

TEST_F(ArchivingTest, WeReadAKeyedArchiveThatLibplistWrote) {
    LibplistArchive archive;
    // The graph is cyclic, since the root lists the record and the leaf and both name the root as
    // parent. Their UIDs are therefore reserved before any contents exist, and fill supplies the
    // contents once everything they refer to has a number.
    uint64_t root = archive.reserve();
    uint64_t record = archive.reserve();
    uint64_t leaf = archive.reserve();
    uint64_t nodeClass = archive.classRecord({"ArchTestNode", "NSObject"});
    uint64_t recordClass = archive.classRecord({"ArchTestRecord", "ArchTestNode", "NSObject"});
    uint64_t arrayClass = archive.classRecord({"NSMutableArray", "NSArray", "NSObject"});
    uint64_t dictionaryClass = archive.classRecord({"NSMutableDictionary", "NSDictionary", "NSObject"});
    uint64_t dateClass = archive.classRecord({"NSDate", "NSObject"});
    // One empty list serves as the children of both the record and the leaf, so a single archived
    // list is decoded for two owners.
    uint64_t empty = archive.object(arrayClass, {{"NS.objects", LibplistArchive::uids({})}});
    uint64_t children = archive.object(arrayClass, {{"NS.objects", LibplistArchive::uids({record, leaf})}});
    uint64_t when = archive.object(dateClass, {{"NS.time", plist_new_real(100.25)}});
    const char bytes[] = {1, 2, 3};
    uint64_t data = archive.add(plist_new_data(bytes, sizeof bytes));
    uint64_t nested = archive.object(arrayClass, {{"NS.objects", LibplistArchive::uids({archive.add(plist_new_bool(1)),
                                                                                         archive.add(plist_new_real(3.5)),
                                                                                         leaf})}});
    // NS.keys and NS.objects run in parallel: the key at index 0, "when", belongs to the date at
    // index 0, and "nested" at index 2 to the list at index 2.
    uint64_t value = archive.object(
        dictionaryClass,
        {{"NS.keys", LibplistArchive::uids({archive.string("when"), archive.string("bytes"), archive.string("nested")})},
         {"NS.objects", LibplistArchive::uids({when, data, nested})}});
    archive.fill(root, objectDictionary(nodeClass, {{"name.nq", plist_new_uid(archive.string("root"))},
                                                    {"children.nq", plist_new_uid(children)}}));
    // Numbers and the Boolean stand in place, while texts, objects and the value are UIDs. -42
    // goes in as its unsigned bit pattern, 18446744073709551574, and must come back as -42 in the
    // signed field.
    archive.fill(record, objectDictionary(recordClass, {
                                                           {"name.nq", plist_new_uid(archive.string("Grüße 😀"))},
                                                           {"parent.nq", plist_new_uid(root)},
                                                           {"children.nq", plist_new_uid(empty)},
                                                           {"shared.nq", plist_new_uid(leaf)},
                                                           {"watched.nq", plist_new_uid(leaf)},
                                                           {"signed.nq", plist_new_uint(static_cast<uint64_t>(-42))},
                                                           {"unsigned.nq", plist_new_uint(uint64_t(1) << 40)},
                                                           {"small.nq", plist_new_uint(7)},
                                                           {"real.nq", plist_new_real(2.5)},
                                                           {"flag.nq", plist_new_bool(1)},
                                                           {"text.nq", plist_new_uid(archive.string(""))},
                                                           {"value.nq", plist_new_uid(value)},
                                                       }));
    // The leaf has no shared.nq or watched.nq, and the root has no parent.nq either, so decoding
    // has to accept keys that are absent.
    archive.fill(leaf, objectDictionary(nodeClass, {{"name.nq", plist_new_uid(archive.string("leaf"))},
                                                    {"parent.nq", plist_new_uid(root)},
                                                    {"children.nq", plist_new_uid(empty)}}));

    auto path = folder() / "libplist.appm";
    writeBytes(path, archive.finish(root));
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<ArchTestNode>(path, registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    auto rootNode = *decoded;
    ASSERT_TRUE(rootNode);
    EXPECT_EQ(rootNode->name, "root");
    ASSERT_EQ(rootNode->children.size(), 2u);
    auto recordNode = std::dynamic_pointer_cast<ArchTestRecord>(rootNode->children[0]);
    auto leafNode = rootNode->children[1];
    ASSERT_TRUE(recordNode);
    EXPECT_EQ(recordNode->name, "Grüße 😀");
    EXPECT_EQ(recordNode->parent.lock(), rootNode);
    EXPECT_EQ(leafNode->parent.lock(), rootNode);
    // The leaf is reached through the children, the strong and the weak reference and the nested
    // list. Each of these must give the one object.
    EXPECT_EQ(recordNode->shared, leafNode);
    EXPECT_EQ(recordNode->watched.lock(), leafNode);
    EXPECT_EQ(recordNode->signedNumber, -42);
    EXPECT_EQ(recordNode->unsignedNumber, uint64_t(1) << 40);
    EXPECT_EQ(recordNode->smallNumber, 7);
    EXPECT_EQ(recordNode->real, 2.5);
    EXPECT_TRUE(recordNode->flag);
    EXPECT_EQ(recordNode->text, "");
    EXPECT_EQ(recordNode->value["when"].asDate(), NQDate{100.25});
    ASSERT_EQ(recordNode->value["bytes"].asData().size(), 3u);
    EXPECT_EQ(recordNode->value["bytes"].asData()[2], 3);
    const NQValue& list = recordNode->value["nested"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).asBoolean(), true);
    EXPECT_EQ(list.at(1).asDouble(), 3.5);
    EXPECT_EQ(list.at(2).asObject(), leafNode);
}
