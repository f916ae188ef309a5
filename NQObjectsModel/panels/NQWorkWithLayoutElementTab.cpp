/*
 * Keeps the data of one tab page, hands it out through the tab interface and stores it in keyed
 * archives. A page starts either from ready fields, when it takes a fresh id, or empty, when
 * initWithCoder fills it and brings back the archived id. The caption is kept untranslated and is
 * translated on each request, while the two image names stand in for each other.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTab.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementTab)

namespace {

// Writing and reading share these names, so a changed spelling cuts the page off from archives
// already written. A lost visible or enabled key would go unnoticed, because both fall back to
// true.
constexpr std::string_view controlNameKey = "controlName.nq";
constexpr std::string_view controlIdKey = "controlId.nq";
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view imageKey = "image.nq";
constexpr std::string_view unselectedImageKey = "unselImage.nq";
constexpr std::string_view tabElementKey = "tabElement.nq";
constexpr std::string_view imagePositionKey = "imagePosition.nq";
constexpr std::string_view unselectedClassKey = "theme.unselected.nq";
constexpr std::string_view selectedClassKey = "theme.selected.nq";
constexpr std::string_view visibleKey = "visible.nq";
constexpr std::string_view enabledKey = "enabled.nq";

// The upper bound for an archived position. It rests on BehindText having the highest value of the
// enumeration, so a position added after it has to move this bound.
constexpr uint8_t lastImagePosition = static_cast<uint8_t>(NQActionUIImagePosition::BehindText);

} // namespace

// The id comes from the counter shared with the layout elements, so constructing a page has a side
// effect even if the page is then dropped. The default constructor leaves the id at 0 and does not
// touch the counter.
NQWorkWithLayoutElementTab::NQWorkWithLayoutElementTab(Fields fields)
    : _fields(std::move(fields)), _controlId(NQWorkWithLayoutElement::newUniqueLayoutElementId()) {}

std::optional<std::string> NQWorkWithLayoutElementTab::layoutElementTabCaption() const {
    // The translation is looked up at each call and not stored, so the archive and description()
    // keep the original caption.
    return _fields.caption ? NQResources::translationFor(_fields.caption) : std::nullopt;
}

std::shared_ptr<NQLayoutElementTable> NQWorkWithLayoutElementTab::layoutElementTabElement() const {
    return _fields.tabElement;
}

std::optional<std::string> NQWorkWithLayoutElementTab::layoutElementTabImageName() const {
    // With only an unselected image "b", both image getters return "b"; with neither image both
    // return none.
    return _fields.imageStr ? _fields.imageStr : _fields.unselectedImageStr;
}

std::optional<std::string> NQWorkWithLayoutElementTab::layoutElementTabUnselectedImageName() const {
    return _fields.unselectedImageStr ? _fields.unselectedImageStr : _fields.imageStr;
}

std::string NQWorkWithLayoutElementTab::description() const {
    // Prints the stored fields without the fallbacks of the getters, so a missing image shows as
    // missing here. The table is tested first because an empty page has none yet.
    return NQObject::description() + " => caption: " + NQDescriptionText(_fields.caption) +
           "; image: " + NQDescriptionText(_fields.imageStr) +
           "; unselected image: " + NQDescriptionText(_fields.unselectedImageStr) +
           "; position:" + std::to_string(static_cast<int>(_fields.imagePosition)) +
           ", tabElement: " + (_fields.tabElement ? _fields.tabElement->description() : "(null)") +
           ", unselected class: " + NQDescriptionText(_fields.unselClassFullName) +
           ", selected class: " + NQDescriptionText(_fields.selClassFullName);
}

void NQWorkWithLayoutElementTab::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_fields.controlName, controlNameKey);
    coder.encodeUnsignedInteger(_controlId, controlIdKey);
    coder.encodeString(_fields.caption, captionKey);
    coder.encodeString(_fields.imageStr, imageKey);
    coder.encodeString(_fields.unselectedImageStr, unselectedImageKey);
    coder.encodeObject(_fields.tabElement, tabElementKey);
    coder.encodeInteger(static_cast<uint8_t>(_fields.imagePosition), imagePositionKey);
    coder.encodeString(_fields.unselClassFullName, unselectedClassKey);
    coder.encodeString(_fields.selClassFullName, selectedClassKey);
    coder.encodeBool(_fields.visible, visibleKey);
    coder.encodeBool(_fields.enabled, enabledKey);
}

bool NQWorkWithLayoutElementTab::initWithCoder(NQKeyedUnarchiver& coder) {
    // Everything that can refuse the archive is read into locals first, so a refusal leaves the
    // fields and the id as they were. For the strings, an outer none means that reading failed,
    // while an inner none is a valid missing text.
    auto controlName = NQDecodeNullableString(coder, controlNameKey);
    auto controlId = coder.decodeUInt64(controlIdKey);
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto image = NQDecodeNullableString(coder, imageKey);
    auto unselectedImage = NQDecodeNullableString(coder, unselectedImageKey);
    auto tabElement = coder.decodeObjectOfClass<NQWorkWithLayoutElementTable>(tabElementKey);
    auto position = NQDecodeOptionalUInt8(coder, imagePositionKey);
    auto unselectedClass = NQDecodeNullableString(coder, unselectedClassKey);
    auto selectedClass = NQDecodeNullableString(coder, selectedClassKey);
    // The position is tested for presence before it is dereferenced, and its range is checked
    // before the cast to the enumeration below.
    if (!controlName || !controlId || !caption || !image || !unselectedImage || !tabElement || !position ||
        *position > lastImagePosition || !unselectedClass || !selectedClass) {
        return false;
    }
    _fields = Fields{.controlName = std::move(*controlName),
                     .caption = std::move(*caption),
                     .imageStr = std::move(*image),
                     .unselectedImageStr = std::move(*unselectedImage),
                     .imagePosition = static_cast<NQActionUIImagePosition>(*position),
                     .tabElement = std::move(tabElement),
                     .unselClassFullName = std::move(*unselectedClass),
                     .selClassFullName = std::move(*selectedClass),
                     .visible = coder.decodeBool(visibleKey).value_or(true),
                     .enabled = coder.decodeBool(enabledKey).value_or(true)};
    _controlId = *controlId;
    // Reached only once the archive is accepted. If the archived id is 40, pages and elements made
    // later must get ids above 40, or two of them would share one.
    NQWorkWithLayoutElement::didUseLayoutElementId(_controlId, coder);
    return true;
}
