/*
 * Builds a table from a metadata dictionary, or around a single ready-made element, and answers
 * questions about its look, rows and bounds. Alignment, automatic growth and expandable bounds
 * live in members of their own, while the rarer settings go into the element's property
 * dictionary, and only where they differ from their defaults. The getters therefore put the same
 * defaults back when a property is missing, so the two sides must change together. Archiving
 * handles the container's part first and then the three members.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQCustomLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementExpandableBoundsHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementTable)

// A table under "table" whose metadata names a table type is built by the
// layout provider the host registered for that type.
void NQRegisterElementKind_NQWorkWithLayoutElementTable() {
    NQWorkWithLayoutElement::Kinds::registry().add("table", NQWorkWithLayoutElement::Kinds::Kind::concurrent(
                                                                &NQCustomLayoutsManager::tableFromMetadata));
}

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;
using Alignment = NQWorkWithLayoutElementAlignmentHelper;
using ExpandableBounds = NQWorkWithLayoutElementExpandableBoundsHelper;

constexpr std::string_view alignKey = "alignHelper.nq";
constexpr std::string_view expandableBoundsKey = "expandableBounds.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";

// These names link workWithLayoutElementPropertiesFromMetadata, which stores the values, with the
// getters below, which look them up. They differ from the metadata names, as with "@ScrollFactor"
// and "scrollFactor".
constexpr std::string_view backgroundProperty = "bgImgName";
constexpr std::string_view scrollFactorProperty = "scrollFactor";
constexpr std::string_view zoomFactorProperty = "zoomFactor";
constexpr std::string_view scrollAttachmentProperty = "scrollAttachment";
constexpr std::string_view tableIdProperty = "tableid";
constexpr std::string_view headerRowPatternProperty = "enableHeaderRowPattern";
constexpr std::string_view headerRowClassProperty = "headerRowApplicationBarsClass";
constexpr std::string_view overflowBehaviorProperty = "overflowBehavior";

// The first metadata version whose tables say how far they expand their bounds.
constexpr std::string_view expandableBoundsVersion = "15.0.2";

// Without a context the version is unknown and the answer is no, so a table built by
// layoutElementTableWithOneCellElement gets default bounds.
bool readsExpandableBounds(const NQWorkWithLayoutModelLoadContext* context) {
    return context && context->metadataVersionIsAtLeast(expandableBoundsVersion);
}

// Used both for the default bounds and for the stored properties, so the two agree on whether the
// pattern is on.
bool headerRowPatternOf(const NQLayoutElementMetadata& metadata) {
    return NQUtilities::boolFromValue(metadata["@enableHeaderRowPattern"], false);
}

// The match is exact, including case. Other text gives none, which leaves the property out and
// makes the getter fall back to code 0.
std::optional<NQLayoutElementTableOverflowBehavior>
overflowBehaviorOf(const NQLayoutElementMetadata& metadata) {
    const auto text = NQUtilities::nonEmptyStringFromObject(metadata["@overflowBehavior"]);
    if (text == "Add Scroll") {
        return NQLayoutElementTableOverflowBehavior::AddScroll;
    }
    if (text == "Clip Content") {
        return NQLayoutElementTableOverflowBehavior::ClipContent;
    }
    return std::nullopt;
}

// The single-precision factor as a number, none when it is the default.
std::optional<NQValue> factorUnless(const NQValue& value, float defaultFactor) {
    // A missing factor and an explicit default come out the same: with a default of 1, both no
    // value and 1 give none, while 1.5 is kept. The exact comparison works because the defaults in
    // use, 0 and 1, have exact float representations.
    const std::optional<float> factor = NQUtilities::floatNumberFromValue(value);
    if (!factor || *factor == defaultFactor) {
        return std::nullopt;
    }
    return NQValue::real(*factor);
}

} // namespace

std::shared_ptr<NQWorkWithLayoutElementTable>
NQWorkWithLayoutElementTable::layoutElementTableWithOneCellElement(
    const Element& element, const std::optional<std::string>& classFullName) {
    if (!element) {
        return nullptr;
    }
    // Takes the same road as a table read from metadata, so the usual initialization runs. As
    // there is no "row" key, initializeChildElementsWithMetadata picks up the element from this
    // private key and wraps it in a row.
    NQValueDictionaryBuilder metadata;
    metadata.set(oneCellElementKey, NQValue::object(element));
    metadata.set("@controlName", NQValue::string("MainTable.nq"));
    if (classFullName) {
        metadata.set("@class", NQValue::string(*classFullName));
    }
    NQReadContext reading;
    auto table =
        workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(reading, metadata.build(), nullptr);
    // An error is not passed on: the caller gets a null pointer, just as it does for a null
    // element.
    return table ? std::static_pointer_cast<NQWorkWithLayoutElementTable>(*table) : nullptr;
}

std::optional<NQError> NQWorkWithLayoutElementTable::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // The container's part comes first, and its error ends the work before the members below are
    // set.
    NQ_TRY_VOID(
        NQWorkWithLayoutElementContainer::initalizeWithMetadataDictionary(reading, metadata, context));
    _align = Helper::workWithLayoutElementAlignmentHelperFromMetadata(metadata);
    _autoGrow = Helper::workWithLayoutElementAutoGrowFromMetadata(metadata, true);
    // Stands in for the real metadata when the bounds must not be read, so that the helper finds
    // no values and uses its defaults. Being static, it outlives the reference bound to it on the
    // next line.
    static const NQLayoutElementMetadata noBounds(NQValue::absent());
    const NQLayoutElementMetadata& boundsMetadata = readsExpandableBounds(context) ? metadata : noBounds;
    // The header-row pattern is taken from the real metadata even when the bounds are not. A table
    // of version 15.0.1 with the pattern on thus ignores its own bounds but still gets the
    // defaults 1, 1, 1.
    _expBounds =
        headerRowPatternOf(metadata)
            ? Helper::workWithLayoutElementExpandableBoundsHelperFromMetadata(boundsMetadata, 1, 1, 1)
            : Helper::workWithLayoutElementExpandableBoundsHelperFromMetadata(boundsMetadata);
    return std::nullopt;
}

NQResult<NQValue> NQWorkWithLayoutElementTable::workWithLayoutElementPropertiesFromMetadata(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) const {
    const NQValue base = NQ_TRY(NQWorkWithLayoutElementContainer::workWithLayoutElementPropertiesFromMetadata(
        reading, metadata, context));
    const auto background =
        NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, metadata["@background"]);
    const auto scroll = factorUnless(metadata["@ScrollFactor"], 1.0f);
    const auto zoom = factorUnless(metadata["@ZoomFactor"], 0.0f);
    // "Parent" in any case is the default and is dropped, so the getter returns none both for it
    // and for a missing value.
    auto attachment = NQUtilities::nonEmptyStringFromObject(metadata["@ScrollAttachment"]);
    if (attachment && NQString::equalsIgnoringCase(*attachment, "Parent")) {
        attachment.reset();
    }
    const auto tableId = NQUtilities::nonEmptyStringFromObject(metadata["@id"]);
    const bool header = headerRowPatternOf(metadata);
    // The class has a meaning only with the pattern on, so it is not read otherwise. This is also
    // why the test below can leave it out: without the header flag it is none.
    const auto headerClass =
        header ? NQUtilities::nonEmptyStringFromObject(metadata["@headerRowApplicationBarsClass"])
               : std::nullopt;
    const auto overflow = overflowBehaviorOf(metadata);
    // With nothing to add, the container's result is passed on as it is, even when it is not a
    // dictionary.
    if (!background && !scroll && !zoom && !attachment && !tableId && !overflow && !header) {
        return base;
    }
    // The container's properties are carried over and this table's are added to them. If the
    // container produced no dictionary, a new one is started.
    NQValueDictionaryBuilder properties =
        base.isDictionary() ? NQValueDictionaryBuilder(base) : NQValueDictionaryBuilder();
    if (background) {
        properties.set(backgroundProperty, NQValue::string(*background));
    }
    if (scroll) {
        properties.set(scrollFactorProperty, *scroll);
    }
    if (zoom) {
        properties.set(zoomFactorProperty, *zoom);
    }
    if (attachment) {
        properties.set(scrollAttachmentProperty, NQValue::string(*attachment));
    }
    if (tableId) {
        properties.set(tableIdProperty, NQValue::string(*tableId));
    }
    if (header) {
        properties.set(headerRowPatternProperty, NQValue::boolean(true));
        if (headerClass) {
            properties.set(headerRowClassProperty, NQValue::string(*headerClass));
        }
    }
    if (overflow) {
        // Kept as a number, which layoutElementTableOverflowBehavior casts back to the
        // enumeration.
        properties.set(overflowBehaviorProperty, NQValue::unsignedInteger(static_cast<uint8_t>(*overflow)));
    }
    return properties.build();
}

NQResult<NQWorkWithLayoutElementContainer::Children>
NQWorkWithLayoutElementTable::initializeChildElementsWithMetadata(NQReadContext& reading,
                                                                  const NQLayoutElementMetadata& metadata,
                                                                  const Context* context) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            reading.located(Helper::defaultModelErrorWithDeveloperDescription(invalidMetadataMessage)));
    }
    // A missing or null "row" is not an error: it marks a table built around one element. Any
    // other value goes to the list reader below.
    const NQValue& rows = metadata["row"];
    if (rows.isAbsent() || rows.isNull()) {
        // Without a ready-made element no row is made, and the table is valid with no children.
        auto row = NQWorkWithLayoutElementRow::layoutElementRowWithOneCellElement(
            metadata[oneCellElementKey].asObjectOf<NQWorkWithLayoutElement>());
        return row ? Children{std::move(row)} : Children();
    }
    return childElementsOfList<NQWorkWithLayoutElementRow>(reading, metadata, "row", context);
}

std::vector<std::shared_ptr<NQLayoutElementRow>>
NQWorkWithLayoutElementTable::layoutElementTableRows() const {
    std::vector<std::shared_ptr<NQLayoutElementRow>> rows;
    for (const Element& child : childElements()) {
        // The children are held as general elements, so the row interface is reached by a dynamic
        // cast. A child that does not implement it is skipped, and the result can be shorter than
        // childElements().
        if (auto row = std::dynamic_pointer_cast<NQLayoutElementRow>(child)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// An empty text counts as missing, so callers see none and not an empty string.
std::optional<std::string> NQWorkWithLayoutElementTable::stringProperty(std::string_view key) const {
    return NQUtilities::nonEmptyStringFromObject(workWithLayoutElementProperties()[key]);
}

std::optional<std::string> NQWorkWithLayoutElementTable::layoutElementTableBackgourndImage() const {
    return stringProperty(backgroundProperty);
}

// The fallback of 1 must match the default that was left out when the properties were built. The
// value passes through single precision, so 0.1 comes back as about 0.100000001.
double NQWorkWithLayoutElementTable::layoutElementTableScrollFactor() const {
    return NQUtilities::floatNumberFromValue(workWithLayoutElementProperties()[scrollFactorProperty])
        .value_or(1.0f);
}

// Here the default left out is 0, so a result of 0 means that no zoom factor was stored.
double NQWorkWithLayoutElementTable::layoutElementTableZoomFactor() const {
    return NQUtilities::floatNumberFromValue(workWithLayoutElementProperties()[zoomFactorProperty])
        .value_or(0.0f);
}

std::optional<std::string> NQWorkWithLayoutElementTable::layoutElementScrollAttachment() const {
    return stringProperty(scrollAttachmentProperty);
}

std::optional<std::string> NQWorkWithLayoutElementTable::layoutElementTableId() const {
    return stringProperty(tableIdProperty);
}

bool NQWorkWithLayoutElementTable::layoutElementTableEnableHeaderRowPattern() const {
    return NQUtilities::boolFromValue(workWithLayoutElementProperties()[headerRowPatternProperty], false);
}

std::optional<std::string>
NQWorkWithLayoutElementTable::layoutElementTableHeaderRowApplicationBarThemeClassName() const {
    return stringProperty(headerRowClassProperty);
}

NQLayoutElementTableOverflowBehavior
NQWorkWithLayoutElementTable::layoutElementTableOverflowBehavior() const {
    // Code 0 serves as the default when no behavior was stored, so the enumerator with that value
    // decides what such tables do.
    const auto code =
        NQUtilities::integerFromValue(workWithLayoutElementProperties()[overflowBehaviorProperty]);
    return static_cast<NQLayoutElementTableOverflowBehavior>(static_cast<uint8_t>(code.value_or(0)));
}

// The helper gets the pointer itself and not a call through it, since a table may have no
// alignment object. The bounds getters below work the same way.
uint8_t NQWorkWithLayoutElementTable::layoutElementHorizontalAlign() const {
    return Alignment::hAlign(_align);
}

uint8_t NQWorkWithLayoutElementTable::layoutElementVerticalAlign() const {
    return Alignment::vAlign(_align);
}

uint8_t NQWorkWithLayoutElementTable::layoutElementExpandableBounds() const {
    return ExpandableBounds::expandableBounds(_expBounds);
}

uint8_t NQWorkWithLayoutElementTable::layoutElementExpandDirection() const {
    return ExpandableBounds::expandDirection(_expBounds);
}

uint8_t NQWorkWithLayoutElementTable::layoutElementExpandLimit() const {
    return ExpandableBounds::expandLimit(_expBounds);
}

// The container's part goes first, in the order initWithCoder reads it. The settings kept as
// properties are not written here.
void NQWorkWithLayoutElementTable::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContainer::encodeWithCoder(coder);
    coder.encodeObject(_align, alignKey);
    coder.encodeObject(_expBounds, expandableBoundsKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
}

bool NQWorkWithLayoutElementTable::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContainer::initWithCoder(coder)) {
        return false;
    }
    // A missing helper is valid and gives an inner null pointer; an outer none means that the
    // stored object could not be read. Both are checked before either member is assigned.
    auto align = NQDecodeOptionalObject<Alignment>(coder, alignKey);
    auto expBounds = NQDecodeOptionalObject<ExpandableBounds>(coder, expandableBoundsKey);
    if (!align || !expBounds) {
        return false;
    }
    _align = std::move(*align);
    _expBounds = std::move(*expBounds);
    // An archive without this key gets true, the same default as the member and the metadata
    // reading use.
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(true);
    return true;
}
