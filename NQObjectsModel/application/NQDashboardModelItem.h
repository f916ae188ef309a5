#pragma once

#include "NQObjectsModel/application/NQMenuItem.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <memory>
#include <optional>
#include <string>

class NQEventDescriptor;

// One item of a dashboard: the event that runs when the user picks it, with
// its title (the element name, untranslated), image and style class. Its
// parent is its dashboard.
class NQDashboardModelItem : public NQNamedModelObjectChild, public NQMenuItem {
public:
    NQ_OBJECT_CLASS(NQDashboardModelItem)

    // The event is required.
    NQDashboardModelItem(std::shared_ptr<NQEventDescriptor> eventDescriptor, std::optional<std::string> title,
                         std::optional<std::string> imageName, std::optional<std::string> styleClassName);
    // The empty instance that an archive fills.
    NQDashboardModelItem() = default;

    const std::shared_ptr<NQEventDescriptor>& eventDescriptor() const { return _eventDescriptor; }

    std::optional<std::string> menuItemName() const override;
    std::optional<std::string> menuItemTitle() const override;
    std::optional<std::string> menuItemImageName() const override { return _imageName; }
    std::shared_ptr<NQActionDescriptor> menuItemActionDescriptor() const override;
    std::optional<std::string> menuItemStyleClassName() const override { return _styleClassName; }
    std::optional<std::string> menuItemThemeClassFullName() const { return _styleClassName; }

    std::string description() const override;

    // "eventDesc.nq" (required, an event), "imageName.nq" and "classFullName.nq"
    // (absent or strings).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEventDescriptor> _eventDescriptor;
    std::optional<std::string> _imageName;
    std::optional<std::string> _styleClassName;
};

// A title of a dashboard or of one of its items in the current language of
// the object's model: the text itself when the object has no model or the
// model no current language.
std::optional<std::string> NQDashboardTranslatedTitle(const NQModelObject& object,
                                                      const std::optional<std::string>& title);
