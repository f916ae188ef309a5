// The reader of one image-catalogue document: its shape, the image entries
// grouped by name, each entry read as a variant, the variants of one image
// checked against each other, and for every option set the variant that best
// fits the main screen's scale. The first fault ends the read.

#include "NQObjectsModel/resources/NQImagesLocalization.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModelLoadOperation.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ImageVariant = NQLocalizedImageObject::ImageVariant;
using ImageOptions = NQImageVariantOptions;

// One variant record with its position among the entries of its image; the
// position decides ties and the final order.
struct PositionedVariant {
    // Unique within one image, as it is the index in the list of entries.
    std::size_t position = 0;
    ImageVariant variant;
};

// The entries of one image name, in list order.
struct ImageEntries {
    std::string name;
    // Never empty once imagesFromEntries() has returned: a group is created together with its
    // first entry. loadLocalizedImageObject() relies on this when it calls front().
    std::vector<NQValue> entries;
};

NQError readerError(const NQValue& offending, const std::string& message) {
    return NQImagesLocalization::metadataLoadingError(offending, message);
}

// Faults that arise between entries report all entries of the image as the offending value, while
// a fault within one entry reports that entry alone.
NQValue entriesValue(const ImageEntries& image) {
    return NQValue::array(image.entries);
}

std::string differenceMessage(const std::string& name, std::string_view difference) {
    return "Image '" + name + "' variants has different " + std::string(difference) + ". It's not supported.";
}

// The comparison is exact; a missing type, one that is not a string, or any text other than "I"
// makes the entry external.
bool isInternal(const NQValue& entry) {
    const NQValue& type = entry["Type"];
    return type.isString() && type.stringView() == "I";
}

// "automatic", "original" or "template", without regard to case; any other text is absent.
std::optional<NQImageRenderingMode> renderingModeFromValue(const NQValue& value) {
    // An unknown mode is not a fault: it reads the same as a missing one, and loadImageVariant()
    // stores 0 for it.
    std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    return text ? NQImageRenderingModeFromName(NQString::lowercase(*text)) : std::nullopt;
}

// "Options": an object whose values are all strings; none when absent.
NQResult<std::optional<ImageOptions>> optionsFromEntry(const NQValue& entry, const std::string& name) {
    const NQValue& value = entry["Options"];
    // An empty object is not the same as no options: it yields an empty map, and groupsByOptions()
    // puts such a record in another group than one without the key.
    if (value.isAbsent() || value.isNull()) {
        return std::optional<ImageOptions>();
    }
    const std::string message =
        "Image '" + name + "' variant has invalid Options. Expected to be a JSON object with String values.";
    if (!value.isDictionary()) {
        return NQFailure(readerError(entry, message));
    }
    ImageOptions options;
    for (const NQValueMember& member : value.members()) {
        if (!member.value.isString()) {
            return NQFailure(readerError(entry, message));
        }
        options.insert_or_assign(std::string(member.key), std::string(member.value.stringView()));
    }
    return std::optional<ImageOptions>(std::move(options));
}

// The four "Scalable" keys: none when all are absent, else each missing side is 0.
NQResult<std::optional<NQEdgeInsets>> insetsFromEntry(const NQValue& entry, const std::string& name) {
    // The order of the keys fixes which element of values each side lands in, so it must match the
    // order in which NQEdgeInsets is filled at the end.
    static constexpr std::string_view sides[] = {"ScalableTop", "ScalableLeft", "ScalableBottom",
                                                 "ScalableRight"};
    double values[4] = {0, 0, 0, 0};
    bool present = false;
    for (std::size_t index = 0; index < 4; ++index) {
        const NQValue& value = entry[sides[index]];
        // Only an absent key is skipped. Any other value, null included, goes through the
        // conversion to a number. With "ScalableLeft" 8 as the sole key the result is 0, 8, 0, 0.
        if (value.isAbsent()) {
            continue;
        }
        present = true;
        std::optional<double> number = NQUtilities::doubleNumberFromValue(value);
        // A size must be a finite number: a text such as "nan" or "inf" is no inset.
        if (!number || !std::isfinite(*number)) {
            return NQFailure(readerError(
                entry, "Image '" + name + "' variant has invalid type (not a number) Scale metadata."));
        }
        if (*number < 0) {
            return NQFailure(
                readerError(entry, "Image '" + name + "' variant has invalid Scale value (less than 0)."));
        }
        values[index] = *number;
    }
    // Insets that are all 0 but given differ from insets that are not given; differenceInGroup()
    // compares exactly this.
    if (!present) {
        return std::optional<NQEdgeInsets>();
    }
    return std::optional<NQEdgeInsets>(NQEdgeInsets{values[0], values[1], values[2], values[3]});
}

