#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <concepts>
#include <string>
#include <string_view>

// The layout providers the host registers by table type: a table whose
// metadata names a type ("@tableType") is built by the provider of that type
// (exact text), or as a standard table when there is none. The host
// registers before models load; the registry is process-wide.
class NQCustomLayoutsManager {
public:
    NQCustomLayoutsManager() = delete;

    static constexpr std::string_view noElementMessage =
        "Custom layout provider built no element for table type";

    // The factories by table type; an entry without factory builds the
    // standard table. A provider is a host's: it is read one at a time.
    using Factory = NQWorkWithLayoutElement::Kinds::Kind;
    static NQRegistry<Factory>& providersByType();

    // Registers the provider, a class that says the type it handles with
    // `static std::string_view layoutIdentifier()`, for that type; one that
    // says no type or another type is not registered, without a message. A
    // later provider of a type replaces the earlier one. A provider class that
    // is no layout element builds the standard table.
    template <typename Provider> static void registerLayoutProvider(std::string_view type) {
        if constexpr (requires { std::string_view(Provider::layoutIdentifier()); }) {
            if (std::string_view(Provider::layoutIdentifier()) != type) {
                return;
            }
            if constexpr (std::derived_from<Provider, NQWorkWithLayoutElement>) {
                providersByType().add(std::string(type),
                                      &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Provider>);
            } else {
                providersByType().add(std::string(type), nullptr);
            }
        }
    }

    // The element of the table type built by its provider (else as a
    // standard table); a provider that builds none is an error.
    static NQResult<NQWorkWithLayoutElement::Element>
    getWithLayoutElementForType(NQReadContext& reading, std::string_view type, const NQValue& metadata,
                                const NQWorkWithLayoutElement::Context* context);

    // A table's metadata: through its type's provider when "@tableType" is a
    // string, else as a standard table.
    static NQResult<NQWorkWithLayoutElement::Element>
    tableFromMetadata(NQReadContext& reading, const NQValue& metadata,
                      const NQWorkWithLayoutElement::Context* context);
};
