/*
 * Feeds NQKeyedUnarchiver archives that are spoiled or unusually built, and checks that it answers
 * with an error, with no object, or with the right objects. The input comes from libplist trees,
 * from entries written through NQBinaryPlistWriter so that several places can name one
 * property-list entry, and from a real archive whose bytes are cut or changed. In all of them the
 * entries sit in the $objects table and refer to each other by UID, the position in that table, so
 * the order of appending decides what a reference means. Tests of whole objects check the returned
 * result, while tests of plain values open a coder, decode, and then ask the coder for its error.
 */
#include "ArchivingTestSupport.h"
#include "PlistTestSupport.h"

#include "NQFoundation/archiving/NQBinaryPlistWriter.h"

#include <functional>

namespace {

// A small valid archive as a libplist tree: a node named "n" with no children.
//   0 "$null"   1 the node   2 "n"   3 its class   4 the empty children list   5 the list's class
plist_t minimalArchive() {
    // The order of the appends fixes the indexes used by the UIDs here and by the corruption table
    // further down, so a new entry belongs at the end. Each appended item is owned by the array
    // from then on.
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    // The first argument is the index of the class record, here entry 3. The members refer to
    // entry 2 for the name and entry 4 for the children.
    plist_array_append_item(objects, objectDictionary(3, {{"name.nq", plist_new_uid(2)}, {"children.nq", plist_new_uid(4)}}));
    plist_array_append_item(objects, plist_new_string("n"));
    plist_t nodeClass = plist_new_dict();
    plist_dict_set_item(nodeClass, "$classname", plist_new_string("ArchTestNode"));
    plist_array_append_item(objects, nodeClass);
    plist_array_append_item(objects, objectDictionary(5, {{"NS.objects", plist_new_array()}}));
    plist_t arrayClass = plist_new_dict();
    plist_dict_set_item(arrayClass, "$classname", plist_new_string("NSArray"));
    plist_array_append_item(objects, arrayClass);

    // The version and archiver values are part of what makes the archive readable: the corruption
    // table expects an error when either is changed.
    plist_t archive = plist_new_dict();
    plist_dict_set_item(archive, "$version", plist_new_uint(100000));
    plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));
    plist_dict_set_item(archive, "$top", top);
    plist_dict_set_item(archive, "$objects", objects);
    return archive;
}

// Gives a borrowed node that the archive still owns: change it in place, but do not free it. The
// index must lie in the table, which is 0 to 5 for minimalArchive.
plist_t entry(plist_t archive, uint32_t index) {
    return plist_array_get_item(plist_dict_get_item(archive, "$objects"), index);
}

// Builds a new tree on every call, so the edit of one case cannot leak into the next. The edit
// works in place and must leave the root node itself alive, because it is serialized and then
// freed here.
std::vector<uint8_t> edited(const std::function<void(plist_t)>& edit) {
    plist_t archive = minimalArchive();
    edit(archive);
    auto bytes = libplistToBinary(archive);
    plist_free(archive);
    return bytes;
}

// Error means that the result holds no value. NoObject means that it holds a value which is a null
// pointer; the table expects this where a member of the node is missing or has the wrong type
// while the archive around it can still be read.
enum class Outcome { Error, NoObject };

// The edit receives the root dictionary of a fresh minimalArchive, and the label names the case in
// failure output.
struct CorruptionCase {
    const char* label;
    std::function<void(plist_t)> edit;
    Outcome outcome;
};

} // namespace

