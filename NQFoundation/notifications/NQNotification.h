#pragma once

#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <string>
#include <utility>

class NQObject;

// What a poster announces: a name, the object that posts it (or none) and the
// user information (absent when there is none).
class NQNotification {
public:
    NQNotification(std::string name, std::shared_ptr<NQObject> object, NQValue userInfo)
        : _name(std::move(name)), _object(std::move(object)), _userInfo(std::move(userInfo)) {}

    const std::string& name() const { return _name; }
    const std::shared_ptr<NQObject>& object() const { return _object; }
    const NQValue& userInfo() const { return _userInfo; }

private:
    std::string _name;
    std::shared_ptr<NQObject> _object;
    NQValue _userInfo;
};
