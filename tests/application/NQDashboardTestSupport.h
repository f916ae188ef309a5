#pragma once

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"

#include <memory>
#include <optional>
#include <string>

namespace nqtest {

// An event with a name and nothing to run, archived by name: what dashboards
// hold until the event readers build real events.
class NamedTestEvent : public NQEventDescriptor {
public:
    NQ_OBJECT_CLASS(NamedTestEvent)

    explicit NamedTestEvent(std::optional<std::string> name = std::nullopt)
        : NQEventDescriptor(std::move(name)) {}

    static std::shared_ptr<NamedTestEvent> make(std::string name) {
        NQCodingRegistry::shared().registerClass<NamedTestEvent>();
        return std::make_shared<NamedTestEvent>(std::move(name));
    }
};

} // namespace nqtest
