#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class NQDesignSystemObject;

// One design system that another imports: which part it takes (tokens,
// style classes or both) and the imported design system itself. Archived
// under "importType.nq" (0 all, 1 tokens, 2 styles) and "sourceDesignSystem"
// (the whole object).
class NQDesignSystemObjectImport : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQDesignSystemObjectImport)

    enum class ImportType : int64_t { All = 0, Tokens = 1, Styles = 2 };

    // The empty instance that an archive fills.
    NQDesignSystemObjectImport() = default;
    NQDesignSystemObjectImport(ImportType type, std::shared_ptr<NQDesignSystemObject> sourceDesignSystem)
        : _type(type), _sourceDesignSystem(std::move(sourceDesignSystem)) {}

    // "all", "tokens" or "styles" exactly; none for any other text.
    static std::optional<ImportType> importTypeFromPart(std::string_view part);
    // "" for all, ".tokens" or ".styles": how an import's name is written with its part.
    static std::string_view partSuffix(ImportType type);

    ImportType type() const { return _type; }
    // Whether the import takes the style classes (all or styles).
    bool takesStyleClasses() const { return _type != ImportType::Tokens; }
    const std::shared_ptr<NQDesignSystemObject>& sourceDesignSystem() const { return _sourceDesignSystem; }

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // No object for a type other than 0, 1 or 2, or a source that is no design system.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    ImportType _type = ImportType::All;
    std::shared_ptr<NQDesignSystemObject> _sourceDesignSystem;
};
