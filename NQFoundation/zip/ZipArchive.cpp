#include "NQFoundation/zip/ZipArchive.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQSafePath.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// An entry's data as its directory record declares it.
struct ZipFile {
    zip_uint64_t index;
    zip_uint64_t size;
    zip_uint64_t compressedSize;
    // A libzip compression method; -1 when libzip does not tell it.
    int32_t method;
    uint32_t crc;
};

} // namespace

struct ZipArchive::Archive {
    zip_t* handle = nullptr;
    std::string path;
    // A package opened from memory: its bytes, and its files by path once checked.
    std::vector<uint8_t> bytes;
    std::map<std::string, ZipFile, std::less<>> files;
    // A libzip handle serves one thread at a time: readers of files at once
    // take turns with the package's handle, only to copy an entry's
    // compressed bytes, and inflate them after (libzip decodes the rare other
    // compressions with the handle held). A handle of each reader's own would
    // hold the whole directory of entries again (about 4 MiB for 7,000).
    std::mutex handleMutex{};
};

void ZipArchive::ArchiveCloser::operator()(Archive* archive) const {
    if (archive->handle) {
        zip_discard(archive->handle);
    }
    delete archive;
}

namespace {

constexpr std::size_t copyBufferSize = 64 * 1024;

NQError zipError(std::string description) {
    return NQError::defaultNQErrorWithDeveloperDescription(description);
}

NQError entryError(const std::string& entryName, std::string_view reason) {
    return zipError("The zip package was refused: its entry " + NQSafePath::quotedForMessage(entryName) +
                    " " + std::string(reason));
}

// One entry after the checks: where it goes and what it is.
struct CheckedEntry {
    std::string name;
    std::filesystem::path target;
    bool isDirectory;
    ZipFile file;
};

// Creates the missing folders of `path` below `root`, recording each one made.
NQResult<void> createFolders(const std::filesystem::path& root, const std::filesystem::path& path,
                             std::vector<std::filesystem::path>& created) {
    auto current = root;
    for (const auto& part : path.lexically_relative(root)) {
        current /= part;
        std::error_code error;
        if (std::filesystem::create_directory(current, error)) {
            created.push_back(current);
        } else if (error || !std::filesystem::is_directory(std::filesystem::symlink_status(current))) {
            return NQFailure(NQFileErrors::writeError(error ? error.value() : ENOTDIR, current));
        }
    }
    return {};
}

// Opens `target` for writing: a new file is recorded in `created`; an existing
// one is replaced when `overWrite` and else kept (answers -1 with errno 0).
int openTarget(const std::filesystem::path& target, bool overWrite,
               std::vector<std::filesystem::path>& created) {
    constexpr int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(target.c_str(), flags | O_EXCL, 0644);
    if (descriptor >= 0) {
        created.push_back(target);
        return descriptor;
    }
    if (errno != EEXIST) {
        return -1;
    }
    if (!overWrite) {
        errno = 0;
        return -1;
    }
    return ::open(target.c_str(), flags | O_TRUNC, 0644);
}

NQResult<void> writeAll(int descriptor, const char* bytes, std::size_t length,
                        const std::filesystem::path& target) {
    std::size_t written = 0;
    while (written < length) {
        auto count = ::write(descriptor, bytes + written, length - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return NQFailure(NQFileErrors::writeError(errno, target));
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

// Reads one file entry into `buffer` piece by piece, handing each piece to
// `take`, never more bytes than `size`: the entry's data as libzip decodes it,
// or with ZIP_FL_COMPRESSED its bytes as the package holds them.
NQResult<void> readEntry(zip_t* handle, zip_uint64_t index, zip_flags_t flags, const std::string& name,
                         zip_uint64_t size, std::span<char> buffer,
                         const std::function<NQResult<void>(std::span<const char>)>& take) {
    zip_file_t* file = zip_fopen_index(handle, index, flags);
    if (!file) {
        return NQFailure(entryError(name, "cannot be read: " + std::string(zip_strerror(handle)) + "."));
    }
    NQResult<void> result;
    uint64_t total = 0;
    while (result) {
        auto read = zip_fread(file, buffer.data(), buffer.size());
        if (read < 0) {
            result = NQFailure(entryError(name, "is damaged: " + std::string(zip_file_strerror(file)) + "."));
        } else if (read == 0) {
            break;
        } else if ((total += static_cast<uint64_t>(read)) > size) {
            result = NQFailure(entryError(name, "holds more bytes than it declares."));
        } else {
            result = take(buffer.first(static_cast<std::size_t>(read)));
        }
    }
    zip_fclose(file);
    return result;
}

// Copies one file entry to `target`, never more bytes than the entry declares.
NQResult<void> extractFile(zip_t* handle, const CheckedEntry& entry, const std::filesystem::path& target,
                           bool overWrite, std::vector<char>& buffer,
                           std::vector<std::filesystem::path>& created) {
    int descriptor = openTarget(target, overWrite, created);
    if (descriptor < 0) {
        if (errno == 0) {
            return {};
        }
        return NQFailure(NQFileErrors::writeError(errno, target));
    }
    NQResult<void> result = readEntry(handle, entry.file.index, 0, entry.name, entry.file.size, buffer,
                                      [&](std::span<const char> piece) {
                                          return writeAll(descriptor, piece.data(), piece.size(), target);
                                      });
    if (::close(descriptor) != 0 && result) {
        result = NQFailure(NQFileErrors::writeError(errno, target));
    }
    return result;
}

// The file type an entry declares (the S_IFMT bits of its Unix mode), 0 when
// it declares none: an entry made on a system that records no Unix mode, or
// whose mode holds permission bits only (as Python's zipfile writes entries
// given as text), is a plain file.
mode_t entryFileType(zip_t* handle, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(handle, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
        return 0;
    }
    return static_cast<mode_t>(attributes >> 16) & S_IFMT;
}

// Every entry of the package checked, in order, before anything of it is
// used: the package is refused whole when one fails. `place` gives the path an
// entry stands for (in the folder it goes to, or in the package itself), or
// none when its name may not be used.
NQResult<std::vector<CheckedEntry>>
checkedEntries(zip_t* handle, std::size_t count, const NQZipLimits& limits,
               const std::function<std::optional<std::filesystem::path>(const std::string&)>& place) {
    if (count > limits.maximumEntryCount) {
        return NQFailure(zipError("The zip package was refused: it has " + std::to_string(count) +
                                  " entries, more than " + std::to_string(limits.maximumEntryCount) + "."));
    }
    std::vector<CheckedEntry> entries;
    entries.reserve(count);
    std::set<std::filesystem::path> files;
    uint64_t totalSize = 0;
    for (zip_uint64_t index = 0; index < count; ++index) {
        zip_stat_t status;
        zip_stat_init(&status);
        if (zip_stat_index(handle, index, 0, &status) != 0 || !(status.valid & ZIP_STAT_NAME) ||
            !(status.valid & ZIP_STAT_SIZE)) {
            return NQFailure(
                zipError("The zip package was refused: entry " + std::to_string(index) + " cannot be read."));
        }
        std::string name = status.name;
        if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) && status.encryption_method != ZIP_EM_NONE) {
            return NQFailure(entryError(name, "is encrypted."));
        }
        bool isDirectory = name.ends_with('/');
        switch (entryFileType(handle, index)) {
        case S_IFLNK:
            return NQFailure(entryError(name, "is a link."));
        case 0:
        case S_IFREG:
            break;
        case S_IFDIR:
            isDirectory = true;
            break;
        default:
            return NQFailure(entryError(name, "is a special file."));
        }
        std::optional<std::filesystem::path> target = place(name);
        if (!target) {
            return NQFailure(entryError(name, "is not a plain name inside the package folder."));
        }
        if (status.size > limits.maximumEntrySize) {
            return NQFailure(
                entryError(name, "is larger than " + std::to_string(limits.maximumEntrySize) + " bytes."));
        }
        totalSize += status.size;
        if (totalSize > limits.maximumTotalSize) {
            return NQFailure(zipError("The zip package was refused: its entries hold more than " +
                                      std::to_string(limits.maximumTotalSize) + " bytes."));
        }
        if (!isDirectory) {
            files.insert(target->lexically_normal());
        }
        const bool described = (status.valid & ZIP_STAT_COMP_SIZE) && (status.valid & ZIP_STAT_COMP_METHOD) &&
                               (status.valid & ZIP_STAT_CRC);
        entries.push_back(
            {std::move(name),
             target->lexically_normal(),
             isDirectory,
             {index, status.size, status.comp_size, described ? status.comp_method : -1, status.crc}});
    }
    for (const auto& entry : entries) {
        for (auto parent = entry.target.parent_path(); parent != parent.root_path() && !parent.empty();
             parent = parent.parent_path()) {
            if (files.contains(parent)) {
                return NQFailure(entryError(entry.name, "lies below an entry that is a file."));
            }
        }
        if (entry.isDirectory && files.contains(entry.target)) {
            return NQFailure(entryError(entry.name, "is both a file and a folder."));
        }
    }
    return entries;
}

// Where an entry of a package read in memory lies, from the package's root:
// each segment of its name passes the checks of a name extracted to a folder
// (no link on disk can take it elsewhere: nothing is written).
std::optional<std::filesystem::path> placeInPackage(const std::string& name) {
    std::string_view rest = name;
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.empty() || rest.starts_with('/')) {
        return std::nullopt;
    }
    std::filesystem::path place = "/";
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (NQSafePath::checkSegment(segment)) {
            return std::nullopt;
        }
        place /= std::filesystem::path(std::string(segment));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return place;
}

// Opens the package held in `bytes` (which stay its owner's).
zip_t* openInMemory(const std::vector<uint8_t>& bytes, zip_error_t& error) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* handle = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!handle && source) {
        zip_source_free(source);
    }
    return handle;
}

