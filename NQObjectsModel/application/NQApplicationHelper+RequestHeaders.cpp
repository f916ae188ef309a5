/*
 * Builds the HTTP requests of the application in layers: fixed headers first, then the device
 * description if the URL is on the current application's server, and last the registered
 * extensions, which thus work on a request that already has the standard headers. The extension
 * list is one process-wide object shared by the methods that register, clear and build. The
 * current application model is read anew for each server test, so the same URL can gain or lose
 * the device headers when another application becomes current.
 */
#include "NQObjectsModel/application/NQApplicationHelper.h"

#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/net/NQURLRequest.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/threading/NQCopyOnWriteList.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "NQObjectsModel/application/NQURLRequestExtension.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

namespace {

// A request being built keeps the list it took.
NQCopyOnWriteList<std::shared_ptr<NQURLRequestExtension>>& requestExtensions() {
    // Created on the first call, so an extension can be registered even while other static objects
    // are still being initialised.
    static NQCopyOnWriteList<std::shared_ptr<NQURLRequestExtension>> extensions;
    return extensions;
}

uint16_t portOf(const NQURL& url) {
    // An explicit port wins; otherwise the scheme decides, so an https URL without a port and one
    // with ":443" both give 443. Every scheme but https falls to 80, which is enough here because
    // the server test admits only http and https URLs before it compares ports.
    if (url.port()) {
        return *url.port();
    }
    return NQString::equalsIgnoringCase(url.scheme(), "https") ? 443 : 80;
}

std::optional<std::string> nonEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

bool NQApplicationHelper::isApplicationServerURL(const NQURL& url) {
    auto model = NQApplicationModel::currentModel();
    // These checks must come first: they make sure that the server URL exists and that both URLs
    // have a host before either is dereferenced below.
    if (!model || !isValidServerBaseURL(model->serverBaseUrl()) || !hasHTTPScheme(url) || !url.host()) {
        return false;
    }
    const NQURL& server = *model->serverBaseUrl();
    // The path takes no part, so a URL outside the server's base path still counts when scheme,
    // host and port agree.
    return NQString::equalsIgnoringCase(url.scheme(), server.scheme()) &&
           NQString::equalsIgnoringCase(*url.host(), server.host().value_or("")) && portOf(url) == portOf(server);
}

void NQApplicationHelper::setClientInfoHeaders(NQURLRequest& request) {
    // The origin test sits here and not in the callers, so requestWithURL can call this method for
    // every URL.
    if (!isApplicationServerURL(request.URL())) {
        return;
    }
    request.setValue(std::string("Pocketframe Application"), "Lumaris-Agent");
    request.setValue(NQClientInformation::deviceUUID(), "DeviceId");
    request.setValue(std::to_string(NQClientInformation::deviceType()), "DeviceType");
    request.setValue(NQClientInformation::deviceLanguage(), "Accept-Language");
    request.setValue(NQClientInformation::osName(), "DeviceOSName");
    request.setValue(NQClientInformation::osVersion(), "DeviceOSVersion");
    request.setValue(NQClientInformation::platformName(), "DevicePlatform");
    request.setValue(NQTimeZone::currentTimeZone().name(), "NqTZOffset");
    request.setValue(nonEmpty(NQClientInformation::appID()), "NQApplicationId");
    request.setValue(NQClientInformation::appVersionCode(), "NQAppVersionCode");
    request.setValue(NQClientInformation::appVersionName(), "NQAppVersionName");
}

NQURLRequest NQApplicationHelper::requestWithURL(const NQURL& url) { return requestWithURL(url, NQValue()); }

NQURLRequest NQApplicationHelper::requestWithURL(const NQURL& url, const NQValue& options) {
    NQURLRequest request(url);
    request.setCachePolicy(NQURLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    request.setValue(std::string("application/json"), "Content-Type");
    request.setValue(std::string("gzip"), "Accept-Encoding");
    request.setValue(NQResources::currentLanguageName(), "Lumaris-Language");
    std::shared_ptr<NQModel> model = NQModel::currentModel();
    // Without a current model or style object the theme header is set with no value.
    std::shared_ptr<NQStyleKBObject> style = model ? model->currentStyleObject() : nullptr;
    request.setValue(style ? style->name() : std::nullopt, "Lumaris-Theme");
    setClientInfoHeaders(request);

    const auto extensions = requestExtensions().snapshot();
    for (const auto& extension : *extensions) {
        extension->updateURLRequest(request, options);
    }
    return request;
}

void NQApplicationHelper::registerURLRequestExtension(std::shared_ptr<NQURLRequestExtension> extension) {
    // An absent extension must not enter the list, since requestWithURL calls each entry without a
    // null test.
    if (!extension) {
        return;
    }
    requestExtensions().append(std::move(extension));
}

void NQApplicationHelper::resetURLRequestExtensionsForTesting() {
    requestExtensions().clear();
}
