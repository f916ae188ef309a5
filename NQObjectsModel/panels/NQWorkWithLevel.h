#pragma once

#include "NQObjectsModel/model/NQDescriptionElement.h"

#include <memory>
#include <optional>
#include <string>

class NQWorkWithDetail;
class NQWorkWithModel;

// One level of a work-with object: its list panel and its detail panel.
class NQWorkWithLevel : public NQDescriptionElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithLevel)

    // The empty object that an archive fills.
    NQWorkWithLevel() = default;
    // The level, owner of its list and detail; its work-with object is set by that object.
    static std::shared_ptr<NQWorkWithLevel> make(std::optional<std::string> name,
                                                 std::optional<std::string> description,
                                                 std::shared_ptr<NQWorkWithDetail> list = nullptr,
                                                 std::shared_ptr<NQWorkWithDetail> detail = nullptr);
    NQWorkWithLevel(std::optional<std::string> name, std::optional<std::string> description,
                    std::shared_ptr<NQWorkWithDetail> list, std::shared_ptr<NQWorkWithDetail> detail);

    std::shared_ptr<NQWorkWithModel> workWithModel() const { return _workWithModel.lock(); }
    void setWorkWithModel(const std::shared_ptr<NQWorkWithModel>& model) { _workWithModel = model; }
    const std::shared_ptr<NQWorkWithDetail>& list() const { return _list; }
    const std::shared_ptr<NQWorkWithDetail>& detail() const { return _detail; }

    // After the base's keys: "wwModel.nq" (conditional), "list.nq", "detail.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::weak_ptr<NQWorkWithModel> _workWithModel;
    std::shared_ptr<NQWorkWithDetail> _list;
    std::shared_ptr<NQWorkWithDetail> _detail;
};