// One entry as a variant record.
NQResult<ImageVariant> loadImageVariant(const NQValue& entry, const std::string& name) {
    // The location is the one required key here. NQ_TRY leaves the function with the error of the
    // first step that fails, so no half-read record is returned.
    std::optional<std::string> location = NQUtilities::nonEmptyStringFromObject(entry["Location"]);
    if (!location) {
        return NQFailure(readerError(entry, "Image has no location."));
    }
    std::optional<ImageOptions> options = NQ_TRY(optionsFromEntry(entry, name));
    std::optional<double> scale;
    // Stricter than the insets: there is no conversion, so the text "2" or a null is a fault.
    // Without the key the record has no scale and is the last choice in its group.
    if (const NQValue& density = entry["Density"]; !density.isAbsent()) {
        if (!density.isNumber()) {
            return NQFailure(readerError(
                entry, "Image '" + name + "' variant has invalid Density. Expected to be a decimal number."));
        }
        scale = density.asDouble();
    }
    std::optional<NQImageRenderingMode> renderingMode = renderingModeFromValue(entry["RenderingMode"]);
    std::optional<NQEdgeInsets> insets = NQ_TRY(insetsFromEntry(entry, name));
    ImageVariant variant;
    variant.location = std::move(*location);
    variant.options = std::move(options);
    variant.scale = scale;
    variant.scalableEdgeInsets = insets;
    // 0 records that no valid mode was given; differenceInGroup() later counts it as automatic.
    variant.renderingModeRawValue = renderingMode ? static_cast<uint8_t>(*renderingMode) : 0;
    variant.flipsForRTL = NQUtilities::boolFromValue(entry["FlipsForRTL"]);
    return variant;
}

// The groups of records with equal options (records without options form one
// group of their own), each in entry order.
std::vector<std::vector<const PositionedVariant*>>
groupsByOptions(const std::vector<PositionedVariant>& variants) {
    // The groups hold pointers into the given vector, so it must outlive them and must not change
    // while they are in use.
    std::vector<std::vector<const PositionedVariant*>> groups;
    for (const PositionedVariant& variant : variants) {
        // Comparing with the first record is enough, since all records of a group have equal
        // options. front() is valid because a group starts out with one record.
        auto sameOptions = [&](const std::vector<const PositionedVariant*>& group) {
            return group.front()->variant.options == variant.variant.options;
        };
        auto found = std::find_if(groups.begin(), groups.end(), sameOptions);
        if (found == groups.end()) {
            groups.push_back({&variant});
        } else {
            found->push_back(&variant);
        }
    }
    return groups;
}

// The variants of one option set must agree on how the image is drawn.
std::optional<std::string_view> differenceInGroup(const std::vector<const PositionedVariant*>& group) {
    // Each later record is compared with the first only: if all of them equal the first, they
    // equal each other. A group of one record cannot differ.
    const ImageVariant& first = group.front()->variant;
    // A record without a mode and one that says "automatic" are drawn alike, so they must not
    // count as different; the stored value stays 0.
    auto renderingMode = [](const ImageVariant& variant) {
        return variant.renderingModeRawValue == 0 ? static_cast<uint8_t>(NQImageRenderingMode::Automatic)
                                                  : variant.renderingModeRawValue;
    };
    for (std::size_t index = 1; index < group.size(); ++index) {
        const ImageVariant& later = group[index]->variant;
        // Only the presence of insets is compared. Their sizes may differ between the files for
        // different scales.
        if (later.scalableEdgeInsets.has_value() != first.scalableEdgeInsets.has_value()) {
            return "Scalable Edge Insets";
        }
        if (renderingMode(later) != renderingMode(first)) {
            return "rendering modes";
        }
        if (later.flipsForRTL != first.flipsForRTL) {
            return "Flips For RTL values";
        }
    }
    return std::nullopt;
}

