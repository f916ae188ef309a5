#include "NQFoundation/archiving/NQCodingRegistry.h"

NQCodingRegistry& NQCodingRegistry::shared() {
    static NQCodingRegistry registry;
    return registry;
}

void NQCodingRegistry::registerClass(std::string className, Factory factory) {
    _factories.add(std::move(className), std::move(factory));
}

bool NQCodingRegistry::isRegistered(std::string_view className) const {
    return _factories.contains(className);
}

std::shared_ptr<NQObject> NQCodingRegistry::makeInstance(std::string_view className) const {
    std::optional<Factory> factory = _factories.find(className);
    return factory ? (*factory)() : nullptr;
}

std::vector<std::string> NQCodingRegistry::registeredClassNames() const {
    return _factories.names();
}