// Whether an entry's compressed bytes are decoded here, on the reader's
// thread (stored or deflated, as packages are); libzip decodes any other.
bool isDecodedHere(const ZipFile& file) {
    return file.method == ZIP_CM_STORE || file.method == ZIP_CM_DEFLATE;
}

// The data of a stored or deflated entry from its compressed bytes, checked
// as libzip checks what it decodes: no more and no fewer bytes than the entry
// declares, and its checksum.
NQResult<std::vector<uint8_t>> decoded(const ZipFile& file, const std::string& name,
                                       std::vector<uint8_t> compressed) {
    std::vector<uint8_t> data;
    if (file.method == ZIP_CM_STORE) {
        data = std::move(compressed);
    } else if (compressed.size() > std::numeric_limits<uInt>::max()) {
        return NQFailure(entryError(name, "is larger than " +
                                              std::to_string(std::numeric_limits<uInt>::max()) +
                                              " bytes compressed."));
    } else {
        // One more byte than declared, so that an entry holding more is seen.
        data.resize(static_cast<std::size_t>(file.size) + 1);
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            return NQFailure(entryError(name, "cannot be read: out of memory."));
        }
        stream.next_in = compressed.data();
        stream.avail_in = static_cast<uInt>(compressed.size());
        stream.next_out = data.data();
        stream.avail_out = static_cast<uInt>(data.size());
        const int status = inflate(&stream, Z_FINISH);
        const std::string reason = stream.msg ? stream.msg : "its compressed data ends early";
        const uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (produced > file.size) {
            return NQFailure(entryError(name, "holds more bytes than it declares."));
        }
        if (status != Z_STREAM_END) {
            return NQFailure(entryError(name, "is damaged: " + reason + "."));
        }
        data.resize(produced);
    }
    if (data.size() > file.size) {
        return NQFailure(entryError(name, "holds more bytes than it declares."));
    }
    if (data.size() < file.size || crc32(0, data.data(), static_cast<uInt>(data.size())) != file.crc) {
        return NQFailure(entryError(name, "is damaged: CRC error."));
    }
    return data;
}

} // namespace

