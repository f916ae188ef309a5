#include "NQObjectsModel/actions/NQActionLinkDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQActionLinkDescriptor)

namespace {

constexpr std::string_view linkURLKey = "linkURL.nq";

NQURL withScheme(const NQURL& url) {
    if (!url.scheme().empty()) {
        return url;
    }
    return NQURL::URLWithString("http://" + url.absoluteString()).value_or(url);
}

} // namespace

NQActionLinkDescriptor::NQActionLinkDescriptor(const NQURL& url,
                                               std::shared_ptr<NQActionParametersDescriptor> parameters,
                                               Actions componentActions)
    : NQActionDescriptorBase(std::move(parameters), std::move(componentActions)), _url(withScheme(url)) {}

std::string NQActionLinkDescriptor::description() const {
    return NQActionDescriptorBase::description() +
           "\n\tactionLinkURL: " + (_url ? _url->absoluteString() : std::string("(null)"));
}

void NQActionLinkDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionDescriptorBase::encodeWithCoder(coder);
    if (_url) {
        coder.encodeString(_url->absoluteString(), linkURLKey);
    }
}

bool NQActionLinkDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto text = coder.decodeString(linkURLKey);
    _url = text ? NQURL::URLWithString(*text) : std::nullopt;
    return _url.has_value();
}
