/*
 * Builds small zip packages with libzip and checks how ZipArchive opens, checks and unpacks them.
 * makeZip writes a list of Entry records to the fixture's package path; a test then extracts that
 * file into the target folder, or hands its bytes to UnzipOpenData and reads single files with
 * dataOfFile. A package with a bad entry is refused at different points: from disk it opens and
 * UnzipFileTo refuses it, while from memory the opening itself fails. Some tests change bytes of a
 * finished package, so they depend on the zip layout and on the compression of the entry.
 */
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/zip/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

// PermissionsOnly: a file whose Unix mode holds permission bits and no file type.
enum class Kind { File, Directory, Link, Fifo, PermissionsOnly };

// One entry for makeZip to write. Tests fill it by position, as in {"odd", "x", Kind::File,
// ZIP_CM_DEFAULT, unixMode(mode)}, so the order of the fields matters to them.
struct Entry {
    std::string name;
    std::string contents;
    Kind kind = Kind::File;
    // ZIP_CM_STORE keeps the contents as they are, so that a test can find and damage them.
    zip_int32_t compression = ZIP_CM_DEFAULT;
    // External attributes as a zip tool records them: the system that made the
    // entry and the attribute word (a Unix mode in its upper half).
    std::optional<std::pair<zip_uint8_t, zip_uint32_t>> attributes = std::nullopt;
};

// Writes a real zip file with libzip, entries in the given order.
void makeZip(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    int error = 0;
    // Truncating lets a test call makeZip repeatedly on one path: each call replaces the earlier
    // package instead of adding to it. The ASSERTs in this function return from makeZip only, so a
    // caller goes on after a failure.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        if (entry.kind == Kind::Directory) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 tells libzip not to free the buffer, and libzip does not copy it
            // either. The contents are read when the archive is closed, so the entries must stay
            // alive and unchanged until then.
            zip_source_t* source =
                zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
            // With the overwrite flag a repeated name replaces the earlier entry, so a list with
            // duplicate names yields fewer entries than it has records.
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        if (entry.compression != ZIP_CM_DEFAULT) {
            ASSERT_EQ(
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.compression, 0), 0);
        }
        if (entry.kind == Kind::Link || entry.kind == Kind::Fifo || entry.kind == Kind::PermissionsOnly) {
            // The mode goes into the upper 16 bits of the attribute word. PermissionsOnly gives
            // 0600, which is 0x180, so the word is 0x01800000 and its file type bits are all zero.
            const zip_uint32_t mode = entry.kind == Kind::Link   ? (S_IFLNK | 0777)
                                      : entry.kind == Kind::Fifo ? (S_IFIFO | 0644)
                                                                 : 0600;
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, mode << 16),
                      0);
        }
        // Explicit attributes are set last, so they win over those derived from the kind.
        if (entry.attributes) {
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       entry.attributes->first, entry.attributes->second),
                      0);
        }
    }
    // libzip writes the package here; before a successful close there is no finished file to open.
    ASSERT_EQ(zip_close(archive), 0);
}

