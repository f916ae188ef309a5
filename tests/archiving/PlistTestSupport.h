/*
 * Turns property list bytes into NQValue trees along two separate paths and names the first spot
 * where the trees disagree. One path parses with libplistFromBinary and walks the nodes in
 * valueFromLibplist; the other walks a reader's references in valueFromReader. Both must give a
 * kind of value the same shape, so a change to one mapping needs the same change in the other
 * before firstDifference can be trusted to compare them. LibplistArchive supplies input: nodes go
 * in, their indexes come back for use as UIDs, and finish, called once and last, yields the bytes.
 */
#pragma once

// Both views of a binary property list as one comparable value: libplist's
// tree (the oracle) and our reader's table. UIDs become {"CF$UID": n} as in
// the XML form; integers become their 64 bits, reals and dates their bits
// under "real" or "date", so that NaN compares equal to itself.

#include "NQFoundation/archiving/NQBinaryPlistReader.h"
#include "NQFoundation/core/NQValue.h"

#include <plist/plist.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct PlistDeleter {
    // plist_t is a void pointer, hence unique_ptr<void>. Freeing a node frees its whole tree, so a
    // PlistPointer should hold a root and not a node that still has a parent.
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

// The node starts out null, so bytes that libplist refuses give an empty pointer. The length is
// narrowed to 32 bits for the library, so the input must be smaller than 4 GiB.
inline PlistPointer libplistFromBinary(std::span<const uint8_t> bytes) {
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &node);
    return PlistPointer(node);
}

inline std::vector<uint8_t> libplistToBinary(plist_t node) {
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    // The bytes are copied before libplist's buffer is released. The node itself stays with the
    // caller.
    std::vector<uint8_t> out(bytes, bytes + length);
    plist_to_bin_free(bytes);
    return out;
}

inline std::string libplistToXml(plist_t node) {
    char* text = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &text, &length);
    std::string out(text, length);
    plist_to_xml_free(text);
    return out;
}

// The tag keeps a real apart from an integer with the same bits: 1.0 becomes {"real":
// 4607182418800017408}, which differs from the bare integer. Comparing bits also tells 0.0 from
// -0.0.
inline NQValue taggedBits(const char* tag, uint64_t bits) {
    return NQValue::dictionary({{tag, NQValue::unsignedInteger(bits)}});
}

inline NQValue valueFromLibplist(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return NQValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return NQValue::unsignedInteger(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return taggedBits("real", std::bit_cast<uint64_t>(value));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Joins the two parts into one double before taking its bits: 5 seconds and 250000
        // microseconds give 5.25. As bits are compared, a date finer than a microsecond would not
        // match the reader's.
        return taggedBits("date", std::bit_cast<uint64_t>(seconds + microseconds / 1e6));
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer leads into the node's own storage, so it is not freed here and is good only
        // while the node lives.
        const char* text = plist_get_string_ptr(node, &length);
        return NQValue::string(std::string_view(text, length));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return NQValue::data(std::span(reinterpret_cast<const uint8_t*>(bytes), length));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return NQValue::dictionary({{"CF$UID", NQValue::unsignedInteger(value)}});
    }
    case PLIST_ARRAY: {
        // Iterated: indexing a libplist array walks it from the start.
        std::vector<NQValue> items;
        plist_array_iter iterator = nullptr;
        plist_array_new_iter(node, &iterator);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iterator, &item);
            // A null item is the only sign of the end, so item is set to null afresh in each
            // round.
            if (!item) {
                break;
            }
            items.push_back(valueFromLibplist(item));
        }
        // libplist allocates the iterator and leaves it to the caller to free; the items still
        // belong to the array.
        std::free(iterator);
        return NQValue::array(std::move(items));
    }
    case PLIST_DICT: {
        std::vector<std::pair<std::string, NQValue>> members;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!value) {
                break;
            }
            // The key is a copy made for this call. The member takes it into a std::string first,
            // and only then may it be freed.
            members.emplace_back(key, valueFromLibplist(value));
            std::free(key);
        }
        std::free(iterator);
        return NQValue::dictionary(std::move(members));
    }
    // Null nodes and types without a case end here. So does an empty PlistPointer, so a caller
    // that must tell refused bytes from a null root has to test the pointer first.
    default:
        return NQValue::null();
    }
}

// Expands each reference where it stands, so an object referred to twice appears twice in the
// result, as it would in a tree.
inline NQValue valueFromReader(const NQBinaryPlistReader& reader, NQBinaryPlistReader::Ref ref) {
    using Kind = NQBinaryPlistReader::Kind;
    switch (reader.kind(ref)) {
    case Kind::Null:
        return NQValue::null();
    case Kind::Boolean:
        return NQValue::boolean(reader.boolean(ref));
    case Kind::Integer:
        // The cast keeps the bits: -1 becomes 18446744073709551615, the form the libplist side
        // gets from its unsigned getter.
        return NQValue::unsignedInteger(static_cast<uint64_t>(reader.integer(ref)));
    case Kind::Real:
        return taggedBits("real", std::bit_cast<uint64_t>(reader.real(ref)));
    case Kind::Date:
        return taggedBits("date", std::bit_cast<uint64_t>(reader.real(ref)));
    case Kind::String:
        return NQValue::string(reader.string(ref));
    case Kind::Data:
        return NQValue::data(reader.data(ref));
    case Kind::UID:
        return NQValue::dictionary({{"CF$UID", NQValue::unsignedInteger(reader.uid(ref))}});
    case Kind::Array:
    // A set becomes an array in the order the reader lists its items, so a set and an array with
    // the same items compare equal.
    case Kind::Set: {
        std::vector<NQValue> items;
        for (auto item : reader.items(ref)) {
            items.push_back(valueFromReader(reader, item));
        }
        return NQValue::array(std::move(items));
    }
    case Kind::Dictionary: {
        std::vector<std::pair<std::string, NQValue>> members;
        auto keys = reader.keys(ref);
        auto values = reader.values(ref);
        // The two lists run in parallel: keys[i] names values[i]. The stored order is kept because
        // firstDifference compares members by position.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            members.emplace_back(std::string(reader.string(keys[i])), valueFromReader(reader, values[i]));
        }
        return NQValue::dictionary(std::move(members));
    }
    }
    return NQValue::null();
}

