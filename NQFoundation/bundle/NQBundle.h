#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An application bundle: a folder whose information property list
// ("Info.plist", XML or binary) holds the configuration keys of the
// application, and whose files are its resources. Resources are found by name
// inside the folder only. The main bundle is the folder the host names; by
// default the folder of the running program.
class NQBundle : public NQObject {
public:
    NQ_OBJECT_CLASS(NQBundle)

    static constexpr std::string_view infoPropertyListFileName = "Info.plist";

    // Reads the bundle at a folder. A folder without an information property
    // list has an empty one; a path that is no folder (missing, a file,
    // unreadable) or an unreadable list is an error that says which.
    static NQResult<std::shared_ptr<NQBundle>> bundleWithPath(const std::filesystem::path& path);
    // A bundle with the given information dictionary, for hosts that keep their configuration elsewhere.
    static std::shared_ptr<NQBundle> bundleWithInfoDictionary(const std::filesystem::path& path,
                                                              NQValue infoDictionary);

    // The process's main bundle. Hosts and tests replace it; none restores the default.
    static std::shared_ptr<NQBundle> mainBundle();
    static void setMainBundle(std::shared_ptr<NQBundle> bundle);

    NQBundle(std::filesystem::path path, NQValue infoDictionary);

    const std::filesystem::path& bundlePath() const { return _path; }
    // Always a dictionary (empty when the bundle has no information list).
    const NQValue& infoDictionary() const { return _infoDictionary; }
    // Absent when the key is missing.
    const NQValue& objectForInfoDictionaryKey(std::string_view key) const { return _infoDictionary[key]; }
    // "CFBundleIdentifier" when it is a non-empty string.
    std::optional<std::string> bundleIdentifier() const;

    // The file "name.extension" (or "name" for an empty extension) in the
    // bundle folder or in the relative subdirectory given, when it exists and,
    // with links resolved, lies inside the bundle folder. The name and the
    // extension must each be one path segment, the subdirectory a relative
    // path of such segments; anything else finds nothing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view extension,
                                                         std::string_view subdirectory = {}) const;
    // The bytes of the file pathForResource finds in the bundle folder; a
    // not-found error (NQFileErrors::isNotFoundError) when it finds none. A
    // plain file right in the folder is opened once, without a lookup first.
    NQResult<std::vector<uint8_t>> contentsOfResource(std::string_view name, std::string_view extension,
                                                      std::size_t maximumSize) const;

    std::string description() const override;

private:
    std::filesystem::path _path;
    // The folder with links resolved, once; empty when it could not be resolved.
    std::filesystem::path _resolvedPath;
    NQValue _infoDictionary;
};
