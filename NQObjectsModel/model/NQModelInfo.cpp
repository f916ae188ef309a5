/*
 * Fills, compares, hashes and archives the record that says which process wrote a cached model. A
 * new record takes the running process's values, and decoding replaces them with the stored ones,
 * so the same fields serve both the writing and the checking side. Compatibility compares those
 * fields with the process as it is now. The digest covers the model file's digest and the fields
 * together, so it has to be set after the fields hold their final values.
 */
#include "NQObjectsModel/model/NQModelInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <algorithm>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQModelInfo)

namespace {
// Encoding and decoding share these names. A renamed key makes existing archives read as if the
// value were missing; for the compatibility version that gives 0, which never equals 234.
constexpr std::string_view compatibilityVersionKey = "compVersion.nq";
constexpr std::string_view deviceSystemVersionKey = "compDeviceSystemVersion.nq";
constexpr std::string_view localMetadataVersionKey = "localMetadataVersion.nq";
constexpr std::string_view architectureWordSizeKey = "archWordSize.nq";
constexpr std::string_view applicationModelDigestKey = "appModelDigest.nq";

// What an archive of a 32-bit process implicitly says.
constexpr int32_t archiveWithoutWordSize = 32;

// Integers the archive may hold with either signedness; anything else reads as 0,
// as a missing key does, which makes the record incompatible.
uint64_t decodeCount(NQKeyedUnarchiver& coder, std::string_view key) {
    if (auto value = coder.decodeUInt64(key)) {
        return *value;
    }
    return 0;
}
} // namespace

NQModelInfo::NQModelInfo()
    : _compatibilityVersion(currentCompatibilityVersion),
      _compatibilityDeviceSystemVersion(NQUtilities::deviceSystemVersion()),
      _localMetadataVersion(currentLocalMetadataVersion()), _architectureWordSize(currentArchitectureWordSize) {}

bool NQModelInfo::isModelInfoCompatible() const {
    // The match is exact in both directions: a record with version 235 is refused just like one
    // with 233.
    if (_compatibilityVersion != currentCompatibilityVersion) {
        return false;
    }
    if (_compatibilityDeviceSystemVersion != NQUtilities::deviceSystemVersion()) {
        return false;
    }
    if (_architectureWordSize != currentArchitectureWordSize) {
        return false;
    }
    // In this mode the metadata version plays no part, but the three checks above have already
    // been applied.
    if (NQUtilities::isZMW()) {
        return true;
    }
    // An unknown version is accepted on the running side alone. If the process reports 7 and the
    // record holds the unknown value, the two differ and the record is refused.
    const uint64_t current = currentLocalMetadataVersion();
    return current == unknownLocalMetadataVersion || _localMetadataVersion == current;
}

NQSHA256::Digest NQModelInfo::digestForApplicationModelDataDigest(
    const NQContentDigest::Digest& applicationModelDataDigest) const {
    // The file's digest followed by the record's fields, each little-endian.
    std::vector<uint8_t> message(applicationModelDataDigest.begin(), applicationModelDataDigest.end());
    for (uint64_t field : {_compatibilityVersion, _compatibilityDeviceSystemVersion, _localMetadataVersion,
                           uint64_t{_architectureWordSize}}) {
        // Every field takes eight bytes, lowest first, the 16-bit word size included: 234 becomes
        // EA followed by seven zero bytes. Changing the width or the order of the fields changes
        // the result, so digests already stored would stop matching.
        for (int shift = 0; shift < 64; shift += 8) {
            message.push_back(static_cast<uint8_t>(field >> shift));
        }
    }
    return NQSHA256::digest(message);
}

void NQModelInfo::setApplicationModelDigestForData(std::span<const uint8_t> applicationModelData) {
    setApplicationModelDigestForDataDigest(NQContentDigest::digest(applicationModelData));
}

void NQModelInfo::setApplicationModelDigestForDataDigest(
    const NQContentDigest::Digest& applicationModelDataDigest) {
    _applicationModelDigest = digestForApplicationModelDataDigest(applicationModelDataDigest);
}

bool NQModelInfo::isDigestOfApplicationModelData(std::span<const uint8_t> applicationModelData) const {
    // Without a stored digest the answer is false and the data is not hashed. Otherwise the digest
    // is computed anew from this record's current fields, so unchanged bytes still fail if a field
    // differs from when the digest was set.
    return _applicationModelDigest &&
           *_applicationModelDigest ==
               digestForApplicationModelDataDigest(NQContentDigest::digest(applicationModelData));
}

uint64_t NQModelInfo::currentLocalMetadataVersion() {
    if (NQUtilities::isZMW()) {
        return unknownLocalMetadataVersion;
    }
    auto bundle = NQBundle::mainBundle();
    if (!bundle) {
        return unknownLocalMetadataVersion;
    }
    auto version = NQUtilities::unsignedIntegerNumberFromValue(bundle->objectForInfoDictionaryKey("NQMetadataVersion"));
    // 4294967295 is accepted and 4294967296 reads as unknown. The limit also keeps a real version
    // from ever equaling the unknown value, which is the largest signed 64-bit number.
    if (!version || *version > std::numeric_limits<uint32_t>::max()) {
        return unknownLocalMetadataVersion;
    }
    return *version;
}

void NQModelInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeUnsignedInteger(_compatibilityVersion, compatibilityVersionKey);
    coder.encodeUnsignedInteger(_compatibilityDeviceSystemVersion, deviceSystemVersionKey);
    coder.encodeUnsignedInteger(_localMetadataVersion, localMetadataVersionKey);
    coder.encodeInt32(currentArchitectureWordSize, architectureWordSizeKey);
    if (_applicationModelDigest) {
        coder.encodeValue(NQValue::data(*_applicationModelDigest), applicationModelDigestKey);
    }
}

bool NQModelInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    _compatibilityVersion = decodeCount(coder, compatibilityVersionKey);
    _localMetadataVersion = decodeCount(coder, localMetadataVersionKey);
    // The key is looked up first because decodeCount returns 0 both for a missing value and for an
    // unreadable one. Here a missing one must read as the current version, while an unreadable one
    // stays 0.
    _compatibilityDeviceSystemVersion = coder.containsValueForKey(deviceSystemVersionKey)
                                            ? decodeCount(coder, deviceSystemVersionKey)
                                            : NQUtilities::deviceSystemVersion();
    int32_t wordSize = archiveWithoutWordSize;
    if (coder.containsValueForKey(architectureWordSizeKey)) {
        wordSize = coder.decodeInt32(architectureWordSizeKey).value_or(0);
    }
    // The range is checked before narrowing: 65600 cut to 16 bits would be 64 and pass for the
    // current word size. Out of range it becomes 0, which is incompatible.
    _architectureWordSize = wordSize >= 0 && wordSize <= std::numeric_limits<uint16_t>::max()
                                ? static_cast<uint16_t>(wordSize)
                                : 0;
    // Decoding may run on a record that already has a digest; an archive without a usable one must
    // not leave the old one in place.
    _applicationModelDigest.reset();
    if (NQValue digest = coder.decodeValue(applicationModelDigestKey);
        digest.isData() && digest.asData().size() == NQSHA256::Digest().size()) {
        NQSHA256::Digest bytes;
        std::copy(digest.asData().begin(), digest.asData().end(), bytes.begin());
        _applicationModelDigest = bytes;
    }
    // Decoding never fails as a whole. Bad values turn into ones that the compatibility or digest
    // check refuses later.
    return true;
}
