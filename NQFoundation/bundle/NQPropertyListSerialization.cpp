/*
 * Converts property lists between bytes and NQValue trees by way of libplist. Reading lets the
 * library parse the bytes into nodes, which valueFromNode turns into values recursively. Writing
 * first checks the whole value with isRepresentable, then builds nodes with nodeFromValue and has
 * the library print them. The check must come first, because nodeFromValue neither limits its
 * depth nor tests the optionals it dereferences. In both directions a PlistPtr owns the root node
 * and with it the tree below; the two file functions wrap the data functions.
 */
#include "NQFoundation/bundle/NQPropertyListSerialization.h"

#include <plist/plist.h>

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 512;
// Far above any information list or defaults file; bounds what a corrupted file can make us read.
constexpr std::size_t kMaxFileSize = 256u * 1024u * 1024u;

// plist_free releases a node together with its children, so one owner at the root is enough. Nodes
// reached through the root must not be given an owner of their own.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The errors made here share one domain and code, so callers can tell them apart by the
// description alone.
NQError plistError(const std::string& description) {
    return NQError::errorWithDomain("NQPropertyListErrorDomain", 0, description);
}

// The root has depth 0, so values at depth 512 are still read and one level more is refused. None
// from a nested item is passed up through each level, so a single bad item refuses the whole
// document instead of leaving a gap.
std::optional<NQValue> valueFromNode(plist_t node, int depth) {
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return NQValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The 64 bits are kept and read as signed: 18446744073709551615 becomes -1. nodeFromValue
        // casts the other way when writing.
        return NQValue::integer(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return NQValue::real(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return NQValue::string(text ? std::string_view(text, length) : std::string_view());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // A null pointer goes with length 0, so the span never claims bytes that are not there.
        return NQValue::data(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes), bytes ? length : 0));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Joins the two parts into one number of seconds: 10 seconds and 500000 microseconds give
        // 10.5.
        return NQValue::date(NQDate{static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6});
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        // This is a one-way form: written again, it becomes an ordinary dictionary with that key,
        // not a UID node.
        return NQValue::dictionary({{"CF$UID", NQValue::unsignedInteger(value)}});
    }
    case PLIST_ARRAY: {
        uint32_t count = plist_array_get_size(node);
        NQValueArrayBuilder items(count);
        for (uint32_t index = 0; index < count; ++index) {
            auto item = valueFromNode(plist_array_get_item(node, index), depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push(std::move(*item));
        }
        return items.build();
    }
    case PLIST_DICT: {
        std::vector<std::pair<std::string, NQValue>> members;
        members.reserve(plist_dict_get_size(node));
        plist_dict_iter iterator = nullptr;
        // The iterator is allocated by the library and belongs to this function, so each way out
        // of the loop has to free it.
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            // The library reports the end by leaving the item null; no count is compared.
            if (!item) {
                std::free(key);
                break;
            }
            auto value = valueFromNode(item, depth + 1);
            // The key is the caller's to free, unlike the item, which stays part of the tree. Its
            // text is copied first, and it is freed before the failure test so that both outcomes
            // release it.
            std::string keyText = key ? key : "";
            std::free(key);
            if (!value) {
                std::free(iterator);
                return std::nullopt;
            }
            members.emplace_back(std::move(keyText), std::move(*value));
        }
        std::free(iterator);
        return NQValue::dictionary(std::move(members));
    }
    case PLIST_NONE:
        break;
    }
    // Reached for a node without a type and for node types the switch does not name.
    return std::nullopt;
}

// The library keeps strings as C strings.
bool hasNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Counts depth as valueFromNode does, so nesting too deep to be read back is not written. The
// limit also bounds the recursion of nodeFromValue, which visits the same tree without a check of
// its own.
bool isRepresentable(const NQValue& value, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    switch (value.type()) {
    case NQValueType::Boolean:
    case NQValueType::Real:
    case NQValueType::Data:
    case NQValueType::Date:
        return true;
    case NQValueType::String:
        return !hasNul(value.stringView());
    case NQValueType::Integer:
        // An integer that does not fit the signed range has no asInt64 and is refused, since its
        // bits would read back as a negative number.
        return value.asInt64().has_value();
    case NQValueType::Array:
        for (const NQValue& item : value.items()) {
            if (!isRepresentable(item, depth + 1)) {
                return false;
            }
        }
        return true;
    case NQValueType::Dictionary:
        for (const NQValueMember& member : value.members()) {
            if (hasNul(member.key) || !isRepresentable(member.value, depth + 1)) {
                return false;
            }
        }
        return true;
    case NQValueType::Absent:
    case NQValueType::Null:
    case NQValueType::Object:
        // One such value anywhere inside an array or dictionary refuses the whole tree; it is not
        // skipped.
        break;
    }
    return false;
}

