#pragma once

#include "NQFoundation/core/NQResult.h"

#include <filesystem>

class NQURL;

// A fresh, uniquely named folder under the system temporary folder, made
// with mkdtemp (mode 0700). Removed with everything in it when the owner is
// destroyed, on every path; `release` hands the folder over instead.
class NQTemporaryFolder {
public:
    static NQResult<NQTemporaryFolder> create(std::string_view prefix = "nq");

    NQTemporaryFolder(NQTemporaryFolder&& other) noexcept;
    NQTemporaryFolder& operator=(NQTemporaryFolder&& other) noexcept;
    NQTemporaryFolder(const NQTemporaryFolder&) = delete;
    NQTemporaryFolder& operator=(const NQTemporaryFolder&) = delete;
    ~NQTemporaryFolder();

    const std::filesystem::path& path() const { return _path; }
    NQURL fileURL() const;
    // Stops owning the folder (it is then not removed) and answers its path.
    std::filesystem::path release();
    // Removes the folder now; true when it is gone afterwards.
    bool remove();

private:
    explicit NQTemporaryFolder(std::filesystem::path path) : _path(std::move(path)) {}
    std::filesystem::path _path;
};
