#include "NQFoundation/archiving/NQCodingRegistry.h"

NQCodingRegistry& NQCodingRegistry::shared() {
    static NQCodingRegistry registry;
    return registry;
}

void NQCodingRegistry::registerClass(std::string className, Factory factory) {
    std::scoped_lock lock(_mutex);
    _factories.insert_or_assign(std::move(className), std::move(factory));
}

bool NQCodingRegistry::isRegistered(std::string_view className) const {
    std::scoped_lock lock(_mutex);
    return _factories.contains(std::string(className));
}

std::shared_ptr<NQObject> NQCodingRegistry::makeInstance(std::string_view className) const {
    Factory factory;
    {
        std::scoped_lock lock(_mutex);
        auto found = _factories.find(std::string(className));
        if (found == _factories.end()) {
            return nullptr;
        }
        factory = found->second;
    }
    return factory();
}

std::vector<std::string> NQCodingRegistry::registeredClassNames() const {
    std::scoped_lock lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_factories.size());
    for (const auto& entry : _factories) {
        names.push_back(entry.first);
    }
    return names;
}
