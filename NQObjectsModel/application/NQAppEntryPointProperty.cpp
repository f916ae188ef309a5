/*
 * Splits an entry point's deep-link property into its separate addresses, as a fresh list on each
 * call.
 */
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"

#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQStringComponents.h"

std::vector<std::string>
NQAppEntryPointDeepLinkBaseURLs(const std::shared_ptr<const NQApplicationEntryPoint>& entryPoint) {
    std::vector<std::string> urls;
    if (!entryPoint) {
        return urls;
    }
    NQValue property = entryPoint->valueForAppEntryPointProperty(NQAppEntryPointProperty::appDeepLinkBaseURL);
    // The pieces are views into the text held by property, so that local must live until they are
    // copied. "a;;b" gives "a", "" and "b".
    if (std::optional<std::string_view> text = property.asString()) {
        for (std::string_view url : NQComponentsSeparatedByCharacter(*text, ';')) {
            urls.emplace_back(url);
        }
    }
    return urls;
}
