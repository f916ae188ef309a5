#pragma once

// The host's network-activity indicator. Calls nest: the indicator shows
// while more activities have been started than stopped.
class NQNetworkActivityIndicatorService {
public:
    virtual ~NQNetworkActivityIndicatorService() = default;

    virtual void startActivity() = 0;
    virtual void stopActivity() = 0;
};
