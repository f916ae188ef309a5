#pragma once

#include "NQObjectsModel/panels/NQQVObjectModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQWorkWithActions;
class NQWorkWithLevel;

// A work-with object, built on a business component, or a stand-alone
// panel: its levels (the first is the root level) and the events it
// handles for notifications. Built once, read-only afterwards.
class NQWorkWithModel : public NQQVObjectModel {
public:
    NQ_OBJECT_CLASS(NQWorkWithModel)

    using Levels = std::vector<std::shared_ptr<NQWorkWithLevel>>;

    // The empty object that an archive fills.
    NQWorkWithModel() = default;
    // The object, owner of its levels. The base reads the instance properties.
    static std::shared_ptr<NQWorkWithModel> make(std::string name,
                                                 std::optional<std::string> businessComponent, Levels levels,
                                                 std::shared_ptr<NQWorkWithActions> notifications,
                                                 const NQValue& instanceProperties);
    // No business component, levels or notifications.
    static std::shared_ptr<NQWorkWithModel> make(std::string name, const NQValue& instanceProperties);
    NQWorkWithModel(std::string name, std::optional<std::string> businessComponent, Levels levels,
                    std::shared_ptr<NQWorkWithActions> notifications, const NQValue& instanceProperties);

    std::optional<std::string> businessComponent() const override { return _businessComponent; }
    const Levels& levels() const { return _levels; }
    const std::shared_ptr<NQWorkWithActions>& notifications() const { return _notifications; }

    // The first level; none when there is none.
    std::shared_ptr<NQWorkWithLevel> workWithLevelRoot() const;
    // The first level whose name is the name, ignoring case.
    std::shared_ptr<NQWorkWithLevel> workWithLevelForName(std::optional<std::string_view> name) const;

    std::string description() const override;

    // After the base's keys: "businessComponent.nq", "levels.nq" (required), "notifications.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _businessComponent;
    Levels _levels;
    std::shared_ptr<NQWorkWithActions> _notifications;
};
