/*
 * Loads package images by name, encodes and saves images, and gives a bitmap the drawing
 * properties of a metadata image. The functions keep no state and return their result, so the
 * small property helpers can be chained. applyingPropertiesFromNQImage is that chain: scale,
 * rendering mode, insets, then mirroring. Saving to a temporary file goes through
 * saveImageToFileURL, which picks the format from the file extension and may change the extension
 * of the file it writes.
 */
#include "NQObjectsModel/resources/NQPlatformImage+NQObjectsModel.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/resources/NQImage.h"
#include "NQObjectsModel/resources/NQImageVariant.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The extension of a file name or path, lower-cased, without its dot.
std::string lowercasedPathExtension(const std::filesystem::path& path) {
    // path::extension keeps its dot, so "Photo.PNG" gives ".PNG" and then "png". The empty case is
    // split off because substr(1) on an empty view throws.
    const std::string extension = path.extension().string();
    return NQString::lowercase(extension.empty() ? std::string_view()
                                                 : std::string_view(extension).substr(1));
}

} // namespace

std::optional<NQPlatformImage> nqImageNamed(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const double screenScale = NQMainScreenScale();
    // A dot is taken for an extension, and a scale suffix appended after it would not name a
    // scaled file. On a screen of scale 2, "icon" skips the 3.0 step and is tried with the suffix
    // for 2.0 before the plain name.
    if (screenScale > 1 && name.find('.') == std::string_view::npos) {
        for (const double scale : {3.0, 2.0}) {
            if (scale > screenScale) {
                continue;
            }
            const std::string scaledName =
                std::string(name) + NQImage::scaleSuffix(scale, NQImage::ScaleSuffixInfo::Kind::native);
            if (auto image = NQPlatformImage::imageNamed(scaledName)) {
                // A bitmap that reports scale 1 although its name carries a suffix is re-made at
                // the suffix's scale; 90 pixels found under the 3.0 suffix then measure 30 points
                // instead of 90.
                if (image->scale() == 1) {
                    return image->imageWithScale(scale);
                }
                return image;
            }
        }
    }
    const std::filesystem::path path{std::string(name)};
    // The GIF loader is given the name without its extension, "spin" for "spin.gif". When it finds
    // nothing, the full name is still tried below as an ordinary image.
    if (lowercasedPathExtension(path) == "gif") {
        if (auto gif = NQPlatformImage::nqAnimatedGIFNamed(
                std::filesystem::path(path).replace_extension().string())) {
            return gif;
        }
    }
    return NQPlatformImage::imageNamed(name);
}

std::optional<std::vector<uint8_t>> nqNSDataWithPNGFormat(const NQPlatformImage& image, bool pngFormat,
                                                          double jpegCompressionQuality) {
    return pngFormat ? image.pngData() : image.jpegData(jpegCompressionQuality);
}

std::optional<NQURL> saveImageToFileURL(const NQPlatformImage& image, const NQURL& fileURL,
                                        double jpegCompressionQuality) {
    std::filesystem::path target = fileURL.path();
    const std::string extension = lowercasedPathExtension(target);
    const bool png = extension == "png";
    const auto data = nqNSDataWithPNGFormat(image, png, jpegCompressionQuality);
    // Failed encoding ends here with nothing written and no log entry; only a failed write is
    // logged.
    if (!data) {
        return std::nullopt;
    }
    // The format was settled above, so the name has to follow it: "photo.jpeg" and "photo.heic"
    // both become "photo.jpg", while "A.JPG" keeps its spelling because the comparison uses the
    // lower-cased extension.
    if (!png && extension != "jpg") {
        target.replace_extension("jpg");
    }
    if (auto written = NQFiles::writeDataAtomically(target, *data); !written) {
        NQFoundationServices::logMessage(written.error().localizedDescription(), 0, 3, true);
        return std::nullopt;
    }
    // Built from the adjusted target, so it can differ from the URL passed in. Callers must go on
    // with this one.
    return NQURL::fileURLWithPath(target);
}