// The record whose scale equals the screen's; else the largest scale below
// it; else the largest above it; else (no record has a scale) the first.
const PositionedVariant* bestVariantForMainScreenScale(const std::vector<const PositionedVariant*>& group,
                                                       double screenScale) {
    // An exact match wins at once, and of two equal scales the earlier entry. A record without a
    // scale never equals a number.
    for (const PositionedVariant* candidate : group) {
        if (candidate->variant.scale == screenScale) {
            return candidate;
        }
    }
    // From here on no scale equals the screen's, so one that is not below it is above it. For a
    // screen scale of 2 and the scales 1, 3, 1.5: 1 starts, 3 loses because it is above, and 1.5
    // replaces 1. With only 3 and 4 the result is 4.
    const PositionedVariant* best = group.front();
    for (std::size_t index = 1; index < group.size(); ++index) {
        const PositionedVariant* candidate = group[index];
        const std::optional<double>& bestScale = best->variant.scale;
        const std::optional<double>& candidateScale = candidate->variant.scale;
        // Any scale beats none, and while no scale has been seen the first record stays.
        if (!bestScale) {
            if (candidateScale) {
                best = candidate;
            }
            continue;
        }
        // An equal scale does not replace the best, so a tie goes to the earlier entry.
        if (!candidateScale || *candidateScale == *bestScale) {
            continue;
        }
        const bool bestBelow = *bestScale < screenScale;
        const bool candidateBelow = *candidateScale < screenScale;
        // On opposite sides of the screen's scale the lower one wins whatever the distance; on the
        // same side the larger one wins.
        if (bestBelow != candidateBelow) {
            if (candidateBelow) {
                best = candidate;
            }
        } else if (*candidateScale > *bestScale) {
            best = candidate;
        }
    }
    return best;
}

// One record per option set, in entry order.
std::vector<ImageVariant>
selectVariantsForMainScreenScale(const std::vector<std::vector<const PositionedVariant*>>& groups) {
    // The scale is read once, while the catalogue loads. The records that are not picked are
    // dropped here, so a later change of screen does not bring them back.
    const double screenScale = NQMainScreenScale();
    std::vector<const PositionedVariant*> picked;
    picked.reserve(groups.size());
    for (const auto& group : groups) {
        picked.push_back(bestVariantForMainScreenScale(group, screenScale));
    }
    // Groups stand in the order of their first record, but the pick may be a later one: with
    // option set A at positions 0 and 3 and B at 1, picking 3 for A puts B first. Positions are
    // unique, so the unstable sort still has one possible result.
    std::sort(picked.begin(), picked.end(), [](const PositionedVariant* a, const PositionedVariant* b) {
        return a->position < b->position;
    });
    std::vector<ImageVariant> variants;
    variants.reserve(picked.size());
    for (const PositionedVariant* variant : picked) {
        variants.push_back(variant->variant);
    }
    return variants;
}

// The image of one name from its entries.
NQResult<std::shared_ptr<NQLocalizedImageObject>> loadLocalizedImageObject(const ImageEntries& image) {
    // The first entry sets the type, and the loop below demands the same of the others.
    const NQImageType type =
        isInternal(image.entries.front()) ? NQImageType::Internal : NQImageType::External;
    std::optional<std::string> guid;
    for (const NQValue& entry : image.entries) {
        if ((isInternal(entry) ? NQImageType::Internal : NQImageType::External) != type) {
            return NQFailure(readerError(entriesValue(image),
                                         differenceMessage(image.name, "types (internal | external)")));
        }
        // A GUID may be missing from some entries. The first one found stands for the image, and
        // later ones must equal it; if no entry has one, the image has none.
        std::optional<std::string> entryGuid = NQUtilities::nonEmptyStringFromObject(entry["Guid"]);
        if (!entryGuid) {
            continue;
        }
        if (!guid) {
            guid = std::move(entryGuid);
        } else if (*entryGuid != *guid) {
            return NQFailure(readerError(entriesValue(image), differenceMessage(image.name, "GUIDs")));
        }
    }
    std::vector<PositionedVariant> variants;
    variants.reserve(image.entries.size());
    for (std::size_t position = 0; position < image.entries.size(); ++position) {
        // Every entry is read before the groups are built, because the groups point into this
        // vector and it must no longer grow.
        variants.push_back({position, NQ_TRY(loadImageVariant(image.entries[position], image.name))});
    }
    const auto groups = groupsByOptions(variants);
    // The groups are checked before the choice by scale, so a conflict is reported on every
    // screen, even when it lies in a record that would not be picked.
    for (const auto& group : groups) {
        if (std::optional<std::string_view> difference = differenceInGroup(group)) {
            return NQFailure(readerError(entriesValue(image), differenceMessage(image.name, *difference)));
        }
    }
    auto object = NQLocalizedImageObject::makeLocalizedImageObject(
        image.name, type, selectVariantsForMainScreenScale(groups), guid);
    // The factory can refuse the variants by returning null, which is turned into an error here.
    if (!object) {
        return NQFailure(
            readerError(entriesValue(image), "Image '" + image.name + "' variants are not valid."));
    }
    return object;
}

