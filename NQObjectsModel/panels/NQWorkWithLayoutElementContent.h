#pragma once

#include "NQObjectsModel/panels/NQLayoutElementContent.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <optional>
#include <string>

class NQActionParameters;

// A section content ("allContent" or "oneContent"): the section "@content"
// names (a leading "Section: " dropped; none for all sections), shown as
// "@display" says, with its title or not, the style class of its tab, and
// the parameters the section receives (read only when a section is named).
// An inline content is an NQWorkWithLayoutElementContentWithAutoGrow.
class NQWorkWithLayoutElementContent : public NQWorkWithLayoutElement, public virtual NQLayoutElementContent {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementContent)

    static constexpr std::string_view invalidMetadataMessage = "Content layout element has invalid metadata";

    NQWorkWithLayoutElementContent() = default;

    // The inline kind for an inline display, else this one; metadata that is
    // no dictionary is refused before any element is made.
    static NQResult<Element> workWithLayoutElementInstanceClassFromMentadata(NQReadContext& reading,
                                                                             const NQValue& metadata,
                                                                             const Context* context);
    struct ContentAndDisplay {
        std::optional<std::string> content;
        NQLayoutElementContentDisplayType display = NQLayoutElementContentDisplayType::None;
    };
    // Inline with a section named, else none; a "@display" of "tab" (in any
    // case) without a section gives a tab, otherwise "link" a link and
    // "inline" inline (in any case), and any other text changes nothing.
    static ContentAndDisplay loadContentAndDisplay(const NQValue& metadata);

    // A content of the section (all sections without a name), shown as a
    // link, with the control name "<name or AllSections>.nq".
    static std::shared_ptr<NQWorkWithLayoutElementContent>
    defaultLinkWorkWithLayoutElementContentWithComponenet(const std::optional<std::string>& sectionName);
    // The same shown inline, of the inline kind.
    static std::shared_ptr<NQWorkWithLayoutElementContent>
    defaultInlineWorkWithLayoutElementContentWithComponenet(const std::optional<std::string>& sectionName);

    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Content; }

    const std::optional<std::string>& tabSectionClassFullName() const { return _tabSectionClassFullName; }
    const std::shared_ptr<NQActionParameters>& parametersDescriptor() const { return _parametersDescriptor; }

    std::optional<std::string> layoutElementContent() const override { return _content; }
    NQLayoutElementContentDisplayType layoutElementContentDisplay() const override { return _display; }
    std::optional<std::string> layoutElementContentClassFullName() const override;
    bool layoutElementContentShowTitle() const override { return _showSectionTitle; }
    std::shared_ptr<NQActionParametersDescriptor> layoutElementContentParametersDescriptor() const override;

    // The base's keys, then "content.nq", "display.nq", "showSectionTitle.nq",
    // "contentThemeClass.nq", "parametersDesc.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _content;
    NQLayoutElementContentDisplayType _display = NQLayoutElementContentDisplayType::None;
    bool _showSectionTitle = false;
    std::optional<std::string> _tabSectionClassFullName;
    std::shared_ptr<NQActionParameters> _parametersDescriptor;
};
