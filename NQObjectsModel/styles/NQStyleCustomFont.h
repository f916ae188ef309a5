#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <memory>
#include <string>

class NQValue;

// A font a style object declares: its name in the metadata, its file (one
// name in the metadata folder, downloaded once per file name) and the name
// the host knows the installed font by. Archived under the base's "name.nq",
// "nq.customfont.filename" and "nq.customfont.internalname".
class NQStyleCustomFont : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQStyleCustomFont)

    // The empty instance that an archive fills.
    NQStyleCustomFont() = default;
    NQStyleCustomFont(std::string name, std::string fileName, std::string internalName);

    // A "Fonts" entry: "Name", "FileName" and "InternalName" must be present,
    // strings and not empty, and the file name one path segment.
    static NQResult<std::shared_ptr<NQStyleCustomFont>> initWithMetadata(const NQValue& metadata);

    // Never empty for a font that was made or decoded.
    const std::string& name() const { return *NQNamedElement::name(); }
    const std::string& fileName() const { return _fileName; }
    const std::string& internalName() const { return _internalName; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // The two texts and the name must be there; else no object.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _fileName;
    std::string _internalName;
};
