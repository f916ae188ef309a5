/*
 * Builds, serves and archives a dashboard. create() constructs the object from its contents and
 * then links the items to it, while the archive path fills a default-constructed instance through
 * initWithCoder(). Two event lists are kept apart, and menuNotificationEvents() joins them on
 * first read into a cached list that setMenuNotificationEvents() can replace. That cache has its
 * own mutex and is not archived, so a replaced list does not outlive an archive round trip.
 */
#include "NQObjectsModel/application/NQDashboardModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/application/NQDashboardModelItem.h"
#include "NQObjectsModel/application/NQMenuItem.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQDashboardModel)

namespace {
constexpr std::string_view defaultTitle = "Menu";

// Both encodeWithCoder() and initWithCoder() use these keys, so changing one cuts off the values
// in archives already written.
constexpr std::string_view titleKey = "title.nq";
constexpr std::string_view backgroundKey = "background.nq";
constexpr std::string_view headerKey = "header.nq";
constexpr std::string_view itemsKey = "items.nq";
constexpr std::string_view notificationsKey = "notifications.nq";
constexpr std::string_view eventsKey = "events.nq";
constexpr std::string_view controlTypeKey = "controlType.nq";
constexpr std::string_view showApplicationBarsKey = "showApplicationBars.nq";
constexpr std::string_view showLogoutKey = "showLogout.nq";
constexpr std::string_view applicationBarsClassNameKey = "appBarsClassName.nq";
constexpr std::string_view styleClassNameKey = "class.nq";

// Items and events are held by the interface they answer; the archive holds the objects.
template <typename Interface>
std::vector<std::shared_ptr<const NQObject>>
archivedObjects(NQKeyedArchiver& coder, const std::vector<std::shared_ptr<Interface>>& list) {
    // The order of the list is kept, which is the order the items and events have again after
    // decoding.
    std::vector<std::shared_ptr<const NQObject>> objects;
    objects.reserve(list.size());
    for (const auto& element : list) {
        objects.push_back(coder.objectOf(element));
    }
    return objects;
}
} // namespace

std::shared_ptr<NQDashboardModel> NQDashboardModel::create(std::string name, const NQValue& instanceProperties,
                                                           Contents contents) {
    auto dashboard =
        std::make_shared<NQDashboardModel>(ConstructionKey(), std::move(name), instanceProperties, std::move(contents));
    // The parent link needs the finished shared pointer, which does not exist yet inside the
    // constructor, so it is made here. Items that do not implement NQModelObjectChildInternal are
    // passed over.
    for (const auto& item : dashboard->_items) {
        if (auto child = std::dynamic_pointer_cast<NQModelObjectChildInternal>(item)) {
            child->assignParentModelObject(dashboard);
        }
    }
    return dashboard;
}

std::shared_ptr<NQDashboardModel> NQDashboardModel::create(std::string name, const NQValue& instanceProperties) {
    return create(std::move(name), instanceProperties, Contents());
}

// The title is moved out only when it is present and not empty, so the stored title starts out
// non-empty: both an absent title and "" give "Menu".
NQDashboardModel::NQDashboardModel(ConstructionKey, std::string name, const NQValue& instanceProperties,
                                   Contents contents)
    : NQQVObjectModel(std::move(name), instanceProperties),
      _nonTranslatedTitle(contents.title && !contents.title->empty() ? std::move(*contents.title)
                                                                      : std::string(defaultTitle)),
      _backgroundImageName(std::move(contents.backgroundImageName)),
      _headerImageName(std::move(contents.headerImageName)), _items(std::move(contents.items)),
      _events(std::move(contents.events)), _notificationEvents(std::move(contents.notifications)),
      _showApplicationBars(contents.showApplicationBars),
      _applicationBarsClassName(std::move(contents.applicationBarsClassName)),
      _showLogoutButton(contents.showLogoutButton), _styleClassName(std::move(contents.styleClassName)),
      _controlType(contents.controlType) {}

// Gives the untranslated title when no model, application model or resources can be reached.
std::optional<std::string> NQDashboardModel::menuTitle() const {
    return NQDashboardTranslatedTitle(*this, _nonTranslatedTitle);
}

