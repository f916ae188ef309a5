/*
 * Maps class names to makers in one table, through which instances are made by name.
 */
#include "NQFoundation/archiving/NQCodingRegistry.h"

NQCodingRegistry& NQCodingRegistry::shared() {
    // Built on the first call, so registration during static initialisation finds it ready.
    static NQCodingRegistry registry;
    return registry;
}

void NQCodingRegistry::registerClass(std::string className, Factory factory) {
    // The factory's type promises only an NQObject, so a cast at run time finds the NQCoding side,
    // or null.
    _makers.add(std::move(className),
                {std::move(factory), [](NQObject* object) { return dynamic_cast<NQCoding*>(object); }});
}

bool NQCodingRegistry::isRegistered(std::string_view className) const {
    return _makers.contains(className);
}

std::shared_ptr<NQObject> NQCodingRegistry::makeInstance(std::string_view className) const {
    std::optional<Maker> maker = _makers.find(className);
    return maker ? maker->factory() : nullptr;
}

std::optional<NQCodingRegistry::Maker> NQCodingRegistry::makerForClass(std::string_view className) const {
    return _makers.find(className);
}

std::vector<std::string> NQCodingRegistry::registeredClassNames() const {
    return _makers.names();
}
