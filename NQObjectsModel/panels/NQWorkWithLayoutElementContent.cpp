/*
 * Builds section contents from metadata or an archive and answers what a layout needs to show
 * them. From metadata the work has two steps: workWithLayoutElementInstanceClassFromMentadata
 * picks the class and returns an empty element, then initalizeWithMetadataDictionary fills it.
 * Both steps call loadContentAndDisplay, so the class chosen and the display stored follow the
 * same rules. The default contents take this route too, with a small metadata dictionary made in
 * code, while initWithCoder restores the fields directly and applies none of the metadata rules.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContent.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContentWithAutoGrow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementParameters.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementContent)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementContent, "allContent", "oneContent")

namespace {

using Display = NQLayoutElementContentDisplayType;

// Both encodeWithCoder and initWithCoder use these keys; a changed text would no longer find the
// value in archives already written. The tab's style class is stored under "contentThemeClass.nq",
// which differs from its metadata name "@tabSectionClass".
constexpr std::string_view contentKey = "content.nq";
constexpr std::string_view displayKey = "display.nq";
constexpr std::string_view showSectionTitleKey = "showSectionTitle.nq";
constexpr std::string_view tabSectionClassKey = "contentThemeClass.nq";
constexpr std::string_view parametersKey = "parametersDesc.nq";

constexpr std::string_view sectionPrefix = "Section: ";

// Goes through the ordinary metadata reading so that a default content obeys the same rules as a
// read one. For the section "General" and "link" the dictionary holds "@display" link,
// "@controlName" General.nq and "@content" General. Without a section "@content" is left out and
// the control name is AllSections.nq. The reading has no context, and a failure is returned as a
// null pointer with its error dropped, so callers must test the result.
std::shared_ptr<NQWorkWithLayoutElementContent> defaultContent(const std::optional<std::string>& sectionName,
                                                               std::string_view display) {
    NQValueDictionaryBuilder metadata;
    metadata.set("@display", NQValue::string(display));
    metadata.set("@controlName", NQValue::string(sectionName.value_or("AllSections") + ".nq"));
    if (sectionName) {
        metadata.set("@content", NQValue::string(*sectionName));
    }
    NQReadContext reading;
    auto content =
        NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementContent>(
            reading, metadata.build(), nullptr);
    return content ? std::static_pointer_cast<NQWorkWithLayoutElementContent>(*content) : nullptr;
}

} // namespace

NQResult<NQWorkWithLayoutElement::Element>
NQWorkWithLayoutElementContent::workWithLayoutElementInstanceClassFromMentadata(NQReadContext& reading,
                                                                                const NQValue& metadata,
                                                                                const Context*) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            reading.located(NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                invalidMetadataMessage)));
    }
    // The class has to be settled here, before the element exists, because the auto-grow flag
    // lives in the derived class. The loaded values are then thrown away and read again when the
    // element is initialized.
    if (loadContentAndDisplay(metadata).display == Display::Inline) {
        return Element(std::make_shared<NQWorkWithLayoutElementContentWithAutoGrow>());
    }
    return Element(std::make_shared<NQWorkWithLayoutElementContent>());
}

NQWorkWithLayoutElementContent::ContentAndDisplay
NQWorkWithLayoutElementContent::loadContentAndDisplay(const NQValue& metadata) {
    ContentAndDisplay loaded;
    loaded.content = NQUtilities::nonEmptyStringFromObject(metadata["@content"]);
    // The prefix is matched with its exact case and its trailing space: "Section: General" becomes
    // "General", while "section: General" is kept whole.
    if (loaded.content && loaded.content->starts_with(sectionPrefix)) {
        loaded.content->erase(0, sectionPrefix.size());
    }
    // This is the starting value that remains when "@display" is missing or unknown.
    loaded.display = loaded.content ? Display::Inline : Display::None;
    const std::optional<std::string> display = NQUtilities::nonEmptyStringFromObject(metadata["@display"]);
    if (!display) {
        return loaded;
    }
    // With a section named, "tab" fails this test and matches neither of the others, so the
    // display stays inline. For example, "General" with "tab" gives Inline, and "tab" alone gives
    // Tab.
    if (!loaded.content && NQString::equalsIgnoringCase(*display, "tab")) {
        loaded.display = Display::Tab;
    } else if (NQString::equalsIgnoringCase(*display, "link")) {
        loaded.display = Display::Link;
    } else if (NQString::equalsIgnoringCase(*display, "inline")) {
        loaded.display = Display::Inline;
    }
    return loaded;
}

std::shared_ptr<NQWorkWithLayoutElementContent>
NQWorkWithLayoutElementContent::defaultLinkWorkWithLayoutElementContentWithComponenet(
    const std::optional<std::string>& sectionName) {
    return defaultContent(sectionName, "link");
}

std::shared_ptr<NQWorkWithLayoutElementContent>
NQWorkWithLayoutElementContent::defaultInlineWorkWithLayoutElementContentWithComponenet(
    const std::optional<std::string>& sectionName) {
    return defaultContent(sectionName, "inline");
}

std::optional<NQError> NQWorkWithLayoutElementContent::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // The base reads its part first, and an error from it ends the reading before a field of this
    // class is set.
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    ContentAndDisplay loaded = loadContentAndDisplay(metadata);
    _content = std::move(loaded.content);
    _display = loaded.display;
    _showSectionTitle = NQUtilities::boolFromValue(metadata["@showSectionTitle"]);
    _tabSectionClassFullName = NQUtilities::nonEmptyStringFromObject(metadata["@tabSectionClass"]);
    // Without a section there is nothing to pass parameters to, so the descriptor is not read and
    // bad parameters in such metadata raise no error here.
    if (_content) {
        _parametersDescriptor =
            NQ_TRY(NQWorkWithLayoutElementParametersFromMetadata(reading, metadata, context));
    }
    return std::nullopt;
}

std::optional<std::string> NQWorkWithLayoutElementContent::layoutElementContentClassFullName() const {
    // The stored class is reported for a tab alone; tabSectionClassFullName() still returns it for
    // the other displays.
    return _display == Display::Tab ? _tabSectionClassFullName : std::nullopt;
}

std::shared_ptr<NQActionParametersDescriptor>
NQWorkWithLayoutElementContent::layoutElementContentParametersDescriptor() const {
    return _parametersDescriptor;
}

void NQWorkWithLayoutElementContent::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_content, contentKey);
    // The display is archived as its number, so reordering the enumerators would change the
    // meaning of existing archives.
    coder.encodeInteger(static_cast<uint8_t>(_display), displayKey);
    coder.encodeBool(_showSectionTitle, showSectionTitleKey);
    coder.encodeString(_tabSectionClassFullName, tabSectionClassKey);
    coder.encodeObject(_parametersDescriptor, parametersKey);
}

bool NQWorkWithLayoutElementContent::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto content = NQDecodeNullableString(coder, contentKey);
    auto display = NQDecodeOptionalUInt8(coder, displayKey);
    auto tabSectionClass = NQDecodeNullableString(coder, tabSectionClassKey);
    auto parameters = NQDecodeOptionalObject<NQActionParameters>(coder, parametersKey);
    // The range test keeps the later cast from producing a value beyond Link, and it must follow
    // the test of display itself, which it dereferences. The fields of this class are assigned
    // after the whole check, although the base has been restored by then.
    if (!content || !display || *display > static_cast<uint8_t>(Display::Link) || !tabSectionClass ||
        !parameters) {
        return false;
    }
    _content = std::move(*content);
    _display = static_cast<Display>(*display);
    // A missing title flag counts as false and does not refuse the archive, unlike a failed
    // decoding of the values above.
    _showSectionTitle = coder.decodeBool(showSectionTitleKey).value_or(false);
    _tabSectionClassFullName = std::move(*tabSectionClass);
    _parametersDescriptor = std::move(*parameters);
    return true;
}
