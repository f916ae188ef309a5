#pragma once

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/resources/NQImage.h"
#include "NQObjectsModel/resources/NQImageVariantRecord.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQImageVariant;
class NQImagesLocalization;

// Posted on the main thread with the image as object after its current
// variant was computed again following an invalidation (also when the same
// variant was chosen); the user info holds the previous variant under
// NQImageCurrentVariantChangedOldVariantKey, or is absent when there was none.
extern const std::string NQImageCurrentVariantChangedNotification;
extern const std::string NQImageCurrentVariantChangedOldVariantKey;

// One image of a catalogue: its name, kind, GUID and variants. Its drawing
// properties are those of its current variant: the first variant when no
// variant has design-system options, else the variant whose options best
// match the token options in force for the current style object, kept
// up to date as the options and the style object change.
//
// The current variant belongs to the main thread: a valid answer is read from
// any thread, a computation runs on the main thread and callers elsewhere wait.
class NQLocalizedImageObject : public NQImage {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQLocalizedImageObject)

    using ImageVariant = NQImageVariantRecord;

    // The empty instance that an archive fills.
    NQLocalizedImageObject() = default;
    // Made by makeLocalizedImageObject only.
    NQLocalizedImageObject(ConstructionKey, std::string name, NQImageType type,
                           std::optional<std::string> guid);
    ~NQLocalizedImageObject() override;

    // One variant per record, in order, each named after the image and owned
    // by it. None without records.
    static std::shared_ptr<NQLocalizedImageObject>
    makeLocalizedImageObject(std::string name, NQImageType type, std::vector<ImageVariant> variants,
                             std::optional<std::string> guid);

    const std::vector<std::shared_ptr<NQImageVariant>>& variants() const { return _variants; }
    // The catalogue that holds the image, weakly.
    std::shared_ptr<NQImagesLocalization> localization() const { return _localization.lock(); }
    void setLocalization(const std::shared_ptr<NQImagesLocalization>& localization) {
        _localization = localization;
    }

    std::shared_ptr<NQImageVariant> currentVariant() const;
    // Whether some variant has design-system options.
    bool currentVariantCanChange() const { return hasVariantWithOptions(); }
    // Marks a valid current variant stale and computes it again later on the
    // main queue, which posts NQImageCurrentVariantChangedNotification. Only
    // for an image with option variants.
    void invalidateCurrentVariant();

    std::shared_ptr<NQLocalizedImageObject> imageObject() const override;
    // The current variant's, or the empty or default answer without one.
    std::string location() const override;
    NQImageType type() const override { return _type; }
    std::optional<std::string> guid() const override { return _guid; }
    NQImageRenderingMode renderingMode() const override;
    std::optional<NQEdgeInsets> scalableEdgeInsets() const override;
    bool flipsForRTL() const override;
    // The current variant's internal name; empty without one.
    std::string baseInternalName() const override { return currentVariantInternalName(); }
    std::string currentVariantInternalName() const;

    std::string description() const override;
    // After the name: "localization.nq" (conditional), "variants.nq", "type.nq", "guid.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    enum class CacheState : uint8_t { Absent, Valid, Stale };

    bool hasVariantWithOptions() const;
    void startObservingVariantChanges() const;
    // On the main thread.
    std::shared_ptr<NQImageVariant> computeCurrentVariant() const;
    void adoptVariants();

    std::vector<std::shared_ptr<NQImageVariant>> _variants;
    std::weak_ptr<NQImagesLocalization> _localization;
    NQImageType _type = NQImageType::Internal;
    std::optional<std::string> _guid;

    mutable std::once_flag _hasVariantWithOptionsOnce;
    mutable bool _hasVariantWithOptions = false;
    mutable std::vector<NQNotificationObserverToken> _observers;

    mutable std::mutex _cacheMutex;
    mutable CacheState _cacheState = CacheState::Absent;
    mutable std::shared_ptr<NQImageVariant> _cachedCurrentVariant;
};