// Only called on values that isRepresentable accepted.
plist_t nodeFromValue(const NQValue& value) {
    // The caller owns the node returned. The optionals are dereferenced without a test because
    // isRepresentable has already ruled out the integers that would have none.
    switch (value.type()) {
    case NQValueType::Boolean:
        return plist_new_bool(*value.asBoolean() ? 1 : 0);
    case NQValueType::Integer:
        return plist_new_uint(static_cast<uint64_t>(*value.asInt64()));
    case NQValueType::Real:
        return plist_new_real(*value.asDouble());
    case NQValueType::String:
        // A string view need not end in NUL, so a copy provides the C string. Text with a NUL
        // inside would be cut short here, which is why hasNul refuses it beforehand.
        return plist_new_string(std::string(value.stringView()).c_str());
    case NQValueType::Data: {
        auto bytes = value.asData();
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case NQValueType::Date: {
        double seconds = value.asDate()->timeIntervalSinceReferenceDate;
        // floor rather than truncation keeps the fraction from being negative for dates before the
        // reference date: -0.25 becomes second -1 and 750000 microseconds.
        double whole = std::floor(seconds);
        return plist_new_date(static_cast<int32_t>(whole),
                              static_cast<int32_t>(std::lround((seconds - whole) * 1e6)));
    }
    case NQValueType::Array: {
        plist_t array = plist_new_array();
        for (const NQValue& item : value.items()) {
            // Appending hands the item to the array, so it must not be freed separately.
            // plist_dict_set_item below does the same for members.
            plist_array_append_item(array, nodeFromValue(item));
        }
        return array;
    }
    case NQValueType::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const NQValueMember& member : value.members()) {
            plist_dict_set_item(dictionary, std::string(member.key).c_str(), nodeFromValue(member.value));
        }
        return dictionary;
    }
    case NQValueType::Absent:
    case NQValueType::Null:
    case NQValueType::Object:
        break;
    }
    return nullptr;
}

} // namespace

NQResult<NQValue> NQPropertyListSerialization::propertyListWithData(std::span<const uint8_t> data) {
    // The library takes a 32-bit length; a larger size would be cut by the cast below and only
    // part of the data parsed.
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max()) {
        return NQFailure(plistError("The data is not a property list."));
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<uint32_t>(data.size()), &root);
    // Takes the root before anything can return, so that a failed conversion frees the tree too.
    PlistPtr owner(root);
    if (!root) {
        return NQFailure(plistError("The data is not a property list."));
    }
    auto value = valueFromNode(root, 0);
    if (!value) {
        return NQFailure(plistError("The property list is nested too deeply or holds an unknown type."));
    }
    return std::move(*value);
}

NQResult<NQValue>
NQPropertyListSerialization::propertyListWithContentsOfFile(const std::filesystem::path& path) {
    // A file error is passed on unchanged, so a caller can still recognize its cause.
    auto bytes = NQFiles::dataWithContentsOfFile(path, kMaxFileSize);
    if (!bytes) {
        return NQFailure(bytes.error());
    }
    auto value = propertyListWithData(*bytes);
    if (!value) {
        // Replaces the parser's error with one that names the file; the finer reason, such as
        // nesting too deep, is lost here.
        return NQFailure(plistError("The file " + path.string() + " is not a valid property list."));
    }
    return value;
}

bool NQPropertyListSerialization::isValidPropertyList(const NQValue& value) {
    return isRepresentable(value, 0);
}

NQResult<std::vector<uint8_t>>
NQPropertyListSerialization::dataWithPropertyList(const NQValue& value, NQPropertyListFormat format) {
    if (!isValidPropertyList(value)) {
        return NQFailure(plistError("The value has no property-list form."));
    }
    PlistPtr root(nodeFromValue(value));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == NQPropertyListFormat::XML) {
        plist_to_xml(root.get(), &bytes, &length);
    } else {
        plist_to_bin(root.get(), &bytes, &length);
    }
    // The buffer pointer is what tells success from failure, so it has to start out null.
    if (!bytes) {
        return NQFailure(plistError("The property list could not be written."));
    }
    std::vector<uint8_t> data(reinterpret_cast<const uint8_t*>(bytes),
                              reinterpret_cast<const uint8_t*>(bytes) + length);
    // The library allocated the buffer, so the library's own function for that format frees it
    // once the bytes are copied.
    if (format == NQPropertyListFormat::XML) {
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin_free(bytes);
    }
    return data;
}

std::optional<NQError>
NQPropertyListSerialization::writePropertyListToFile(const NQValue& value, NQPropertyListFormat format,
                                                     const std::filesystem::path& path) {
    // Converted before the disk is touched, so a value that is refused leaves neither a new folder
    // nor a changed file.
    auto data = dataWithPropertyList(value, format);
    if (!data) {
        return data.error();
    }
    // A bare file name such as "a.plist" has no folder part, so there is nothing to create.
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return NQFileErrors::writeError(error.value(), path);
        }
    }
    auto written = NQFiles::writeDataAtomically(path, *data);
    if (!written) {
        return written.error();
    }
    return std::nullopt;
}
