#pragma once

#include "NQFoundation/services/NQFoundationServices.h"

#include <memory>

// Shows the shared network-activity indicator while it lives, so that every
// way out of a download stops it exactly once.
class NQMetadataActivity {
public:
    NQMetadataActivity() : _indicator(NQFoundationServices::networkActivityIndicatorService()) {
        if (_indicator) {
            _indicator->startActivity();
        }
    }
    ~NQMetadataActivity() {
        if (_indicator) {
            _indicator->stopActivity();
        }
    }
    NQMetadataActivity(const NQMetadataActivity&) = delete;
    NQMetadataActivity& operator=(const NQMetadataActivity&) = delete;

private:
    std::shared_ptr<NQNetworkActivityIndicatorService> _indicator;
};
