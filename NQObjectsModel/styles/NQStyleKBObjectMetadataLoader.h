#pragma once

#include "NQFoundation/core/NQResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQStyleClass;
class NQStyleCustomFont;
class NQStyleKBObject;
class NQTransformation;
class NQValue;

// Reads one style document for the factory of NQStyleKBObject and builds the
// style object from it; each kind of style object has its own, which makes
// the kind's classes and the kind's object. It lives for one factory call.
class NQStyleKBObjectMetadataLoader {
public:
    NQStyleKBObjectMetadataLoader(std::string styleObjectName,
                                  std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);
    NQStyleKBObjectMetadataLoader(const NQStyleKBObjectMetadataLoader&) = delete;
    NQStyleKBObjectMetadataLoader& operator=(const NQStyleKBObjectMetadataLoader&) = delete;
    virtual ~NQStyleKBObjectMetadataLoader();

    const std::string& styleObjectName() const { return _styleObjectName; }
    // The style objects of the same model loaded before this one.
    const std::vector<std::shared_ptr<NQStyleKBObject>>& loadedStyleObjects() const {
        return _loadedStyleObjects;
    }

    // The sections read, in document order; empty when the document has none.
    const std::vector<std::shared_ptr<NQStyleClass>>& styles() const { return _styles; }
    const std::vector<std::shared_ptr<NQStyleCustomFont>>& customFonts() const { return _customFonts; }
    const std::vector<std::shared_ptr<NQTransformation>>& transformations() const { return _transformations; }

    // Reads "Styles", then "Transformations", then "Fonts" (each a list of
    // entries; one entry counts as a list of one), stopping at the first
    // entry that fails, whose error says where it is. A kind that reads
    // sections of its own reads them and calls this one.
    virtual std::optional<NQError> loadStyleSections(NQReadContext& context, const NQValue& metadata);

    // One class of the kind, from its name and its whole entry.
    virtual NQResult<std::shared_ptr<NQStyleClass>>
    makeStyleClass(NQReadContext& context, const std::string& name, const NQValue& metadata) = 0;
    // The style object of the kind, from what was read.
    virtual NQResult<std::shared_ptr<NQStyleKBObject>> makeStyleObject(NQReadContext& context) = 0;

private:
    NQResult<std::shared_ptr<NQStyleClass>> readStyleClass(NQReadContext& context, const NQValue& entry);

    std::string _styleObjectName;
    std::vector<std::shared_ptr<NQStyleKBObject>> _loadedStyleObjects;
    std::vector<std::shared_ptr<NQStyleClass>> _styles;
    std::vector<std::shared_ptr<NQStyleCustomFont>> _customFonts;
    std::vector<std::shared_ptr<NQTransformation>> _transformations;
};
