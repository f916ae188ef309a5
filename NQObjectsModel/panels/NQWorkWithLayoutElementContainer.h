#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/panels/NQLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <vector>

class NQWorkWithLayoutElementContainerLayoutHelper;

// An element that holds others: its children in order and its size record
// (width, height and the sums of the fixed sizes inside).
class NQWorkWithLayoutElementContainer : public NQWorkWithLayoutElement,
                                         public virtual NQLayoutElementContainer {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementContainer)

    using Children = std::vector<Element>;

    NQWorkWithLayoutElementContainer() = default;

    // The base's steps, then the size record and the children; a child's error discards the container.
    std::optional<NQError> initWithMetadata(NQReadContext& reading, const NQLayoutElementMetadata& metadata,
                                            const Context* context) override;
    // The children the kind reads; none here (grids and component containers
    // have no child list of their own).
    virtual NQResult<Children> initializeChildElementsWithMetadata(NQReadContext& reading,
                                                                   const NQLayoutElementMetadata& metadata,
                                                                   const Context* context);

    // Empty when there are none.
    const Children& childElements() const { return _childElements; }
    const std::shared_ptr<NQWorkWithLayoutElementContainerLayoutHelper>& layout() const { return _layout; }
    // The size record's values, its defaults without one.
    _nqLayoutDimension width() const;
    _nqLayoutDimension height() const;
    double fixedWidthSum() const;
    double fixedHeightSum() const;

    // A search without the flag still passes through rows and cells, so that
    // a table's search covers what its cells hold.
    bool answersChildQueries() const override { return true; }
    bool hasChildOfType(NQLayoutElementType type, bool recursive) const override;
    std::vector<std::shared_ptr<NQLayoutElement>> childrenOfType(NQLayoutElementType type,
                                                                 bool recursive) const override;
    bool hasElementWithAutoGrow() const override;

    // The base's keys, then "childElements.nq" and "layoutHelper.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Whether the search for a kind goes on inside the child.
    static bool searchesInside(const NQLayoutElement& child, bool recursive);

    // The elements of the list under `key` (a single entry counts as a list
    // of one; JSON null as none), each built by the kind Kind's factory, in
    // order; entries built as no element are skipped, and the first error
    // stops the list.
    template <typename Kind>
    static NQResult<Children> childElementsOfList(NQReadContext& reading, const NQValue& metadata,
                                                  std::string_view key, const Context* context) {
        const NQValue& list = metadata[key];
        Children children;
        if (list.isAbsent() || list.isNull()) {
            return children;
        }
        auto inList = reading.at(key);
        auto add = [&](const NQValue& entry) -> std::optional<NQError> {
            Element child = NQ_TRY(workWithLayoutElementFromMentadata<Kind>(reading, entry, context));
            if (child) {
                children.push_back(std::move(child));
            }
            return std::nullopt;
        };
        if (list.isArray()) {
            children.reserve(list.size());
            NQ_TRY_VOID(reading.forEach(list, add));
        } else {
            NQ_TRY_VOID(add(list));
        }
        return children;
    }

private:
    std::shared_ptr<NQWorkWithLayoutElementContainerLayoutHelper> _layout;
    Children _childElements;
};

// Some element of the list grows with its content (itself, or something it holds).
bool NQLayoutElementGrowsWithContent(const NQLayoutElement& element);