// Guards the table below: if the unedited archive did not decode, a case expecting an error could
// pass for a reason unrelated to its edit.
TEST_F(ArchivingTest, MinimalArchiveOfTheCorruptionTableIsValid) {
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<ArchTestNode>(edited([](plist_t) {}), registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    ASSERT_TRUE(*decoded);
    EXPECT_EQ((*decoded)->name, "n");
}

TEST_F(ArchivingTest, CorruptedOrWrongTypedArchivesAnswerAnErrorOrNoObject) {
    // The helpers return an edit instead of carrying it out, and capture by copy because the edit
    // outlives their parameters. They take a factory and not a finished node, since a plist node
    // belongs to the one tree it is put in; make runs only when the edit does.
    auto set = [](uint32_t index, const char* key, std::function<plist_t()> make) {
        return [=](plist_t archive) { plist_dict_set_item(entry(archive, index), key, make()); };
    };
    auto remove = [](uint32_t index, const char* key) {
        return [=](plist_t archive) { plist_dict_remove_item(entry(archive, index), key); };
    };
    // Swaps a whole table entry in place. The table keeps its length, so the UIDs of all other
    // entries still mean the same.
    auto replace = [](uint32_t index, std::function<plist_t()> make) {
        return [=](plist_t archive) { plist_array_set_item(plist_dict_get_item(archive, "$objects"), make(), index); };
    };
    // An empty factory stands for removal: passing nullptr gives a std::function that tests false,
    // so the key is dropped instead of set.
    auto topLevel = [](const char* key, std::function<plist_t()> make) {
        return [=](plist_t archive) {
            if (make) {
                plist_dict_set_item(archive, key, make());
            } else {
                plist_dict_remove_item(archive, key);
            }
        };
    };
    auto root = [](std::function<plist_t()> make) {
        return [=](plist_t archive) { plist_dict_set_item(plist_dict_get_item(archive, "$top"), "root", make()); };
    };
    // The numbers refer to the six entries of minimalArchive. A root of 2 lands on the string "n"
    // and a root of 3 on the class record, while 77, 99 and 1000 lie past the last index, 5.
    const CorruptionCase cases[] = {
        {"other archiver", topLevel("$archiver", [] { return plist_new_string("NSArchiver"); }), Outcome::Error},
        {"no archiver", topLevel("$archiver", nullptr), Outcome::Error},
        {"other version", topLevel("$version", [] { return plist_new_uint(99); }), Outcome::Error},
        {"version as text", topLevel("$version", [] { return plist_new_string("100000"); }), Outcome::Error},
        {"no objects", topLevel("$objects", nullptr), Outcome::Error},
        {"objects not a list", topLevel("$objects", [] { return plist_new_dict(); }), Outcome::Error},
        {"top not a dictionary", topLevel("$top", [] { return plist_new_array(); }), Outcome::Error},
        {"root not a UID", root([] { return plist_new_uint(1); }), Outcome::Error},
        {"root out of range", root([] { return plist_new_uid(99); }), Outcome::Error},
        {"root is a string", root([] { return plist_new_uid(2); }), Outcome::Error},
        {"root is a class record", root([] { return plist_new_uid(3); }), Outcome::Error},
        {"object without class", remove(1, "$class"), Outcome::Error},
        {"class is a string", set(1, "$class", [] { return plist_new_uid(2); }), Outcome::Error},
        {"class is null", set(1, "$class", [] { return plist_new_uid(0); }), Outcome::Error},
        {"class out of range", set(1, "$class", [] { return plist_new_uid(77); }), Outcome::Error},
        {"class not a UID", set(1, "$class", [] { return plist_new_uint(3); }), Outcome::Error},
        {"class record without name", remove(3, "$classname"), Outcome::Error},
        {"class name not text", set(3, "$classname", [] { return plist_new_uint(3); }), Outcome::Error},
        {"unknown class", set(3, "$classname", [] { return plist_new_string("NQSomethingElse"); }), Outcome::Error},
        {"list without items", remove(4, "NS.objects"), Outcome::Error},
        {"list items not a list", set(4, "NS.objects", [] { return plist_new_string("x"); }), Outcome::Error},
        {"list item not a UID", set(4, "NS.objects", [] {
             // The number 1 would be a valid index, but it is stored as an integer and not as a
             // UID, so it is no reference.
             plist_t list = plist_new_array();
             plist_array_append_item(list, plist_new_uint(1));
             return list;
         }), Outcome::Error},
        {"list holding itself", set(4, "NS.objects", [] { return LibplistArchive::uids({4}); }), Outcome::Error},
        {"list item out of range", set(4, "NS.objects", [] { return LibplistArchive::uids({1000}); }), Outcome::Error},
        {"table entry is a UID", replace(2, [] { return plist_new_uid(1); }), Outcome::Error},
        {"table entry is a plain list", replace(4, [] { return plist_new_array(); }), Outcome::Error},
        {"dictionary with fewer values", [&](plist_t archive) {
             // Two edits are needed, and both are applied at once to the same tree: entry 4
             // becomes a record with one key and no values, and its class, entry 5, must be
             // renamed or the record would still be read as an NSArray.
             replace(4, [] {
                 return objectDictionary(5, {{"NS.keys", LibplistArchive::uids({2})}, {"NS.objects", LibplistArchive::uids({})}});
             })(archive);
             set(5, "$classname", [] { return plist_new_string("NSDictionary"); })(archive);
         }, Outcome::Error},
        {"object owns itself", set(1, "shared.nq", [] { return plist_new_uid(1); }), Outcome::Error},
        {"object owns itself through its children", set(4, "NS.objects", [] { return LibplistArchive::uids({1}); }),
         Outcome::Error},
        {"name of the wrong type", set(1, "name.nq", [] { return plist_new_uid(4); }), Outcome::NoObject},
        {"name missing", remove(1, "name.nq"), Outcome::NoObject},
        {"children not a list", set(1, "children.nq", [] { return plist_new_uid(2); }), Outcome::NoObject},
    };
    for (const CorruptionCase& c : cases) {
        // Adds the label to each failure in this pass. A failing ASSERT leaves the whole test, so
        // the cases after it do not run.
        SCOPED_TRACE(c.label);
        auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(edited(c.edit), registry);
        if (c.outcome == Outcome::Error) {
            ASSERT_FALSE(decoded.has_value());
            EXPECT_TRUE(decoded.error().isModelError());
        } else {
            ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
            // Success with a null pointer is the expected answer here, so the value has to be
            // compared as well as has_value.
            EXPECT_EQ(*decoded, nullptr);
        }
    }
}

TEST_F(ArchivingTest, DictionaryWithAKeyThatIsNoStringIsAnError) {
    LibplistArchive archive;
    uint64_t dictionaryClass = archive.classRecord({"NSDictionary", "NSObject"});
    // The only key is the number 1 and its value is entry 0. The inner add runs before the outer
    // call, so the number already has its index when the dictionary is added.
    uint64_t dictionary = archive.object(dictionaryClass, {{"NS.keys", LibplistArchive::uids({archive.add(plist_new_uint(1))})},
                                                           {"NS.objects", LibplistArchive::uids({0})}});
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(archive.finish(dictionary), registry);
    ASSERT_TRUE(coder.has_value());
    // Opening the coder succeeds and the fault shows only on this read: the value comes back
    // absent and the reason is left in error(), which therefore has to be asked for after
    // decoding.
    EXPECT_TRUE((*coder)->decodeValue("root").isAbsent());
    ASSERT_TRUE((*coder)->error().has_value());
    EXPECT_EQ((*coder)->decodeString("anything"), std::nullopt);
}

TEST_F(ArchivingTest, DeeplyNestedValuesAreRefusedWithoutExhaustingTheStack) {
    LibplistArchive archive;
    uint64_t arrayClass = archive.classRecord({"NSArray", "NSObject"});
    // Entry i holds entry i + 1, 5000 times over.
    constexpr uint64_t levels = 5000;
    // Each list names its successor before that entry exists, which works only while every
    // object() call appends exactly one entry right after the class record. If the class were
    // entry 1, entry 2 would hold 3, and so on to entry 5001, which holds 5002.
    uint64_t first = arrayClass + 1;
    for (uint64_t i = 0; i < levels; ++i) {
        archive.object(arrayClass, {{"NS.objects", LibplistArchive::uids({first + i + 1})}});
    }
    // Ends the chain. Without this entry the last reference would be out of range, and the archive
    // would be wrong for another reason than its depth.
    archive.object(arrayClass, {{"NS.objects", LibplistArchive::uids({})}});
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(archive.finish(first), registry);
    ASSERT_TRUE(coder.has_value()) << coder.error().description();
    EXPECT_TRUE((*coder)->decodeValue("root").isAbsent());
    ASSERT_TRUE((*coder)->error().has_value());
    // The message is checked so that a refusal for some other reason cannot pass for the depth
    // limit.
    EXPECT_NE((*coder)->error()->localizedDescription().find("nested too deeply"), std::string::npos);
}

TEST_F(ArchivingTest, SharedEntriesAreDecodedOnceSoCraftedSharingStaysCheap) {
    // Property-list entries may be referenced from many places. Read apart, this
    // small file would make 2^64 list paths, 20000 x 20000 list items and 20000
    // copies of a megabyte of data.
    using Ref = NQBinaryPlistWriter::Ref;
    NQBinaryPlistWriter writer;
    // Two kinds of number are in play: a Ref names a property-list entry in the writer, while a
    // position in this vector is the index that a UID refers to. Entry 0 is "$null" and entry 1
    // the class record, which is why addList writes UID 1 as the class.
    std::vector<Ref> objects{writer.addString("$null")};
    std::pair<Ref, Ref> classRecord[] = {{writer.addString("$classname"), writer.addString("NSArray")}};
    objects.push_back(writer.addDictionary(classRecord));
    // Appends a list record around an existing items entry and returns its archive index. The
    // extra member gives records different content even when they share one items entry.
    auto addList = [&](Ref items, std::optional<Ref> extra = std::nullopt) {
        std::vector<std::pair<Ref, Ref>> members{{writer.addString("NS.objects"), items},
                                                 {writer.addString("$class"), writer.addUID(1)}};
        if (extra) {
            members.emplace_back(writer.addString("extra"), *extra);
        }
        objects.push_back(writer.addDictionary(members));
        return uint64_t(objects.size() - 1);
    };
    auto uids = [&](const std::vector<uint64_t>& indexes) {
        std::vector<Ref> refs;
        for (uint64_t index : indexes) {
            refs.push_back(writer.addUID(index));
        }
        return writer.addArray(refs);
    };

    uint64_t dag = addList(uids({}));
    // Each level names the level before it twice, so the paths double each time: 2 after the first
    // round, 4 after the second, 2^64 after all 64, out of only 65 list records.
    for (int level = 0; level < 64; ++level) {
        dag = addList(uids({dag, dag}));
    }
    constexpr uint64_t count = 20000;
    std::vector<uint64_t> strings;
    for (uint64_t i = 0; i < count; ++i) {
        objects.push_back(writer.addString("s" + std::to_string(i)));
        strings.push_back(objects.size() - 1);
    }
    Ref sharedItems = uids(strings);
    // The checks at the end rely on this layout: position 0 holds the nested lists, 1 to 20000 the
    // lists of strings, and 20001 to 40000 the data, which makes 40001 items.
    std::vector<uint64_t> outerItems{dag};
    for (uint64_t i = 0; i < count; ++i) {
        outerItems.push_back(addList(sharedItems, writer.addInteger(int64_t(i)))); // distinct lists, one item list
    }
    std::vector<uint8_t> megabyte(1 << 20, 0xAB);
    Ref data = writer.addData(megabyte);
    for (uint64_t i = 0; i < count; ++i) {
        // Pushes the same Ref every time, so there are 20000 archive indexes for a single
        // property-list entry.
        objects.push_back(data);
        outerItems.push_back(objects.size() - 1);
    }
    uint64_t outer = addList(uids(outerItems));
    std::pair<Ref, Ref> top[] = {{writer.addString("root"), writer.addUID(outer)}};
    std::pair<Ref, Ref> archive[] = {{writer.addString("$version"), writer.addInteger(100000)},
                                     {writer.addString("$archiver"), writer.addString("NSKeyedArchiver")},
                                     {writer.addString("$top"), writer.addDictionary(top)},
                                     {writer.addString("$objects"), writer.addArray(objects)}};
    auto bytes = writer.write(writer.addDictionary(archive));

    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(bytes, registry);
    ASSERT_TRUE(coder.has_value()) << coder.error().description();
    NQValue value = (*coder)->decodeValue("root");
    ASSERT_FALSE((*coder)->error().has_value()) << (*coder)->error()->description();
    ASSERT_EQ(value.size(), 1 + 2 * count);
    EXPECT_EQ(value.at(0).size(), 2u);
    EXPECT_EQ(value.at(1).size(), count);
    // Position count is the last list of strings, and its last item is the last string made,
    // number 19999.
    EXPECT_EQ(value.at(count).at(count - 1).stringView(), "s19999");
    EXPECT_EQ(value.at(2 * count).asData().size(), megabyte.size());
    // Compares addresses, not contents: the first and the last data item must share one buffer,
    // which equal copies would not.
    EXPECT_EQ(value.at(count + 1).asData().data(), value.at(2 * count).asData().data());
}

TEST_F(ArchivingTest, TruncatedOrFlippedArchivesNeverCrash) {
    // The graph mixes a non-ASCII name, a shared node, the largest unsigned number and a nested
    // value with a date, so that a changed byte can land in many kinds of entry.
    auto graph = ArchTestNode::make("root");
    auto child = graph->addChild("çhild");
    child->shared = graph->addChild("other");
    auto record = std::make_shared<ArchTestRecord>();
    record->name = "record";
    record->text = "text";
    record->unsignedNumber = UINT64_MAX;
    record->value = NQValue::dictionary({{"list", NQValue::array({NQValue::integer(1), NQValue::date(NQDate{3})})}});
    graph->children.push_back(record);
    auto bytes = NQKeyedArchiver::archivedDataWithRootObject(graph);
    ASSERT_TRUE(bytes.has_value());
    const std::vector<uint8_t>& valid = *bytes;

    std::size_t errors = 0;
    // Tries every proper prefix, from no bytes at all to one byte short of the whole archive.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(std::span(valid).first(length), registry);
        EXPECT_TRUE(!decoded.has_value() || !*decoded) << "truncated to " << length;
        errors += !decoded.has_value();
    }
    // A null root alone would satisfy the loop, so this also demands that more than half of the
    // prefixes are reported as errors.
    EXPECT_GT(errors, valid.size() / 2);

    // An error and a null root both pass, because a changed byte may or may not leave the archive
    // readable. Beyond the type check, what counts is that the call returns.
    auto decodes = [&](const std::vector<uint8_t>& mutated) {
        auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(mutated, registry);
        // Whatever a mutation gives, a decoded root is a whole node.
        if (decoded.has_value() && *decoded) {
            auto node = std::dynamic_pointer_cast<ArchTestNode>(*decoded);
            EXPECT_TRUE(node);
        }
    };
    for (std::size_t at = 0; at < valid.size(); ++at) {
        // Flips the lowest bit, bit 4, the top bit and then all bits of each byte. No mask is
        // zero, so every mutated copy really differs from the valid one.
        for (uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
            std::vector<uint8_t> mutated = valid;
            mutated[at] ^= mask;
            decodes(mutated);
        }
    }
    // The fixed seed makes every run try the same mutations, so a failing round can be repeated.
    std::mt19937 random(20240607);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> mutated = valid;
        int flips = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < flips; ++i) {
            // Changes one to six bytes per round, though a place may be drawn twice or receive the
            // value it already had, so a round can alter fewer bytes than it draws.
            mutated[random() % mutated.size()] = static_cast<uint8_t>(random());
        }
        decodes(mutated);
    }
}

