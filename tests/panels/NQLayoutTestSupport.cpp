/*
 * Turns a tree of layout elements into lines of text that tests can compare, and builds the
 * settings and load context that reading needs. The tree is walked depth first, one row for an
 * element followed by the rows of its inner elements, indented one step further. What a row shows
 * depends on the interfaces the element implements, found by dynamic casts, so a new kind is
 * printed without changes as far as it uses these.
 */
#include "panels/NQLayoutTestSupport.h"

#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/panels/NQLayoutElementCell.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAlignment.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQLayoutElementWithExpandableBounds.h"
#include "NQObjectsModel/panels/NQLayoutRectangle.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

#include <sstream>

namespace nqtest {

namespace {

// The order here is the order of the rows: container children, then a cell's element, then
// whatever a reader registered for the class name adds. The list must hold no null, since addRows
// dereferences each entry.
std::vector<std::shared_ptr<NQLayoutElement>> subElementsOf(const NQLayoutElement& element) {
    std::vector<std::shared_ptr<NQLayoutElement>> inside;
    if (auto container = dynamic_cast<const NQWorkWithLayoutElementContainer*>(&element)) {
        inside.assign(container->childElements().begin(), container->childElements().end());
    }
    if (auto cell = dynamic_cast<const NQLayoutElementCell*>(&element)) {
        inside.push_back(cell->layoutElementCellElement());
    }
    auto object = dynamic_cast<const NQObject*>(&element);
    if (auto found = layoutSubElements().find(object ? object->className() : "");
        found != layoutSubElements().end()) {
        auto more = found->second(element);
        inside.insert(inside.end(), more.begin(), more.end());
    }
    return inside;
}

void addRows(const NQLayoutElement& element, uint64_t rootId, int depth, std::vector<std::string>& rows) {
    std::ostringstream row;
    row << std::string(2 * depth, ' ');
    auto object = dynamic_cast<const NQObject*>(&element);
    // Ids are printed relative to the root, as the absolute ones depend on how many elements were
    // made earlier in the process. The subtraction is unsigned, so it counts on the root having
    // the lowest id of its tree.
    row << (object ? object->className() : "?") << " +" << element.layoutElementId() - rootId;
    if (auto base = dynamic_cast<const NQWorkWithLayoutElement*>(&element); base && base->controlName()) {
        row << " '" << *base->controlName() << "'";
    }
    if (auto aligned = dynamic_cast<const NQLayoutElementWithAlignment*>(&element)) {
        // The conversion to int keeps a byte-sized code from being printed as a character.
        row << " align " << int(aligned->layoutElementHorizontalAlign()) << "/"
            << int(aligned->layoutElementVerticalAlign());
    }
    if (auto bounds = dynamic_cast<const NQLayoutElementWithExpandableBounds*>(&element)) {
        row << " bounds " << int(bounds->layoutElementExpandableBounds()) << "/"
            << int(bounds->layoutElementExpandDirection()) << "/" << int(bounds->layoutElementExpandLimit());
    }
    if (auto growing = dynamic_cast<const NQLayoutElementWithAutoGrow*>(&element);
        growing && growing->layoutElementAutoGrow()) {
        row << " grow";
    }
    if (auto cell = dynamic_cast<const NQLayoutElementCell*>(&element)) {
        const auto& r = *cell->layoutElementCellRectangle();
        // The stream prints six significant digits, so 0.1 and its float form look alike and a
        // rectangle archived in single precision still gives the same row.
        row << " rect " << r.x() << "," << r.y() << "," << r.width() << "," << r.height() << " "
            << r.xRelative() << "%," << r.yRelative() << "%," << r.widthRelative() << "%,"
            << r.heightRelative() << "%";
        row << " span " << cell->layoutElementCellRowSpan();
    }
    rows.push_back(row.str());
    for (const auto& inside : subElementsOf(element)) {
        addRows(*inside, rootId, depth + 1, rows);
    }
}

} // namespace

// Holds readers by class name for kinds whose inner elements are reached neither as container
// children nor as a cell's element. Such a kind needs an entry, or its inner elements are missing
// from both sides of a comparison and the test passes without them.
const std::map<std::string, LayoutSubElements, std::less<>>& layoutSubElements() {
    static const std::map<std::string, LayoutSubElements, std::less<>> readers{};
    return readers;
}

std::vector<std::string> layoutTreeRows(const std::shared_ptr<NQLayoutElement>& root) {
    std::vector<std::string> rows;
    // A null root gives no rows, so two null roots compare equal. Tests have to check the pointer
    // first.
    if (root) {
        addRows(*root, root->layoutElementId(), 0, rows);
    }
    return rows;
}

std::shared_ptr<NQApplicationSettings> layoutSettings(std::optional<std::string> version,
                                                      NQInterfaceOrientation orientation,
                                                      std::vector<std::string> platformNames) {
    return std::make_shared<NQApplicationSettings>(std::move(version), std::nullopt, NQObjectType::None,
                                                   std::nullopt, false, orientation, nullptr,
                                                   std::move(platformNames), std::nullopt);
}

// Callers hand the reader a raw pointer to this context, so they must keep the returned pointer
// until reading is done. It holds no data elements.
std::shared_ptr<NQWorkWithLayoutModelLoadContext> layoutContext(std::optional<std::string> version) {
    return std::make_shared<NQWorkWithLayoutModelLoadContext>(layoutSettings(std::move(version)),
                                                              NQDataElementsByName());
}

} // namespace nqtest
