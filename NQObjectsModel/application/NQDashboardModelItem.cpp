/*
 * Implements a dashboard's menu item, which pairs an event with a title, an image name and a style
 * class, and the title translation that the dashboard shares. The title is stored as the base's
 * name, whereas the menu item's name and action are read from the event on each call. Translation
 * goes from the object to its model, the application model and its resources, and falls back to
 * the title as given.
 */
#include "NQObjectsModel/application/NQDashboardModelItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQActionDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQDashboardModelItem)

namespace {
constexpr std::string_view eventDescriptorKey = "eventDesc.nq";
constexpr std::string_view imageNameKey = "imageName.nq";
constexpr std::string_view styleClassNameKey = "classFullName.nq";
} // namespace

std::optional<std::string> NQDashboardTranslatedTitle(const NQModelObject& object,
                                                      const std::optional<std::string>& title) {
    auto model = object.nqModel();
    auto container = model ? model->appModel() : nullptr;
    // Without a model, an application model or resources the title comes back unchanged, so an
    // object not yet attached to a model still shows its raw text.
    if (!container || !container->resources()) {
        return title;
    }
    return container->resources()->translationForMessage(title);
}

// The title goes to the base as name(), so it has no field or archive key in this class.
NQDashboardModelItem::NQDashboardModelItem(std::shared_ptr<NQEventDescriptor> eventDescriptor,
                                           std::optional<std::string> title, std::optional<std::string> imageName,
                                           std::optional<std::string> styleClassName)
    : NQNamedModelObjectChild(std::move(title)), _eventDescriptor(std::move(eventDescriptor)),
      _imageName(std::move(imageName)), _styleClassName(std::move(styleClassName)) {}

// This is the event's name, not name(), which holds the title; without an event there is none.
std::optional<std::string> NQDashboardModelItem::menuItemName() const {
    return _eventDescriptor ? _eventDescriptor->eventName() : std::nullopt;
}

std::optional<std::string> NQDashboardModelItem::menuItemTitle() const {
    // An absent title stays absent and is never handed to the translation.
    if (!name()) {
        return std::nullopt;
    }
    return NQDashboardTranslatedTitle(*this, name());
}

std::shared_ptr<NQActionDescriptor> NQDashboardModelItem::menuItemActionDescriptor() const {
    return _eventDescriptor ? _eventDescriptor->eventRootActionDescriptor() : nullptr;
}

std::string NQDashboardModelItem::description() const {
    // The event is held by its interface, so it is cast to NQObject to reach description(). A null
    // event, or one that is no NQObject, prints as "(null)".
    auto event = std::dynamic_pointer_cast<const NQObject>(_eventDescriptor);
    return NQNamedModelObjectChild::description() + "\n\ttitle: " + NQDescriptionText(name()) +
           "\n\timageName: " + NQDescriptionText(_imageName) +
           "\n\tevent: " + (event ? event->description() : std::string("(null)")) +
           "\n\tstyleClassName: " + NQDescriptionText(_styleClassName);
}

void NQDashboardModelItem::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    // The archiver takes objects, so objectOf() turns the interface pointer into the object behind
    // it.
    coder.encodeObject(coder.objectOf(_eventDescriptor), eventDescriptorKey);
    coder.encodeString(_imageName, imageNameKey);
    coder.encodeString(_styleClassName, styleClassNameKey);
}

bool NQDashboardModelItem::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    auto event = coder.decodeObjectOfClass<NQEventDescriptor>(eventDescriptorKey);
    auto imageName = NQDecodeNullableString(coder, imageNameKey);
    auto styleClassName = NQDecodeNullableString(coder, styleClassNameKey);
    // The event is required, so a null result fails the decoding. For the image name and style
    // class only a decoding error fails; a null string is accepted and leaves the inner optional
    // empty.
    if (!event || !imageName || !styleClassName) {
        return false;
    }
    // Assigned only after all three values have passed, so a failed decoding leaves these fields
    // untouched.
    _eventDescriptor = std::move(event);
    _imageName = std::move(*imageName);
    _styleClassName = std::move(*styleClassName);
    return true;
}
