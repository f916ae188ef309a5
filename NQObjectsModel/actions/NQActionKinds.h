#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQActionDescriptor.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQRegisteredReader.h"

#include <memory>
#include <span>
#include <string_view>

class NQActionComponentResolver;
class NQActionDescriptorBase;
class NQActionParameters;
class NQReadContext;

// What the builder of a kind of action is given: the action's metadata, the
// resolver of its component actions, and the values of the key set that
// chose the kind, in key order.
struct NQActionReading {
    NQReadContext& context;
    const NQValue& metadata;
    const NQActionComponentResolver& resolver;
    std::span<const NQValue> values;

    // The action's component actions, found with the resolver (none is an empty list).
    NQResult<NQActionDescriptor::Actions> componentActions() const;
    // The call's own parameters, under "parameters" (else "Parameters"); none
    // for no value or null.
    NQResult<std::shared_ptr<NQActionParameters>> callParameters() const;
    // The data elements field names of the action resolve against.
    const NQDataElementsByName* dataElementsByName() const;
};

// The kinds of actions by name ("call", "link", "forIn", "assignVariable"...):
// the builder of each. The action reader chooses the kind from the keys of
// the metadata and reads it through this registry, which the library fills
// at initialisation; a host may stand in for a kind. No action is read by a
// kind that is not registered.
class NQActionKinds {
public:
    NQActionKinds() = delete;

    using Build = NQRegisteredReader<NQResult<std::shared_ptr<NQActionDescriptorBase>> (*)(
        const NQActionReading& reading)>;

    static NQRegistry<Build>& registry();

    // The action the kind's builder reads; an error naming the kind when none is registered.
    static NQResult<std::shared_ptr<NQActionDescriptorBase>> read(std::string_view kind,
                                                                  const NQActionReading& reading);
};
