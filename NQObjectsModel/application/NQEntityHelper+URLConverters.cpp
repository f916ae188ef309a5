/*
 * Keeps one process-wide map from URL scheme to converter and uses it to rewrite URLs.
 * Registration and lookup both go through the guarded slot, and schemes match by exact text.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQObjectsModel/application/NQSchemeURLConverter.h"

#include <map>

namespace {

using ConverterMap = std::map<std::string, std::shared_ptr<NQSchemeURLConverter>, std::less<>>;

NQGuardedSlot<ConverterMap>& converterRegistry() {
    static NQGuardedSlot<ConverterMap> registry;
    return registry;
}

} // namespace

void NQEntityHelper::registerNSURLConverter(std::shared_ptr<NQSchemeURLConverter> converter,
                                            std::string_view scheme) {
    // Registering a scheme again replaces its earlier converter.
    converterRegistry().with(
        [&](ConverterMap& converters) { converters[std::string(scheme)] = std::move(converter); });
}

std::shared_ptr<NQSchemeURLConverter> NQEntityHelper::urlConverterForNQScheme(std::string_view scheme) {
    return converterRegistry().with([scheme](const ConverterMap& converters) {
        auto found = converters.find(scheme);
        // The shared pointer is copied out, so the converter stays alive and runs after the slot
        // is released, even if it is replaced meanwhile.
        return found == converters.end() ? nullptr : found->second;
    });
}

NQURL NQEntityHelper::urlFromNQSchemeURL(const NQURL& url) {
    if (url.scheme().empty()) {
        return url;
    }
    if (auto converter = urlConverterForNQScheme(url.scheme())) {
        // A converter that gives none leaves the URL unchanged.
        if (std::optional<NQURL> converted = converter->convertNQSchemeAbsoluteURL(url)) {
            return *converted;
        }
    }
    return url;
}
