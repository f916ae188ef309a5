/*
 * Keeps the style classes and transformations of a style document in two tables keyed by
 * lower-cased name, next to a plain list of fonts. Every route that stores an element by name
 * lower-cases the key, and lookup lower-cases the name asked, which is what makes searches ignore
 * case. Setters that take a whole table discard its keys and build new ones from the elements.
 * Archiving writes the tables as they stand and decoding takes the keys as written.
 */
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/styles/NQTransformation.h"

namespace {

constexpr std::string_view styleClassesByNameKey = "styleClassesByName.nq";
constexpr std::string_view transformationsByNameKey = "trfByName.nq";
constexpr std::string_view customFontsKey = "customFonts.nq";

// Elements named "Button" and "button" share the key "button", and the one later in the list
// stays.
template <typename Map, typename List> Map byLowercasedName(const List& elements) {
    Map byName;
    for (const auto& element : elements) {
        if (element) {
            byName.insert_or_assign(NQString::lowercase(element->name()), element);
        }
    }
    return byName;
}

// The values of a table, to key them again.
template <typename Map> auto valuesOf(const Map& byName) {
    // The values come out in the order of the old keys. When two names fall together after
    // lower-casing, the element under the greater old key therefore wins.
    std::vector<typename Map::mapped_type> values;
    values.reserve(byName.size());
    for (const auto& entry : byName) {
        values.push_back(entry.second);
    }
    return values;
}

template <typename Map>
std::shared_ptr<typename Map::mapped_type::element_type> lookup(const Map& byName, const std::string& name) {
    // This must fold case with the same function as the storing code, or stored names would not be
    // found.
    const auto found = byName.find(NQString::lowercase(name));
    return found == byName.end() ? nullptr : found->second;
}

} // namespace

// The tables are filled directly, not through addStyleClass: a virtual call made during
// construction would not reach the override of a derived kind.
NQStyleKBObject::NQStyleKBObject(std::string name,
                                 const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                                 const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                                 std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts)
    : NQNamedModelObjectChild(std::move(name)),
      _styleClassesByName(byLowercasedName<StyleClasses>(styleClasses)),
      _transformationsByName(byLowercasedName<Transformations>(transformations)),
      _customFonts(std::move(customFonts)) {}

std::shared_ptr<NQStyleKBObject> NQStyleKBObject::currentStyleObject() {
    const auto model = NQModel::currentModel();
    return model ? model->currentStyleObject() : nullptr;
}

std::optional<NQColor> NQStyleKBObject::keyColor() const {
    const auto application = styleClassForName("Application");
    // The null resolver keeps the search to the class itself, with no other source for the colour.
    return application ? NQStyleClassHelper::colorProperty(NQStyleClassPropertyNameApplicationActionTintColor,
                                                           application, nullptr)
                       : std::nullopt;
}

std::shared_ptr<NQStyleClass> NQStyleKBObject::styleClassForName(const std::string& name) const {
    return lookup(_styleClassesByName, name);
}

std::shared_ptr<NQTransformation> NQStyleKBObject::transformationForName(const std::string& name) const {
    return lookup(_transformationsByName, name);
}

std::optional<NQError> NQStyleKBObject::setStyleClassesByName(const StyleClasses& styleClasses) {
    // Going through the virtual replaceStyleClasses lets a kind that refuses foreign classes apply
    // its check here as well.
    return replaceStyleClasses(valuesOf(styleClasses));
}

std::optional<NQError>
NQStyleKBObject::replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses) {
    // The new table is complete before it replaces the old one, so passing in elements of the
    // present table is fine.
    _styleClassesByName = byLowercasedName<StyleClasses>(styleClasses);
    return std::nullopt;
}

void NQStyleKBObject::setTransformationsByName(const Transformations& transformations) {
    _transformationsByName = byLowercasedName<Transformations>(valuesOf(transformations));
}

std::optional<NQError> NQStyleKBObject::addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) {
    if (styleClass) {
        _styleClassesByName.insert_or_assign(NQString::lowercase(styleClass->name()), styleClass);
    }
    // No error means success, also for a null class, which changes nothing.
    return std::nullopt;
}

void NQStyleKBObject::addTransformation(const std::string& name, const NQValue& metadata) {
    // Metadata that is not a dictionary starts as an empty one, so the transformation is then made
    // from its name alone.
    NQValueDictionaryBuilder properties(metadata.isDictionary() ? metadata : NQValue::dictionary({}));
    // The name given wins over the one in the metadata: with name "spin" and a "Name" of "Turn",
    // the transformation is made as "spin". The entry is rewritten only when the two differ.
    if (NQUtilities::stringFromObject(metadata["Name"]) != name) {
        properties.set("Name", NQValue::string(name));
    }
    // When nothing can be made, a transformation already stored under this name stays in place.
    if (auto transformation = NQTransformation::initWithProperties(properties.build())) {
        _transformationsByName.insert_or_assign(NQString::lowercase(name), std::move(transformation));
    }
}

std::string NQStyleKBObject::description() const {
    return NQNamedModelObjectChild::description() +
           "\n\tstyleClasses: " + std::to_string(_styleClassesByName.size()) +
           "\n\ttransformations: " + std::to_string(_transformationsByName.size()) +
           "\n\tcustomFonts: " + std::to_string(_customFonts.size());
}

void NQStyleKBObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    // The classes are written even when there are none, because initWithCoder has no fallback for
    // a missing class table.
    coder.encodeObjectDictionary(_styleClassesByName, styleClassesByNameKey);
    if (!_transformationsByName.empty()) {
        coder.encodeObjectDictionary(_transformationsByName, transformationsByNameKey);
    }
    if (!_customFonts.empty()) {
        coder.encodeObjectArray(_customFonts, customFontsKey);
    }
}

bool NQStyleKBObject::initWithCoder(NQKeyedUnarchiver& coder) {
    auto styleClasses = coder.decodeObjectDictionary<NQStyleClass, StyleClasses>(styleClassesByNameKey);
    // Starting from an empty table separates two cases: an absent key leaves it empty and is
    // accepted, while a key that is there but does not decode gives no value and fails below.
    std::optional<Transformations> transformations = Transformations();
    if (coder.containsValueForKey(transformationsByNameKey)) {
        transformations =
            coder.decodeObjectDictionary<NQTransformation, Transformations>(transformationsByNameKey);
    }
    std::optional<std::vector<std::shared_ptr<NQStyleCustomFont>>> customFonts =
        std::vector<std::shared_ptr<NQStyleCustomFont>>();
    // The fonts follow the same rule as the transformations.
    if (coder.containsValueForKey(customFontsKey)) {
        customFonts = coder.decodeObjectArray<NQStyleCustomFont>(customFontsKey);
    }
    if (!styleClasses || !transformations || !customFonts) {
        return false;
    }
    // The keys are taken as archived, without lower-casing them again. Lookups work because the
    // encoder writes tables that are already keyed that way.
    _styleClassesByName = std::move(*styleClasses);
    _transformationsByName = std::move(*transformations);
    _customFonts = std::move(*customFonts);
    // The base is read after the tables are set, so on false this object may already hold decoded
    // content and must not be used.
    return NQNamedModelObjectChild::initWithCoder(coder) && name().has_value();
}
