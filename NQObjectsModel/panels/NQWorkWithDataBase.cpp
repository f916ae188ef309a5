/*
 * Keeps the elements and sub-levels of a data provider or collection level and answers field
 * lookups on them. The key, name and descriptor lookups share one set of tables, which lookups()
 * builds from the elements and sub-levels on the first question. Construction or decoding must
 * therefore be finished before anything is asked, because the tables are not built again.
 * Sub-levels are searched directly in their list.
 */
#include "NQObjectsModel/panels/NQWorkWithDataBase.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"

#include <algorithm>

namespace {

constexpr std::string_view elementsKey = "elements.nq";
constexpr std::string_view levelKey = "level.nq";
constexpr std::string_view sublevelsKey = "sublevels.nq";

} // namespace

NQWorkWithDataBase::NQWorkWithDataBase(Elements elements, std::optional<std::string> level,
                                       Sublevels sublevels)
    : _elements(std::move(elements)), _level(std::move(level)), _sublevels(std::move(sublevels)) {}

// The object must already be owned by a shared pointer, so a constructor cannot call this. Only
// direct children are linked, and none of them may be null.
void NQWorkWithDataBase::adoptChildren() {
    auto self = sharedAs<NQWorkWithDataBase>();
    for (const auto& sublevel : _sublevels) {
        sublevel->internalSetParentLevel(self);
    }
    for (const auto& element : _elements) {
        element->assignParentModelObject(self);
    }
}

bool NQWorkWithDataBase::isCollection() const {
    // A subclass has to answer this, since description() asks it too and would raise as well.
    throw NQException::mustOverride("-[NQWorkWithDataBase isCollection]");
}

const NQWorkWithDataBase::Lookups& NQWorkWithDataBase::lookups() const {
    // Threads that arrive during the build wait for it to finish. If the build throws, the flag
    // stays unset and the next call tries again.
    std::call_once(_lookupsOnce, [this] {
        auto made = std::make_unique<Lookups>();
        for (const auto& element : _elements) {
            // try_emplace keeps an entry that is already there, so the first of two elements with
            // one name wins. Both still appear in the field descriptors.
            made->elementsByName.try_emplace(element->entityDataFieldName(), element);
            // The cast gives null for elements of other classes, so only attribute elements can be
            // keys.
            auto attribute = std::dynamic_pointer_cast<NQWorkWithDataElementAttribute>(element);
            if (attribute && attribute->isKey()) {
                made->keyElements.push_back(element);
            }
        }
        // For a key attribute A, a plain attribute B and a variable V, the storage keys are A and
        // V. Without A the list stays empty, even though V exists.
        if (!made->keyElements.empty()) {
            made->storageKeyElements = made->keyElements;
            for (const auto& element : _elements) {
                if (element->entityDataFieldType() == NQEntityDataFieldType::Variable) {
                    made->storageKeyElements.push_back(element);
                }
            }
        }
        made->fieldDescriptors.reserve(_elements.size() + _sublevels.size());
        made->fieldDescriptors.assign(_elements.begin(), _elements.end());
        made->fieldDescriptors.insert(made->fieldDescriptors.end(), _sublevels.begin(), _sublevels.end());
        // Published last, so a build that throws leaves no half-filled tables behind.
        _lookups = std::move(made);
    });
    return *_lookups;
}

const NQWorkWithDataBase::ElementsByName& NQWorkWithDataBase::elementsByName() const {
    return lookups().elementsByName;
}

const NQWorkWithDataBase::Elements& NQWorkWithDataBase::keyElements() const {
    return lookups().keyElements;
}

const NQWorkWithDataBase::Elements& NQWorkWithDataBase::storageKeyElements() const {
    return lookups().storageKeyElements;
}

std::shared_ptr<NQWorkWithDataSublevel>
NQWorkWithDataBase::sublevelWithFieldName(std::string_view name) const {
    // Scans in list order, so of two sub-levels with one name the first is found.
    auto found = std::ranges::find_if(
        _sublevels, [name](const auto& sublevel) { return sublevel->entityDataFieldName() == name; });
    return found == _sublevels.end() ? nullptr : *found;
}

std::shared_ptr<NQEntityDataFieldDescriptor> NQWorkWithDataBase::fieldNamed(std::string_view name) const {
    const ElementsByName& byName = elementsByName();
    // The map's transparent comparison lets a string_view be looked up without making a string.
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

// Tries the exact spelling before looser ones, so a looser match never hides an exact one. At each
// spelling an element wins over a sub-level of the same name. Null means that no step matched.
std::shared_ptr<NQEntityDataFieldDescriptor>
NQWorkWithDataBase::entityDataFieldDescriptorForName(std::string_view name) const {
    if (auto element = fieldNamed(name)) {
        return element;
    }
    // For "&total" the element "&total" has been tried already; "total" is tried next, and the
    // sub-level and capitalized searches below also use the name without "&". A lone "&" is too
    // short and stays as it is.
    if (name.size() >= 2 && name.front() == '&') {
        name.remove_prefix(1);
        if (auto element = fieldNamed(name)) {
            return element;
        }
    }
    if (auto sublevel = sublevelWithFieldName(name)) {
        return sublevel;
    }
    const std::string capitalized = NQString::withOnlyFirstLetterCapitalized(name);
    if (auto element = fieldNamed(capitalized)) {
        return element;
    }
    return sublevelWithFieldName(capitalized);
}

std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQWorkWithDataBase::entityDataFieldDescriptors() const {
    // Returns a copy, so a caller may change its list without touching the shared table.
    return lookups().fieldDescriptors;
}

std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQWorkWithDataBase::entityDataKeyFieldsDescriptors() const {
    const Elements& keys = keyElements();
    return {keys.begin(), keys.end()};
}

std::string NQWorkWithDataBase::description() const {
    return NQModelObjectChild::description() + ": \n\telements: " + NQPanelListDescription(_elements) +
           "\n\tisCollection: " + std::to_string(isCollection() ? 1 : 0) +
           "\n\tlevel: " + NQDescriptionText(_level) + "\n\tsublevels: " + NQPanelListDescription(_sublevels);
}

void NQWorkWithDataBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeObjectArray(_elements, elementsKey);
    coder.encodeString(_level, levelKey);
    coder.encodeObjectArray(_sublevels, sublevelsKey);
}

bool NQWorkWithDataBase::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    // Both lists are decoded before either is stored, so a failure leaves the members of this
    // class as they were. A missing level is accepted and read as none.
    auto sublevels = coder.decodeObjectArray<NQWorkWithDataSublevel>(sublevelsKey);
    auto elements = coder.decodeObjectArray<NQWorkWithDataElement>(elementsKey);
    if (!sublevels || !elements) {
        return false;
    }
    _sublevels = std::move(*sublevels);
    _elements = std::move(*elements);
    _level = coder.decodeString(levelKey);
    return true;
}
