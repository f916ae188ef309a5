#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The closed set of classes an archive may create by name. The library
// registers its classes from an explicit list at initialisation (a static
// initialiser in a static library can be dropped by the linker); a host
// registers its own classes the same way. Nothing else can be created.
class NQCodingRegistry {
public:
    using Factory = std::function<std::shared_ptr<NQObject>()>;
    // The NQCoding side of an instance the factory made, or none.
    using CodingView = NQCoding* (*)(NQObject*);

    // What makes instances of one class: a caller that makes many (an
    // unarchiver) asks once per class, then needs neither the registry's
    // lock nor a cross cast per instance.
    struct Maker {
        Factory factory;
        CodingView coding;
    };

    static NQCodingRegistry& shared();

    // An instance that does not answer NQCoding is refused when decoded.
    void registerClass(std::string className, Factory factory);
    template <typename T> void registerClass() {
        _makers.add(std::string(T::staticClassName()),
                    {[] { return std::static_pointer_cast<NQObject>(std::make_shared<T>()); },
                     [](NQObject* object) -> NQCoding* { return static_cast<T*>(object); }});
    }

    bool isRegistered(std::string_view className) const;
    // A new empty instance of the class, or none when it is not registered.
    std::shared_ptr<NQObject> makeInstance(std::string_view className) const;
    std::optional<Maker> makerForClass(std::string_view className) const;
    std::vector<std::string> registeredClassNames() const;

private:
    NQRegistry<Maker> _makers;
};

// Defines the registration function of one archivable class, to be named in
// the library's explicit list of coding classes:
//     NQ_REGISTER_CODING_CLASS(NQNamedElement)   // in NQNamedElement.cpp
#define NQ_REGISTER_CODING_CLASS(ClassName)                                                                  \
    void NQRegisterCodingClass_##ClassName(NQCodingRegistry& registry) {                                     \
        registry.registerClass<ClassName>();                                                                 \
    }