std::optional<NQURL> saveToTemporaryFileWithPathExtension(const NQPlatformImage& image,
                                                          std::optional<std::string_view> pathExtension,
                                                          double jpegCompressionQuality) {
    auto url = NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension(pathExtension.value_or(""));
    if (!url) {
        return std::nullopt;
    }
    return saveImageToFileURL(image, *url, jpegCompressionQuality);
}

NQPlatformImage applyingPropertiesFromNQImage(const NQPlatformImage& platformImage, const NQImage& image,
                                              bool useTileRezisingMode) {
    // The scale goes first because it re-makes the bitmap and changes its size in points, which
    // the inset step measures when it chooses between tiling and stretching.
    NQPlatformImage result = platformImage;
    // Only a variant has a scale to impose; for other kinds of image the bitmap keeps its own.
    if (const auto* variant = dynamic_cast<const NQImageVariant*>(&image); variant && variant->scale()) {
        result = imageWithNQForcedScale(result, *variant->scale());
    }
    result = imageWithNQRenderingMode(result, image.renderingMode());
    if (const auto insets = image.scalableEdgeInsets()) {
        result = nqResizableImageWithCapInsets(result, *insets, useTileRezisingMode);
    }
    return imageWithNQFlipsForRTL(result, image.flipsForRTL());
}

NQPlatformImage imageWithNQRenderingMode(const NQPlatformImage& image, NQImageRenderingMode mode) {
    // The cast needs both enums to give equal modes equal numbers. A mode added or moved in one
    // must be matched in the other.
    const auto platformMode = static_cast<NQPlatformImageRenderingMode>(mode);
    return platformMode == image.renderingMode() ? image : image.imageWithRenderingMode(platformMode);
}

NQPlatformImage nqResizableImageWithCapInsets(const NQPlatformImage& image, NQEdgeInsets insets,
                                              bool useTileRezisingMode) {
    // With insets of 10 on each side, a 21 by 21 image leaves a centre of 1 by 1 and is tiled. A
    // 21 by 40 image leaves 20 in height and is stretched unless the flag asks for tiles.
    const bool smallCentre = image.height() - insets.top - insets.bottom <= 1.0 &&
                             image.width() - insets.left - insets.right <= 1.0;
    return image.resizableImageWithCapInsets(insets, useTileRezisingMode || smallCentre
                                                         ? NQPlatformImageResizingMode::Tile
                                                         : NQPlatformImageResizingMode::Stretch);
}

NQPlatformImage imageWithNQScalableEdgeInsets(const NQPlatformImage& image,
                                              std::optional<NQEdgeInsets> insets, bool useTileRezisingMode) {
    return insets ? nqResizableImageWithCapInsets(image, *insets, useTileRezisingMode) : image;
}

NQPlatformImage imageWithNQFlipsForRTL(const NQPlatformImage& image, bool flipsForRTL) {
    // The layout direction is read at the time of the call, so an image made earlier does not
    // follow a later change of direction.
    if (flipsForRTL && NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft()) {
        return image.imageWithHorizontallyFlippedOrientation();
    }
    return image;
}

NQPlatformImage imageWithNQForcedScale(const NQPlatformImage& image, double scale) {
    // The finiteness test is needed for NaN, which would pass both comparisons after it.
    if (!std::isfinite(scale) || scale <= 0 || scale == image.scale()) {
        return image;
    }
    // An animated image is rebuilt frame by frame, with the total duration kept. If the frames
    // cannot be joined again, the original image is returned at its old scale.
    if (!image.images().empty()) {
        std::vector<NQPlatformImage> frames;
        frames.reserve(image.images().size());
        for (const NQPlatformImage& frame : image.images()) {
            frames.push_back(imageWithNQForcedScale(frame, scale));
        }
        return NQPlatformImage::animatedImageWithImages(std::move(frames), image.duration()).value_or(image);
    }
    auto remade = image.imageWithScale(scale);
    if (!remade) {
        return image;
    }
    // The bitmap keeps how it is drawn: its rendering mode and cap insets.
    return remade->imageWithRenderingMode(image.renderingMode())
        .resizableImageWithCapInsets(image.capInsets(), image.resizingMode());
}
