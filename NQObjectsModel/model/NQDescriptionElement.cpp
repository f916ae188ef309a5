/*
 * Keeps the untranslated description as its stored state and passes it through a process-wide
 * translation function at each desc() call. Archiving and description() take the stored text
 * instead, so what they write for this field does not depend on the current language.
 */
#include "NQObjectsModel/model/NQDescriptionElement.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <atomic>

NQ_REGISTER_CODING_CLASS(NQDescriptionElement)

namespace {

constexpr std::string_view descKey = "desc.nq";

// Constant-initialised to null, so a translation installed during another source's static
// initialisation is not overwritten afterwards.
std::atomic<NQDescriptionElement::Translation> installedTranslation{nullptr};

} // namespace

void NQDescriptionElement::setTranslation(Translation translation) {
    installedTranslation.store(translation);
}

NQDescriptionElement::NQDescriptionElement(std::optional<std::string> name,
                                           std::optional<std::string> description)
    : NQNamedElement(std::move(name)), _desc(std::move(description)) {}

std::optional<std::string> NQDescriptionElement::desc() const {
    // Loaded once, so the null test and the call use the same pointer even if setTranslation runs
    // between them.
    const Translation translation = installedTranslation.load();
    return translation ? translation(_desc) : _desc;
}

std::string NQDescriptionElement::description() const {
    return NQNamedElement::description() + "\n\tdesc: " + NQDescriptionText(_desc);
}

void NQDescriptionElement::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeString(_desc, descKey);
}

bool NQDescriptionElement::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedElement::initWithCoder(coder)) {
        return false;
    }
    _desc = coder.decodeString(descKey);
    return true;
}
