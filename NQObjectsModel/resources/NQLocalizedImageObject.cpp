/*
 * Answers an image's properties from whichever of its variants fits the model's current design
 * options, and caches that choice. The cache goes from Absent to Valid at the first question, to
 * Stale when the options or the style object change, and back to Valid when the choice is made
 * again. Choosing always happens on the main queue, while _cacheMutex guards the cached state for
 * readers on other threads. Replacing an earlier choice posts a notification; the first choice
 * does not. Images whose variants have no options keep their first variant and observe nothing.
 */
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQLocalizedImageObject)

const std::string NQImageCurrentVariantChangedNotification = "NQImageCurrentVariantChangedNotification";
// Key of the replaced variant in the notification's user info, which is an empty value when there
// was no earlier variant.
const std::string NQImageCurrentVariantChangedOldVariantKey = "OldVariant";

namespace {

constexpr std::string_view localizationKey = "localization.nq";
constexpr std::string_view variantsKey = "variants.nq";
constexpr std::string_view typeKey = "type.nq";
constexpr std::string_view guidKey = "guid.nq";

} // namespace

// Leaves the variants empty; makeLocalizedImageObject adds and links them once the object is owned
// by a shared_ptr.
NQLocalizedImageObject::NQLocalizedImageObject(ConstructionKey, std::string name, NQImageType type,
                                               std::optional<std::string> guid)
    : NQImage(std::move(name)), _type(type), _guid(std::move(guid)) {}

NQLocalizedImageObject::~NQLocalizedImageObject() = default;

// Returns null for an empty variant list, so an image made here has at least one variant. Every
// variant gets the image's own name, which is why the name is copied and not moved.
std::shared_ptr<NQLocalizedImageObject> NQLocalizedImageObject::makeLocalizedImageObject(
    std::string name, NQImageType type, std::vector<ImageVariant> variants, std::optional<std::string> guid) {
    if (variants.empty()) {
        return nullptr;
    }
    auto image = std::make_shared<NQLocalizedImageObject>(ConstructionKey(), name, type, std::move(guid));
    image->_variants.reserve(variants.size());
    for (ImageVariant& record : variants) {
        image->_variants.push_back(std::make_shared<NQImageVariant>(name, std::move(record)));
    }
    // Has to follow both make_shared and the loop: it needs a shared pointer to this object and
    // walks the finished list.
    image->adoptVariants();
    return image;
}

void NQLocalizedImageObject::adoptVariants() {
    const auto self = sharedAs<NQLocalizedImageObject>();
    for (const auto& variant : _variants) {
        variant->setImageObject(self);
    }
}

// The cast drops const because const methods, such as the one that sets up the observers, need a
// handle on which invalidateCurrentVariant can be called.
std::shared_ptr<NQLocalizedImageObject> NQLocalizedImageObject::imageObject() const {
    return std::const_pointer_cast<NQLocalizedImageObject>(sharedAs<NQLocalizedImageObject>());
}

// Decided once and then fixed, so the variants must be final before the first call. The same
// call_once starts the observers, which keeps them from being registered twice.
bool NQLocalizedImageObject::hasVariantWithOptions() const {
    std::call_once(_hasVariantWithOptionsOnce, [this] {
        _hasVariantWithOptions = std::ranges::any_of(_variants, [](const auto& variant) {
            return variant->options() && !variant->options()->empty();
        });
        // Without options the choice is always the first variant, so no change of the model could
        // affect it.
        if (_hasVariantWithOptions) {
            startObservingVariantChanges();
        }
    });
    return _hasVariantWithOptions;
}

