#pragma once

#include "NQFoundation/core/NQNotFound.h"
#include "NQObjectsModel/panels/NQWorkWithPanelBase.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class NQEventDescriptor;
class NQWorkWithDetail;
class NQWorkWithSections;

// One section of a detail panel: a panel of its own, named by its code,
// with the style class of the link that opens it, the images of its tab and
// the index of its default event.
class NQWorkWithSection : public NQWorkWithPanelBase {
public:
    NQ_OBJECT_CLASS(NQWorkWithSection)

    struct SectionFields {
        std::string name;
        // The panel's fields; the caption as the metadata writes it (see make()).
        Fields panel;
        std::optional<std::string> linkClassFullName;
        std::optional<std::string> selectedImageName;
        std::optional<std::string> unselectedImageName;
        // The name of the default event among the panel's actions, matched exactly.
        std::optional<std::string> defaultActionName;
    };

    // The empty object that an archive fills.
    NQWorkWithSection() = default;
    // The section, parent of its data providers and parameters; its list is
    // set by that list. A caption written as an expression ("=", then a
    // quoted text, then ".ToString()" in any case) keeps the text alone; it
    // is stored untranslated, like every caption, and translated when read.
    static std::shared_ptr<NQWorkWithSection> make(SectionFields fields);
    explicit NQWorkWithSection(SectionFields fields);

    // The caption text of a caption as the metadata writes it.
    static std::optional<std::string> sectionCaption(const std::optional<std::string>& caption);

    const std::string& name() const { return _name; }
    std::shared_ptr<NQWorkWithSections> workWithSections() const { return _workWithSections.lock(); }
    void setWorkWithSections(const std::shared_ptr<NQWorkWithSections>& sections) {
        _workWithSections = sections;
    }
    const std::optional<std::string>& linkClassFullName() const { return _linkClassFullName; }
    const std::optional<std::string>& selectedImageName() const { return _selectedImageName; }
    const std::optional<std::string>& unselectedImageName() const { return _unselectedImageName; }
    // The index of the default event among the events of the actions; NQNotFound for none.
    std::size_t defaultActionIndex() const { return _defaultActionIndex; }
    // The event at that index; none for none, or when the actions hold no event there.
    std::shared_ptr<NQEventDescriptor> defaultEventDescriptor() const;

    // Through the list of sections.
    std::shared_ptr<NQWorkWithDetail> workWithDetail() const;
    std::shared_ptr<NQWorkWithLevel> workWithLevel() const override;
    std::shared_ptr<NQWorkWithModel> workWithModel() const override;

    // The main data provider, and its business component and level.
    std::shared_ptr<NQWorkWithData> sectionWorkWithData() const;
    std::optional<std::string> businessComponentName() const;
    std::optional<std::string> businessComponentLevel() const;
    // The first of the section's data providers named exactly so.
    std::shared_ptr<NQWorkWithData> workWithDataForName(const std::optional<std::string>& name) const;

    std::string description() const override;

    // After the base's keys: "name.nq" (required), "defaultAction.nq" (the
    // largest signed 64-bit integer for none), "wwSections.nq" (conditional),
    // "linkClass.nq", "selectedImage.nq", "unselectedImage.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _name;
    std::size_t _defaultActionIndex = NQNotFound;
    std::weak_ptr<NQWorkWithSections> _workWithSections;
    std::optional<std::string> _linkClassFullName;
    std::optional<std::string> _selectedImageName;
    std::optional<std::string> _unselectedImageName;
};
