/*
 * Builds the URL of a prompt's after-service from the URI that the implementing class supplies.
 */
#include "NQObjectsModel/panels/NQEntityRulePrompt.h"

#include "NQObjectsModel/datatypes/NQEntityHelper.h"

std::optional<NQURL> NQEntityRulePrompt::entityRulePromptAfterServiceURL() const {
    std::optional<std::string> service = entityRulePromptAfterServiceURI();
    return service ? NQEntityHelper::serverURLWithPathSegments(*service) : std::nullopt;
}
