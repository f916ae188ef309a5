#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegisteredReader.h"

#include <memory>
#include <string>
#include <string_view>

// The kinds of one family of metadata elements (procedure parameters, layout
// elements, actions, expressions...): the kind's name, as the family tells it
// from an element's metadata, to the reader that builds an element of that
// kind. Filled at library initialisation from the family's explicit list
// (the folder's ElementKinds.def, one NQ_ELEMENT_KIND(ClassName) row per kind,
// each defined with NQ_REGISTER_ELEMENT_KIND in the kind's source); a host
// adds its own kinds the same way (read one at a time, unless registered
// as Kind::concurrent). No element is made by a name from
// metadata that is not registered. A family whose readers take more than
// the read context and the metadata (the layout elements take the panel's
// layout load context) names those arguments after its base.
template <typename Base, typename... Arguments> class NQElementKinds {
public:
    using Read = NQResult<std::shared_ptr<Base>> (*)(NQReadContext& context, const NQValue& metadata,
                                                     Arguments... arguments);
    using Kind = NQRegisteredReader<Read>;

    static NQRegistry<Kind>& registry() {
        static NQRegistry<Kind> kinds;
        return kinds;
    }

    // The element the kind's reader builds; an error naming the kind when none is registered.
    static NQResult<std::shared_ptr<Base>> read(NQReadContext& context, std::string_view kind,
                                                const NQValue& metadata, Arguments... arguments) {
        std::optional<Kind> reader = registry().find(kind);
        if (!reader) {
            return NQFailure(context.error(metadata, "Unknown " + std::string(Base::staticClassName()) +
                                                         " kind '" + std::string(kind) + "'"));
        }
        return (*reader)(context, metadata, arguments...);
    }
};

// Defines the registration of one kind of a family, named in the folder's
// ElementKinds.def; the class reads itself with
//     static NQResult<std::shared_ptr<Family>> fromMetadata(NQReadContext&, const NQValue&);
#define NQ_REGISTER_ELEMENT_KIND(Family, ClassName, kindName)                                                \
    void NQRegisterElementKind_##ClassName() {                                                               \
        NQElementKinds<Family>::registry().add(                                                              \
            kindName, NQElementKinds<Family>::Kind::concurrent(&ClassName::fromMetadata));                   \
    }
