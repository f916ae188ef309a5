/*
 * Builds, links and archives one section of a detail panel. Captions are cleaned before the base
 * panel stores them, and the default event is found by name once, at construction, then kept as an
 * index into the events of the actions. The way up to detail, level and model goes through a weak
 * reference to the list of sections, so those lookups give null until the list has set itself and
 * after it is gone.
 */
#include "NQObjectsModel/panels/NQWorkWithSection.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"

#include <algorithm>
#include <cstdint>
#include <limits>

NQ_REGISTER_CODING_CLASS(NQWorkWithSection)

namespace {

constexpr std::string_view nameKey = "name.nq";
constexpr std::string_view defaultActionKey = "defaultAction.nq";
constexpr std::string_view workWithSectionsKey = "wwSections.nq";
constexpr std::string_view linkClassKey = "linkClass.nq";
constexpr std::string_view selectedImageKey = "selectedImage.nq";
constexpr std::string_view unselectedImageKey = "unselectedImage.nq";

// How the archive writes "no default event".
constexpr int64_t archivedNotFound = std::numeric_limits<int64_t>::max();

constexpr std::string_view toStringSuffix = ".tostring()";

} // namespace

// Each of the three steps works on its own, so a caption without "=" or suffix passes the first
// two unchanged. With ="General".ToString() the first step leaves "General".ToString(), the second
// "General" in its quotes and the third the bare word General.
std::optional<std::string> NQWorkWithSection::sectionCaption(const std::optional<std::string>& caption) {
    if (!caption) {
        return std::nullopt;
    }
    std::string_view text = *caption;
    if (text.starts_with('=')) {
        text.remove_prefix(1);
    }
    // The size test must come first: for the text "ab" the unsigned 2 - 11 would wrap round to a
    // huge offset and substr would throw.
    if (text.size() >= toStringSuffix.size() &&
        NQString::equalsIgnoringCase(text.substr(text.size() - toStringSuffix.size()), toStringSuffix)) {
        text.remove_suffix(toStringSuffix.size());
    }
    return NQUtilities::stringByRemovingEnclosingQuotes(text);
}

// The caption has to be changed before the base takes the panel fields, hence the lambda in the
// base initializer. The default action's name is not moved out of fields, because the body still
// compares the events with it.
NQWorkWithSection::NQWorkWithSection(SectionFields fields)
    : NQWorkWithPanelBase([&fields] {
          fields.panel.caption = sectionCaption(fields.panel.caption);
          return std::move(fields.panel);
      }()),
      _name(std::move(fields.name)), _linkClassFullName(std::move(fields.linkClassFullName)),
      _selectedImageName(std::move(fields.selectedImageName)),
      _unselectedImageName(std::move(fields.unselectedImageName)) {
    if (fields.defaultActionName && actions()) {
        const NQWorkWithActions::Events events = actions()->events();
        auto named = std::ranges::find_if(events, [&](const auto& event) {
            return event && event->eventName() == fields.defaultActionName;
        });
        // The first event of that name wins: with the events Open, Save, Save and the name Save
        // the index is 1. No match leaves NQNotFound.
        if (named != events.end()) {
            _defaultActionIndex = static_cast<std::size_t>(named - events.begin());
        }
    }
}

// The children are adopted once a shared_ptr owns the section, which is not yet so inside the
// constructor; a section built by the constructor alone has not run this step.
std::shared_ptr<NQWorkWithSection> NQWorkWithSection::make(SectionFields fields) {
    auto section = std::make_shared<NQWorkWithSection>(std::move(fields));
    section->adoptChildren();
    return section;
}

std::shared_ptr<NQEventDescriptor> NQWorkWithSection::defaultEventDescriptor() const {
    if (_defaultActionIndex == NQNotFound || !actions()) {
        return nullptr;
    }
    const NQWorkWithActions::Events events = actions()->events();
    // An index read from an archive is checked there only for being negative, so the upper bound
    // is tested here on each call; with 2 events an index of 5 gives null.
    return _defaultActionIndex < events.size() ? events[_defaultActionIndex] : nullptr;
}

