#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/application/NQApplication.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQApplicationEntryPoint;

// The application descriptor a host fills in and hands to the model manager:
// the server base URL, a description, a user, the entry points and the index
// of the main one. (The descriptions of this system call the class and its
// interface both NQApplication; here the interface keeps that name, since
// every caller takes an application through it.) A mutable value object
// without locks; not archived.
class NQApplicationDescriptor : public NQObject, public NQApplication {
public:
    NQ_OBJECT_CLASS(NQApplicationDescriptor)

    // No description, user or entry points; main entry point index 0.
    explicit NQApplicationDescriptor(std::optional<NQURL> serverBaseUrl = std::nullopt)
        : _serverBaseUrl(std::move(serverBaseUrl)) {}

    const std::optional<NQURL>& serverBaseUrl() const { return _serverBaseUrl; }
    void setServerBaseUrl(std::optional<NQURL> url) { _serverBaseUrl = std::move(url); }
    const std::optional<std::string>& desc() const { return _desc; }
    void setDesc(std::optional<std::string> desc) { _desc = std::move(desc); }
    const std::optional<std::string>& user() const { return _user; }
    void setUser(std::optional<std::string> user) { _user = std::move(user); }
    uint64_t mainEntryPointIndex() const { return _mainEntryPointIndex; }
    void setMainEntryPointIndex(uint64_t index) { _mainEntryPointIndex = index; }
    const std::vector<std::shared_ptr<NQApplicationEntryPoint>>& entryPoints() const { return _entryPoints; }
    void setEntryPoints(std::vector<std::shared_ptr<NQApplicationEntryPoint>> entryPoints) {
        _entryPoints = std::move(entryPoints);
    }

    std::optional<NQURL> appServerBaseUrl() const override { return _serverBaseUrl; }
    // The main entry point's "appTitle" when it has one, else its name; none without a main entry point.
    std::optional<std::string> appName() const override;
    // The entry point at the main index; none when the index is past the end.
    std::shared_ptr<NQApplicationEntryPoint> appEntryPoint() const override;
    std::optional<std::string> appDescription() const override { return _desc; }
    std::optional<std::string> appUser() const override { return _user; }

private:
    std::optional<NQURL> _serverBaseUrl;
    std::optional<std::string> _desc;
    std::optional<std::string> _user;
    uint64_t _mainEntryPointIndex = 0;
    std::vector<std::shared_ptr<NQApplicationEntryPoint>> _entryPoints;
};