ZipArchive::ZipArchive(NQZipLimits limits) : _limits(limits) {}

ZipArchive::~ZipArchive() = default;

NQResult<void> ZipArchive::UnzipOpenFile(const std::filesystem::path& path) {
    UnzipCloseFile();
    int errorCode = 0;
    zip_t* handle = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (!handle) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return NQFailure(
            zipError("The zip package '" + path.string() + "' could not be opened: " + reason + "."));
    }
    _archive.reset(new Archive{handle, path.string(), {}, {}});
    return {};
}

NQResult<void> ZipArchive::UnzipOpenData(std::vector<uint8_t> bytes) {
    UnzipCloseFile();
    auto archive =
        std::unique_ptr<Archive, ArchiveCloser>(new Archive{nullptr, "(in memory)", std::move(bytes), {}});
    zip_error_t error;
    zip_error_init(&error);
    zip_t* handle = openInMemory(archive->bytes, error);
    if (!handle) {
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return NQFailure(zipError("The zip package could not be opened: " + reason + "."));
    }
    zip_error_fini(&error);
    archive->handle = handle;
    // Every entry is checked before any is read.
    auto count = zip_get_num_entries(handle, 0);
    const std::vector<CheckedEntry> entries = NQ_TRY(
        checkedEntries(handle, count < 0 ? 0 : static_cast<std::size_t>(count), _limits, placeInPackage));
    for (const CheckedEntry& entry : entries) {
        if (!entry.isDirectory) {
            archive->files.emplace(entry.target.relative_path().string(), entry.file);
        }
    }
    _archive = std::move(archive);
    return {};
}

