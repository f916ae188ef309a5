/*
 * Sorts a metadata string into a variable or an attribute name by its prefix, and answers nothing
 * for any other form.
 */
#include "NQFoundation/utilities/NQObjectHelper.h"

std::optional<NQAttributeOrVariableName> NQObjectHelper::parseAttributeOrVariableName(const NQValue& value) {
    const std::string_view text = value.stringView();
    if (!value.isString() || text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '&') {
        return NQAttributeOrVariableName{std::string(text.substr(1)), NQEntityDataFieldType::Variable};
    }
    const std::size_t identifierLength = NQObjectTypeIdentifierAttribute.size();
    // The two extra characters are the separator, which is skipped unread, and at least one
    // character of name.
    if (text.size() >= identifierLength + 2 && text.starts_with(NQObjectTypeIdentifierAttribute)) {
        return NQAttributeOrVariableName{std::string(text.substr(identifierLength + 1)),
                                         NQEntityDataFieldType::Attribute};
    }
    return std::nullopt;
}