// An archived object: its members, then "$class".
inline plist_t objectDictionary(uint64_t classIndex, std::initializer_list<std::pair<const char*, plist_t>> members) {
    plist_t entry = plist_new_dict();
    for (const auto& [key, node] : members) {
        // The dictionary takes ownership of the node, so each one passed in must be new and belong
        // to no other tree.
        plist_dict_set_item(entry, key, node);
    }
    plist_dict_set_item(entry, "$class", plist_new_uid(classIndex));
    return entry;
}

// Builds the $objects table of a keyed archive with libplist's API.
class LibplistArchive {
public:
    // "$null" takes index 0, the place a keyed archive's UID 0 refers to for nil. The first node a
    // test adds therefore gets index 1.
    LibplistArchive() : _objects(plist_new_array()) { add(plist_new_string("$null")); }

    // Takes ownership of the node and returns its place in the table, which is what a UID must
    // hold to refer to it.
    uint64_t add(plist_t node) {
        plist_array_append_item(_objects, node);
        return plist_array_get_size(_objects) - 1;
    }
    uint64_t string(const char* text) { return add(plist_new_string(text)); }
    // The hierarchy runs from the class itself up to its root, as its first name also becomes
    // "$classname". It must not be empty, since that first name is read without a check.
    uint64_t classRecord(std::initializer_list<const char*> hierarchy) {
        plist_t record = plist_new_dict();
        plist_t classes = plist_new_array();
        for (const char* name : hierarchy) {
            plist_array_append_item(classes, plist_new_string(name));
        }
        plist_dict_set_item(record, "$classes", classes);
        plist_dict_set_item(record, "$classname", plist_new_string(*hierarchy.begin()));
        return add(record);
    }
    // Makes a loose list of references that is not in the table yet; it is meant as a member's
    // value, and whoever takes it owns it.
    static plist_t uids(std::initializer_list<uint64_t> indexes) {
        plist_t list = plist_new_array();
        for (uint64_t index : indexes) {
            plist_array_append_item(list, plist_new_uid(index));
        }
        return list;
    }
    uint64_t object(uint64_t classIndex, std::initializer_list<std::pair<const char*, plist_t>> members) {
        return add(objectDictionary(classIndex, members));
    }
    // Reserves a slot to be filled later, so that objects can refer forward.
    uint64_t reserve() { return add(plist_new_bool(0)); }
    // Puts the node in place of the placeholder, which libplist frees. The index stays the same,
    // so UIDs already made from reserve's result now lead to the real object.
    void fill(uint64_t index, plist_t node) { plist_array_set_item(_objects, node, static_cast<uint32_t>(index)); }

    std::vector<uint8_t> finish(uint64_t rootIndex) {
        plist_t archive = plist_new_dict();
        plist_dict_set_item(archive, "$version", plist_new_uint(100000));
        plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
        plist_t top = plist_new_dict();
        plist_dict_set_item(top, "root", plist_new_uid(rootIndex));
        plist_dict_set_item(archive, "$top", top);
        // From here the archive owns the table, and freeing the archive below frees the table too.
        // The builder must not be used again after finish.
        plist_dict_set_item(archive, "$objects", _objects);
        auto bytes = libplistToBinary(archive);
        plist_free(archive);
        return bytes;
    }

private:
    plist_t _objects;
};


// The first place where two values differ, for a readable failure.
inline std::string firstDifference(const NQValue& a, const NQValue& b, const std::string& path = "") {
    // Checking sizes first lets the loops below index b by a's size. For containers the message
    // shows both values whole.
    if (a.type() != b.type() || a.size() != b.size()) {
        return path + ": " + a.description() + " vs " + b.description();
    }
    if (a.isArray()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The path grows on the way down, so a difference in the third item under the key "a"
            // is reported at ".a[2]".
            auto found = firstDifference(a.at(i), b.at(i), path + "[" + std::to_string(i) + "]");
            if (!found.empty()) {
                return found;
            }
        }
        return "";
    }
    if (a.isDictionary()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const NQValueMember& left = a.members()[i];
            const NQValueMember& right = b.members()[i];
            // Members are matched by position and not looked up by key, so the same members in
            // another order count as a difference.
            if (left.key != right.key) {
                return path + ": key " + std::string(left.key) + " vs " + std::string(right.key);
            }
            auto found = firstDifference(left.value, right.value, path + "." + std::string(left.key));
            if (!found.empty()) {
                return found;
            }
        }
        return "";
    }
    // An empty string means the values are equal, which is what the callers further up the
    // recursion test for.
    return a == b ? "" : path + ": " + a.description() + " vs " + b.description();
}
