/*
 * Ties the three import parts to their document text and name suffix through one table, and
 * archives an import as its type number plus the whole imported design system.
 */
#include "NQObjectsModel/styles/NQDesignSystemObjectImport.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemObjectImport)

namespace {

constexpr std::string_view importTypeKey = "importType.nq";
constexpr std::string_view sourceDesignSystemKey = "sourceDesignSystem";

struct PartRow {
    std::string_view part;
    NQDesignSystemObjectImport::ImportType type;
    std::string_view suffix;
};

// Both lookups below search this table, so a type without a row cannot be read from a document and
// gets an empty suffix.
constexpr PartRow partRows[] = {
    {"all", NQDesignSystemObjectImport::ImportType::All, ""},
    {"tokens", NQDesignSystemObjectImport::ImportType::Tokens, ".tokens"},
    {"styles", NQDesignSystemObjectImport::ImportType::Styles, ".styles"},
};

} // namespace

std::optional<NQDesignSystemObjectImport::ImportType>
NQDesignSystemObjectImport::importTypeFromPart(std::string_view part) {
    for (const PartRow& row : partRows) {
        if (row.part == part) {
            return row.type;
        }
    }
    return std::nullopt;
}

std::string_view NQDesignSystemObjectImport::partSuffix(ImportType type) {
    for (const PartRow& row : partRows) {
        if (row.type == type) {
            return row.suffix;
        }
    }
    return "";
}

void NQDesignSystemObjectImport::encodeWithCoder(NQKeyedArchiver& coder) const {
    // The enum's number goes into the archive, so renumbering ImportType would change what
    // existing archives mean.
    coder.encodeInteger(static_cast<int64_t>(_type), importTypeKey);
    coder.encodeObject(_sourceDesignSystem, sourceDesignSystemKey);
}

bool NQDesignSystemObjectImport::initWithCoder(NQKeyedUnarchiver& coder) {
    const std::optional<int64_t> type = coder.decodeInt64(importTypeKey);
    // Checked before the cast, so 3 or -1 is refused; the upper bound holds only while Styles is
    // the highest value.
    if (!type || *type < 0 || *type > static_cast<int64_t>(ImportType::Styles)) {
        return false;
    }
    auto source = coder.decodeObjectOfClass<NQDesignSystemObject>(sourceDesignSystemKey);
    if (!source) {
        return false;
    }
    // Members are set only after both values have been read, so a failed decode leaves the
    // instance unchanged.
    _type = static_cast<ImportType>(*type);
    _sourceDesignSystem = std::move(source);
    return true;
}
