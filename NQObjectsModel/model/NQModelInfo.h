#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQContentDigest.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/crypto/NQSHA256.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

// The compatibility record kept beside a cached application model: for which
// library archive version, device system version, word size and bundle
// metadata version the cache was written. A cache whose record does not match
// the running process is not used.
class NQModelInfo : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQModelInfo)

    // The archive layout version this library writes and reads.
    static constexpr uint64_t currentCompatibilityVersion = 234;
    static constexpr uint16_t currentArchitectureWordSize = 64;
    // The metadata version that stands for "unknown": it is never compared.
    static constexpr uint64_t unknownLocalMetadataVersion = std::numeric_limits<int64_t>::max();

    // The values of the running process.
    NQModelInfo();

    uint64_t compatibilityVersion() const { return _compatibilityVersion; }
    uint64_t compatibilityDeviceSystemVersion() const { return _compatibilityDeviceSystemVersion; }
    uint64_t localMetadataVersion() const { return _localMetadataVersion; }
    uint16_t architectureWordSize() const { return _architectureWordSize; }

    // Whether a cache written with this record may be used by the running process.
    bool isModelInfoCompatible() const;

    // What ties this record to the application-model file written with it, so
    // that a changed file (or a changed record) is never decoded as a model:
    // the digest of the file's bytes, hashed again with this record's fields
    // (SHA-256).
    // The cache sets it when it writes the files and checks it before decoding
    // the model; a record written before the cache kept one has none.
    const std::optional<NQSHA256::Digest>& applicationModelDigest() const { return _applicationModelDigest; }
    void setApplicationModelDigestForData(std::span<const uint8_t> applicationModelData);
    // The same from the digest of the model file's bytes, taken as they were written.
    void setApplicationModelDigestForDataDigest(const NQContentDigest::Digest& applicationModelDataDigest);
    // True when the record has a digest and it is the one of these bytes.
    bool isDigestOfApplicationModelData(std::span<const uint8_t> applicationModelData) const;

    // The main bundle's "NQMetadataVersion" as an unsigned 32-bit number;
    // unknown in the prototyping-host mode, without the key, or when its value
    // is not such a number.
    static uint64_t currentLocalMetadataVersion();

    // "compVersion.nq", "compDeviceSystemVersion.nq", "localMetadataVersion.nq",
    // "archWordSize.nq" and the digest under "appModelDigest.nq" (data). An
    // archive without a system version reads as the current one; one without
    // a word size reads as 32 bits, so it is never compatible; a digest that
    // is not 32 bytes of data reads as none.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint64_t _compatibilityVersion;
    uint64_t _compatibilityDeviceSystemVersion;
    uint64_t _localMetadataVersion;
    uint16_t _architectureWordSize;
    std::optional<NQSHA256::Digest> _applicationModelDigest;

    NQSHA256::Digest
    digestForApplicationModelDataDigest(const NQContentDigest::Digest& applicationModelDataDigest) const;
};