void NQLocalizedImageObject::startObservingVariantChanges() const {
    // The callbacks hold the image weakly; a strong pointer stored in the image's own observers
    // would keep it alive for good.
    const std::weak_ptr<NQLocalizedImageObject> weakSelf = imageObject();
    const std::shared_ptr<NQObject> model = nqModel();
    auto invalidate = [weakSelf](const NQNotification&) {
        if (const auto self = weakSelf.lock()) {
            self->invalidateCurrentVariant();
        }
    };
    const auto center = NQNotificationCenter::defaultCenter();
    _observers.push_back(center->addObserver(NQDesignSystemTokenOptionChangedInternal, model, invalidate));
    _observers.push_back(
        center->addObserver(NQModelDidChangeCurrentStyleObjectNotification, model, invalidate));
}

// A valid cache is answered on the calling thread. Otherwise the call waits for the main queue,
// with the mutex released first: computeCurrentVariant takes it there, and holding it here would
// block both sides.
std::shared_ptr<NQImageVariant> NQLocalizedImageObject::currentVariant() const {
    {
        std::scoped_lock lock(_cacheMutex);
        if (_cacheState == CacheState::Valid) {
            return _cachedCurrentVariant;
        }
    }
    std::shared_ptr<NQImageVariant> variant;
    nq_dispatch_sync_on_main_queue([this, &variant] {
        {
            // Checked again because another thread may have filled the cache while this one waited
            // for its turn.
            std::scoped_lock lock(_cacheMutex);
            if (_cacheState == CacheState::Valid) {
                variant = _cachedCurrentVariant;
                return;
            }
        }
        variant = computeCurrentVariant();
    });
    return variant;
}

// Both callers run this on the main queue and without _cacheMutex, which it takes itself for the
// short exchange only.
std::shared_ptr<NQImageVariant> NQLocalizedImageObject::computeCurrentVariant() const {
    std::shared_ptr<NQImageVariant> choice;
    if (!hasVariantWithOptions()) {
        choice = _variants.empty() ? nullptr : _variants.front();
    } else {
        const auto model = nqModel();
        if (!model) {
            // Leaves the cache untouched, so the next question tries again instead of remembering
            // a null choice.
            return nullptr;
        }
        // Null when the current style object is of another kind; the options are then asked for
        // without a design system.
        const auto designSystem =
            std::dynamic_pointer_cast<NQDesignSystemObject>(model->currentStyleObject());
        choice = NQDesignSystemObject::resolveBestMatchingImageVariant(
            model->designSystemTokenOptions(designSystem), _variants);
    }
    CacheState previousState = CacheState::Absent;
    std::shared_ptr<NQImageVariant> previous;
    {
        std::scoped_lock lock(_cacheMutex);
        previousState = _cacheState;
        // The old choice stays in the cache while it is Stale, so that it can be handed to
        // observers here.
        previous = std::exchange(_cachedCurrentVariant, choice);
        _cacheState = CacheState::Valid;
    }
    // Absent means nobody had been given a choice yet, so there is no change to announce. After
    // Stale the notification is posted even if the new choice equals the old one. The cache is
    // already Valid and the mutex free, so an observer that asks for currentVariant gets the new
    // choice.
    if (previousState != CacheState::Absent) {
        const NQValue userInfo = previous ? NQValue::dictionary({{NQImageCurrentVariantChangedOldVariantKey,
                                                                  NQValue::object(previous)}})
                                          : NQValue();
        NQNotificationCenter::defaultCenter()->postNotification(NQImageCurrentVariantChangedNotification,
                                                                imageObject(), userInfo);
    }
    return choice;
}

