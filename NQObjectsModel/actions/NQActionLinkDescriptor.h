#pragma once

#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"

#include <optional>

// An action that opens a URL, as the host reads it.
class NQActionLinkDescriptorProtocol : public virtual NQActionDescriptor {
public:
    virtual const std::optional<NQURL>& actionLinkURL() const = 0;
};

// An action that opens a URL.
class NQActionLinkDescriptor : public NQActionDescriptorBase, public virtual NQActionLinkDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionLinkDescriptor)

    NQActionLinkDescriptor() = default;
    // A URL without a scheme is taken as "http://" followed by it.
    NQActionLinkDescriptor(const NQURL& url, std::shared_ptr<NQActionParametersDescriptor> parameters,
                           Actions componentActions);

    NQActionType actionType() const override { return NQActionType::Link; }
    // None only for the empty object an archive fills.
    const std::optional<NQURL>& actionLinkURL() const override { return _url; }

    std::string description() const override;

    // "linkURL.nq" (required), its text.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<NQURL> _url;
};
