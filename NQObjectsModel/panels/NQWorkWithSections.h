#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <vector>

class NQWorkWithDetail;
class NQWorkWithLevel;
class NQWorkWithModel;
class NQWorkWithSection;

// The sections of a detail panel, in order.
class NQWorkWithSections : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithSections)

    using Sections = std::vector<std::shared_ptr<NQWorkWithSection>>;

    // The empty object that an archive fills.
    NQWorkWithSections() = default;
    // The list, owner of its sections; its detail is set by that detail.
    static std::shared_ptr<NQWorkWithSections> make(Sections sections);
    explicit NQWorkWithSections(Sections sections);

    const Sections& sections() const { return _sections; }
    std::shared_ptr<NQWorkWithDetail> workWithDetail() const { return _workWithDetail.lock(); }
    void setWorkWithDetail(const std::shared_ptr<NQWorkWithDetail>& detail) { _workWithDetail = detail; }
    // Those of the detail.
    std::shared_ptr<NQWorkWithModel> workWithModel() const;
    std::shared_ptr<NQWorkWithLevel> workWithLevel() const;

    // "sections.nq" (required), "wwDetail.nq" (conditional).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Sections _sections;
    std::weak_ptr<NQWorkWithDetail> _workWithDetail;
};