namespace {

// Writes a keyed archive entry by entry, for archives our archiver never
// writes: records that share one list, lists that hold their own owner.
class CraftedArchive {
public:
    using Ref = NQBinaryPlistWriter::Ref;

    CraftedArchive() {
        // "$null" has to come first to be entry 0. The class records then take 1, 2 and 3, so the
        // first entry a test adds gets index 4.
        _objects.push_back(_writer.addString("$null"));
        arrayClass = addClass("NSArray");
        dictionaryClass = addClass("NSDictionary");
        nodeClass = addClass("ArchTestNode");
    }

    uint64_t addClass(std::string_view name) {
        std::pair<Ref, Ref> record[] = {{_writer.addString("$classname"), _writer.addString(name)}};
        return add(_writer.addDictionary(record));
    }
    // Entries are only appended or replaced in place, so an index stays valid once it has been
    // handed out.
    uint64_t add(Ref entry) {
        _objects.push_back(entry);
        return _objects.size() - 1;
    }
    // An entry added now, filled in later: lets a record refer to one that comes after it.
    uint64_t reserve() { return add(0); }
    // Every reserved index must be filled before bytes() is called, because until then it holds
    // only the placeholder Ref 0.
    void fill(uint64_t index, Ref entry) { _objects[index] = entry; }