// The entries grouped by their exact "Name", names in order of first appearance.
NQResult<std::vector<ImageEntries>> imagesFromEntries(const NQValue& entries,
                                                      const std::string& documentName) {
    std::vector<ImageEntries> images;
    // Holds indexes rather than pointers into the list, because the list may move its elements
    // when it grows.
    std::map<std::string, std::size_t, std::less<>> indexByName;
    for (const NQValue& entry : entries.items()) {
        if (!entry.isDictionary()) {
            return NQFailure(
                readerError(entry, "Expected image metadata in " + documentName + " to be a JSON object"));
        }
        std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(entry["Name"]);
        if (!name) {
            return NQFailure(readerError(entry, "Image has no name."));
        }
        // The index offered is the one a new image is about to get, so the push_back must follow
        // before the list changes otherwise. For the names a, b, a the indexes are 0 and 1, and
        // the third entry joins 0.
        auto [found, added] = indexByName.try_emplace(*name, images.size());
        if (added) {
            // The name can be moved out here because the map has already made its own copy for the
            // key.
            images.push_back({std::move(*name), {}});
        }
        images[found->second].entries.push_back(entry);
    }
    return images;
}

// A relative location only: one with a scheme, or that does not parse, is none.
std::optional<NQURL> resourcesLocationFromValue(const NQValue& value) {
    std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    if (!text) {
        return std::nullopt;
    }
    std::optional<NQURL> url = NQURL::URLWithString(*text);
    // An unusable location is no fault: the catalogue then has none, and the image locations are
    // used without a folder in front.
    if (!url || url->isAbsolute()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

NQError NQImagesLocalization::metadataLoadingError(const NQValue& metadata,
                                                   const std::optional<std::string>& message) {
    // An empty message counts as no message.
    return NQModelLoadOperation::debugErrorInMetadata(
        metadata, message && !message->empty() ? message : std::optional<std::string>());
}

NQResult<std::shared_ptr<NQImagesLocalization>>
NQImagesLocalization::imagesLocalizationFromMetadata(const NQValue& metadata,
                                                     const std::optional<std::string>& fileName) {
    const std::string documentName = fileName.value_or("images localization");
    if (!metadata.isDictionary()) {
        return NQFailure(
            readerError(metadata, "Expected metadata for " + documentName + " to be a JSON object"));
    }
    ImagesByName imagesByLowercaseName;
    const NQValue entries = NQUtilities::arrayFromObject(metadata["Images"]);
    // All entries are grouped before any image is read, so an entry without a name ends the read
    // before a fault inside an earlier image is seen.
    const std::vector<ImageEntries> images = NQ_TRY(imagesFromEntries(entries, documentName));
    for (const ImageEntries& image : images) {
        // An image whose lower-cased name is already taken is still read in full, so its faults
        // end the read even though the image itself is not kept.
        std::shared_ptr<NQLocalizedImageObject> object = NQ_TRY(loadLocalizedImageObject(image));
        // Names that differ only in case share a key; the first image keeps it.
        imagesByLowercaseName.try_emplace(NQString::lowercase(image.name), std::move(object));
    }
    auto catalogue =
        create(NQUtilities::nonEmptyStringFromObject(metadata["Language"]),
               NQUtilities::nonEmptyStringFromObject(metadata["Theme"]),
               resourcesLocationFromValue(metadata["ResourcesLocation"]), std::move(imagesByLowercaseName));
    // The link back can be set only now, since it needs the finished catalogue as a shared
    // pointer. The lookups that start from an image, such as imageOrURLOfImage(), find nothing
    // without it.
    for (const auto& entry : catalogue->imagesByLowercaseName()) {
        entry.second->setLocalization(catalogue);
    }
    return catalogue;
}
