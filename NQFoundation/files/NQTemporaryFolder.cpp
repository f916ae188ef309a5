/*
 * Makes a temporary folder and ties its life to one object. The path is the only state: while it
 * is set the object owns the folder, and when it is empty there is nothing to remove, which is how
 * a move, release and remove leave it.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/net/NQURL.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

NQResult<NQTemporaryFolder> NQTemporaryFolder::create(std::string_view prefix) {
    auto pattern = (NQTemporaryFiles::temporaryDirectory() / (std::string(prefix) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        return NQFailure(NQFileErrors::writeError(errno, pattern));
    }
    return NQTemporaryFolder(std::filesystem::path(buffer.data()));
}

NQTemporaryFolder::NQTemporaryFolder(NQTemporaryFolder&& other) noexcept : _path(other.release()) {}

NQTemporaryFolder& NQTemporaryFolder::operator=(NQTemporaryFolder&& other) noexcept {
    // On self-assignment, remove would delete the very folder to be kept.
    if (this != &other) {
        remove();
        _path = other.release();
    }
    return *this;
}

NQTemporaryFolder::~NQTemporaryFolder() { remove(); }

NQURL NQTemporaryFolder::fileURL() const { return NQURL::fileURLWithPath(_path, true); }

std::filesystem::path NQTemporaryFolder::release() {
    auto path = std::move(_path);
    // A moved-from path has an unspecified value; if it were not emptied, the destructor could
    // still remove the folder.
    _path.clear();
    return path;
}

bool NQTemporaryFolder::remove() {
    if (_path.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::remove_all(_path, error);
    bool removed = !std::filesystem::exists(std::filesystem::symlink_status(_path, error));
    _path.clear();
    return removed;
}
