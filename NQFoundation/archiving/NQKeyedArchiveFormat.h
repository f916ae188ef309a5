#pragma once

// The layout shared by NQKeyedArchiver and NQKeyedUnarchiver: the keyed
// archive that the platform's own archiver writes, so that archives are
// exchangeable with it and with any property-list tool.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NQKeyedArchiveFormat {

inline constexpr std::string_view archiverKey = "$archiver";
inline constexpr std::string_view archiverName = "NSKeyedArchiver";
inline constexpr std::string_view versionKey = "$version";
inline constexpr int64_t version = 100000;
inline constexpr std::string_view topKey = "$top";
inline constexpr std::string_view objectsKey = "$objects";
inline constexpr std::string_view nullObject = "$null";
inline constexpr std::string_view rootKey = "root";

inline constexpr std::string_view classKey = "$class";
inline constexpr std::string_view classNameKey = "$classname";
inline constexpr std::string_view classesKey = "$classes";
inline constexpr std::string_view rootClassName = "NSObject";

inline constexpr std::string_view arrayClassName = "NSArray";
inline constexpr std::string_view mutableArrayClassName = "NSMutableArray";
inline constexpr std::string_view dictionaryClassName = "NSDictionary";
inline constexpr std::string_view mutableDictionaryClassName = "NSMutableDictionary";
inline constexpr std::string_view dateClassName = "NSDate";
inline constexpr std::string_view dataClassName = "NSData";
inline constexpr std::string_view mutableDataClassName = "NSMutableData";
inline constexpr std::string_view stringClassName = "NSString";
inline constexpr std::string_view mutableStringClassName = "NSMutableString";
inline constexpr std::string_view nullClassName = "NSNull";

inline constexpr std::string_view objectsMemberKey = "NS.objects";
inline constexpr std::string_view keysMemberKey = "NS.keys";
inline constexpr std::string_view timeMemberKey = "NS.time";
inline constexpr std::string_view dataMemberKey = "NS.data";
inline constexpr std::string_view stringMemberKey = "NS.string";

// Objects and value containers nested deeper than this are refused on both
// sides, so that neither a deep graph nor a crafted file can exhaust the stack.
inline constexpr std::size_t maximumNesting = 512;

// Keys starting with "$" are the archive's own; a caller's key that starts
// with "$" is stored with one more "$" in front.
inline bool needsEscape(std::string_view key) {
    return !key.empty() && key.front() == '$';
}
inline std::string escapedKey(std::string_view key) {
    std::string escaped(key.size() + 1, '$');
    key.copy(escaped.data() + 1, key.size());
    return escaped;
}

} // namespace NQKeyedArchiveFormat
