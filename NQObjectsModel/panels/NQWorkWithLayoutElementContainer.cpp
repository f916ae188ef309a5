/*
 * Gives layout elements that hold others their shared behaviour: building the size record and
 * children, searching the children, asking whether anything inside grows, and archiving. Derived
 * kinds supply their children through initializeChildElementsWithMetadata, and the searches and
 * growth checks then work on that list. Both walk down the tree by calling the same questions on
 * each child, so nested containers and cells answer for their own contents. Child entries are
 * dereferenced without a null test, so the list must hold no null elements.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainerLayoutHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

#include <algorithm>

namespace {

constexpr std::string_view childElementsKey = "childElements.nq";
constexpr std::string_view layoutKey = "layoutHelper.nq";

using SizeRecord = NQWorkWithLayoutElementContainerLayoutHelper;

} // namespace

// An element that says it does not grow can still count as growing: the second test asks a
// container about its children, and hasElementWithAutoGrow comes back here for each of them. The
// walk ends at the first element that grows.
bool NQLayoutElementGrowsWithContent(const NQLayoutElement& element) {
    if (auto growing = dynamic_cast<const NQLayoutElementWithAutoGrow*>(&element);
        growing && growing->layoutElementAutoGrow()) {
        return true;
    }
    auto container = dynamic_cast<const NQLayoutElementContainer*>(&element);
    return container && container->hasElementWithAutoGrow();
}

std::optional<NQError> NQWorkWithLayoutElementContainer::initWithMetadata(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initWithMetadata(reading, metadata, context));
    _layout = NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementContainerLayoutHelperFromMetadata(
        metadata);
    // This virtual call reaches the derived kind's reader after the base's steps and the size
    // record are done. If a child fails, the error is returned before _childElements is assigned.
    _childElements = NQ_TRY(initializeChildElementsWithMetadata(reading, metadata, context));
    return std::nullopt;
}

NQResult<NQWorkWithLayoutElementContainer::Children>
NQWorkWithLayoutElementContainer::initializeChildElementsWithMetadata(NQReadContext&,
                                                                      const NQLayoutElementMetadata&,
                                                                      const Context*) {
    return Children();
}

_nqLayoutDimension NQWorkWithLayoutElementContainer::width() const {
    return SizeRecord::width(_layout);
}

_nqLayoutDimension NQWorkWithLayoutElementContainer::height() const {
    return SizeRecord::height(_layout);
}

double NQWorkWithLayoutElementContainer::fixedWidthSum() const {
    return SizeRecord::fixedWidthSum(_layout);
}

double NQWorkWithLayoutElementContainer::fixedHeightSum() const {
    return SizeRecord::fixedHeightSum(_layout);
}

// Rows and cells are only structure, so a plain search looks through them. Searching a table
// without the flag goes through its row and cell to a group in that cell; the group is compared by
// type, but what it holds is not searched. With the flag, any child that answers queries is
// entered.
bool NQWorkWithLayoutElementContainer::searchesInside(const NQLayoutElement& child, bool recursive) {
    const NQLayoutElementType type = child.layoutElementType();
    return child.answersChildQueries() &&
           (recursive || type == NQLayoutElementType::Row || type == NQLayoutElementType::Cell);
}

bool NQWorkWithLayoutElementContainer::hasChildOfType(NQLayoutElementType type, bool recursive) const {
    return std::ranges::any_of(_childElements, [&](const Element& child) {
        return child->layoutElementType() == type ||
               (searchesInside(*child, recursive) && child->hasChildOfType(type, recursive));
    });
}

std::vector<std::shared_ptr<NQLayoutElement>>
NQWorkWithLayoutElementContainer::childrenOfType(NQLayoutElementType type, bool recursive) const {
    std::vector<std::shared_ptr<NQLayoutElement>> found;
    for (const Element& child : _childElements) {
        // A matching child is listed before the matches inside it, and it is still searched, so a
        // nested element of the same type is found too.
        if (child->layoutElementType() == type) {
            found.push_back(child);
        }
        if (searchesInside(*child, recursive)) {
            std::ranges::move(child->childrenOfType(type, recursive), std::back_inserter(found));
        }
    }
    return found;
}

bool NQWorkWithLayoutElementContainer::hasElementWithAutoGrow() const {
    return std::ranges::any_of(_childElements,
                               [](const Element& child) { return NQLayoutElementGrowsWithContent(*child); });
}

void NQWorkWithLayoutElementContainer::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    // An empty list is left out of the archive, and initWithCoder accepts the missing key as no
    // children.
    if (!_childElements.empty()) {
        coder.encodeObjectArray(_childElements, childElementsKey);
    }
    coder.encodeObject(_layout, layoutKey);
}

bool NQWorkWithLayoutElementContainer::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    // An empty outer optional refuses the archive; a null record inside it is accepted, and the
    // size getters then give their defaults.
    auto layout = NQDecodeOptionalObject<SizeRecord>(coder, layoutKey);
    if (!layout) {
        return false;
    }
    // A missing list is fine, but a list that is present and cannot be decoded refuses the whole
    // container, so children are not dropped unnoticed.
    if (coder.containsValueForKey(childElementsKey)) {
        auto children = coder.decodeObjectArray<NQWorkWithLayoutElement>(childElementsKey);
        if (!children) {
            return false;
        }
        _childElements = std::move(*children);
    }
    // The size record is stored last, after the children have decoded, so a refused archive
    // changes neither field.
    _layout = std::move(*layout);
    return true;
}
