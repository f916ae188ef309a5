#pragma once

#include "NQFoundation/ui/NQEdgeInsets.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class NQBundle;

// How the platform draws an image (its own numbering).
enum class NQPlatformImageRenderingMode : uint8_t {
    Automatic = 0,
    AlwaysOriginal = 1,
    AlwaysTemplate = 2,
};

// How a resizable image fills the area between its cap insets.
enum class NQPlatformImageResizingMode : uint8_t {
    Tile = 0,
    Stretch = 1,
};

// Which way the bitmap is shown (the platform's numbering).
enum class NQPlatformImageOrientation : uint8_t {
    Up = 0,
    UpMirrored = 4,
};

// A platform image: an immutable value around a decoded bitmap (8-bit RGBA,
// shared between copies) with the properties the platform draws it with: its
// scale (device pixels per point), rendering mode, cap insets, orientation,
// and for an animated image its frames and duration. An image loaded from the
// application's asset catalogue knows it (hasImageAsset).
//
// The application package is the main bundle (NQBundle::mainBundle). Its
// asset catalogue is the folder "Assets" inside it: image sets are image files
// there ("logo.png", "logo@2x.png"), data assets are files named after the
// asset with the extension ".data". Other files of the bundle are plain resources.
class NQPlatformImage {
public:
    static constexpr std::string_view assetCatalogFolderName = "Assets";
    static constexpr std::string_view dataAssetExtension = "data";

    // Pixels are width * height * 4 bytes (RGBA, rows top to bottom). None
    // for an empty size, a mismatched buffer or a scale not above 0.
    static std::optional<NQPlatformImage> imageWithPixels(std::size_t pixelWidth, std::size_t pixelHeight,
                                                          std::vector<uint8_t> rgba, double scale = 1);
    // PNG, JPEG or GIF data (a GIF gives its first frame). None when it does not decode.
    static std::optional<NQPlatformImage> imageWithData(std::span<const uint8_t> data, double scale = 1);
    // A file; its scale is the "@2x"-style suffix of its name (1 without one).
    static std::optional<NQPlatformImage> imageWithContentsOfFile(const std::filesystem::path& path);
    // An animated image of the frames (at least one) shown over the duration in seconds.
    static std::optional<NQPlatformImage> animatedImageWithImages(std::vector<NQPlatformImage> frames,
                                                                  double duration);

    // The package image of the name: an image set of the asset catalogue,
    // else a resource file of the main bundle. A name without extension is
    // looked up with "png", "jpg" and "jpeg". A name without a scale suffix
    // takes the file drawn for the screen's scale or the nearest below it
    // ("logo@3x.png", "logo@2x.png", then "logo.png"). The name must be one
    // safe path segment; anything else finds nothing.
    static std::optional<NQPlatformImage> imageNamed(std::string_view name);
    // The animated GIF "name.gif" among the resources of the main bundle, all of its frames.
    static std::optional<NQPlatformImage> nqAnimatedGIFNamed(std::string_view name);
    // The bytes of the data asset of the name in the bundle's asset catalogue.
    static std::optional<std::vector<uint8_t>> dataAssetNamed(std::string_view name, const NQBundle& bundle);

    std::size_t pixelWidth() const;
    std::size_t pixelHeight() const;
    // Size in points: pixels divided by the scale.
    double width() const { return static_cast<double>(pixelWidth()) / _scale; }
    double height() const { return static_cast<double>(pixelHeight()) / _scale; }
    double scale() const { return _scale; }
    NQPlatformImageRenderingMode renderingMode() const { return _renderingMode; }
    const NQEdgeInsets& capInsets() const { return _capInsets; }
    NQPlatformImageResizingMode resizingMode() const { return _resizingMode; }
    NQPlatformImageOrientation orientation() const { return _orientation; }
    bool hasImageAsset() const { return _hasImageAsset; }
    // The frames of an animated image; empty for a still one.
    std::span<const NQPlatformImage> images() const;
    double duration() const { return _duration; }
    // RGBA, as stored (the orientation is not applied).
    std::span<const uint8_t> pixels() const;

    // The same bitmap at another scale, with this orientation; the scale must be above 0.
    std::optional<NQPlatformImage> imageWithScale(double scale) const;
    NQPlatformImage imageWithRenderingMode(NQPlatformImageRenderingMode mode) const;
    NQPlatformImage resizableImageWithCapInsets(NQEdgeInsets insets, NQPlatformImageResizingMode mode) const;
    NQPlatformImage imageWithHorizontallyFlippedOrientation() const;

    // Encoded data; none when the image cannot be encoded. The quality runs from 0 to 1.
    std::optional<std::vector<uint8_t>> pngData() const;
    std::optional<std::vector<uint8_t>> jpegData(double compressionQuality) const;

    // The same bitmap (by identity) and the same properties: "the same image".
    bool operator==(const NQPlatformImage& other) const;

private:
    struct Bitmap;
    NQPlatformImage(std::shared_ptr<const Bitmap> bitmap, double scale);
    static std::optional<NQPlatformImage> imageWithBundleFile(const std::filesystem::path& path,
                                                              bool hasImageAsset);

    std::shared_ptr<const Bitmap> _bitmap;
    double _scale = 1;
    NQPlatformImageRenderingMode _renderingMode = NQPlatformImageRenderingMode::Automatic;
    NQEdgeInsets _capInsets;
    NQPlatformImageResizingMode _resizingMode = NQPlatformImageResizingMode::Tile;
    NQPlatformImageOrientation _orientation = NQPlatformImageOrientation::Up;
    bool _hasImageAsset = false;
    std::shared_ptr<const std::vector<NQPlatformImage>> _frames;
    double _duration = 0;
};
