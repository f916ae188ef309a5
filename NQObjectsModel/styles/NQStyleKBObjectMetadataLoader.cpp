/*
 * Turns the sections of a style document into typed objects and keeps them for makeStyleObject,
 * which a subclass supplies. One template walks a section and leaves the decoding of a single
 * entry to a reader passed in: style classes go through readStyleClass and on to the subclass's
 * makeStyleClass, while transformations and fonts are decoded by their own classes. Failures
 * travel back as values, so the first bad entry ends the whole load.
 */
#include "NQObjectsModel/styles/NQStyleKBObjectMetadataLoader.h"

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/styles/NQTransformation.h"

namespace {

NQError entryError(std::string_view description, const NQValue& value) {
    return NQError::defaultNQErrorWithDeveloperDescription(std::string(description) + value.description() +
                                                           ")");
}

// The entries of a section read in order, each with its place in the
// document; the first failure is the section's.
template <typename T, typename ReadEntry>
NQResult<std::vector<std::shared_ptr<T>>> readSection(NQReadContext& context, const NQValue& metadata,
                                                      std::string_view key, ReadEntry readEntry) {
    std::vector<std::shared_ptr<T>> elements;
    const NQValue entries = NQUtilities::arrayFromObject(metadata[key]);
    elements.reserve(entries.size());
    NQReadContext::PathGuard inSection = context.at(key);
    // NQ_TRY inside the lambda returns from the lambda, not from readSection. NQ_TRY_VOID then
    // passes the error on, and the partly filled vector is dropped.
    NQ_TRY_VOID(context.forEach(entries, [&](const NQValue& entry) -> std::optional<NQError> {
        elements.push_back(NQ_TRY(readEntry(entry)));
        return std::nullopt;
    }));
    return elements;
}

NQResult<std::shared_ptr<NQTransformation>> readTransformation(const NQValue& entry) {
    // A non-dictionary entry and a null result from initWithProperties end in the same error.
    auto transformation = entry.isDictionary() ? NQTransformation::initWithProperties(entry) : nullptr;
    if (!transformation) {
        return NQFailure(entryError("Invalid transformation metadata: ", entry));
    }
    return transformation;
}

NQResult<std::shared_ptr<NQStyleCustomFont>> readCustomFont(const NQValue& entry) {
    if (!entry.isDictionary()) {
        return NQFailure(entryError("Invalid custom font metadata: ", entry));
    }
    return NQStyleCustomFont::initWithMetadata(entry);
}

} // namespace

NQStyleKBObjectMetadataLoader::NQStyleKBObjectMetadataLoader(
    std::string styleObjectName, std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects)
    : _styleObjectName(std::move(styleObjectName)), _loadedStyleObjects(std::move(loadedStyleObjects)) {}

NQStyleKBObjectMetadataLoader::~NQStyleKBObjectMetadataLoader() = default;

// Checks what the kinds of class share, a dictionary with a string "Name", before makeStyleClass
// sees the entry. Only the type is checked, so an empty name passes through.
NQResult<std::shared_ptr<NQStyleClass>> NQStyleKBObjectMetadataLoader::readStyleClass(NQReadContext& context,
                                                                                      const NQValue& entry) {
    if (!entry.isDictionary()) {
        return NQFailure(entryError("Invalid style class metadata: ", entry));
    }
    const NQValue& name = entry["Name"];
    if (!name.isString()) {
        return NQFailure(entryError("Invalid style class name: ", name));
    }
    return makeStyleClass(context, std::string(name.stringView()), entry);
}

// A member is replaced only once its whole section has been read. If a transformation fails,
// _styles already holds the new classes while _transformations and _customFonts keep what they
// had, so the members belong together only after a result without error.
std::optional<NQError> NQStyleKBObjectMetadataLoader::loadStyleSections(NQReadContext& context,
                                                                        const NQValue& metadata) {
    _styles = NQ_TRY(readSection<NQStyleClass>(
        context, metadata, "Styles", [&](const NQValue& entry) { return readStyleClass(context, entry); }));
    _transformations =
        NQ_TRY(readSection<NQTransformation>(context, metadata, "Transformations", readTransformation));
    _customFonts = NQ_TRY(readSection<NQStyleCustomFont>(context, metadata, "Fonts", readCustomFont));
    return std::nullopt;
}
