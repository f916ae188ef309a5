/*
 * Turns a name from outside into a path below a given folder, or refuses it with an error that
 * quotes the name. Two checks follow each other: the text of a segment is judged first, without
 * touching the disk, then the joined path is resolved on disk and compared with the resolved
 * folder, which finds links that the text cannot show. No state is kept, and the path returned is
 * the joined one, not the resolved one.
 */
#include "NQFoundation/files/NQSafePath.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t maximumQuotedLength = 200;

NQError refusedPath(std::string_view value, std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription("The name " + NQSafePath::quotedForMessage(value) + " " +
                                                           std::string(reason));
}

// weakly_canonical never fails for a path whose existing part can be resolved;
// an error (a loop of links, no permission) answers none.
std::optional<std::filesystem::path> canonicalPath(const std::filesystem::path& path) {
    std::error_code error;
    // A relative path whose first element does not exist would stay relative in weakly_canonical
    // and could not be compared with the folder, so it is made absolute first.
    auto result = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) {
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<NQError> NQSafePath::checkSegment(std::string_view segment) {
    if (segment.empty()) {
        return refusedPath(segment, "is empty and cannot be used as a path segment.");
    }
    if (segment == "." || segment == "..") {
        return refusedPath(segment, "cannot be used as a path segment.");
    }
    // The length 3 is needed because the literal holds a NUL: a view made from the pointer alone
    // would end before it.
    if (segment.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return refusedPath(segment, "must be a single path segment (it holds \"/\", \"\\\" or NUL).");
    }
    return std::nullopt;
}

bool NQSafePath::isInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto resolvedPath = canonicalPath(path);
    auto resolvedFolder = canonicalPath(folder);
    // A path that cannot be resolved counts as outside, so the callers refuse it.
    if (!resolvedPath || !resolvedFolder) {
        return false;
    }
    // A path ending in "/" has an empty last element. Cutting the folder there lets "/a/b/" hold
    // "/a/b/c", where the empty element would otherwise be compared with "c".
    auto folderEnd = std::find_if(resolvedFolder->begin(), resolvedFolder->end(),
                                  [](const std::filesystem::path& part) { return part.empty(); });
    // Whole elements are compared, not characters, so "/a/bc" is not inside "/a/b".
    auto [folderPart, pathPart] = std::mismatch(resolvedFolder->begin(), folderEnd, resolvedPath->begin(),
                                                resolvedPath->end());
    return folderPart == folderEnd;
}

NQResult<std::filesystem::path> NQSafePath::pathByAppendingSegment(const std::filesystem::path& folder,
                                                                   std::string_view segment) {
    if (auto error = checkSegment(segment)) {
        return NQFailure(*error);
    }
    auto path = folder / std::filesystem::path(std::string(segment));
    if (!isInsideFolder(path, folder)) {
        return NQFailure(refusedPath(segment, "resolves outside its folder."));
    }
    return path;
}

NQResult<std::filesystem::path> NQSafePath::pathInsideFolder(const std::filesystem::path& folder,
                                                             std::string_view relativePath) {
    std::string_view rest = relativePath;
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.empty() || rest.starts_with('/')) {
        return NQFailure(refusedPath(relativePath, "is not a relative path."));
    }
    auto path = folder;
    while (!rest.empty()) {
        // For "a/b" the passes take "a", then "b"; with no slash left, substr takes the whole rest
        // and the loop ends. "a//b" gives an empty second segment, which is refused.
        auto slash = rest.find('/');
        auto segment = rest.substr(0, slash);
        if (checkSegment(segment)) {
            return NQFailure(refusedPath(relativePath, "holds a segment that is empty, \".\", \"..\" or has \"\\\" or NUL."));
        }
        path /= std::filesystem::path(std::string(segment));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (!isInsideFolder(path, folder)) {
        return NQFailure(refusedPath(relativePath, "resolves outside its folder."));
    }
    return path;
}

std::string NQSafePath::quotedForMessage(std::string_view value) {
    std::string text = "'";
    for (std::size_t index = 0; index < value.size() && index < maximumQuotedLength; ++index) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // as unsigned they are kept, and UTF-8 text stays readable.
        auto byte = static_cast<unsigned char>(value[index]);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += static_cast<char>(byte);
        }
    }
    if (value.size() > maximumQuotedLength) {
        text += "...";
    }
    return text + "'";
}
