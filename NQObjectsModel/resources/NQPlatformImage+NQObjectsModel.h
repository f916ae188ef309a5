#pragma once

#include "NQFoundation/ui/NQEdgeInsets.h"
#include "NQFoundation/ui/NQPlatformImage.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class NQImage;
class NQURL;
enum class NQImageRenderingMode : uint8_t;

// What the objects model adds to the platform image: package images by name,
// encoding and saving, and the properties an image object of the metadata
// gives the bitmap it is drawn with. The image operated on comes first.

// An image of the package by name with the best scale for the screen:
// without a "." in the name and on a screen of scale above 1, the names
// with "@3x" and "@2x" first (each only up to the screen's scale); a
// ".gif" name as an animated GIF; last the name itself. Empty: none.
std::optional<NQPlatformImage> nqImageNamed(std::string_view name);

// PNG data, or JPEG data at the quality.
std::optional<std::vector<uint8_t>> nqNSDataWithPNGFormat(const NQPlatformImage& image, bool pngFormat,
                                                          double jpegCompressionQuality = 1.0);
// PNG for a "png" file, else JPEG at the quality into a file whose
// extension becomes "jpg" (unless it is "jpg"). The written file, or
// none (a failed write is logged).
std::optional<NQURL> saveImageToFileURL(const NQPlatformImage& image, const NQURL& fileURL,
                                        double jpegCompressionQuality = 1.0);
// The same into a new unique temporary file with the extension.
std::optional<NQURL> saveToTemporaryFileWithPathExtension(const NQPlatformImage& image,
                                                          std::optional<std::string_view> pathExtension,
                                                          double jpegCompressionQuality = 1.0);

// The image with the scale of a variant, then the rendering mode, the
// scalable edge insets and the right-to-left mirroring of the image object.
NQPlatformImage applyingPropertiesFromNQImage(const NQPlatformImage& platformImage, const NQImage& image,
                                              bool useTileRezisingMode = false);
// The image itself when it already has the mode.
NQPlatformImage imageWithNQRenderingMode(const NQPlatformImage& image, NQImageRenderingMode mode);
// Tiling with the flag, or when at most 1 point lies between the insets
// in both directions; otherwise stretching.
NQPlatformImage nqResizableImageWithCapInsets(const NQPlatformImage& image, NQEdgeInsets insets,
                                              bool useTileRezisingMode);
// The image itself when there are no insets.
NQPlatformImage imageWithNQScalableEdgeInsets(const NQPlatformImage& image,
                                              std::optional<NQEdgeInsets> insets, bool useTileRezisingMode);
// Mirrored when the flag is set and the layout direction is right-to-left.
NQPlatformImage imageWithNQFlipsForRTL(const NQPlatformImage& image, bool flipsForRTL);
// Re-made at the scale; the image itself for a scale not above 0, not
// finite, or equal to its own.
NQPlatformImage imageWithNQForcedScale(const NQPlatformImage& image, double scale);
