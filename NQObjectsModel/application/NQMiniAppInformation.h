#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/net/NQURL.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A type that can be made from a dictionary (none when the dictionary does
// not describe one) and gives one back.
template <typename T>
concept NQDictionaryConvertible = requires(const T& value, const NQValue& dictionary) {
    { T::fromDictionary(dictionary) } -> std::same_as<std::optional<T>>;
    { value.dictionaryRepresentation() } -> std::same_as<NQValue>;
};

// One installable mini-app as a provisioning server publishes it. URL fields
// may be written relative to the provisioning server; they are resolved when
// the record is read and written back as absolute strings. A value type.
class NQMiniAppInformation {
public:
    // The keys of the keyed forms, in field order. There is no integer form of a key.
    enum class CodingKeys : uint8_t {
        id,
        name,
        desc,
        iconImageURL,
        metadataURL,
        entryPoint,
        servicesURL,
        signature,
        version,
        bannerImageURL,
        cardImageURL,
    };
    static std::string_view codingKeyString(CodingKeys key);
    // None for any string that is not one of the eleven keys.
    static std::optional<CodingKeys> codingKeyFromString(std::string_view string);

    NQMiniAppInformation(std::string id, std::string name, std::string description, std::optional<NQURL> iconImageURL,
                         NQURL metadataURL, std::string entryPoint, NQURL servicesURL, std::string signature,
                         int64_t version, std::optional<NQURL> bannerImageURL, std::optional<NQURL> cardImageURL);

    // The URL strings resolved as the keyed forms resolve them (absolute http
    // or https, else relative to the provisioning server); an optional image
    // may be the empty string for none. None when a string does not resolve,
    // when the identifier is not one path segment or the version is negative
    // (the checks of decode below).
    static std::optional<NQMiniAppInformation> fromStrings(std::string id, std::string name, std::string description,
                                                           std::string_view iconImageURLString,
                                                           std::string_view metadataURLString, std::string entryPoint,
                                                           std::string_view servicesURLString, std::string signature,
                                                           int64_t version, std::string_view bannerImageURLString,
                                                           std::string_view cardImageURLString);

    // Keyed decoding from a dictionary (a JSON object): every key required,
    // texts as strings, "Version" as an integer. A URL string that does not
    // resolve is a data-corrupted error "Invalid provisioning URL string: "
    // and the string; a missing key or a value of another kind is the
    // decoder's error (NQDecodingError). The identifier must be one path
    // segment (it names the mini-app's folders) and the version must not be
    // negative (it is the application's unsigned version); else data corrupted.
    static NQResult<NQMiniAppInformation> decode(const NQValue& container);
    static NQResult<NQMiniAppInformation> decodeJSON(std::string_view json);
    // All eleven keys in field order; URLs as absolute strings, the empty string for no image.
    NQValue encode() const;
    NQResult<std::string> encodeJSON() const;

    // The record from a function that gives the value for a coding key, or
    // absent: a string for every key but "Version", which must be an integer.
    // A missing value or one of another kind gives none and is logged.
    using KeyValueProvider = std::function<NQValue(CodingKeys)>;
    static std::optional<NQMiniAppInformation> fromKeyValueProvider(const KeyValueProvider& provider);
    static std::optional<NQMiniAppInformation> fromDictionary(const NQValue& dictionary);
    NQValue dictionaryRepresentation() const;

    const std::string& id() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& desc() const { return _desc; }
    void setDesc(std::string desc) { _desc = std::move(desc); }
    const std::optional<NQURL>& iconImageURL() const { return _iconImageURL.url; }
    void setIconImageURL(std::optional<NQURL> url) { _iconImageURL.url = std::move(url); }
    const NQURL& metadataURL() const { return _metadataURL.url; }
    void setMetadataURL(NQURL url) { _metadataURL.url = std::move(url); }
    const std::string& entryPoint() const { return _entryPoint; }
    void setEntryPoint(std::string entryPoint) { _entryPoint = std::move(entryPoint); }
    const NQURL& servicesURL() const { return _servicesURL.url; }
    void setServicesURL(NQURL url) { _servicesURL.url = std::move(url); }
    const std::string& signature() const { return _signature; }
    void setSignature(std::string signature) { _signature = std::move(signature); }
    int64_t version() const { return _version; }
    void setVersion(int64_t version) { _version = version; }
    const std::optional<NQURL>& bannerImageURL() const { return _bannerImageURL.url; }
    void setBannerImageURL(std::optional<NQURL> url) { _bannerImageURL.url = std::move(url); }
    const std::optional<NQURL>& cardImageURL() const { return _cardImageURL.url; }
    void setCardImageURL(std::optional<NQURL> url) { _cardImageURL.url = std::move(url); }

    friend bool operator==(const NQMiniAppInformation&, const NQMiniAppInformation&) = default;

private:
    // A URL field, coded as one string: NQURL (required) or std::optional<NQURL>.
    template <typename URLType> struct MaybeRelativeURLStringGeneric {
        URLType url;

        // Rule of the keyed forms: a string that resolves is the URL; for an
        // optional field the empty string is no URL; anything else is none.
        static std::optional<MaybeRelativeURLStringGeneric> fromString(std::string_view string);
        std::string string() const;

        friend bool operator==(const MaybeRelativeURLStringGeneric&, const MaybeRelativeURLStringGeneric&) = default;
    };
    using RequiredURL = MaybeRelativeURLStringGeneric<NQURL>;
    using OptionalURL = MaybeRelativeURLStringGeneric<std::optional<NQURL>>;

    NQMiniAppInformation(std::string id, std::string name, std::string description, OptionalURL iconImageURL,
                         RequiredURL metadataURL, std::string entryPoint, RequiredURL servicesURL,
                         std::string signature, int64_t version, OptionalURL bannerImageURL, OptionalURL cardImageURL);

    std::string _id;
    std::string _name;
    std::string _desc;
    OptionalURL _iconImageURL;
    RequiredURL _metadataURL;
    std::string _entryPoint;
    RequiredURL _servicesURL;
    std::string _signature;
    int64_t _version;
    OptionalURL _bannerImageURL;
    OptionalURL _cardImageURL;
};

static_assert(NQDictionaryConvertible<NQMiniAppInformation>);
