/*
 * Opens a folder as a bundle, answers questions about its information list and finds and reads its
 * files. bundleWithPath checks the folder and parses the list, then hands both to
 * bundleWithInfoDictionary. The constructor resolves the folder's links once, and both lookups
 * build on that result for a short route to a plain file; what the short route cannot settle goes
 * through NQSafePath. The main bundle lives in one guarded slot for the process and is made from
 * the program's folder when it is asked for and none is set.
 */
#include "NQFoundation/bundle/NQBundle.h"

#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

#include <system_error>

namespace {

// A static inside a function is built at the first call, so code that runs during static
// initialization elsewhere can use the slot too.
NQGuardedSlot<std::shared_ptr<NQBundle>>& mainBundleSlot() {
    static NQGuardedSlot<std::shared_ptr<NQBundle>> slot;
    return slot;
}

// The link /proc/self/exe names the running program, so its parent is the program's folder
// whatever the working directory is. When the link cannot be read, the working directory stands
// in.
std::shared_ptr<NQBundle> defaultMainBundle() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path folder = error ? std::filesystem::current_path(error) : program.parent_path();
    auto bundle = NQBundle::bundleWithPath(folder);
    if (bundle) {
        return *bundle;
    }
    // A damaged information list must not stop the program; it runs without configuration.
    return NQBundle::bundleWithInfoDictionary(folder, NQValue::dictionary({}));
}

} // namespace

// A value that is no dictionary becomes an empty one, so key lookups need no type check. An empty
// _resolvedPath switches off the short routes of pathForResource and contentsOfResource.
NQBundle::NQBundle(std::filesystem::path path, NQValue infoDictionary)
    : _path(std::move(path)),
      _infoDictionary(infoDictionary.isDictionary() ? std::move(infoDictionary) : NQValue::dictionary({})) {
    std::error_code error;
    _resolvedPath = std::filesystem::canonical(_path, error);
    if (error) {
        _resolvedPath.clear();
    }
}

NQResult<std::shared_ptr<NQBundle>> NQBundle::bundleWithPath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // status follows links, so a link to a folder passes as a folder.
    if (!std::filesystem::is_directory(status)) {
        std::string problem = " does not exist.";
        if (std::filesystem::exists(status)) {
            problem = " is a file, not a folder.";
        } else if (error && error != std::errc::no_such_file_or_directory) {
            problem = " cannot be read: " + error.message() + ".";
        }
        return NQFailure(NQError::errorWithDomain("NQBundleErrorDomain", 0,
                                                  "The bundle folder " + path.string() + problem));
    }
    std::filesystem::path infoPath = path / infoPropertyListFileName;
    if (!std::filesystem::exists(infoPath, error)) {
        return bundleWithInfoDictionary(path, NQValue::dictionary({}));
    }
    auto info = NQPropertyListSerialization::propertyListWithContentsOfFile(infoPath);
    if (!info) {
        return NQFailure(info.error());
    }
    // A valid property list may have an array or a string at its root. The constructor would
    // silently replace that with an empty dictionary, so it is refused here while the file can
    // still be named.
    if (!info->isDictionary()) {
        return NQFailure(NQError::errorWithDomain("NQBundleErrorDomain", 0,
                                                  "The information property list " + infoPath.string() +
                                                      " is not a dictionary."));
    }
    return bundleWithInfoDictionary(path, std::move(*info));
}

std::shared_ptr<NQBundle> NQBundle::bundleWithInfoDictionary(const std::filesystem::path& path,
                                                             NQValue infoDictionary) {
    return std::make_shared<NQBundle>(path, std::move(infoDictionary));
}

std::shared_ptr<NQBundle> NQBundle::mainBundle() {
    return mainBundleSlot().getOrMake(defaultMainBundle);
}

void NQBundle::setMainBundle(std::shared_ptr<NQBundle> bundle) {
    mainBundleSlot().set(std::move(bundle));
}

std::optional<std::string> NQBundle::bundleIdentifier() const {
    const NQValue& identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!identifier.isString() || identifier.stringView().empty()) {
        return std::nullopt;
    }
    return std::string(identifier.stringView());
}

std::optional<std::filesystem::path> NQBundle::pathForResource(std::string_view name,
                                                               std::string_view extension,
                                                               std::string_view subdirectory) const {
    // checkSegment answers with a problem, so a true result means refusal. The short route below
    // relies on this test: it joins the name to the folder with no further check, and "../a" would
    // lead out.
    if (NQSafePath::checkSegment(name) || (!extension.empty() && NQSafePath::checkSegment(extension))) {
        return std::nullopt;
    }
    std::string relative(subdirectory);
    if (!relative.empty() && !relative.ends_with('/')) {
        relative += '/';
    }
    // The subdirectory "images", the name "logo" and the extension "png" give "images/logo.png".
    relative += name;
    if (!extension.empty()) {
        relative += '.';
        relative += extension;
    }
    std::error_code error;
    // The usual case, a file right in the folder that is no link: its name
    // is one segment, so it lies inside the folder as it stands, and a load
    // that reads thousands of documents resolves no path for each.
    if (subdirectory.empty() && !_resolvedPath.empty()) {
        std::filesystem::path candidate = _resolvedPath / relative;
        // symlink_status looks at the entry itself, so a link is not taken for the file it points
        // to.
        const std::filesystem::file_status status = std::filesystem::symlink_status(candidate, error);
        if (std::filesystem::is_regular_file(status)) {
            return candidate;
        }
        // A folder or a missing entry ends the search here. A link goes on to the long route,
        // which checks where it leads.
        if (!std::filesystem::is_symlink(status)) {
            return std::nullopt;
        }
    }
    auto path = NQSafePath::pathInsideFolder(_path, relative);
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
        return std::nullopt;
    }
    // Resolved at the end, so that this route, like the short one, answers with a path free of
    // links.
    return std::filesystem::canonical(*path, error);
}

NQResult<std::vector<uint8_t>> NQBundle::contentsOfResource(std::string_view name, std::string_view extension,
                                                            std::size_t maximumSize) const {
    std::string fileName(name);
    if (!extension.empty()) {
        fileName += '.';
        fileName += extension;
    }
    // A name of one segment cannot leave the folder unless a link takes it
    // elsewhere; anything but a plain file there goes the long way.
    const bool plainName =
        !NQSafePath::checkSegment(name) && (extension.empty() || !NQSafePath::checkSegment(extension));
    if (plainName && !_resolvedPath.empty()) {
        // A failure here is not yet the answer: the long way tries again and decides whether the
        // caller sees a not-found error or one from reading.
        if (auto bytes =
                NQFiles::dataWithContentsOfRegularFileNoLink(_resolvedPath / fileName, maximumSize)) {
            return std::move(*bytes);
        }
    }
    std::optional<std::filesystem::path> path = pathForResource(name, extension);
    if (!path) {
        return NQFailure(NQFileErrors::notFoundError("bundle resource " + fileName));
    }
    return NQFiles::dataWithContentsOfFile(*path, maximumSize);
}

std::string NQBundle::description() const {
    return "<NQBundle " + _path.string() + ">";
}
