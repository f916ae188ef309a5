#include "NQObjectsModel/resources/NQResources.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

NQ_REGISTER_CODING_CLASS(NQResources)

namespace {
constexpr std::string_view languagesKey = "l.nq";
constexpr std::string_view imagesKey = "i.nq";
constexpr std::string_view defaultLanguageNameKey = "dln.nq";
constexpr std::string_view translationTypeKey = "tt.nq";
} // namespace

NQResources::NQResources() : _defaultLanguageName("English") {}

std::optional<std::string>
NQResources::translationForMessage(const std::optional<std::string>& message) const {
    // No language is chosen before languages are loaded: a message stands for itself.
    return message;
}

std::shared_ptr<NQResources> NQResources::currentResources() {
    auto objectsModel = NQKBObjectsModel::currentModel();
    return objectsModel ? objectsModel->resources() : nullptr;
}

std::optional<std::string> NQResources::translationFor(const std::optional<std::string>& message) {
    auto resources = currentResources();
    return resources ? resources->translationForMessage(message) : message;
}

void NQResources::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeObjectDictionary(_languages, languagesKey);
    coder.encodeObjectArray(_images, imagesKey);
    coder.encodeString(_defaultLanguageName, defaultLanguageNameKey);
    coder.encodeInteger(static_cast<int64_t>(_translationType), translationTypeKey);
}

bool NQResources::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    auto languages = coder.decodeObjectDictionary<NQNamedModelObjectChild>(languagesKey);
    auto images = coder.decodeObjectArray<NQModelObjectChild>(imagesKey);
    auto defaultLanguageName = coder.decodeString(defaultLanguageNameKey);
    auto translationType = NQDecodeOptionalUInt8(coder, translationTypeKey);
    if (!languages || !images || !defaultLanguageName || !translationType) {
        return false;
    }
    _languages = std::move(*languages);
    _images = std::move(*images);
    _defaultLanguageName = std::move(*defaultLanguageName);
    _translationType = static_cast<NQResourcesTranslationType>(*translationType);
    return true;
}