    // Makes a bare property-list array, which has no archive index of its own. Passing the
    // returned Ref to several records is what makes them share one list.
    Ref uids(const std::vector<uint64_t>& indexes) {
        std::vector<Ref> refs;
        for (uint64_t index : indexes) {
            refs.push_back(_writer.addUID(static_cast<uint32_t>(index)));
        }
        return _writer.addArray(refs);
    }
    // The values are Refs and are stored in the record as given, so a member that should point at
    // another archive entry needs its index wrapped by uid(). The record is not yet in the table;
    // pass the result to add or fill.
    Ref record(uint64_t classIndex, const std::vector<std::pair<std::string_view, Ref>>& members) {
        std::vector<std::pair<Ref, Ref>> pairs;
        for (const auto& [key, value] : members) {
            pairs.emplace_back(_writer.addString(key), value);
        }
        pairs.emplace_back(_writer.addString("$class"), _writer.addUID(static_cast<uint32_t>(classIndex)));
        return _writer.addDictionary(pairs);
    }
    Ref arrayRecord(Ref list) { return record(arrayClass, {{"NS.objects", list}}); }
    // Adds the name string to the table as a side effect, but leaves adding the node to the
    // caller. After an empty list at index 4, the name "leaf0" becomes entry 5 and its node entry
    // 6.
    Ref nodeRecord(std::string_view name, uint64_t childrenIndex) {
        return record(nodeClass, {{"name.nq", _writer.addUID(static_cast<uint32_t>(add(_writer.addString(name))))},
                                  {"children.nq", _writer.addUID(static_cast<uint32_t>(childrenIndex))}});
    }
    Ref uid(uint64_t index) { return _writer.addUID(static_cast<uint32_t>(index)); }
    Ref string(std::string_view text) { return _writer.addString(text); }

