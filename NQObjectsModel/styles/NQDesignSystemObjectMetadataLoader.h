#pragma once

#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleKBObjectMetadataLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reads a design-system document: "Tokens", "TokensDefaultOptions" and
// "Imports", then the sections of every style document, whose "Styles"
// entries become design-system style classes. Each import is resolved among
// the style objects loaded before: the first of that name (without regard
// to case) must be a design system.
class NQDesignSystemObjectMetadataLoader final : public NQStyleKBObjectMetadataLoader {
public:
    using NQStyleKBObjectMetadataLoader::NQStyleKBObjectMetadataLoader;

    // None when the document has none.
    const std::optional<NQDesignSystemObject::Tokens>& tokens() const { return _tokens; }
    const std::optional<NQDesignSystemTokenOptions>& tokensDefaultOptions() const {
        return _tokensDefaultOptions;
    }
    // In document order; none when the document has no import entries.
    const std::optional<NQDesignSystemObject::Imports>& imports() const { return _imports; }

    std::optional<NQError> loadStyleSections(NQReadContext& context, const NQValue& metadata) override;
    NQResult<std::shared_ptr<NQStyleClass>> makeStyleClass(NQReadContext& context, const std::string& name,
                                                           const NQValue& metadata) override;
    NQResult<std::shared_ptr<NQStyleKBObject>> makeStyleObject(NQReadContext& context) override;

private:
    std::optional<NQError> loadTokens(NQReadContext& context, const NQValue& metadata);
    std::optional<NQError> loadTokensDefaultOptions(NQReadContext& context, const NQValue& metadata);
    std::optional<NQError> loadImports(NQReadContext& context, const NQValue& metadata);
    NQResult<std::shared_ptr<NQDesignSystemObjectImport>>
    resolveImport(const NQDesignSystemObject::ImportEntry& entry) const;

    std::optional<NQDesignSystemObject::Tokens> _tokens;
    std::optional<NQDesignSystemTokenOptions> _tokensDefaultOptions;
    std::optional<NQDesignSystemObject::Imports> _imports;
};