std::shared_ptr<NQWorkWithDetail> NQWorkWithSection::workWithDetail() const {
    std::shared_ptr<NQWorkWithSections> sections = workWithSections();
    return sections ? sections->workWithDetail() : nullptr;
}

std::shared_ptr<NQWorkWithLevel> NQWorkWithSection::workWithLevel() const {
    std::shared_ptr<NQWorkWithSections> sections = workWithSections();
    return sections ? sections->workWithLevel() : nullptr;
}

std::shared_ptr<NQWorkWithModel> NQWorkWithSection::workWithModel() const {
    std::shared_ptr<NQWorkWithSections> sections = workWithSections();
    return sections ? sections->workWithModel() : nullptr;
}

std::shared_ptr<NQWorkWithData> NQWorkWithSection::sectionWorkWithData() const {
    return workWithDataForName(dataProviderName());
}

std::optional<std::string> NQWorkWithSection::businessComponentName() const {
    std::shared_ptr<NQWorkWithData> main = sectionWorkWithData();
    return main ? main->bcName() : std::nullopt;
}

std::optional<std::string> NQWorkWithSection::businessComponentLevel() const {
    std::shared_ptr<NQWorkWithData> main = sectionWorkWithData();
    return main ? main->level() : std::nullopt;
}

std::shared_ptr<NQWorkWithData>
NQWorkWithSection::workWithDataForName(const std::optional<std::string>& name) const {
    return NQWorkWithData::workWithDataForDataProviderName(name, data());
}

std::string NQWorkWithSection::description() const {
    return NQWorkWithPanelBase::description() + "\n\tname: " + _name +
           "\n\tdefaultEventDescriptor: " + NQPanelObjectDescription(defaultEventDescriptor()) +
           "\n\tworkWithSections: " + NQPanelObjectDescription(workWithSections()) +
           "\n\tlinkClassFullName: " + NQDescriptionText(_linkClassFullName) +
           "\n\tselectedImageName: " + NQDescriptionText(_selectedImageName) +
           "\n\tunselectedImageName: " + NQDescriptionText(_unselectedImageName);
}

void NQWorkWithSection::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithPanelBase::encodeWithCoder(coder);
    coder.encodeString(_name, nameKey);
    // The archive holds a signed integer, so NQNotFound is mapped to a fixed value of that type
    // and not cast.
    coder.encodeInteger(_defaultActionIndex == NQNotFound ? archivedNotFound
                                                          : static_cast<int64_t>(_defaultActionIndex),
                        defaultActionKey);
    coder.encodeConditionalObject(_workWithSections.lock(), workWithSectionsKey);
    coder.encodeString(_linkClassFullName, linkClassKey);
    coder.encodeString(_selectedImageName, selectedImageKey);
    coder.encodeString(_unselectedImageName, unselectedImageKey);
}

bool NQWorkWithSection::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithPanelBase::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(nameKey);
    auto linkClass = NQDecodeNullableString(coder, linkClassKey);
    auto selectedImage = NQDecodeNullableString(coder, selectedImageKey);
    auto unselectedImage = NQDecodeNullableString(coder, unselectedImageKey);
    // A missing key means index 0, the first event, and not "none", which is written out as the
    // largest value. A key that is there but cannot be decoded gives no value and fails below.
    std::optional<int64_t> defaultAction =
        coder.containsValueForKey(defaultActionKey) ? coder.decodeInt64(defaultActionKey) : int64_t{0};
    // Negative values are refused because the cast to std::size_t would turn -1 into a huge index.
    // The section's own members are assigned only after this test, though the base part is already
    // filled by then.
    if (!name || !linkClass || !selectedImage || !unselectedImage || !defaultAction || *defaultAction < 0) {
        return false;
    }
    _name = std::move(*name);
    _defaultActionIndex =
        *defaultAction == archivedNotFound ? NQNotFound : static_cast<std::size_t>(*defaultAction);
    _workWithSections = coder.decodeWeakObjectOfClass<NQWorkWithSections>(workWithSectionsKey);
    _linkClassFullName = std::move(*linkClass);
    _selectedImageName = std::move(*selectedImage);
    _unselectedImageName = std::move(*unselectedImage);
    return true;
}
