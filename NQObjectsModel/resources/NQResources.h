#pragma once

#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class NQNamedModelObjectChild;

enum class NQResourcesTranslationType : uint8_t {
    Unspecified = 0,
    Static = 1,
    RunTime = 2,
};

// The languages, translations and image catalogues of an application model.
// The class-level operations act on the resources of the current model.
class NQResources : public NQModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQResources)

    // No languages, no image catalogues, default language "English", translation type unspecified.
    NQResources();

    const std::string& defaultLanguageName() const { return _defaultLanguageName; }
    NQResourcesTranslationType translationType() const { return _translationType; }

    // The message in the current language; the message itself when no language is current.
    std::optional<std::string> translationForMessage(const std::optional<std::string>& message) const;

    // The resources of the current model, or none.
    static std::shared_ptr<NQResources> currentResources();
    // The message translated by the current resources; the message itself without them.
    static std::optional<std::string> translationFor(const std::optional<std::string>& message);

    // "l.nq", "i.nq" and "dln.nq" are required; "tt.nq" absent reads as unspecified.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Languages by lower-cased name and image catalogues, held as their base classes.
    std::unordered_map<std::string, std::shared_ptr<NQNamedModelObjectChild>> _languages;
    std::vector<std::shared_ptr<NQModelObjectChild>> _images;
    std::string _defaultLanguageName;
    NQResourcesTranslationType _translationType = NQResourcesTranslationType::Unspecified;
};
