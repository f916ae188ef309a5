#include "NQFoundation/archiving/NQCodingRegistry.h"

NQCodingRegistry& NQCodingRegistry::shared() {
    static NQCodingRegistry registry;
    return registry;
}

void NQCodingRegistry::registerClass(std::string className, Factory factory) {
    insert(std::move(className),
           {std::move(factory), [](NQObject* object) { return dynamic_cast<NQCoding*>(object); }});
}

void NQCodingRegistry::insert(std::string className, Maker maker) {
    std::scoped_lock lock(_mutex);
    _makers.insert_or_assign(std::move(className), std::move(maker));
}

bool NQCodingRegistry::isRegistered(std::string_view className) const {
    std::scoped_lock lock(_mutex);
    return _makers.contains(std::string(className));
}

std::shared_ptr<NQObject> NQCodingRegistry::makeInstance(std::string_view className) const {
    std::optional<Maker> maker = makerForClass(className);
    return maker ? maker->factory() : nullptr;
}

std::optional<NQCodingRegistry::Maker> NQCodingRegistry::makerForClass(std::string_view className) const {
    std::scoped_lock lock(_mutex);
    auto found = _makers.find(std::string(className));
    if (found == _makers.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> NQCodingRegistry::registeredClassNames() const {
    std::scoped_lock lock(_mutex);
    std::vector<std::string> names;
    names.reserve(_makers.size());
    for (const auto& entry : _makers) {
        names.push_back(entry.first);
    }
    return names;
}
