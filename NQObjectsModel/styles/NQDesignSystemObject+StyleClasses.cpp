// The style class a name denotes in a design system: its own, one taken from
// its imports, or several applied together.

#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/styles/NQDesignSystemComposedStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemImportedStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"

namespace {

// The parts of a name between spaces (U+0020 only), empty parts left out.
std::vector<std::string> spaceSeparatedParts(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For " a  b" (size 5) the ends found are 0, 2, 3 and 5, which gives "a" and "b"; the ends 0
    // and 3 equal their start and add nothing. A search without a hit is clamped to the size, so
    // start becomes 6 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (end > start) {
            parts.emplace_back(name.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// Leaves the design system out of the lookup path when the lookup returns.
class PathStep {
public:
    // Remembers whether this very step added the design system. The destructor erases it only
    // then, so a refused second entry does not remove the mark of the outer lookup that is still
    // running. Because marks go away on return, a design system can be searched again through
    // another import; only circles are cut.
    PathStep(std::set<const NQDesignSystemObject*>& path, const NQDesignSystemObject* designSystem)
        : _path(path), _designSystem(designSystem), _entered(path.insert(designSystem).second) {}
    ~PathStep() {
        if (_entered) {
            _path.erase(_designSystem);
        }
    }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;
    bool entered() const { return _entered; }

private:
    std::set<const NQDesignSystemObject*>& _path;
    const NQDesignSystemObject* _designSystem;
    bool _entered;
};

} // namespace

std::shared_ptr<NQStyleClass> NQDesignSystemObject::styleClassForName(const std::string& name) const {
    return desingSystemClassForName(name);
}

// A lookup from outside starts with an empty path; the overloads that take a path continue a
// lookup already under way.
std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::desingSystemClassForName(const std::string& name) const {
    LookupPath path;
    return desingSystemClassForName(name, path);
}

std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::importedDesignSystemClassForName(const std::string& name, bool cachingMisses) const {
    LookupPath path;
    return importedDesignSystemClassForName(name, cachingMisses, path);
}

std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::composedStyleClassForNames(const std::vector<std::string>& names) const {
    LookupPath path;
    return composedStyleClassForNames(names, path);
}

// Kept misses go as well, so a class that an import has gained since can be found.
void NQDesignSystemObject::forgetImportedStyleClasses() const {
    std::scoped_lock lock(_importedClassesMutex);
    _importedDesingSystemClassByName.clear();
}

std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::desingSystemClassForName(const std::string& name, LookupPath& path) const {
    if (name.empty()) {
        return nullptr;
    }
    if (name.find(' ') != std::string::npos) {
        return composedStyleClassForNames(spaceSeparatedParts(name), path);
    }
    // The base class's lookup is named explicitly: the override in this class leads back here and
    // would recurse without end. An own class hides those of the same name in the imports.
    if (auto own =
            std::dynamic_pointer_cast<NQDesignSystemStyleClass>(NQStyleKBObject::styleClassForName(name))) {
        return own;
    }
    return importedDesignSystemClassForName(name, false, path);
}

std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::importedDesignSystemClassForName(const std::string& name, bool cachingMisses,
                                                       LookupPath& path) const {
    const Imports imports = importsForStyleClasses();
    if (imports.empty()) {
        return nullptr;
    }
    const std::string key = NQString::lowercase(name);
    {
        // The lock covers the cache access alone. The search below may come back to this design
        // system through circular imports and would then lock the same mutex a second time. A null
        // found here is a kept miss and is returned as such.
        std::scoped_lock lock(_importedClassesMutex);
        if (const auto found = _importedDesingSystemClassByName.find(key);
            found != _importedDesingSystemClassByName.end()) {
            return found->second;
        }
    }
    // A design system already on the path is being searched further up, so a circle of imports
    // ends here without a class.
    const PathStep step(path, this);
    if (!step.entered()) {
        return nullptr;
    }
    NQDesignSystemStyleClassWithStyleClassesBase::StyleClasses found;
    for (const auto& import : imports) {
        if (auto styleClass = import->sourceDesignSystem()->desingSystemClassForName(name, path)) {
            found.push_back(std::move(styleClass));
        }
    }
    std::shared_ptr<NQDesignSystemStyleClass> imported = NQDesignSystemImportedStyleClass::make(
        std::move(found), std::const_pointer_cast<NQDesignSystemObject>(sharedAs<NQDesignSystemObject>()));
    // A miss is kept, as null, only when the caller asks for it; otherwise the next lookup
    // searches the imports again.
    if (!imported && !cachingMisses) {
        return nullptr;
    }
    std::scoped_lock lock(_importedClassesMutex);
    // A lookup on another thread may have kept one first: that one stays.
    return _importedDesingSystemClassByName.emplace(key, std::move(imported)).first->second;
}

std::shared_ptr<NQDesignSystemStyleClass>
NQDesignSystemObject::composedStyleClassForNames(const std::vector<std::string>& names,
                                                 LookupPath& path) const {
    NQDesignSystemStyleClassWithStyleClassesBase::StyleClasses classes;
    // Names that denote no class are passed over. If "a" and "c" are found but "b" is not, the
    // names a, b, c give a composed class named "a c"; if just "a" is found, that class itself is
    // returned, and with no hit at all make() gives null.
    for (const std::string& name : names) {
        if (name.empty()) {
            continue;
        }
        std::shared_ptr<NQDesignSystemStyleClass> styleClass;
        if (name.find(' ') != std::string::npos) {
            styleClass = composedStyleClassForNames(spaceSeparatedParts(name), path);
        } else {
            styleClass =
                std::dynamic_pointer_cast<NQDesignSystemStyleClass>(NQStyleKBObject::styleClassForName(name));
            if (!styleClass) {
                styleClass = importedDesignSystemClassForName(name, false, path);
            }
        }
        if (styleClass) {
            classes.push_back(std::move(styleClass));
        }
    }
    if (classes.size() == 1) {
        return classes.front();
    }
    return NQDesignSystemComposedStyleClass::make(std::move(classes));
}
