/*
 * Decodes image files and raw RGBA bytes, finds images in the main bundle, and encodes them to PNG
 * or JPEG through the stb libraries. Each new bitmap is made in imageWithPixels, which checks
 * size, buffer length and scale first; the accessors and encoders rely on those checks and do not
 * repeat them. Methods that change a property return another image that shares the same bitmap.
 * Failures come back as an empty optional.
 */
#include "NQFoundation/ui/NQPlatformImage.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/files/NQSafePath.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

// rgba holds exactly width * height * 4 bytes; the encoders pass its raw pointer to stb on the
// strength of that. Images hold the bitmap as const, so copies can share it without one changing
// another.
struct NQPlatformImage::Bitmap {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<uint8_t> rgba;
};

namespace {

constexpr std::array<std::string_view, 4> imageFileExtensions = {"png", "jpg", "jpeg", "gif"};
// Tried in this order when a name has no image extension, so a png wins over a jpg of the same
// stem. A gif is found by imageNamed only when the name spells out its extension.
constexpr std::array<std::string_view, 3> stillImageFileExtensions = {"png", "jpg", "jpeg"};

bool isValidScale(double scale) {
    return std::isfinite(scale) && scale > 0;
}

// An empty file gives an empty vector, not none: the image loaders refuse it later, while
// dataAssetNamed returns it as an asset of no bytes.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// The scale of a file name's "@<digits>x" ending of its stem (1 without one).
double scaleFromFileStem(std::string_view stem) {
    const std::size_t marker = stem.rfind('@');
    if (!stem.ends_with('x') || marker == std::string_view::npos) {
        return 1;
    }
    // The stem ends in 'x', so the '@' lies before it and the length cannot wrap below zero. For
    // "logo@2x" it is 7 - 4 - 2 = 1, giving "2"; for "logo@x" it is 0.
    const std::string_view digits = stem.substr(marker + 1, stem.size() - marker - 2);
    // One or two digits without a leading zero keep the result between 1 and 99, so stod cannot
    // fail; "@0x" and "@100x" give 1.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 1;
    }
    return std::stod(std::string(digits));
}

// Lower-cased ASCII; file extensions only.
std::string lowercasedASCII(std::string_view text) {
    std::string lowered(text);
    // The parameter is unsigned because tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The write callback for both encoders, with the output vector as context. It appends because stb
// may deliver one file over several calls.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Keeps the int arithmetic of the encoders in range: fewer than 2^28 pixels means fewer than 2^30
// bytes, and a row of width * 4 stays below 2^26. A bitmap of 16384 by 16384 is exactly 2^28
// pixels and is refused.
bool fitsStbSize(std::size_t width, std::size_t height) {
    constexpr std::size_t limit = 1 << 24;
    return width > 0 && height > 0 && width < limit && height < limit && width * height < limit * 16;
}

} // namespace

NQPlatformImage::NQPlatformImage(std::shared_ptr<const Bitmap> bitmap, double scale)
    : _bitmap(std::move(bitmap)), _scale(scale) {}

std::optional<NQPlatformImage> NQPlatformImage::imageWithPixels(std::size_t pixelWidth,
                                                                std::size_t pixelHeight,
                                                                std::vector<uint8_t> rgba, double scale) {
    if (!isValidScale(scale) || !fitsStbSize(pixelWidth, pixelHeight) ||
        rgba.size() != pixelWidth * pixelHeight * 4) {
        return std::nullopt;
    }
    auto bitmap = std::make_shared<Bitmap>(Bitmap{pixelWidth, pixelHeight, std::move(rgba)});
    return NQPlatformImage(std::move(bitmap), scale);
}

std::optional<NQPlatformImage> NQPlatformImage::imageWithData(std::span<const uint8_t> data, double scale) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX) || !isValidScale(scale)) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, so the byte count
    // below uses 4 and not channels, which reports the file's own number.
    stbi_uc* pixels =
        stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    const auto byteCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<uint8_t> rgba(pixels, pixels + byteCount);
    stbi_image_free(pixels);
    return imageWithPixels(static_cast<std::size_t>(width), static_cast<std::size_t>(height), std::move(rgba),
                           scale);
}

std::optional<NQPlatformImage> NQPlatformImage::imageWithContentsOfFile(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return imageWithData(*bytes, scaleFromFileStem(path.stem().string()));
}