// Notification events [A] and events [B, C] give [A, B, C]. The caller gets a copy, so changing it
// does not touch the cached list. The lock covers both the check and the filling, so concurrent
// first reads build the list once.
NQDashboardModel::Events NQDashboardModel::menuNotificationEvents() const {
    std::scoped_lock lock(_combinedNotificationsMutex);
    if (!_combinedNotifications) {
        Events combined = _notificationEvents;
        combined.insert(combined.end(), _events.begin(), _events.end());
        _combinedNotifications = std::move(combined);
    }
    return *_combinedNotifications;
}

// Called before the first read, this keeps the joined list from being built at all. An empty list
// counts as a replacement too, because the optional then holds a value.
void NQDashboardModel::setMenuNotificationEvents(Events events) {
    std::scoped_lock lock(_combinedNotificationsMutex);
    _combinedNotifications = std::move(events);
}

void NQDashboardModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQQVObjectModel::encodeWithCoder(coder);
    coder.encodeString(_nonTranslatedTitle, titleKey);
    coder.encodeString(_backgroundImageName, backgroundKey);
    coder.encodeString(_headerImageName, headerKey);
    coder.encodeObjectArray(archivedObjects(coder, _items), itemsKey);
    // The two lists are written separately and without the joined one, so that decoding can
    // restore each and join them again on demand.
    coder.encodeObjectArray(archivedObjects(coder, _notificationEvents), notificationsKey);
    coder.encodeObjectArray(archivedObjects(coder, _events), eventsKey);
    coder.encodeInteger(static_cast<int64_t>(_controlType), controlTypeKey);
    coder.encodeBool(_showApplicationBars, showApplicationBarsKey);
    coder.encodeBool(_showLogoutButton, showLogoutKey);
    coder.encodeString(_applicationBarsClassName, applicationBarsClassNameKey);
    coder.encodeString(_styleClassName, styleClassNameKey);
}

bool NQDashboardModel::initWithCoder(NQKeyedUnarchiver& coder) {
    {
        // Drops a list joined from the previous events, which would otherwise hide the decoded
        // ones. The lock ends with this block, before any decoding starts.
        std::scoped_lock lock(_combinedNotificationsMutex);
        _combinedNotifications.reset();
    }
    if (!NQQVObjectModel::initWithCoder(coder)) {
        return false;
    }
    // The nullable strings have two layers: an empty outer optional means decoding failed, an
    // empty inner one means the archive holds no string, which is allowed.
    auto background = NQDecodeNullableString(coder, backgroundKey);
    auto header = NQDecodeNullableString(coder, headerKey);
    auto applicationBarsClassName = NQDecodeNullableString(coder, applicationBarsClassNameKey);
    auto styleClassName = NQDecodeNullableString(coder, styleClassNameKey);
    auto title = coder.decodeString(titleKey);
    auto items = coder.decodeObjectArray<NQMenuItem>(itemsKey);
    auto notifications = coder.decodeObjectArray<NQEventDescriptor>(notificationsKey);
    auto events = coder.decodeObjectArray<NQEventDescriptor>(eventsKey);
    auto controlCode = NQDecodeOptionalUInt8(coder, controlTypeKey);
    // A code that matches no control type, such as 4, makes the whole decoding fail instead of
    // falling back to Default.
    auto controlType = controlCode ? NQMenuControlTypeFromRawValue(*controlCode) : std::nullopt;
    // Everything is decoded into locals and checked before the first assignment, so a failure here
    // leaves this class's archived fields as they were; the base may already have changed.
    if (!background || !header || !applicationBarsClassName || !styleClassName || !title || !items ||
        !notifications || !events || !controlType) {
        return false;
    }
    _nonTranslatedTitle = std::move(*title);
    _backgroundImageName = std::move(*background);
    _headerImageName = std::move(*header);
    _items = std::move(*items);
    _notificationEvents = std::move(*notifications);
    _events = std::move(*events);
    _controlType = *controlType;
    // A missing switch decodes as false for both, although a dashboard built from default Contents
    // shows the application bars.
    _showApplicationBars = coder.decodeBool(showApplicationBarsKey).value_or(false);
    _showLogoutButton = coder.decodeBool(showLogoutKey).value_or(false);
    _applicationBarsClassName = std::move(*applicationBarsClassName);
    _styleClassName = std::move(*styleClassName);
    return true;
}
