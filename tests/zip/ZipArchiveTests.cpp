#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/zip/ZipArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

namespace {

// PermissionsOnly: a file whose Unix mode holds permission bits and no file type.
enum class Kind { File, Directory, Link, Fifo, PermissionsOnly };

struct Entry {
    std::string name;
    std::string contents;
    Kind kind = Kind::File;
    bool isStored = false; // uncompressed, so a test can find and damage its bytes
};

// Writes a real zip file with libzip, entries in the given order.
void makeZip(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& entry : entries) {
        zip_int64_t index = -1;
        if (entry.kind == Kind::Directory) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        if (entry.isStored) {
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
        }
        if (entry.kind == Kind::Link || entry.kind == Kind::Fifo || entry.kind == Kind::PermissionsOnly) {
            const zip_uint32_t mode = entry.kind == Kind::Link   ? (S_IFLNK | 0777)
                                      : entry.kind == Kind::Fifo ? (S_IFIFO | 0644)
                                                                 : 0600;
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                       mode << 16),
                      0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string contentsOf(const std::filesystem::path& path) {
    auto bytes = NQFiles::dataWithContentsOfFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

class ZipArchiveTests : public testing::Test {
protected:
    ZipArchiveTests() : folder(NQTemporaryFolder::create().value()) {}
    std::filesystem::path package() const { return folder.path() / "app.ios.nqqv"; }
    std::filesystem::path target() const { return folder.path() / "out"; }
    NQTemporaryFolder folder;
};

TEST_F(ZipArchiveTests, goodPackageIsExtractedWhole) {
    makeZip(package(), {{"app.nqapp.json", R"({"atts":[]})"},
                        {"panels/", "", Kind::Directory},
                        {"panels/Home.panel.json", "{}"},
                        {"deep/er/still/doc.json", "[1]"},
                        {"empty/", "", Kind::Directory},
                        {"plain.json", "[2]", Kind::PermissionsOnly}});
    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    EXPECT_EQ(zip.entryCount(), 6u);
    auto result = zip.UnzipFileTo(target(), true);
    ASSERT_TRUE(result) << result.error().description();
    EXPECT_TRUE(zip.UnzipCloseFile());
    EXPECT_FALSE(zip.UnzipCloseFile());

    EXPECT_EQ(contentsOf(target() / "app.nqapp.json"), R"({"atts":[]})");
    EXPECT_EQ(contentsOf(target() / "panels" / "Home.panel.json"), "{}");
    EXPECT_EQ(contentsOf(target() / "deep" / "er" / "still" / "doc.json"), "[1]");
    EXPECT_TRUE(std::filesystem::is_directory(target() / "empty"));
    EXPECT_EQ(contentsOf(target() / "plain.json"), "[2]");
}

TEST_F(ZipArchiveTests, oneBadEntryRefusesTheWholePackageBeforeWriting) {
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
        makeZip(package(), {{"first.json", "fine"}, bad, {"last.json", "fine"}});
        ZipArchive zip;
        ASSERT_TRUE(zip.UnzipOpenFile(package())) << bad.name;
        auto result = zip.UnzipFileTo(target(), true);
        ASSERT_FALSE(result) << bad.name;
        EXPECT_TRUE(result.error().isModelError());
        EXPECT_NE(result.error().developerDescription()->find("refused"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(target())) << bad.name;
        EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "evil.json"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "evil.json"));
    }
}

TEST_F(ZipArchiveTests, sizeAndCountLimitsRefuseThePackage) {
    makeZip(package(), {{"a.json", std::string(600, 'a')}, {"b.json", std::string(600, 'b')}});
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
    ASSERT_TRUE(zip.UnzipFileTo(target(), false));
    EXPECT_EQ(contentsOf(target() / "doc.json"), "old");
    ASSERT_TRUE(zip.UnzipFileTo(target(), true));
    EXPECT_EQ(contentsOf(target() / "doc.json"), "new");
}

TEST_F(ZipArchiveTests, whatCannotBeOpenedOrReadIsAnError) {
    ASSERT_TRUE(NQFiles::writeDataAtomically(package(), std::vector<uint8_t>{'n', 'o', 't', ' ', 'z', 'i', 'p'}));
    ZipArchive zip;
    EXPECT_FALSE(zip.UnzipOpenFile(package()));
    EXPECT_FALSE(zip.UnzipOpenFile(folder.path() / "missing.nqqv"));
    EXPECT_FALSE(zip.isOpen());
    EXPECT_FALSE(zip.UnzipFileTo(target(), true));
    EXPECT_FALSE(zip.UnzipCloseFile());
}

TEST_F(ZipArchiveTests, damagedEntryUndoesWhatWasWritten) {
    const std::string marker(4000, 'M');
    makeZip(package(), {{"first.json", "fine"}, {"stored.bin", marker, Kind::File, true}});
    // Change one byte of the second entry's data: its checksum then fails.
    auto bytes = NQFiles::dataWithContentsOfFile(package()).value();
    std::string text(bytes.begin(), bytes.end());
    auto data = text.find(marker);
    ASSERT_NE(data, std::string::npos);
    bytes[data + marker.size() / 2] = 'X';
    ASSERT_TRUE(NQFiles::writeDataAtomically(package(), bytes));

    ZipArchive zip;
    ASSERT_TRUE(zip.UnzipOpenFile(package()));
    EXPECT_FALSE(zip.UnzipFileTo(target(), true));
    EXPECT_FALSE(std::filesystem::exists(target()));
}

} // namespace
