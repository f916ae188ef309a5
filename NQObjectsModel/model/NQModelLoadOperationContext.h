#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class NQApplication;
class NQApplicationModel;

// The model-object key under which the custom-fonts step leaves the fonts it
// downloaded for the final step.
extern const std::string NQDownloadedCustomFontsByFileNameKey;

// The state of one model load, shared by all its operations: the application
// being loaded, and at the end either the loaded application model or the
// error that stopped the load (neither when the load was cancelled). Model
// objects are what the operations hand to each other and to the final step.
class NQModelLoadOperationContext : public NQObject {
public:
    NQ_OBJECT_CLASS(NQModelLoadOperationContext)

    explicit NQModelLoadOperationContext(std::shared_ptr<NQApplication> applicationToLoad);

    std::shared_ptr<NQApplication> applicationToLoad() const;
    void setApplicationToLoad(std::shared_ptr<NQApplication> application);

    std::shared_ptr<NQApplicationModel> applicationModel() const;
    // Only the application load sets it, at its successful end.
    void internalSetLoadedApplicationModel(std::shared_ptr<NQApplicationModel> applicationModel);

    std::optional<NQError> error() const;
    void setError(std::optional<NQError> error);

    // An absent value removes the entry.
    void setModelObject(NQValue object, std::string_view key);
    // Absent when there is no entry.
    NQValue modelObjectForKey(std::string_view key) const;

    // Font file name to the downloaded font file; none when the entry is absent
    // or is no such table. Setting none stores an empty table.
    std::optional<std::map<std::string, std::filesystem::path>> downloadedCustomFontsByFileName() const;
    void setDownloadedCustomFontsByFileName(
        const std::optional<std::map<std::string, std::filesystem::path>>& fonts);

private:
    // The operations of one load write these in dependency order; the lock
    // keeps that sound whatever thread the final step reads them on.
    mutable std::mutex _stateMutex;
    std::shared_ptr<NQApplication> _applicationToLoad;
    std::shared_ptr<NQApplicationModel> _applicationModel;
    std::optional<NQError> _error;

    // Extension operations and the custom-fonts step of the same load write
    // model objects from other queue threads.
    mutable std::mutex _modelObjectsMutex;
    std::map<std::string, NQValue, std::less<>> _modelObjects;
};
