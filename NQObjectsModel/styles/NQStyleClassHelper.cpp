/*
 * Runs the table-driven side of the property helpers and the lookups that need more than one typed
 * read. Loading passes the metadata through each row's loader, lets combineLoadedValues adjust the
 * results and stores those that are present; token conversion walks the same rows. Lengths and
 * referenced classes are asked of the class first and of the default resolver second, and a
 * resolver alone is enough.
 */
#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQObjectsModel/actions/NQCallOptions.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <vector>

NQRegistry<const NQStyleClassHelper*>& NQStyleClassHelper::registry() {
    // A local static is built on the first call, so registrations that run during static
    // initialisation find the registry ready whatever their order.
    static NQRegistry<const NQStyleClassHelper*> helpers;
    return helpers;
}

void NQStyleClassHelper::loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                    const NQValue& metadata,
                                                    NQObjectType styleObjectType) const {
    const std::span<const NQStylePropertyRow> table = rows();
    // The results stay parallel to the table, loaded[i] belonging to table[i], and absent ones
    // keep their place so that combineLoadedValues can find values by row position.
    std::vector<NQValue> loaded;
    loaded.reserve(table.size());
    for (const NQStylePropertyRow& row : table) {
        loaded.push_back(row.load(metadata[row.metadataKey], styleObjectType));
    }
    combineLoadedValues(loaded);
    for (std::size_t index = 0; index < table.size(); ++index) {
        // An absent result does not erase a value already in the map. When two rows share a name,
        // the later one with a value wins.
        if (!loaded[index].isAbsent()) {
            values.insert_or_assign(std::string(table[index].name), std::move(loaded[index]));
        }
    }
}

void NQStyleClassHelper::combineLoadedValues(std::span<NQValue>) const {}

const std::set<std::string, std::less<>>& NQStyleClassHelper::convertibleStyleClassPropertyNames() const {
    // The set is filled once, even with several threads calling, and does not change afterwards,
    // so the returned reference can be read without a lock.
    std::call_once(_convertibleNamesOnce, [this] {
        for (const NQStylePropertyRow& row : rows()) {
            if (row.convertToken) {
                _convertibleNames.emplace(row.name);
            }
        }
    });
    return _convertibleNames;
}

NQValue NQStyleClassHelper::convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                                          NQStyleClassPropertyName property) const {
    for (const NQStylePropertyRow& row : rows()) {
        // A row of the right name without a conversion is passed over, so a later row of the same
        // name can still supply one.
        if (row.name == property && row.convertToken) {
            return row.convertToken(value.stringValue());
        }
    }
    return NQValue::string(value.stringValue());
}

std::shared_ptr<NQCallOptions>
NQStyleClassHelper::callOptionsProperty(NQStyleClassPropertyName name,
                                        const std::shared_ptr<NQStyleClass>& styleClass,
                                        const Resolver& resolver, const Overrides& overrides) {
    return objectProperty<NQCallOptions>(name, styleClass, resolver, overrides);
}

_nqLayoutQuadDimension NQStyleClassHelper::leadingTrailingQuadDimension(
    const std::array<NQStyleClassPropertyName, 4>& topRightBottomLeft,
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    _nqLayoutQuadDimension sides = _nqLayoutQuadDimension::zero();
    if (!styleClass && !resolver) {
        return sides;
    }
    // The order of these pointers must match the order of the names in topRightBottomLeft, as both
    // are read with the same index.
    double* const fields[] = {&sides.top, &sides.right, &sides.bottom, &sides.left};
    // The isLength filter makes a negative number count as no answer: if the class gives -4 and
    // the resolver 8, the side is 8. It is 0 when neither gives a length.
    for (std::size_t side = 0; side < topRightBottomLeft.size(); ++side) {
        *fields[side] =
            numberProperty(topRightBottomLeft[side], styleClass, resolver, nullptr, isLength).value_or(0);
    }
    // In a right-to-left layout left 8 and right 16 become left 16 and right 8. Equal sides would
    // not change, so the layout direction is not asked for them.
    if (sides.left != sides.right && NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft()) {
        std::swap(sides.left, sides.right);
    }
    return sides;
}

std::shared_ptr<NQStyleClass>
NQStyleClassHelper::styleClassProperty(NQStyleClassPropertyName name,
                                       const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver) {
    NQValue referenced = styleClass ? styleClass->propertyValueForName(name) : NQValue();
    // Absent, null and other values that are not strings send the search to the resolver. An empty
    // string does not: it counts as the class's own answer and ends below with no class.
    const bool nameFromDefault = !referenced.isString();
    if (nameFromDefault) {
        referenced = resolver ? resolver->styleClassDefaultPropertyValueForName(styleClass, name) : NQValue();
    }
    if (!referenced.isString() || referenced.stringView().empty()) {
        return nullptr;
    }
    const std::string referencedName(referenced.stringView());
    if (styleClass) {
        // The class needs to know where the name came from, since a kind may look up a default
        // name elsewhere than in its own style object.
        return styleClass->referencedStyleClassForName(referencedName, nameFromDefault);
    }
    const auto model = NQModel::currentModel();
    const auto styleObject = model ? model->currentStyleObject() : nullptr;
    return styleObject ? styleObject->styleClassForName(referencedName) : nullptr;
}

NQStyleClassHelper::Resolver
NQStyleClassHelper::propertyDefaultResolver(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& fallback) {
    // A null class fails this cast as well, so it gets the fallback.
    if (auto own = std::dynamic_pointer_cast<NQStyleClassPropertyDefaultResolver>(styleClass)) {
        return own;
    }
    return fallback;
}

bool NQStyleClassHelper::isSameObject(const NQStyleClass& styleClass,
                                      const NQStyleClassPropertyDefaultResolver& resolver) {
    // The cast to const void* gives the address of the complete object. The two references may
    // point at different base parts of one object, so comparing their own addresses could miss a
    // match.
    return dynamic_cast<const void*>(&styleClass) == dynamic_cast<const void*>(&resolver);
}
