#pragma once

#include "NQObjectsModel/panels/NQWorkWithPanelBase.h"

#include <memory>
#include <optional>
#include <string>

class NQWorkWithSections;

// The list panel or the detail panel of a level, with the sections of a detail.
class NQWorkWithDetail : public NQWorkWithPanelBase {
public:
    NQ_OBJECT_CLASS(NQWorkWithDetail)

    // The empty object that an archive fills.
    NQWorkWithDetail() = default;
    // The panel, parent of its data providers and parameters and owner of
    // its sections; its level is set by that level.
    static std::shared_ptr<NQWorkWithDetail> make(Fields fields,
                                                  std::shared_ptr<NQWorkWithSections> sections);
    NQWorkWithDetail(Fields fields, std::shared_ptr<NQWorkWithSections> sections);

    std::shared_ptr<NQWorkWithLevel> workWithLevel() const override { return _workWithLevel.lock(); }
    void setWorkWithLevel(const std::shared_ptr<NQWorkWithLevel>& level) { _workWithLevel = level; }
    // The level's work-with object.
    std::shared_ptr<NQWorkWithModel> workWithModel() const override;
    const std::shared_ptr<NQWorkWithSections>& sections() const { return _sections; }

    // The business component of the main data provider.
    std::optional<std::string> bcName() const;
    // The first of the panel's data providers named exactly so; when it has
    // none and lookInSections is set, the first that a section answers.
    std::shared_ptr<NQWorkWithData> workWithDataForName(const std::optional<std::string>& name,
                                                        bool lookInSections = true) const;

    std::string description() const override;

    // After the base's keys: "wwLevel.nq" (conditional), "sections.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::weak_ptr<NQWorkWithLevel> _workWithLevel;
    std::shared_ptr<NQWorkWithSections> _sections;
};
