#pragma once

#include "NQFoundation/core/NQResult.h"

#include <filesystem>
#include <string_view>

class NQURL;

// Unique temporary locations under the system temporary folder. The location
// is created (an empty folder, or an empty file) so that no other process
// can take the same name; callers may then fill it, write over it or move
// a file onto it. The caller owns and removes it.
class NQTemporaryFiles {
public:
    // A new folder (isDirectory) or empty file, as a file URL.
    static NQResult<NQURL> createUniqueTemporaryFileURL(bool isDirectory);
    // A new empty file whose name ends with "." and the extension (none when empty).
    static NQResult<NQURL> createUniqueTemporaryFileURLWithExtension(std::string_view extension);
    // The system temporary folder ($TMPDIR, else /tmp).
    static std::filesystem::path temporaryDirectory();
};
