#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/application/NQSchemeURLConverter.h"

#include <map>
#include <mutex>

namespace {

struct ConverterRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NQSchemeURLConverter>, std::less<>> converters;
};

ConverterRegistry& converterRegistry() {
    static ConverterRegistry registry;
    return registry;
}

} // namespace

void NQEntityHelper::registerNSURLConverter(std::shared_ptr<NQSchemeURLConverter> converter,
                                            std::string_view scheme) {
    ConverterRegistry& registry = converterRegistry();
    std::scoped_lock lock(registry.mutex);
    registry.converters[std::string(scheme)] = std::move(converter);
}

std::shared_ptr<NQSchemeURLConverter> NQEntityHelper::urlConverterForNQScheme(std::string_view scheme) {
    ConverterRegistry& registry = converterRegistry();
    std::scoped_lock lock(registry.mutex);
    auto found = registry.converters.find(scheme);
    return found == registry.converters.end() ? nullptr : found->second;
}

NQURL NQEntityHelper::urlFromNQSchemeURL(const NQURL& url) {
    if (url.scheme().empty()) {
        return url;
    }
    if (auto converter = urlConverterForNQScheme(url.scheme())) {
        if (std::optional<NQURL> converted = converter->convertNQSchemeAbsoluteURL(url)) {
            return *converted;
        }
    }
    return url;
}
