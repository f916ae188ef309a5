/*
 * Reads a whole file into memory, with the size taken at the start as the measure for everything
 * after it. That size sets the buffer and the number of pieces; each piece fills its own range and
 * leaves its result in its own slot, so the threads need no lock. Once they are joined, the slots
 * become either one error or the contents.
 */
#include "NQFoundation/archiving/NQArchiveFileInput.h"

#include "NQFoundation/files/NQFileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

NQError readError(const std::filesystem::path& path, std::string_view reason) {
    return NQError::defaultNQErrorWithDeveloperDescription("Could not read the archive file " +
                                                           path.string() + ": " + std::string(reason) + ".");
}

NQError readError(const std::filesystem::path& path, int code) {
    return readError(path, std::system_category().message(code));
}

} // namespace

NQResult<NQArchiveFileInput> NQArchiveFileInput::read(const std::filesystem::path& path) {
    // A FIFO in place of the file must not block the reader: it is refused below.
    NQFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return NQFailure(readError(path, errno));
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) {
        return NQFailure(readError(path, errno));
    }
    // Asked of the open descriptor, not of the path, so the file examined is the one that is read.
    if (!S_ISREG(info.st_mode)) {
        return NQFailure(readError(path, EINVAL));
    }
    constexpr std::size_t bytesOfOnePiece = std::size_t(8) << 20;
    constexpr std::size_t mostPieces = 4;
    const auto size = static_cast<std::size_t>(info.st_size);
    // One byte more than the file has, to tell a file that grew since.
    NQArchiveFileInput contents(NQFreshPages(size + 1, NQFreshPages::Use::Throughout), size);
    auto* storage = static_cast<uint8_t*>(contents._storage.pages());
    // Below 16 MiB there is one piece, even for an empty file; 20 MiB gives 2, and 32 MiB or more
    // gives 4.
    const std::size_t pieces = std::clamp<std::size_t>(size / bytesOfOnePiece, 1, mostPieces);
    std::vector<int> failures(pieces, 0);
    auto readPiece = [&](std::size_t piece) {
        // Each piece starts where the one before it ends: 20 MiB splits into 0 to 10 MiB and 10
        // MiB to 20 MiB plus one byte.
        std::size_t at = size * piece / pieces;
        // The last piece reads on past the size it was told, to meet the end.
        const std::size_t end = piece + 1 == pieces ? size + 1 : size * (piece + 1) / pieces;
        while (at < end) {
            // pread takes its own offset, so the threads can share the descriptor without moving a
            // common position.
            const ssize_t count = pread(file.get(), storage + at, end - at, static_cast<off_t>(at));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                // The end of the file is right only at the expected size; before it, the file
                // shrank.
                failures[piece] = count < 0 ? errno : at == size ? 0 : ENODATA;
                return;
            }
            at += static_cast<std::size_t>(count);
        }
        // The last piece gets here only if the extra byte was there, so the file grew.
        failures[piece] = piece + 1 == pieces ? EOVERFLOW : 0;
    };
    {
        // Leaving this block joins the threads, which must happen before the failures are read.
        std::vector<std::jthread> threads;
        for (std::size_t piece = 1; piece < pieces; ++piece) {
            try {
                threads.emplace_back(readPiece, piece);
            } catch (const std::system_error&) {
                // Without a new thread the piece is read here, before the loop goes on.
                readPiece(piece);
            }
        }
        readPiece(0);
    }
    for (int failure : failures) {
        if (failure == ENODATA || failure == EOVERFLOW) {
            return NQFailure(readError(path, "it changed while it was read"));
        }
        if (failure != 0) {
            return NQFailure(readError(path, failure));
        }
    }
    return contents;
}