// Returns a marker text for a file that cannot be read, so that a missing file fails a comparison
// visibly and is not mistaken for an empty one.
std::string contentsOf(const std::filesystem::path& path) {
    auto bytes = NQFiles::dataWithContentsOfFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

// Gives each test a temporary folder of its own, with the package and the extraction target side
// by side in it. The target is not created here, so its absence after a refused extraction shows
// that nothing was written.
class ZipArchiveTests : public testing::Test {
protected:
    ZipArchiveTests() : folder(NQTemporaryFolder::create().value()) {}
    std::filesystem::path package() const { return folder.path() / "app.ios.nqqv"; }
    std::filesystem::path target() const { return folder.path() / "out"; }

    // The bytes of a package whose second entry, "stored.bin", has one byte
    // of its data changed: its checksum then fails.
    std::vector<uint8_t> damagedStoredPackage() const {
        // The entry is stored, so its 4000 letters appear unchanged in the package and can be
        // found by a text search. Byte 2000 of them then becomes X while the recorded checksum
        // stays as it was. The file at the package path remains undamaged; only the returned copy
        // is changed.
        const std::string marker(4000, 'M');
        makeZip(package(), {{"first.json", "fine"}, {"stored.bin", marker, Kind::File, ZIP_CM_STORE}});
        auto bytes = NQFiles::dataWithContentsOfFile(package()).value();
        std::string text(bytes.begin(), bytes.end());
        auto data = text.find(marker);
        // An ASSERT cannot be used in a function that returns a value, so the search result is
        // expected here and tested again before the write.
        EXPECT_NE(data, std::string::npos);
        if (data != std::string::npos) {
            bytes[data + marker.size() / 2] = 'X';
        }
        return bytes;
    }
    NQTemporaryFolder folder;
};

TEST_F(ZipArchiveTests, goodPackageIsExtractedWhole) {
    // The entries cover what a good package may hold: folders with and without files, a nested
    // path whose parent folders have no entries of their own, and a file whose mode names no type.
    makeZip(package(), {{"app.nqapp.json", R"({"atts":[]})"},
                        {"panels/", "", Kind::Directory},
                        {"panels/Home.panel.json", "{}"},
                        {"deep/er/still/doc.json", "[1]"},
                        {"empty/", "", Kind::Directory},
                        {"plain.json", "[2]", Kind::PermissionsOnly}});
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    // Folder entries count too: four files and two folders make 6.
    EXPECT_EQ(zip.entryCount(), 6u);
    auto result = zip.UnzipFileTo(target(), true);
    ASSERT_TRUE(result) << result.error().description();
    EXPECT_TRUE(zip.UnzipCloseFile());
    // A second close has nothing left to close and reports false.
    EXPECT_FALSE(zip.UnzipCloseFile());

    EXPECT_EQ(contentsOf(target() / "app.nqapp.json"), R"({"atts":[]})");
    EXPECT_EQ(contentsOf(target() / "panels" / "Home.panel.json"), "{}");
    EXPECT_EQ(contentsOf(target() / "deep" / "er" / "still" / "doc.json"), "[1]");
    EXPECT_TRUE(std::filesystem::is_directory(target() / "empty"));
    EXPECT_EQ(contentsOf(target() / "plain.json"), "[2]");
}

TEST_F(ZipArchiveTests, oneBadEntryRefusesTheWholePackageBeforeWriting) {
    // These are names that climb out, are absolute, or contain dot, backslash or empty parts, then
    // a link and a pipe, and last a path that treats the file first.json as a folder.
    const std::vector<Entry> badEntries = {
        {"../evil.json", "x"},
        {"/tmp/evil.json", "x"},
        {"docs/../../evil.json", "x"},
        {"docs/./doc.json", "x"},
        {"docs\\..\\evil.json", "x"},
        {"docs//doc.json", "x"},
        {"link", "/etc/passwd", Kind::Link},
        {"pipe", "", Kind::Fifo},
        {"first.json/inside.json", "x"},
    };
    for (const auto& bad : badEntries) {
        // The bad entry stands between two good ones. An extraction that checked entries only as
        // it reached them would already have written first.json, and the target folder would
        // exist.
        makeZip(package(), {{"first.json", "fine"}, bad, {"last.json", "fine"}});
        ZipArchive zip;
        ASSERT_TRUE(zip.UnzipOpenFile(package())) << bad.name;
        auto result = zip.UnzipFileTo(target(), true);
        ASSERT_FALSE(result) << bad.name;
        EXPECT_TRUE(result.error().isModelError());
        EXPECT_NE(result.error().developerDescription()->find("refused"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(target())) << bad.name;
        EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "evil.json"));
        // Seen from the target folder, "../evil.json" and "docs/../../evil.json" both lead to this
        // path, so a file here would mean that an entry had left the target.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "evil.json"));
    }
}

// Builds the attribute pair for a Unix entry. The mode sits in the upper half of the word: a
// regular file with 0644 is 0x81A4, which becomes 0x81A40000.
std::pair<zip_uint8_t, zip_uint32_t> unixMode(mode_t mode) {
    return {ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(mode) << 16};
}

