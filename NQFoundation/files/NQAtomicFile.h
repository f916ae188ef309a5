#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

// A new file written beside its destination and put in its place by one
// rename, so that a reader of the destination sees the old file or the whole
// new one, never a part (or, where the caller lets the old file go first,
// no file between the two). A file never put in place is removed when this goes.
// Where the file system allows, the new file has no name until it is whole
// (it is given one just before the rename): a process that ends while it
// writes, killed or crashed, leaves nothing beside the destination. Elsewhere
// it is a named file from the start, which such a process leaves behind.
class NQAtomicFile {
public:
    // What failed, with its errno value.
    struct Failure {
        enum class Step : uint8_t { Create, Write, Read, Replace };
        Step step;
        int code;
    };

    // Creates the new file (mode 0600) in the destination's folder.
    static std::expected<NQAtomicFile, Failure> create(const std::filesystem::path& destination);

    // Whether new files may go unnamed until they are put in place (the
    // default); with false, every new file is named from the start, as on a
    // file system without unnamed files.
    static bool unnamedFilesAllowed();
    static void setUnnamedFilesAllowed(bool allowed);

    NQAtomicFile(NQAtomicFile&& other) noexcept;
    NQAtomicFile& operator=(NQAtomicFile&& other) noexcept;
    ~NQAtomicFile();

    const std::filesystem::path& destination() const { return _destination; }

    // Each step answers its failure, which stays the file's: once a step
    // failed, the others do nothing and answer it again.
    const std::optional<Failure>& failure() const { return _failure; }
    // Appends the bytes after those written so far.
    std::optional<Failure> append(std::span<const uint8_t> bytes);
    // Writes the bytes over some written before, from `position` on.
    std::optional<Failure> overwrite(uint64_t position, std::span<const uint8_t> bytes);
    // Reads back what was written, from the start, a piece at a time.
    std::optional<Failure> read(const std::function<void(std::span<const uint8_t>)>& piece);
    // How commit puts the new file in place.
    enum class Replacing : uint8_t {
        // By one rename over the destination: a reader sees the old file or
        // the whole new one.
        atomically,
        // The old file unlinked first, then the new one renamed to its name,
        // so that a reader may find no file between the two: for a file whose
        // readers take a missing one as a miss and check what they find. A
        // rename over a file makes some file systems (ext4) start writing the
        // new file to the disk at once, which holds the rename up (milliseconds
        // for tens of megabytes) even where no flush was asked for.
        oldFileFirst,
    };

    // Closes the file (after flushing it to the disk when asked) and puts it
    // in place of the destination. The file can be put in place once. The
    // file it replaced is only let go when this goes: the system frees a
    // large file's pages and blocks as the last hold on it goes (tens of
    // milliseconds for tens of megabytes), which the caller can so leave
    // until after what waits for the new file.
    std::optional<Failure> commit(bool flushToDisk, Replacing replacing = Replacing::atomically);

private:
    NQAtomicFile(std::filesystem::path destination, std::filesystem::path temporary, int descriptor);
    void discard() noexcept;
    // Keeps errno as the failure of the step.
    std::optional<Failure> fail(Failure::Step step);
    // Gives the unnamed file a fresh name beside the destination.
    std::optional<Failure> linkBesideDestination();

    std::filesystem::path _destination;
    // The new file's name; empty while it has none.
    std::filesystem::path _temporary;
    int _descriptor = -1;
    // A hold on the file the new one replaced, if any.
    int _replaced = -1;
    bool _committed = false;
    std::optional<Failure> _failure;
};