    // Pairs each top-level key with an archive index, not with a Ref, and writes the table as it
    // stands at the time of the call.
    std::vector<uint8_t> bytes(const std::vector<std::pair<std::string_view, uint64_t>>& topLevel) {
        std::vector<std::pair<Ref, Ref>> top;
        for (const auto& [key, index] : topLevel) {
            top.emplace_back(_writer.addString(key), uid(index));
        }
        std::pair<Ref, Ref> archive[] = {{_writer.addString("$version"), _writer.addInteger(100000)},
                                         {_writer.addString("$archiver"), _writer.addString("NSKeyedArchiver")},
                                         {_writer.addString("$top"), _writer.addDictionary(top)},
                                         {_writer.addString("$objects"), _writer.addArray(_objects)}};
        return _writer.write(_writer.addDictionary(archive));
    }

    uint64_t arrayClass = 0;
    uint64_t dictionaryClass = 0;
    uint64_t nodeClass = 0;

private:
    NQBinaryPlistWriter _writer;
    std::vector<Ref> _objects;
};

} // namespace

// Many objects may name one list record, or records that share one list:
// each object still gets the objects of the list, the very same instances.
TEST_F(ArchivingTest, ObjectListsSharedByManyObjectsAreReadForEach) {
    CraftedArchive archive;
    const uint64_t empty = archive.add(archive.arrayRecord(archive.uids({})));
    std::vector<uint64_t> leaves;
    for (int i = 0; i < 3; ++i) {
        leaves.push_back(archive.add(archive.nodeRecord("leaf" + std::to_string(i), empty)));
    }
    const CraftedArchive::Ref sharedList = archive.uids(leaves);
    const uint64_t sharedRecord = archive.add(archive.arrayRecord(sharedList));
    std::vector<uint64_t> middles;
    for (int i = 0; i < 200; ++i) {
        // Covers both ways of sharing: even nodes name the very same list record, while odd ones
        // get a record of their own around the same items entry.
        const uint64_t children = i % 2 == 0 ? sharedRecord : archive.add(archive.arrayRecord(sharedList));
        middles.push_back(archive.add(archive.nodeRecord("middle" + std::to_string(i), children)));
    }
    const uint64_t root = archive.add(archive.nodeRecord("root", archive.add(archive.arrayRecord(archive.uids(middles)))));

    auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(archive.bytes({{"root", root}}), registry);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    auto node = std::dynamic_pointer_cast<ArchTestNode>(*decoded);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->children.size(), middles.size());
    const auto& first = node->children.front()->children;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2]->name, "leaf2");
    for (const auto& middle : node->children) {
        ASSERT_EQ(middle->children.size(), 3u) << middle->name;
        for (std::size_t i = 0; i < 3; ++i) {
            // Compares pointers. The first middle node uses the shared record, so the odd ones are
            // checked against leaves reached through a different record.
            EXPECT_EQ(middle->children[i], first[i]) << middle->name;
        }
    }
}