std::optional<NQPlatformImage> NQPlatformImage::animatedImageWithImages(std::vector<NQPlatformImage> frames,
                                                                        double duration) {
    if (frames.empty() || !std::isfinite(duration) || duration < 0) {
        return std::nullopt;
    }
    // The first frame stands for the whole image and lends it its bitmap, scale and other
    // properties. It is copied before the vector is moved away.
    NQPlatformImage image = frames.front();
    image._frames = std::make_shared<const std::vector<NQPlatformImage>>(std::move(frames));
    image._duration = duration;
    return image;
}

std::optional<NQPlatformImage> NQPlatformImage::imageWithBundleFile(const std::filesystem::path& path,
                                                                    bool hasImageAsset) {
    auto image = imageWithContentsOfFile(path);
    if (image) {
        image->_hasImageAsset = hasImageAsset;
    }
    return image;
}

std::optional<NQPlatformImage> NQPlatformImage::imageNamed(std::string_view name) {
    const auto bundle = NQBundle::mainBundle();
    if (!bundle || NQSafePath::checkSegment(name)) {
        return std::nullopt;
    }
    const std::filesystem::path namePath{std::string(name)};
    const std::string extension = lowercasedASCII(namePath.extension().string());
    // The size test keeps substr(1) from throwing on an empty extension. An ending that is no
    // image type stays in the stem, so "icon.v2" is looked up as "icon.v2.png" and so on.
    const bool hasImageExtension =
        extension.size() > 1 &&
        std::ranges::find(imageFileExtensions, std::string_view(extension).substr(1)) !=
            imageFileExtensions.end();
    const std::string stem = hasImageExtension ? namePath.stem().string() : std::string(name);
    std::vector<std::string> extensions;
    if (hasImageExtension) {
        extensions.push_back(namePath.extension().string().substr(1));
    } else {
        extensions.assign(stillImageFileExtensions.begin(), stillImageFileExtensions.end());
    }
    // The file drawn for the screen's scale or the nearest below it, as the platform picks it.
    std::vector<std::string> stems;
    const double screenScale = NQMainScreenScale();
    if (scaleFromFileStem(stem) == 1 && std::isfinite(screenScale)) {
        // The clamp caps the list at 3 and the cast drops the fraction: a screen scale of 2.5
        // tries "@2x" and then the plain stem. The finite test above matters because converting
        // NaN to int is undefined.
        for (int scale = static_cast<int>(std::clamp(screenScale, 1.0, 3.0)); scale >= 2; --scale) {
            stems.push_back(stem + "@" + std::to_string(scale) + "x");
        }
    }
    stems.push_back(stem);
    for (const bool inAssetCatalog : {true, false}) {
        const std::string_view folder = inAssetCatalog ? assetCatalogFolderName : std::string_view();
        for (const std::string& candidateStem : stems) {
            for (const std::string& candidateExtension : extensions) {
                if (auto path = bundle->pathForResource(candidateStem, candidateExtension, folder)) {
                    return imageWithBundleFile(*path, inAssetCatalog);
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<NQPlatformImage> NQPlatformImage::nqAnimatedGIFNamed(std::string_view name) {
    const auto bundle = NQBundle::mainBundle();
    const auto path = bundle ? bundle->pathForResource(name, "gif") : std::nullopt;
    const auto bytes = path ? readFile(*path) : std::nullopt;
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    int* delays = nullptr;
    int width = 0;
    int height = 0;
    int frameCount = 0;
    int channels = 0;
    // stb returns all frames back to back in one block, with their delays in a second array; both
    // are released after the loop.
    stbi_uc* pixels = stbi_load_gif_from_memory(bytes->data(), static_cast<int>(bytes->size()), &delays,
                                                &width, &height, &frameCount, &channels, 4);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    const auto frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const double scale = scaleFromFileStem(path->stem().string());
    std::vector<NQPlatformImage> frames;
    double duration = 0;
    for (int index = 0; index < frameCount; ++index) {
        const stbi_uc* begin = pixels + frameBytes * static_cast<std::size_t>(index);
        auto frame = imageWithPixels(static_cast<std::size_t>(width), static_cast<std::size_t>(height),
                                     std::vector<uint8_t>(begin, begin + frameBytes), scale);
        if (frame) {
            frames.push_back(std::move(*frame));
        }
        // Delays are in milliseconds, so three frames of 100 add up to 0.3 seconds. A negative
        // delay counts as 0, and a frame that was refused above still adds its time.
        duration += (delays != nullptr ? std::max(delays[index], 0) : 0) / 1000.0;
    }
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return animatedImageWithImages(std::move(frames), duration);
}

std::optional<std::vector<uint8_t>> NQPlatformImage::dataAssetNamed(std::string_view name,
                                                                    const NQBundle& bundle) {
    const auto path = bundle.pathForResource(name, dataAssetExtension, assetCatalogFolderName);
    return path ? readFile(*path) : std::nullopt;
}

// Reads the bitmap without a null check: only an image that has been moved from lacks one, and it
// must not be asked.
std::size_t NQPlatformImage::pixelWidth() const {
    return _bitmap->width;
}

std::size_t NQPlatformImage::pixelHeight() const {
    return _bitmap->height;
}

std::span<const NQPlatformImage> NQPlatformImage::images() const {
    if (!_frames) {
        return {};
    }
    // The span points into the shared vector and stays valid only while some image still holds
    // these frames.
    return *_frames;
}

std::span<const uint8_t> NQPlatformImage::pixels() const {
    return _bitmap->rgba;
}

std::optional<NQPlatformImage> NQPlatformImage::imageWithScale(double scale) const {
    if (!isValidScale(scale)) {
        return std::nullopt;
    }
    // Starts from the bitmap instead of a copy of this image, so rendering mode, insets, asset
    // mark, frames and duration return to their defaults; an animated image becomes a still one.
    NQPlatformImage image(_bitmap, scale);
    image._orientation = _orientation;
    return image;
}

NQPlatformImage NQPlatformImage::imageWithRenderingMode(NQPlatformImageRenderingMode mode) const {
    NQPlatformImage image = *this;
    image._renderingMode = mode;
    return image;
}

NQPlatformImage NQPlatformImage::resizableImageWithCapInsets(NQEdgeInsets insets,
                                                             NQPlatformImageResizingMode mode) const {
    NQPlatformImage image = *this;
    image._capInsets = insets;
    image._resizingMode = mode;
    return image;
}

NQPlatformImage NQPlatformImage::imageWithHorizontallyFlippedOrientation() const {
    NQPlatformImage image = *this;
    // Switches between the two orientations without touching the pixels, so flipping twice gives
    // an image equal to the first.
    image._orientation = _orientation == NQPlatformImageOrientation::Up
                             ? NQPlatformImageOrientation::UpMirrored
                             : NQPlatformImageOrientation::Up;
    return image;
}

std::optional<std::vector<uint8_t>> NQPlatformImage::pngData() const {
    std::vector<uint8_t> bytes;
    const int width = static_cast<int>(_bitmap->width);
    const int height = static_cast<int>(_bitmap->height);
    // Writes the pixels as stored, without applying the orientation. The stride is width * 4
    // because rows follow each other without padding.
    if (stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, _bitmap->rgba.data(), width * 4) == 0) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> NQPlatformImage::jpegData(double compressionQuality) const {
    if (!std::isfinite(compressionQuality)) {
        return std::nullopt;
    }
    // Maps 0 to 1 onto stb's 1 to 100: 0 gives 1, 0.5 gives lround(49.5) + 1 = 51, and 1 gives
    // 100. Values outside are clamped, but NaN would pass through the clamp, hence the test above.
    const int quality = static_cast<int>(std::lround(std::clamp(compressionQuality, 0.0, 1.0) * 99.0)) + 1;
    std::vector<uint8_t> bytes;
    if (stbi_write_jpg_to_func(appendBytes, &bytes, static_cast<int>(_bitmap->width),
                               static_cast<int>(_bitmap->height), 4, _bitmap->rgba.data(), quality) == 0) {
        return std::nullopt;
    }
    return bytes;
}

// Bitmaps and frame lists are compared by pointer, so loading one file twice gives unequal images,
// while a copy equals its source.
bool NQPlatformImage::operator==(const NQPlatformImage& other) const {
    return _bitmap == other._bitmap && _scale == other._scale && _renderingMode == other._renderingMode &&
           _capInsets == other._capInsets && _resizingMode == other._resizingMode &&
           _orientation == other._orientation && _hasImageAsset == other._hasImageAsset &&
           _frames == other._frames && _duration == other._duration;
}
