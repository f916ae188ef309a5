/*
 * Reads and changes the token options kept as two dictionary properties of a model, one custom and
 * one default. A lookup layers them: custom options first, then the model's defaults, then those
 * of a design system. Both setters run updateDesignSystemTokenOption on the main queue, and it
 * compares the value in force before and after the write to decide what to post.
 */
#include "NQObjectsModel/model/NQModel.h"

#include "NQFoundation/core/NQMutablePropertiesObject.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

namespace {

NQDesignSystemTokenOptions storedOptions(const NQMutablePropertiesObject& properties,
                                         const std::string& name) {
    // A property that is missing or is not a dictionary of strings reads as no options, so callers
    // need not tell these cases apart.
    return NQDesignSystemTokenOptionsFromValue(properties.propertyForKey(name))
        .value_or(NQDesignSystemTokenOptions());
}

std::optional<std::string> valueFor(const NQDesignSystemTokenOptions& options, const std::string& name) {
    const auto found = options.find(name);
    return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace

NQDesignSystemTokenOptions NQModel::designSystemTokenDefaultOptions() const {
    return storedOptions(*_properties, NQDesignSystemTokenDefaultOptionsPropertyName);
}

NQDesignSystemTokenOptions NQModel::designSystemTokenCustomOptions() const {
    return storedOptions(*_properties, NQDesignSystemTokenCustomOptionsPropertyName);
}

NQDesignSystemTokenOptions
NQModel::designSystemTokenOptions(const std::shared_ptr<NQDesignSystemObject>& withDefaultFrom) {
    NQDesignSystemTokenOptions options = designSystemTokenCustomOptions();
    // std::map::merge adds only names not yet present, so the order of the merges is the
    // precedence. With custom {size: L}, model default {size: M, tone: warm} and design-system
    // default {tone: cold}, the result is {size: L, tone: warm}.
    options.merge(designSystemTokenDefaultOptions());
    if (withDefaultFrom) {
        if (auto designSystemDefaults = withDefaultFrom->allTokensDefaultOptions()) {
            options.merge(*designSystemDefaults);
        }
    }
    return options;
}

NQDesignSystemTokenOptions NQModel::designSystemTokenOptions() {
    return designSystemTokenOptions(std::dynamic_pointer_cast<NQDesignSystemObject>(currentStyleObject()));
}

void NQModel::setDesignSystemTokenOption(const std::string& name, const std::optional<std::string>& value) {
    // The block borrows name and value by reference, so it must finish before this call returns.
    nq_dispatch_sync_on_main_queue([&] { updateDesignSystemTokenOption(name, value, true, true); });
}

void NQModel::setDesignSystemTokenDefaultOption(const std::string& name,
                                                const std::optional<std::string>& value,
                                                bool postChangedNotifications) {
    nq_dispatch_sync_on_main_queue(
        [&] { updateDesignSystemTokenOption(name, value, false, postChangedNotifications); });
}

void NQModel::updateDesignSystemTokenOption(const std::string& name, const std::optional<std::string>& value,
                                            bool custom, bool postChangedNotifications) {
    const std::string& propertyName =
        custom ? NQDesignSystemTokenCustomOptionsPropertyName : NQDesignSystemTokenDefaultOptionsPropertyName;
    NQDesignSystemTokenOptions options = storedOptions(*_properties, propertyName);
    const std::optional<std::string> old = valueFor(options, name);
    // This also covers removing an option that is not stored, where both sides are none: nothing
    // is written or posted.
    if (old == value) {
        return;
    }
    // This must be read before the property is written, because it is computed from the stored
    // options.
    const std::optional<std::string> inForceBefore = valueFor(designSystemTokenOptions(), name);
    if (value) {
        options[name] = *value;
    } else {
        // Removing an option uncovers the next layer, so the value in force may become a default
        // rather than none.
        options.erase(name);
    }
    _properties->setProperty(NQValueFromDesignSystemTokenOptions(options), propertyName);
    if (!postChangedNotifications) {
        return;
    }
    const auto self = sharedAs<NQModel>();
    const NQValue userInfo =
        NQValue::dictionary({{NQDesignSystemTokenOptionChangedNameKey, NQValue::string(name)}});
    const auto center = NQNotificationCenter::defaultCenter();
    if (custom) {
        // This is posted even when the value in force stays the same, as when a custom option is
        // set to the text its default already has.
        center->postNotification(NQDesignSystemTokenOptionChangedCustomInternal, self, userInfo);
    }
    // A changed default that a custom option of the same name covers leaves the value in force
    // alone, so neither of these two is posted.
    if (valueFor(designSystemTokenOptions(), name) != inForceBefore) {
        center->postNotification(NQDesignSystemTokenOptionChangedInternal, self, userInfo);
        center->postNotification(NQDesignSystemTokenOptionChangedNotification, self, userInfo);
    }
}
