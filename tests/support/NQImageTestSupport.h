/*
 * Supplies images, image files and a temporary main bundle for tests. Writing an image file goes
 * from solid pixels through PNG or JPEG encoding to a write that creates the parent folders first.
 * The signature checks and the file reader let a test inspect what was stored.
 */
#pragma once

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nqtest {

// An image of one colour.
inline NQPlatformImage solidImage(std::size_t width, std::size_t height, uint8_t red = 200,
                                  double scale = 1) {
    std::vector<uint8_t> pixels;
    // Each pixel adds four bytes, red first, so a 4 x 4 image holds 64 bytes. Changing the red
    // argument gives images that tests can tell apart.
    for (std::size_t index = 0; index < width * height; ++index) {
        pixels.insert(pixels.end(), {red, 40, 90, 255});
    }
    return *NQPlatformImage::imageWithPixels(width, height, std::move(pixels), scale);
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // ASSERT_TRUE returns from this helper only; the calling test records the failure but carries
    // on.
    ASSERT_TRUE(NQFiles::writeDataAtomically(path, bytes));
}

// A real PNG (or JPEG) file of a solid image.
inline void writeImageFile(const std::filesystem::path& path, std::size_t width = 4, std::size_t height = 4,
                           bool png = true) {
    const NQPlatformImage image = solidImage(width, height);
    const auto data = png ? image.pngData() : image.jpegData(0.9);
    ASSERT_TRUE(data);
    writeBytes(path, *data);
}

// An animated GIF of 1 x 1 pixel frames, each shown for 0.1 s.
inline std::vector<uint8_t> animatedGIFData(int frames) {
    std::vector<uint8_t> bytes = {'G',  'I', 'F', '8', '9', 'a', 1,    0,    1,   0,
                                  0x80, 0,   0,   0,   0,   0,   0xFF, 0xFF, 0xFF};
    // The name has 11 characters, and the 0x0B written before it is that length, so the two must
    // change together. The block comes once, ahead of the frames.
    const std::string netscape = "NETSCAPE2.0";
    bytes.insert(bytes.end(), {0x21, 0xFF, 0x0B});
    bytes.insert(bytes.end(), netscape.begin(), netscape.end());
    bytes.insert(bytes.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    // Each frame adds 23 bytes to the 38 before it, and one closing byte follows the last, so two
    // frames give 85 bytes.
    for (int frame = 0; frame < frames; ++frame) {
        bytes.insert(bytes.end(), {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00});
        bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        bytes.insert(bytes.end(), {0x02, 0x02, 0x44, 0x01, 0x00});
    }
    bytes.push_back(0x3B);
    return bytes;
}

inline bool isPNG(const std::vector<uint8_t>& bytes) {
    // The size is tested first so that short input is not indexed out of range.
    return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

inline bool isJPEG(const std::vector<uint8_t>& bytes) {
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    auto bytes = NQFiles::dataWithContentsOfFile(path);
    // A failed read and an empty file both give an empty vector, which the signature checks
    // reject.
    return bytes ? *bytes : std::vector<uint8_t>();
}

// A fresh folder that is the main bundle while the object lives; its asset
// catalogue is the folder "Assets" inside it.
class TemporaryMainBundle {
public:
    const std::filesystem::path& path() const { return _folder.path(); }
    std::filesystem::path assets() const { return _folder.path() / NQPlatformImage::assetCatalogFolderName; }

private:
    // The folder must be declared before the bundle, whose initialiser uses its path. Destruction
    // runs in reverse, so the main bundle override ends before the folder object does.
    NQTemporaryFolder _folder = *NQTemporaryFolder::create("nq-bundle");
    NQScopedMainBundle _mainBundle{*NQBundle::bundleWithPath(_folder.path())};
};

} // namespace nqtest