// Marks the choice as outdated and queues a new one. Absent needs no work, as the next question
// computes it anyway, and Stale already has a recomputation on its way, so several changes in a
// row lead to a single one.
void NQLocalizedImageObject::invalidateCurrentVariant() {
    {
        std::scoped_lock lock(_cacheMutex);
        if (_cacheState != CacheState::Valid) {
            return;
        }
    }
    if (!hasVariantWithOptions()) {
        return;
    }
    const std::weak_ptr<NQLocalizedImageObject> weakSelf = imageObject();
    nq_dispatch_sync_on_main_queue([this, weakSelf] {
        {
            std::scoped_lock lock(_cacheMutex);
            if (_cacheState != CacheState::Valid) {
                return;
            }
            _cacheState = CacheState::Stale;
        }
        // Captures a weak pointer because the image may be gone by the time this block runs; the
        // surrounding block may use this, as its caller waits for it.
        nq_dispatch_on_main_queue([weakSelf] {
            const auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            {
                std::scoped_lock lock(self->_cacheMutex);
                // If currentVariant was asked in the meantime, it found Stale, computed the choice
                // and set Valid, so nothing is left to do here.
                if (self->_cacheState != CacheState::Stale) {
                    return;
                }
            }
            self->computeCurrentVariant();
        });
    });
}

// Like the other getters that go through currentVariant, this may wait for the main queue. When no
// variant can be chosen each falls back to a neutral value, here an empty string.
std::string NQLocalizedImageObject::location() const {
    const auto variant = currentVariant();
    return variant ? variant->location() : std::string();
}

NQImageRenderingMode NQLocalizedImageObject::renderingMode() const {
    const auto variant = currentVariant();
    return variant ? variant->renderingMode() : NQImageRenderingMode::Automatic;
}

std::optional<NQEdgeInsets> NQLocalizedImageObject::scalableEdgeInsets() const {
    const auto variant = currentVariant();
    return variant ? variant->scalableEdgeInsets() : std::nullopt;
}

bool NQLocalizedImageObject::flipsForRTL() const {
    const auto variant = currentVariant();
    return variant && variant->flipsForRTL();
}

std::string NQLocalizedImageObject::currentVariantInternalName() const {
    const auto variant = currentVariant();
    return variant ? variant->internalName() : std::string();
}

std::string NQLocalizedImageObject::description() const {
    return NQImage::description() + "\n\ttype: " + std::to_string(static_cast<int>(_type)) +
           "\n\tvariants: " + std::to_string(_variants.size());
}

void NQLocalizedImageObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQImage::encodeWithCoder(coder);
    // The link back to the catalogue is weak since the catalogue owns its images; the pointer is
    // null here if the catalogue is already gone.
    coder.encodeConditionalObject(_localization.lock(), localizationKey);
    coder.encodeObjectArray(_variants, variantsKey);
    coder.encodeInteger(static_cast<int64_t>(_type), typeKey);
    // The key is left out when there is no GUID; decoding accepts an absent key, a null or a
    // string.
    if (_guid) {
        coder.encodeString(_guid, guidKey);
    }
}

bool NQLocalizedImageObject::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQImage::initWithCoder(coder)) {
        return false;
    }
    auto variants = coder.decodeObjectArray<NQImageVariant>(variantsKey);
    const auto rawType = coder.decodeInt64(typeKey);
    const auto type = rawType ? NQImageTypeFromRawValue(*rawType) : std::nullopt;
    // Holds archives to the same rule as makeLocalizedImageObject: no image without a variant. An
    // unknown type number is refused as well.
    if (!variants || variants->empty() || !type) {
        return false;
    }
    const NQValue guid = coder.decodeValue(guidKey);
    if (!guid.isAbsent() && !guid.isNull() && !guid.isString()) {
        return false;
    }
    if (coder.containsValueForKey(localizationKey)) {
        const auto decoded = coder.decodeWeakObject(localizationKey).lock();
        const auto localization = std::dynamic_pointer_cast<NQImagesLocalization>(decoded);
        // A link that yields no object is accepted and leaves the image without a catalogue; only
        // an object of another class is an error.
        if (decoded && !localization) {
            return false;
        }
        _localization = localization;
    }
    _variants = std::move(*variants);
    _type = *type;
    _guid = guid.isString() ? std::optional<std::string>(guid.stringView()) : std::nullopt;
    // Comes after the move, because it walks _variants to link each decoded variant to this image.
    adoptVariants();
    return true;
}
