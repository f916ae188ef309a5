#include "NQFoundation/ui/NQPlatformImage.h"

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
    const std::string extension = path.extension().string();
    return NQString::lowercase(extension.empty() ? std::string_view()
                                                 : std::string_view(extension).substr(1));
}

} // namespace

std::optional<NQPlatformImage> NQPlatformImage::nqImageNamed(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const double screenScale = NQMainScreenScale();
    if (screenScale > 1 && name.find('.') == std::string_view::npos) {
        for (const double scale : {3.0, 2.0}) {
            if (scale > screenScale) {
                continue;
            }
            const std::string scaledName =
                std::string(name) + NQImage::scaleSuffix(scale, NQImage::ScaleSuffixInfo::Kind::native);
            if (auto image = imageNamed(scaledName)) {
                if (image->scale() == 1) {
                    return image->imageWithScale(scale);
                }
                return image;
            }
        }
    }
    const std::filesystem::path path{std::string(name)};
    if (lowercasedPathExtension(path) == "gif") {
        if (auto gif = nqAnimatedGIFNamed(std::filesystem::path(path).replace_extension().string())) {
            return gif;
        }
    }
    return imageNamed(name);
}

std::optional<std::vector<uint8_t>>
NQPlatformImage::nqNSDataWithPNGFormat(bool pngFormat, double jpegCompressionQuality) const {
    return pngFormat ? pngData() : jpegData(jpegCompressionQuality);
}

std::optional<NQURL> NQPlatformImage::saveImageToFileURL(const NQURL& fileURL,
                                                         double jpegCompressionQuality) const {
    std::filesystem::path target = fileURL.path();
    const std::string extension = lowercasedPathExtension(target);
    const bool png = extension == "png";
    const auto data = nqNSDataWithPNGFormat(png, jpegCompressionQuality);
    if (!data) {
        return std::nullopt;
    }
    if (!png && extension != "jpg") {
        target.replace_extension("jpg");
    }
    if (auto written = NQFiles::writeDataAtomically(target, *data); !written) {
        NQFoundationServices::logMessage(written.error().localizedDescription(), 0, 3, true);
        return std::nullopt;
    }
    return NQURL::fileURLWithPath(target);
}

std::optional<NQURL>
NQPlatformImage::saveToTemporaryFileWithPathExtension(std::optional<std::string_view> pathExtension,
                                                      double jpegCompressionQuality) const {
    auto url = NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension(pathExtension.value_or(""));
    if (!url) {
        return std::nullopt;
    }
    return saveImageToFileURL(*url, jpegCompressionQuality);
}

NQPlatformImage NQPlatformImage::applyingPropertiesFromNQImage(const NQImage& image,
                                                               bool useTileRezisingMode) const {
    NQPlatformImage result = *this;
    if (const auto* variant = dynamic_cast<const NQImageVariant*>(&image); variant && variant->scale()) {
        result = result.imageWithNQForcedScale(*variant->scale());
    }
    result = result.imageWithNQRenderingMode(image.renderingMode());
    if (const auto insets = image.scalableEdgeInsets()) {
        result = result.nqResizableImageWithCapInsets(*insets, useTileRezisingMode);
    }
    return result.imageWithNQFlipsForRTL(image.flipsForRTL());
}

NQPlatformImage NQPlatformImage::imageWithNQRenderingMode(NQImageRenderingMode mode) const {
    const auto platformMode = static_cast<NQPlatformImageRenderingMode>(mode);
    return platformMode == _renderingMode ? *this : imageWithRenderingMode(platformMode);
}

NQPlatformImage NQPlatformImage::nqResizableImageWithCapInsets(NQEdgeInsets insets,
                                                               bool useTileRezisingMode) const {
    const bool smallCentre =
        height() - insets.top - insets.bottom <= 1.0 && width() - insets.left - insets.right <= 1.0;
    return resizableImageWithCapInsets(insets, useTileRezisingMode || smallCentre
                                                   ? NQPlatformImageResizingMode::Tile
                                                   : NQPlatformImageResizingMode::Stretch);
}

NQPlatformImage NQPlatformImage::imageWithNQScalableEdgeInsets(std::optional<NQEdgeInsets> insets,
                                                               bool useTileRezisingMode) const {
    return insets ? nqResizableImageWithCapInsets(*insets, useTileRezisingMode) : *this;
}

NQPlatformImage NQPlatformImage::imageWithNQFlipsForRTL(bool flipsForRTL) const {
    if (flipsForRTL && NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft()) {
        return imageWithHorizontallyFlippedOrientation();
    }
    return *this;
}

NQPlatformImage NQPlatformImage::imageWithNQForcedScale(double scale) const {
    if (!std::isfinite(scale) || scale <= 0 || scale == _scale) {
        return *this;
    }
    if (!images().empty()) {
        std::vector<NQPlatformImage> frames;
        frames.reserve(images().size());
        for (const NQPlatformImage& frame : images()) {
            frames.push_back(frame.imageWithNQForcedScale(scale));
        }
        return animatedImageWithImages(std::move(frames), _duration).value_or(*this);
    }
    auto remade = imageWithScale(scale);
    if (!remade) {
        return *this;
    }
    remade->_renderingMode = _renderingMode;
    remade->_capInsets = _capInsets;
    remade->_resizingMode = _resizingMode;
    return *remade;
}
