/*
 * Derives, from one service string, what is needed to call a dynamic-data service on the server or
 * offline. The server side turns the string into a path under "rest/", while the offline side
 * splits it at the last "/" into a class name and a method name. The selector joins the two
 * offline parts, looking the class up in the registry of local services when there are several
 * parameters. All of these are computed on each call from the two archived members.
 */
#include "NQObjectsModel/panels/NQDynamicControlService.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/panels/NQLocalDynamicDataServiceClasses.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQDynamicControlService)

namespace {

// encodeWithCoder and initWithCoder share these keys. Changing one makes existing archives fail to
// decode, because a missing entry is refused.
constexpr std::string_view parametersKey = "parameters.nq";
constexpr std::string_view serviceStringKey = "objectName.nq";
constexpr std::string_view methodPrefix = "dyn_";

// The service's path on the server: its "." are path separators too.
std::string servicePath(const std::string& serviceString) {
    std::string path = serviceString;
    std::ranges::replace(path, '.', '/');
    return path;
}

} // namespace

NQDynamicControlService::NQDynamicControlService(std::string serviceName, std::string serviceUrlString,
                                                 std::vector<std::shared_ptr<NQActionParameter>> parameters)
    : NQNamedElement(std::move(serviceName)), _serviceUrlString(std::move(serviceUrlString)),
      _parameters(std::move(parameters)) {}

// Each piece is encoded on its own, so that a "?", "#" or "%" in a name
// stays inside its segment instead of starting a query or a fragment.
std::string NQDynamicControlService::dynamicDataServiceUrlString() const {
    std::string encoded = "rest/";
    const std::string path = servicePath(_serviceUrlString);
    // Walks the path one "/" at a time: "Sales.Customers" has become "Sales/Customers" by now and
    // yields "rest/Sales/Customers". The separators are added here, outside the encoding.
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('/', start);
        encoded += NQURL::percentEncodePathSegment(
            std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        encoded += '/';
        start = end + 1;
    }
    if (!_parameters.empty()) {
        encoded += '?';
    }
    return encoded;
}

std::optional<NQURL> NQDynamicControlService::dynamicDataServiceURL() const {
    return NQEntityHelper::serverURLWithPathSegments("rest/" + servicePath(_serviceUrlString));
}

std::string NQDynamicControlService::dynamicDataServiceOfflineClassName() const {
    // "Sales/Customers/List" gives "sales_customers": the part from the last "/" on is cut off
    // before the rest is converted.
    const std::size_t last = _serviceUrlString.rfind('/');
    if (last == std::string::npos) {
        return NQString::lowercase(_serviceUrlString);
    }
    std::string className = NQString::lowercase(std::string_view(_serviceUrlString).substr(0, last));
    std::ranges::replace(className, '/', '_');
    return className;
}

std::string NQDynamicControlService::dynamicDataServiceMethodName() const {
    const std::size_t last = _serviceUrlString.rfind('/');
    // The method keeps its case, unlike the class name: "Sales/Customers/List" gives "dyn_List".
    return std::string(methodPrefix) +
           (last == std::string::npos ? std::string() : _serviceUrlString.substr(last + 1));
}

std::optional<std::string> NQDynamicControlService::dynamicDataServiceSelector() const {
    const std::string methodName = dynamicDataServiceMethodName();
    if (_parameters.empty()) {
        return methodName;
    }
    if (_parameters.size() == 1) {
        return methodName + ":";
    }
    // With two or more parameters the method name alone does not give the full selector, so it is
    // taken from the registered class; without that class there is none.
    const std::optional<NQLocalDynamicDataServiceClass> serviceClass =
        NQLocalDynamicDataServiceClasses::classes().find(dynamicDataServiceOfflineClassName());
    if (!serviceClass) {
        return std::nullopt;
    }
    // The ":" belongs to the prefix so that "dyn_List:" does not match a method such as
    // "dyn_ListAll:".
    const std::string prefix = methodName + ":";
    for (const NQLocalDynamicDataServiceClass::Method& method : serviceClass->methods) {
        if (method.name.starts_with(prefix) && method.argumentCount == _parameters.size()) {
            return method.name;
        }
    }
    return std::nullopt;
}

std::string NQDynamicControlService::description() const {
    return NQNamedElement::description() + "\n\tservice: " + _serviceUrlString +
           "\n\tparameters: " + std::to_string(_parameters.size());
}

void NQDynamicControlService::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeObjectArray(_parameters, parametersKey);
    coder.encodeString(_serviceUrlString, serviceStringKey);
}

bool NQDynamicControlService::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedElement::initWithCoder(coder) || !name()) {
        return false;
    }
    auto parameters = coder.decodeObjectArray<NQActionParameter>(parametersKey);
    std::optional<std::string> serviceString = coder.decodeString(serviceStringKey);
    if (!parameters || !serviceString) {
        return false;
    }
    // The members are assigned only once both entries have decoded, so a missing one leaves them
    // as they were.
    _parameters = std::move(*parameters);
    _serviceUrlString = std::move(*serviceString);
    return true;
}
