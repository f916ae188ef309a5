#pragma once

#include "NQFoundation/core/NQResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names that come from outside (metadata, packages, identifiers) and become
// part of a file path or a URL must stay one path segment and inside their
// folder. These checks answer a model error naming the refused value.
class NQSafePath {
public:
    // None when `segment` is one path segment: not empty, not "." or "..",
    // without "/", "\\" or NUL. Else a model error naming the value.
    static std::optional<NQError> checkSegment(std::string_view segment);

    // `folder` / `segment`, after checkSegment, and only when the result,
    // made canonical (existing links resolved), is still inside `folder`.
    static NQResult<std::filesystem::path> pathByAppendingSegment(const std::filesystem::path& folder,
                                                                  std::string_view segment);

    // `folder` joined with a relative path of several "/"-separated segments
    // (as in a zip entry; one trailing "/" allowed), each checked as above,
    // and only when the canonical result is inside `folder`.
    static NQResult<std::filesystem::path> pathInsideFolder(const std::filesystem::path& folder,
                                                            std::string_view relativePath);

    // True when `path` made canonical lies inside (or is) `folder` made canonical.
    static bool isInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

    // An untrusted value quoted for a message: control bytes and NUL shown
    // as \xNN, long values shortened.
    static std::string quotedForMessage(std::string_view value);
};