// A list that holds the object reading it would make that object own itself.
TEST_F(ArchivingTest, AnObjectInItsOwnListIsRefused) {
    for (bool viaSharedList : {false, true}) {
        CraftedArchive archive;
        // The node's own list must name its index before the node can be written, so both entries
        // are reserved first and filled later. The cycle runs from the node to its children
        // record, to the list, and back to the node.
        const uint64_t node = archive.reserve();
        const uint64_t children = archive.reserve();
        const CraftedArchive::Ref list = archive.uids({node});
        archive.fill(children, archive.arrayRecord(list));
        // The second time, another record read first walks the same list.
        const uint64_t other = archive.add(archive.nodeRecord("other", archive.add(archive.arrayRecord(list))));
        archive.fill(node, archive.nodeRecord("self", children));
        // Puts the other node ahead of the self-owning one in the root's children; in the first
        // pass the self-owning node is itself the root.
        const uint64_t root = viaSharedList ? archive.add(archive.nodeRecord(
                                                  "root", archive.add(archive.arrayRecord(archive.uids({other, node})))))
                                            : node;
        auto decoded = NQKeyedUnarchiver::unarchiveObjectWithData(archive.bytes({{"root", root}}), registry);
        ASSERT_FALSE(decoded.has_value()) << viaSharedList;
        // Looks for the word in the description, so that only the ownership refusal counts and not
        // some unrelated error.
        EXPECT_NE(decoded.error().description().find("owns"), std::string::npos) << decoded.error().description();
    }
}