NQResult<std::optional<std::vector<uint8_t>>> ZipArchive::dataOfFile(std::string_view path) const {
    if (!_archive) {
        return NQFailure(zipError("No zip package is open."));
    }
    auto file = _archive->files.find(path);
    if (file == _archive->files.end()) {
        return std::optional<std::vector<uint8_t>>();
    }
    const auto& [name, entry] = *file;
    const bool decodedHere = isDecodedHere(entry);
    const zip_uint64_t size = decodedHere ? entry.compressedSize : entry.size;
    // No limit checks a compressed size: the package's bytes bound it.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(size, _archive->bytes.size())));
    std::vector<char> buffer(static_cast<std::size_t>(std::min<zip_uint64_t>(size + 1, copyBufferSize)));
    std::unique_lock turn(_archive->handleMutex);
    NQResult<void> read = readEntry(_archive->handle, entry.index, decodedHere ? ZIP_FL_COMPRESSED : 0, name,
                                    size, buffer, [&bytes](std::span<const char> piece) {
                                        bytes.insert(bytes.end(), piece.begin(), piece.end());
                                        return NQResult<void>();
                                    });
    turn.unlock();
    NQ_TRY_VOID(std::move(read));
    if (decodedHere) {
        bytes = NQ_TRY(decoded(entry, name, std::move(bytes)));
    }
    return std::optional<std::vector<uint8_t>>(std::move(bytes));
}

bool ZipArchive::UnzipCloseFile() {
    bool wasOpen = isOpen();
    _archive.reset();
    return wasOpen;
}

std::size_t ZipArchive::entryCount() const {
    if (!_archive) {
        return 0;
    }
    auto count = zip_get_num_entries(_archive->handle, 0);
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

NQResult<void> ZipArchive::UnzipFileTo(const std::filesystem::path& folder, bool overWrite) {
    if (!_archive) {
        return NQFailure(zipError("No zip package is open."));
    }
    zip_t* handle = _archive->handle;
    // Every entry is checked before anything is written.
    const std::vector<CheckedEntry> entries =
        NQ_TRY(checkedEntries(handle, entryCount(), _limits, [&folder](const std::string& name) {
            NQResult<std::filesystem::path> target = NQSafePath::pathInsideFolder(folder, name);
            return target ? std::optional<std::filesystem::path>(*target) : std::nullopt;
        }));

    std::vector<std::filesystem::path> created;
    auto undo = [&created]() {
        for (auto item = created.rbegin(); item != created.rend(); ++item) {
            std::error_code ignored;
            std::filesystem::remove(*item, ignored);
        }
    };
    std::error_code error;
    auto root = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) {
        return NQFailure(NQFileErrors::writeError(error.value(), folder));
    }
    if (auto made = createFolders(root.root_path(), root, created); !made) {
        undo();
        return made;
    }
    std::vector<char> buffer(copyBufferSize);
    for (const auto& entry : entries) {
        auto target = std::filesystem::absolute(entry.target).lexically_normal();
        auto result = createFolders(root, entry.isDirectory ? target : target.parent_path(), created);
        if (result && !entry.isDirectory) {
            result = extractFile(handle, entry, target, overWrite, buffer, created);
        }
        if (!result) {
            undo();
            return result;
        }
    }
    return {};
}
