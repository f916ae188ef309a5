/*
 * Reads a design-system document's tokens, default token options and imports, then leaves the
 * remaining style sections to the base loader. The results wait in members until makeStyleObject
 * passes them to NQDesignSystemObject::make. Imports are matched by name against the style objects
 * already loaded, so an imported design system has to be loaded before the document that names it.
 * An error in one section ends the load.
 */
#include "NQObjectsModel/styles/NQDesignSystemObjectMetadataLoader.h"

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"

std::optional<NQError> NQDesignSystemObjectMetadataLoader::loadStyleSections(NQReadContext& context,
                                                                             const NQValue& metadata) {
    NQ_TRY_VOID(loadTokens(context, metadata));
    NQ_TRY_VOID(loadTokensDefaultOptions(context, metadata));
    NQ_TRY_VOID(loadImports(context, metadata));
    return NQStyleKBObjectMetadataLoader::loadStyleSections(context, metadata);
}

std::optional<NQError> NQDesignSystemObjectMetadataLoader::loadTokens(NQReadContext& context,
                                                                      const NQValue& metadata) {
    const NQValue elements = NQUtilities::arrayFromObject(metadata["Tokens"]);
    // A section without elements leaves _tokens unset, which makeStyleObject later turns into an
    // empty list.
    if (elements.empty()) {
        return std::nullopt;
    }
    NQDesignSystemObject::Tokens tokens;
    tokens.reserve(elements.size());
    auto inTokens = context.at("Tokens");
    NQ_TRY_VOID(context.forEach(elements, [&](const NQValue& element) -> std::optional<NQError> {
        if (!element.isDictionary()) {
            return NQError::defaultNQErrorWithDeveloperDescription("Invalid Token metadata: " +
                                                                   element.description());
        }
        tokens.push_back(NQ_TRY(NQDesignSystemToken::tokenFromMetadata(element)));
        return std::nullopt;
    }));
    // Stored only once every element has been read; one bad token fails the whole section and
    // leaves the member as it was.
    _tokens = std::move(tokens);
    return std::nullopt;
}

std::optional<NQError> NQDesignSystemObjectMetadataLoader::loadTokensDefaultOptions(NQReadContext& context,
                                                                                    const NQValue& metadata) {
    const NQValue& value = metadata["TokensDefaultOptions"];
    // Only an absent value means no default options; one that is present but cannot be read as
    // options is an error.
    if (value.isAbsent()) {
        return std::nullopt;
    }
    _tokensDefaultOptions = NQDesignSystemTokenOptionsFromValue(value);
    if (!_tokensDefaultOptions) {
        auto inOptions = context.at("TokensDefaultOptions");
        return context.located(NQError::defaultNQErrorWithDeveloperDescription(
            "Invalid Tokens default options metadata: " + value.description()));
    }
    return std::nullopt;
}

std::optional<NQError> NQDesignSystemObjectMetadataLoader::loadImports(NQReadContext& context,
                                                                       const NQValue& metadata) {
    const auto entries = NQ_TRY(NQDesignSystemObject::importEntriesFromMetadata(context, metadata));
    // No entries leaves _imports unset, while a list whose entries were all skipped goes on and
    // stores an empty one; both give a design system without imports.
    if (!entries) {
        return std::nullopt;
    }
    NQDesignSystemObject::Imports imports;
    imports.reserve(entries->size());
    // Entered only after the entries are read, because importEntriesFromMetadata gives its own
    // errors their place in the document.
    auto inImports = context.at("Imports");
    for (const NQDesignSystemObject::ImportEntry& entry : *entries) {
        auto import = resolveImport(entry);
        if (!import) {
            return context.located(import.error());
        }
        imports.push_back(std::move(*import));
    }
    _imports = std::move(imports);
    return std::nullopt;
}

NQResult<std::shared_ptr<NQDesignSystemObjectImport>>
NQDesignSystemObjectMetadataLoader::resolveImport(const NQDesignSystemObject::ImportEntry& entry) const {
    for (const auto& styleObject : loadedStyleObjects()) {
        // Letter case is ignored, so an entry "Base" finds a style object named "base"; an object
        // without a name compares as empty text.
        if (!styleObject || !NQString::equalsIgnoringCase(styleObject->name().value_or(""), entry.name)) {
            continue;
        }
        if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
            return std::make_shared<NQDesignSystemObjectImport>(entry.type, std::move(designSystem));
        }
        // The first object with the name decides: if it is no design system, the import counts as
        // not found, even when a later object of that name is one.
        break;
    }
    // The suffix shows which part was wanted: a missing "Base" imported for its tokens is reported
    // as 'Base.tokens'.
    return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
        "Required Design System import '" + entry.name +
        std::string(NQDesignSystemObjectImport::partSuffix(entry.type)) + "' not found"));
}

NQResult<std::shared_ptr<NQStyleClass>>
NQDesignSystemObjectMetadataLoader::makeStyleClass(NQReadContext&, const std::string& name,
                                                   const NQValue& metadata) {
    // Classes are built as design-system ones because a design system accepts no other kind.
    return std::static_pointer_cast<NQStyleClass>(
        NQStyleClass::withMetadata<NQDesignSystemStyleClass>(name, metadata));
}

NQResult<std::shared_ptr<NQStyleKBObject>>
NQDesignSystemObjectMetadataLoader::makeStyleObject(NQReadContext&) {
    // Imports are passed in document order, since make does the reversal to last first itself;
    // reversing them here as well would turn the search order around.
    return std::static_pointer_cast<NQStyleKBObject>(
        NQDesignSystemObject::make(styleObjectName(), styles(), transformations(), customFonts(),
                                   _tokens.value_or(NQDesignSystemObject::Tokens()), _tokensDefaultOptions,
                                   _imports.value_or(NQDesignSystemObject::Imports())));
}