// Dictionary records that share their two lists read as equal values.
TEST_F(ArchivingTest, DictionariesSharingTheirListsReadAlike) {
    CraftedArchive archive;
    // Keys and values are matched by position. The strings become entries 4 to 7, so the keys list
    // holds 4 and 5, the values list 6 and 7, and "a" goes with "one".
    const CraftedArchive::Ref keys =
        archive.uids({archive.add(archive.string("a")), archive.add(archive.string("b"))});
    const CraftedArchive::Ref values =
        archive.uids({archive.add(archive.string("one")), archive.add(archive.string("two"))});
    std::vector<uint64_t> dictionaries;
    for (int i = 0; i < 3; ++i) {
        dictionaries.push_back(
            archive.add(archive.record(archive.dictionaryClass, {{"NS.keys", keys}, {"NS.objects", values}})));
    }
    const uint64_t list = archive.add(archive.arrayRecord(archive.uids(dictionaries)));
    // The top-level key here is "values" instead of "root", and decodeValue has to ask for the
    // same name.
    auto coder = NQKeyedUnarchiver::unarchiverForReadingWithData(archive.bytes({{"values", list}}), registry);
    ASSERT_TRUE(coder.has_value()) << coder.error().description();
    NQValue read = (*coder)->decodeValue("values");
    ASSERT_FALSE((*coder)->error().has_value()) << (*coder)->error()->description();
    const NQValue expected = NQValue::dictionary({{"a", NQValue::string("one")}, {"b", NQValue::string("two")}});
    ASSERT_EQ(read.size(), 3u);
    for (const NQValue& dictionary : read.items()) {
        EXPECT_EQ(dictionary, expected);
    }
}
