/*
 * Links a collection sub-level to the data object that contains it and lets it act as field
 * information about itself. The containing object owns its sub-levels, while the link back up is
 * weak, so the two do not keep each other alive. The parent is set after construction through
 * internalSetParentLevel, or restored from an archive, and rootLevel() climbs these links to the
 * provider.
 */
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQWorkWithDataSublevel)

namespace {
constexpr std::string_view parentLevelKey = "parentLevel.nq";
} // namespace

NQWorkWithDataSublevel::NQWorkWithDataSublevel(Elements elements, std::optional<std::string> level,
                                               Sublevels sublevels)
    : NQWorkWithDataBase(std::move(elements), std::move(level).value_or(std::string()),
                         std::move(sublevels)) {}

std::shared_ptr<NQWorkWithDataSublevel>
NQWorkWithDataSublevel::make(Elements elements, std::optional<std::string> level, Sublevels sublevels) {
    auto sublevel =
        std::make_shared<NQWorkWithDataSublevel>(std::move(elements), std::move(level), std::move(sublevels));
    // Done after make_shared because a shared pointer to the sub-level does not exist while its
    // constructor runs.
    sublevel->adoptChildren();
    return sublevel;
}

std::shared_ptr<NQWorkWithData> NQWorkWithDataSublevel::rootLevel() const {
    // Parent links restored from a cache file may loop: each sub-level is passed once.
    std::vector<const NQWorkWithDataBase*> passed{this};
    for (auto current = parentLevel(); current;) {
        if (auto data = std::dynamic_pointer_cast<NQWorkWithData>(current)) {
            return data;
        }
        auto sublevel = std::dynamic_pointer_cast<NQWorkWithDataSublevel>(current);
        if (!sublevel || std::ranges::find(passed, current.get()) != passed.end()) {
            return nullptr;
        }
        passed.push_back(current.get());
        current = sublevel->parentLevel();
    }
    return nullptr;
}

// Sets both links together, so that the parent level and the model-object parent name the same
// object.
void NQWorkWithDataSublevel::internalSetParentLevel(const std::shared_ptr<NQWorkWithDataBase>& parent) {
    _parentLevel = parent;
    assignParentModelObject(parent);
}

// The sub-level is its own information. The cast is needed because this method is const while the
// interface returns a pointer to a non-const object.
std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithDataSublevel::entityDataFieldInfo() const {
    return std::const_pointer_cast<NQEntityDataFieldInfo>(sharedAs<NQEntityDataFieldInfo>());
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithDataSublevel::collectionItemFieldInfo() const {
    // Threads that ask for the first time at once wait for a single construction and then share
    // the same wrapper; the members are mutable because the method is const.
    std::call_once(_collectionItemFieldInfoOnce, [this] {
        _collectionItemFieldInfo =
            std::make_shared<NQTypedObjectCollectionItemInfoWrapper>(entityDataFieldInfo());
    });
    return _collectionItemFieldInfo;
}

void NQWorkWithDataSublevel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithDataBase::encodeWithCoder(coder);
    // lock() gives null when the parent was never set or is already gone, so that is what gets
    // encoded then.
    coder.encodeConditionalObject(_parentLevel.lock(), parentLevelKey);
}

bool NQWorkWithDataSublevel::initWithCoder(NQKeyedUnarchiver& coder) {
    // The constructor turns an absent level into an empty string, so an archived sub-level is
    // expected to have one, and decoding fails without it.
    if (!NQWorkWithDataBase::initWithCoder(coder) || !level()) {
        return false;
    }
    _parentLevel = coder.decodeWeakObjectOfClass<NQWorkWithDataBase>(parentLevelKey);
    return true;
}
