/*
 * Builds a custom font from a metadata entry or from an archive and writes it back to one. Both
 * ways in check everything before a usable font results: initWithMetadata returns an error that
 * quotes the metadata, while initWithCoder answers false. The name lives in the base class, the
 * two other texts here.
 */
#include "NQObjectsModel/styles/NQStyleCustomFont.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/files/NQSafePath.h"

NQ_REGISTER_CODING_CLASS(NQStyleCustomFont)

namespace {
// These keys are part of the archive format: with a changed key, initWithCoder no longer finds the
// text in archives written before and refuses them.
constexpr std::string_view fileNameKey = "nq.customfont.filename";
constexpr std::string_view internalNameKey = "nq.customfont.internalname";
} // namespace

NQStyleCustomFont::NQStyleCustomFont(std::string name, std::string fileName, std::string internalName)
    : NQNamedElement(std::move(name)), _fileName(std::move(fileName)),
      _internalName(std::move(internalName)) {}

NQResult<std::shared_ptr<NQStyleCustomFont>> NQStyleCustomFont::initWithMetadata(const NQValue& metadata) {
    const NQValue& name = metadata["Name"];
    const NQValue& fileName = metadata["FileName"];
    const NQValue& internalName = metadata["InternalName"];
    // The type check comes first because the code below reads all three as string views. A missing
    // entry fails here too.
    if (!name.isString() || !fileName.isString() || !internalName.isString()) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Could not read custom font's information from metadata: " + metadata.description()));
    }
    // An entry that is there but empty gets its own message, which tells it apart from a missing
    // or mistyped one.
    if (name.stringView().empty() || fileName.stringView().empty() || internalName.stringView().empty()) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Invalid custom font's information from metadata: " + metadata.description()));
    }
    // The file is fetched from, and kept in, a folder: its name must not lead out of it.
    if (std::optional<NQError> unsafe = NQSafePath::checkSegment(fileName.stringView())) {
        return NQFailure(*unsafe);
    }
    return std::make_shared<NQStyleCustomFont>(std::string(name.stringView()),
                                               std::string(fileName.stringView()),
                                               std::string(internalName.stringView()));
}

std::string NQStyleCustomFont::description() const {
    return NQNamedElement::description() + "\n\tfileName: " + _fileName +
           "\n\tinternalName: " + _internalName;
}

void NQStyleCustomFont::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeString(_fileName, fileNameKey);
    coder.encodeString(_internalName, internalNameKey);
}

bool NQStyleCustomFont::initWithCoder(NQKeyedUnarchiver& coder) {
    auto fileName = coder.decodeString(fileNameKey);
    auto internalName = coder.decodeString(internalNameKey);
    // The base is decoded last, and only when both texts were found. The name is tested through
    // the base's optional because this class's own name() dereferences it unchecked, so a font
    // without a name must not get through.
    if (!fileName || !internalName || !NQNamedElement::initWithCoder(coder) || !NQNamedElement::name()) {
        return false;
    }
    // The members change only after every check has passed.
    _fileName = std::move(*fileName);
    _internalName = std::move(*internalName);
    return true;
}