TEST_F(ZipArchiveTests, entriesThatDeclareNoFileTypeArePlainFiles) {
    // As common tools write them: permission bits only (Python's zipfile for
    // entries given as text), no mode at all, or a system that records none.
    const std::vector<Entry> entries = {
        {"text600.json", "600", Kind::File, ZIP_CM_DEFAULT, unixMode(0600)},
        {"text644.json", "644", Kind::File, ZIP_CM_DEFAULT, unixMode(0644)},
        {"nomode.json", "none", Kind::File, ZIP_CM_DEFAULT, unixMode(0)},
        {"dos.json", "dos", Kind::File, ZIP_CM_DEFAULT,
         std::pair<zip_uint8_t, zip_uint32_t>{ZIP_OPSYS_DOS, 0x20}},
        {"regular.json", "regular", Kind::File, ZIP_CM_DEFAULT, unixMode(S_IFREG | 0644)},
        {"folder/", "", Kind::Directory, false, unixMode(S_IFDIR | 0755)},
        {"folder/inside.json", "inside", Kind::File, ZIP_CM_DEFAULT, unixMode(0600)},
    };
    makeZip(package(), entries);
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    auto result = zip.UnzipFileTo(target(), true);
    ASSERT_TRUE(result) << result.error().description();
    for (const auto& entry : entries) {
        // Folders have no contents to compare, so the one in the list is checked after the loop.
        if (entry.kind == Kind::File) {
            EXPECT_EQ(contentsOf(target() / entry.name), entry.contents) << entry.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(target() / "folder"));
}

TEST_F(ZipArchiveTests, entriesThatDeclareASpecialTypeAreRefused) {
    // The last row sets all the type bits at once, which names no usual file type; it must be
    // refused like the other special files and not pass as a plain file.
    const std::vector<std::pair<mode_t, std::string>> types = {
        {S_IFLNK | 0777, "is a link."},          {S_IFIFO | 0644, "is a special file."},
        {S_IFCHR | 0600, "is a special file."},  {S_IFBLK | 0600, "is a special file."},
        {S_IFSOCK | 0600, "is a special file."}, {S_IFMT | 0600, "is a special file."},
    };
    for (const auto& [mode, reason] : types) {
        makeZip(package(),
                {{"first.json", "fine"}, {"odd", "x", Kind::File, ZIP_CM_DEFAULT, unixMode(mode)}});
        ZipArchive zip;
        ASSERT_TRUE(zip.UnzipOpenFile(package()));
        auto result = zip.UnzipFileTo(target(), true);
        ASSERT_FALSE(result) << std::oct << mode;
        // The whole message is compared, so both the entry's name and the reason must be right.
        EXPECT_EQ(result.error().developerDescription(),
                  "The zip package was refused: its entry 'odd' " + reason);
        EXPECT_FALSE(std::filesystem::exists(target()));
    }
}

// Packages made by the command-line zip and by Python's zipfile (both forms
// of writestr and write), when those tools are installed.
TEST_F(ZipArchiveTests, packagesOfCommonToolsAreExtracted) {
    const std::filesystem::path source = folder.path() / "source";
    std::filesystem::create_directories(source / "panels");
    ASSERT_TRUE(NQFiles::writeDataAtomically(source / "app.json", std::vector<uint8_t>{'{', '}'}));
    ASSERT_TRUE(
        NQFiles::writeDataAtomically(source / "panels" / "home.json", std::vector<uint8_t>{'[', ']'}));
    // The probe tells whether the tool is installed, the command builds the package, and files
    // lists the paths that must exist after extraction.
    struct Tool {
        std::string name;
        std::string probe;
        std::string command;
        std::vector<std::string> files;
    };
    const std::string packagePath = package().string();
    // The zip command first changes into the source folder, so that the names in the package are
    // relative. Paths are put in single quotes so that the shell does not split them at spaces.
    const std::vector<Tool> tools = {
        {"zip",
         "zip -v",
         "cd '" + source.string() + "' && zip -q -r '" + packagePath + "' app.json panels",
         {"app.json", "panels/home.json"}},
        {"python3",
         "python3 -c pass",
         "python3 -c \"import sys, zipfile\n"
         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
         "    z.writestr('text.json', '{}')\n"
         "    z.writestr(zipfile.ZipInfo('info.json'), '[]')\n"
         "    z.write(sys.argv[2] + '/app.json', 'app.json')\n"
         "\" '" +
             packagePath + "' '" + source.string() + "'",
         {"text.json", "info.json", "app.json"}},
    };
    std::size_t toolsRun = 0;
    for (const auto& tool : tools) {
        // A probe that fails means the tool is not available, so its round is skipped and not
        // counted as a failure.
        if (std::system((tool.probe + " > /dev/null 2>&1").c_str()) != 0) {
            continue;
        }
        ++toolsRun;
        // Both leftovers must go between rounds: zip adds to a package that already exists, and
        // app.json from the first tool would otherwise satisfy the check for the second.
        std::filesystem::remove(package());
        std::filesystem::remove_all(target());
        ASSERT_EQ(std::system(tool.command.c_str()), 0) << tool.name;
        ZipArchive zip;
        ASSERT_TRUE(zip.UnzipOpenFile(package())) << tool.name;
        auto result = zip.UnzipFileTo(target(), true);
        ASSERT_TRUE(result) << tool.name << ": " << result.error().description();
        for (const auto& file : tool.files) {
            EXPECT_TRUE(std::filesystem::is_regular_file(target() / file)) << tool.name << ": " << file;
        }
    }
    // Without this the test would pass although it had checked nothing.
    if (toolsRun == 0) {
        GTEST_SKIP() << "neither zip nor python3 is installed";
    }
}

TEST_F(ZipArchiveTests, sizeAndCountLimitsRefuseThePackage) {
    makeZip(package(), {{"a.json", std::string(600, 'a')}, {"b.json", std::string(600, 'b')}});
    // The package has two entries of 600 bytes, 1200 in total. Each row breaks exactly one limit
    // and leaves the others wide: 2 entries against 1, 1200 bytes against 1000, and 600 bytes
    // against 500.
    const NQZipLimits limits[] = {
        {.maximumEntryCount = 1, .maximumTotalSize = 10000, .maximumEntrySize = 10000},
        {.maximumEntryCount = 10, .maximumTotalSize = 1000, .maximumEntrySize = 10000},
        {.maximumEntryCount = 10, .maximumTotalSize = 10000, .maximumEntrySize = 500},
    };
    for (const auto& limit : limits) {
        ZipArchive zip(limit);
        ASSERT_TRUE(zip.UnzipOpenFile(package()));
        EXPECT_FALSE(zip.UnzipFileTo(target(), true));
        EXPECT_FALSE(std::filesystem::exists(target()));
    }
}

TEST_F(ZipArchiveTests, existingLinkInTheTargetCannotLeadOutside) {
    auto outside = NQTemporaryFolder::create().value();
    std::filesystem::create_directories(target());
    // The entry's name is harmless by itself; the danger comes from a link already present in the
    // target. Following it would put planted.json into the outside folder, so checking names alone
    // is not enough.
    std::filesystem::create_directory_symlink(outside.path(), target() / "escape");
    makeZip(package(), {{"escape/planted.json", "x"}});
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    EXPECT_FALSE(zip.UnzipFileTo(target(), true));
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST_F(ZipArchiveTests, overWriteDecidesAboutExistingFiles) {
    makeZip(package(), {{"doc.json", "new"}});
    std::filesystem::create_directories(target());
    ASSERT_TRUE(NQFiles::writeDataAtomically(target() / "doc.json", std::vector<uint8_t>{'o', 'l', 'd'}));
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    // Without overwriting, an existing file is kept and the extraction still succeeds. The same
    // open archive is then extracted again, so one extraction must not use it up.
    ASSERT_TRUE(zip.UnzipFileTo(target(), false));
    EXPECT_EQ(contentsOf(target() / "doc.json"), "old");
    ASSERT_TRUE(zip.UnzipFileTo(target(), true));
    EXPECT_EQ(contentsOf(target() / "doc.json"), "new");
}

TEST_F(ZipArchiveTests, whatCannotBeOpenedOrReadIsAnError) {
    ASSERT_TRUE(
        NQFiles::writeDataAtomically(package(), std::vector<uint8_t>{'n', 'o', 't', ' ', 'z', 'i', 'p'}));
    ZipArchive zip;
    // A failed opening must leave the object closed, so that extracting and closing fail
    // afterwards as well.
    EXPECT_FALSE(zip.UnzipOpenFile(package()));
    EXPECT_FALSE(zip.UnzipOpenFile(folder.path() / "missing.nqqv"));
    EXPECT_FALSE(zip.isOpen());
    EXPECT_FALSE(zip.UnzipFileTo(target(), true));
    EXPECT_FALSE(zip.UnzipCloseFile());
}

TEST_F(ZipArchiveTests, damagedEntryUndoesWhatWasWritten) {
    // damagedStoredPackage leaves a good package on disk and returns the damaged bytes, so they
    // have to be written back to the same path before the opening.
    ASSERT_TRUE(NQFiles::writeDataAtomically(package(), damagedStoredPackage()));

    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    EXPECT_FALSE(zip.UnzipFileTo(target(), true));
    // The damage shows only when the second entry's data is read, after the good first entry. The
    // result must still be as if nothing had been extracted, with the target folder gone too.
    EXPECT_FALSE(std::filesystem::exists(target()));
}

// ---- Packages read in memory ----

// Every check of an entry holds for a package opened from memory: the same
// entries are refused, with the same reasons, before any of it can be read.
TEST_F(ZipArchiveTests, aPackageInMemoryIsCheckedWholeBeforeAnyFileIsRead) {
    struct Bad {
        Entry entry;
        std::string reason;
    };
    const std::vector<Bad> badEntries = {
        {{"../evil.json", "x"}, "is not a plain name inside the package folder."},
        {{"/tmp/evil.json", "x"}, "is not a plain name inside the package folder."},
        {{"docs/../../evil.json", "x"}, "is not a plain name inside the package folder."},
        {{"docs/./doc.json", "x"}, "is not a plain name inside the package folder."},
        {{"docs\\..\\evil.json", "x"}, "is not a plain name inside the package folder."},
        {{"docs//doc.json", "x"}, "is not a plain name inside the package folder."},
        {{"link", "/etc/passwd", Kind::Link}, "is a link."},
        {{"pipe", "", Kind::Fifo}, "is a special file."},
        {{"odd", "x", Kind::File, ZIP_CM_DEFAULT, unixMode(S_IFCHR | 0600)}, "is a special file."},
        {{"first.json/inside.json", "x"}, "lies below an entry that is a file."},
    };
    for (const auto& [bad, reason] : badEntries) {
        makeZip(package(), {{"first.json", "fine"}, bad, {"last.json", "fine"}});
        ZipArchive zip;
        // Opening from memory makes the checks that extraction makes for a package on disk, so the
        // refusal comes here. Afterwards the object is not open, and even the good first.json
        // cannot be read.
        auto opened = zip.UnzipOpenData(NQFiles::dataWithContentsOfFile(package()).value());
        ASSERT_FALSE(opened) << bad.name;
        EXPECT_NE(opened.error().developerDescription()->find(reason), std::string::npos)
            << bad.name << ": " << opened.error().description();
        EXPECT_FALSE(zip.isOpen());
        EXPECT_FALSE(zip.dataOfFile("first.json"));
    }
    makeZip(package(), {{"a.json", std::string(600, 'a')}, {"b.json", std::string(600, 'b')}});
    // As with packages on disk, each row breaks one limit only, so a limit that is ignored shows
    // up as a package that opens.
    for (const NQZipLimits& limit :
         {NQZipLimits{.maximumEntryCount = 1, .maximumTotalSize = 10000, .maximumEntrySize = 10000},
          NQZipLimits{.maximumEntryCount = 10, .maximumTotalSize = 1000, .maximumEntrySize = 10000},
          NQZipLimits{.maximumEntryCount = 10, .maximumTotalSize = 10000, .maximumEntrySize = 500}}) {
        ZipArchive zip(limit);
        EXPECT_FALSE(zip.UnzipOpenData(NQFiles::dataWithContentsOfFile(package()).value()));
    }
    ZipArchive notZip;
    EXPECT_FALSE(notZip.UnzipOpenData({'n', 'o', 't', ' ', 'z', 'i', 'p'}));
}

TEST_F(ZipArchiveTests, aPackageInMemoryServesItsFilesByPath) {
    makeZip(package(), {{"app.nqapp.json", R"({"atts":[]})"},
                        {"panels/", "", Kind::Directory},
                        {"panels/Home.panel.json", "{}"},
                        {"plain.json", "[2]", Kind::PermissionsOnly},
                        {"empty.json", ""}});
    ZipArchive zip;
    auto opened = zip.UnzipOpenData(NQFiles::dataWithContentsOfFile(package()).value());
    ASSERT_TRUE(opened) << opened.error().description();
    EXPECT_EQ(zip.entryCount(), 5u);
    // dataOfFile has three outcomes: an error, success without a file, and success with bytes. The
    // lambda fails the test on an error and maps the other two to an empty optional or a string,
    // which keeps an empty file apart from a missing one.
    auto text = [&](std::string_view path) -> std::optional<std::string> {
        auto bytes = zip.dataOfFile(path);
        EXPECT_TRUE(bytes) << path;
        if (!bytes || !*bytes) {
            return std::nullopt;
        }
        return std::string((*bytes)->begin(), (*bytes)->end());
    };
    EXPECT_EQ(text("app.nqapp.json"), R"({"atts":[]})");
    EXPECT_EQ(text("panels/Home.panel.json"), "{}");
    EXPECT_EQ(text("plain.json"), "[2]");
    EXPECT_EQ(text("empty.json"), "");
    EXPECT_EQ(text("panels"), std::nullopt) << "a folder is no file";
    EXPECT_EQ(text("missing.json"), std::nullopt);
    // Serving files from memory must not unpack anything to disk.
    EXPECT_FALSE(std::filesystem::exists(target()));
}

// Readers on several threads each get whole, right files: they take turns
// with the package's libzip handle.
TEST_F(ZipArchiveTests, aPackageInMemoryServesSeveralThreadsAtOnce) {
    std::vector<Entry> entries;
    for (int file = 0; file < 24; ++file) {
        // Files differ in both length and letter: doc0 has 20000 times a, doc1 has 20097 times b.
        // Bytes mixed from two files, or a file cut short, therefore cannot compare equal.
        entries.push_back({"doc" + std::to_string(file) + ".json",
                           std::string(20000 + 97 * file, static_cast<char>('a' + file))});
    }
    makeZip(package(), entries);
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenData(NQFiles::dataWithContentsOfFile(package()).value()));
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 4; ++thread) {
        readers.emplace_back([&, thread] {
            for (int round = 0; round < 5; ++round) {
                for (std::size_t file = 0; file < entries.size(); ++file) {
                    // Each thread starts five files further on, at 0, 5, 10 and 15, so that the
                    // threads ask for different files at the same time.
                    const Entry& entry =
                        entries[(file + static_cast<std::size_t>(thread) * 5) % entries.size()];
                    auto bytes = zip.dataOfFile(entry.name);
                    if (!bytes || !*bytes ||
                        std::string((*bytes)->begin(), (*bytes)->end()) != entry.contents) {
                        // The threads only count mismatches in an atomic, and the result is
                        // checked once after all of them have been joined. The archive and the
                        // entries are captured by reference, so the joins must come before either
                        // goes out of scope.
                        ++wrong;
                    }
                }
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong, 0);
}

// The package's bytes with the size the entry of that name declares, in its
// local header and in the central directory, changed by `change`.
std::vector<uint8_t> withDeclaredSize(std::vector<uint8_t> bytes, const std::string& name, int change) {
    const std::string text(bytes.begin(), bytes.end());
    // An entry's name appears first in its local header and again in the central directory at the
    // end. This holds only if the name does not occur earlier in the package, for instance in
    // another entry's name or contents.
    const std::size_t local = text.find(name);
    const std::size_t central = text.find(name, local + 1);
    EXPECT_NE(central, std::string::npos);
    if (central == std::string::npos) {
        return bytes;
    }
    // The uncompressed size, 4 bytes little-endian, at 22 from a local header (30 bytes
    // before its name) and at 24 from a central record (46 bytes before its name).
    for (std::size_t at : {local - 30 + 22, central - 46 + 24}) {
        uint32_t size = 0;
        // Reads the lowest byte last, so that it ends in the low bits. For 3000 the bytes are B8
        // 0B 00 00; with a change of -1 the loop below writes back B7 0B 00 00.
        for (int byte = 3; byte >= 0; --byte) {
            size = (size << 8) | bytes[at + static_cast<std::size_t>(byte)];
        }
        size = static_cast<uint32_t>(static_cast<int64_t>(size) + change);
        for (int byte = 0; byte < 4; ++byte) {
            bytes[at + static_cast<std::size_t>(byte)] = static_cast<uint8_t>(size >> (8 * byte));
        }
    }
    return bytes;
}

// Stored and deflated entries are decoded by the reading thread itself, any
// other compression by libzip: each gives its file whole.
TEST_F(ZipArchiveTests, aFileInMemoryIsReadWhateverItsCompression) {
    std::vector<Entry> entries;
    for (zip_int32_t compression : {ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_BZIP2}) {
        // A method is tested only if this libzip can also compress with it, because makeZip has to
        // produce the entry.
        if (zip_compression_method_supported(compression, 1)) {
            std::string contents;
            for (int line = 0; line < 400; ++line) {
                // Multiplying by the method's number makes the contents differ between methods, so
                // a mixed-up entry would be noticed.
                contents += "{\"line\": " + std::to_string(line * compression) + "}\n";
            }
            entries.push_back(
                {"doc" + std::to_string(compression) + ".json", contents, Kind::File, compression});
        }
    }
    // An empty file with deflate requested is an edge case of its own: it must come back as zero
    // bytes, not as an error or a missing file.
    entries.push_back({"empty.json", "", Kind::File, ZIP_CM_DEFLATE});
    makeZip(package(), entries);
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenData(NQFiles::dataWithContentsOfFile(package()).value()));
    for (const Entry& entry : entries) {
        auto bytes = zip.dataOfFile(entry.name);
        ASSERT_TRUE(bytes && *bytes) << entry.name;
        EXPECT_EQ(std::string((*bytes)->begin(), (*bytes)->end()), entry.contents) << entry.name;
    }
}

// A file gives exactly the bytes its entry declares: one that holds more, or
// fewer, is an error when it is read, however it is compressed.
TEST_F(ZipArchiveTests, aFileInMemoryHoldsWhatItsEntryDeclares) {
    struct Case {
        zip_int32_t compression;
        int sizeChange;
        std::string reason;
    };
    // The real content is 3000 bytes. Declared as 2999, a deflated entry still has a byte to give
    // when the declared size is full; declared as 3001, its stream ends one byte short. The two
    // failures carry different reasons.
    const std::vector<Case> cases = {
        // libzip finds a stored entry of two sizes inconsistent.
        {ZIP_CM_STORE, -1, "is damaged"},
        {ZIP_CM_STORE, 1, "is damaged"},
        {ZIP_CM_DEFLATE, -1, "holds more bytes than it declares."},
        {ZIP_CM_DEFLATE, 1, "is damaged"},
    };
    for (const auto& [compression, sizeChange, reason] : cases) {
        makeZip(package(),
                {{"first.json", "fine"}, {"doc.json", std::string(3000, 'd'), Kind::File, compression}});
        ZipArchive zip;
        auto opened = zip.UnzipOpenData(
            withDeclaredSize(NQFiles::dataWithContentsOfFile(package()).value(), "doc.json", sizeChange));
        // A wrong size does not stop the opening, because the contents are not decoded yet. The
        // error belongs to the one file, and first.json stays readable.
        ASSERT_TRUE(opened) << compression << " " << sizeChange << ": " << opened.error().description();
        EXPECT_TRUE(zip.dataOfFile("first.json"));
        auto read = zip.dataOfFile("doc.json");
        ASSERT_FALSE(read) << compression << " " << sizeChange;
        EXPECT_NE(read.error().developerDescription()->find(reason), std::string::npos)
            << compression << " " << sizeChange << ": " << read.error().description();
    }
}

TEST_F(ZipArchiveTests, aDamagedFileInMemoryIsAnErrorWhenRead) {
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenData(damagedStoredPackage()));
    EXPECT_TRUE(zip.dataOfFile("first.json"));
    auto damaged = zip.dataOfFile("stored.bin");
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.error().developerDescription()->find("is damaged"), std::string::npos);

    std::string contents;
    for (int line = 0; line < 300; ++line) {
        // The numbers do not repeat within the 300 lines, so the text does not shrink to a few
        // bytes and the compressed data is long enough to damage at offset 20.
        contents += std::to_string(line * 7919 % 1000) + " ";
    }
    makeZip(package(), {{"first.json", "fine"}, {"deflated.txt", contents, Kind::File, ZIP_CM_DEFLATE}});
    auto bytes = NQFiles::dataWithContentsOfFile(package()).value();
    // The compressed data follows the local header's name and extra field.
    const std::size_t name = std::string(bytes.begin(), bytes.end()).find("deflated.txt");
    // The two bytes just before the name hold the length of the extra field, low byte first.
    // Adding the 12 characters of the name and that length gives the start of the compressed data.
    const std::size_t data = name + 12 + bytes[name - 2] + (std::size_t{bytes[name - 1]} << 8);
    bytes[data + 20] ^= 0x55;
    // The same object still holds the earlier package, so this opening must replace it for the
    // next read to find deflated.txt.
    ASSERT_TRUE(zip.UnzipOpenData(std::move(bytes)));
    damaged = zip.dataOfFile("deflated.txt");
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.error().developerDescription()->find("is damaged"), std::string::npos)
        << damaged.error().description();
}

} // namespace
