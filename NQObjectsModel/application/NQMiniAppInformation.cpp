/*
 * Reads, checks and writes mini-app records. There are two ways in: decode reports the first
 * problem as an error, while fromKeyValueProvider and fromStrings give none. Both turn URL strings
 * into fields by the same fromString rules, apply refusalOfIdentity and end in the private
 * constructor. Writing goes through dictionaryRepresentation, and one key table serves both
 * directions.
 */
#include "NQObjectsModel/application/NQMiniAppInformation.h"

#include "NQFoundation/coding/NQDecodingError.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/services/NQLog.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"

#include <array>
#include <utility>

namespace {

using CodingKeys = NQMiniAppInformation::CodingKeys;

// The only place where keys and their texts are paired. Both lookups search it, so its order does
// not matter to them, but a new key needs an entry here and a larger array size. The texts are the
// stored format: changing one makes existing records unreadable.
constexpr std::array<std::pair<CodingKeys, std::string_view>, 11> codingKeyStrings = {{
    {CodingKeys::id, "Id"},
    {CodingKeys::name, "Name"},
    {CodingKeys::desc, "Description"},
    {CodingKeys::iconImageURL, "Icon"},
    {CodingKeys::metadataURL, "Metadata"},
    {CodingKeys::entryPoint, "EntryPoint"},
    {CodingKeys::servicesURL, "ServicesURL"},
    {CodingKeys::signature, "Signature"},
    {CodingKeys::version, "Version"},
    {CodingKeys::bannerImageURL, "Banner"},
    {CodingKeys::cardImageURL, "Card"},
}};

std::string invalidURLDescription(std::string_view string) {
    return "Invalid provisioning URL string: " + std::string(string);
}

// The identifier names the mini-app's folders and the version becomes the
// application's unsigned version: records that break either are refused.
std::optional<std::string> refusalOfIdentity(std::string_view id, int64_t version) {
    // A value from checkSegment is a refusal. The identifier is quoted by quotedForMessage before
    // it enters the message, which callers log or return.
    if (NQSafePath::checkSegment(id)) {
        return "Invalid mini-app identifier: " + NQSafePath::quotedForMessage(id);
    }
    // Zero is accepted; -1 is refused, since as an unsigned 64-bit number it would become the
    // largest one.
    if (version < 0) {
        return "Invalid mini-app version: " + std::to_string(version);
    }
    return std::nullopt;
}

// Keyed reads of a decoding container (a dictionary value).
class KeyedContainer {
public:
    // Holds only a reference, so the dictionary must outlive the container; decode keeps it as a
    // local for the length of one call.
    explicit KeyedContainer(const NQValue& dictionary) : _dictionary(dictionary) {}

    NQResult<std::string> decodeString(CodingKeys key) const {
        // A missing key returns from here with the error of valueFor, so the kind is checked only
        // for a value that is present.
        const NQValue& value = NQ_TRY(valueFor(key));
        if (!value.isString()) {
            return NQFailure(NQDecodingError::typeMismatch(NQMiniAppInformation::codingKeyString(key), "String"));
        }
        return std::string(value.stringView());
    }

    NQResult<int64_t> decodeInt64(CodingKeys key) const {
        const NQValue& value = NQ_TRY(valueFor(key));
        // An integer for which asInt64 gives none is reported as a type mismatch too, rather than
        // being cut to fit.
        auto integer = value.isInteger() ? value.asInt64() : std::nullopt;
        if (!integer) {
            return NQFailure(NQDecodingError::typeMismatch(NQMiniAppInformation::codingKeyString(key), "Int64"));
        }
        return *integer;
    }

private:
    // The reference wrapper lets the result carry a reference to the value without copying it.
    // Only an absent value counts as a missing key; a present one of the wrong kind is left to the
    // caller to refuse.
    NQResult<std::reference_wrapper<const NQValue>> valueFor(CodingKeys key) const {
        const NQValue& value = _dictionary[NQMiniAppInformation::codingKeyString(key)];
        if (value.isAbsent()) {
            return NQFailure(NQDecodingError::keyNotFound(NQMiniAppInformation::codingKeyString(key)));
        }
        return std::cref(value);
    }

    const NQValue& _dictionary;
};

// The typed read of a key-value provider: logs a missing value or one of another kind.
std::optional<std::string> providedString(const NQMiniAppInformation::KeyValueProvider& provider, CodingKeys key) {
    NQValue value = provider(key);
    if (value.isString()) {
        return std::string(value.stringView());
    }
    NQLog::logWithFormat("Mini-app information: expected a string under key \"%@\", found %@.",
                         {NQMiniAppInformation::codingKeyString(key), value.isAbsent() ? "nothing" : value.description()});
    return std::nullopt;
}

std::optional<int64_t> providedInteger(const NQMiniAppInformation::KeyValueProvider& provider, CodingKeys key) {
    NQValue value = provider(key);
    // The same two conditions as decodeInt64, but a failure is logged and gives none instead of an
    // error.
    if (auto integer = value.isInteger() ? value.asInt64() : std::nullopt) {
        return integer;
    }
    NQLog::logWithFormat("Mini-app information: expected an integer under key \"%@\", found %@.",
                         {NQMiniAppInformation::codingKeyString(key), value.isAbsent() ? "nothing" : value.description()});
    return std::nullopt;
}

} // namespace

std::string_view NQMiniAppInformation::codingKeyString(CodingKeys key) {
    for (const auto& [candidate, string] : codingKeyStrings) {
        if (candidate == key) {
            return string;
        }
    }
    // Reached only for a value that has no entry in the table.
    return {};
}

std::optional<NQMiniAppInformation::CodingKeys> NQMiniAppInformation::codingKeyFromString(std::string_view string) {
    for (const auto& [key, candidate] : codingKeyStrings) {
        // The comparison is exact, including case: "Id" is found, "id" is not.
        if (candidate == string) {
            return key;
        }
    }
    return std::nullopt;
}

// Has no rule for the empty string, unlike the optional form: whatever the helper does not resolve
// is refused.
template <>
std::optional<NQMiniAppInformation::RequiredURL> NQMiniAppInformation::RequiredURL::fromString(std::string_view string) {
    if (auto url = NQMiniProgramsHelper::miniAppURLFromString(string)) {
        return RequiredURL{std::move(*url)};
    }
    return std::nullopt;
}

template <> std::string NQMiniAppInformation::RequiredURL::string() const { return url.absoluteString(); }

template <>
std::optional<NQMiniAppInformation::OptionalURL> NQMiniAppInformation::OptionalURL::fromString(std::string_view string) {
    if (auto url = NQMiniProgramsHelper::miniAppURLFromString(string)) {
        // Two levels of optional are at work: an outer none means the string was refused, while a
        // field holding none means there is no image.
        return OptionalURL{std::move(url)};
    }
    // Tested after the helper, so only an empty string that did not resolve counts as "no image";
    // other unresolved text falls through to the refusal.
    if (string.empty()) {
        return OptionalURL{std::nullopt};
    }
    return std::nullopt;
}

template <> std::string NQMiniAppInformation::OptionalURL::string() const {
    // The empty string is what fromString reads back as no image.
    return url ? url->absoluteString() : std::string();
}

// Wraps plain URLs in the field types and delegates. It stores what it is given: the identity
// checks are made by fromStrings and decode before they construct a record.
NQMiniAppInformation::NQMiniAppInformation(std::string id, std::string name, std::string description,
                                           std::optional<NQURL> iconImageURL, NQURL metadataURL, std::string entryPoint,
                                           NQURL servicesURL, std::string signature, int64_t version,
                                           std::optional<NQURL> bannerImageURL, std::optional<NQURL> cardImageURL)
    : NQMiniAppInformation(std::move(id), std::move(name), std::move(description), OptionalURL{std::move(iconImageURL)},
                           RequiredURL{std::move(metadataURL)}, std::move(entryPoint),
                           RequiredURL{std::move(servicesURL)}, std::move(signature), version,
                           OptionalURL{std::move(bannerImageURL)}, OptionalURL{std::move(cardImageURL)}) {}

NQMiniAppInformation::NQMiniAppInformation(std::string id, std::string name, std::string description,
                                           OptionalURL iconImageURL, RequiredURL metadataURL, std::string entryPoint,
                                           RequiredURL servicesURL, std::string signature, int64_t version,
                                           OptionalURL bannerImageURL, OptionalURL cardImageURL)
    : _id(std::move(id)), _name(std::move(name)), _desc(std::move(description)),
      _iconImageURL(std::move(iconImageURL)), _metadataURL(std::move(metadataURL)), _entryPoint(std::move(entryPoint)),
      _servicesURL(std::move(servicesURL)), _signature(std::move(signature)), _version(version),
      _bannerImageURL(std::move(bannerImageURL)), _cardImageURL(std::move(cardImageURL)) {}

std::optional<NQMiniAppInformation> NQMiniAppInformation::fromStrings(
    std::string id, std::string name, std::string description, std::string_view iconImageURLString,
    std::string_view metadataURLString, std::string entryPoint, std::string_view servicesURLString,
    std::string signature, int64_t version, std::string_view bannerImageURLString,
    std::string_view cardImageURLString) {
    auto icon = OptionalURL::fromString(iconImageURLString);
    // True only for a refused string. An empty icon string yields a field without a URL, which
    // passes.
    if (!icon) {
        return std::nullopt;
    }
    auto metadata = RequiredURL::fromString(metadataURLString);
    if (!metadata) {
        return std::nullopt;
    }
    auto services = RequiredURL::fromString(servicesURLString);
    if (!services) {
        return std::nullopt;
    }
    auto banner = OptionalURL::fromString(bannerImageURLString);
    if (!banner) {
        return std::nullopt;
    }
    auto card = OptionalURL::fromString(cardImageURLString);
    if (!card) {
        return std::nullopt;
    }
    // Must come before the construction below, which moves the identifier away. Unlike a refused
    // URL, this refusal is logged here.
    if (auto refusal = refusalOfIdentity(id, version)) {
        NQLog::logWithFormat("Mini-app information refused: %@", {*refusal});
        return std::nullopt;
    }
    return NQMiniAppInformation(std::move(id), std::move(name), std::move(description), std::move(*icon),
                                std::move(*metadata), std::move(entryPoint), std::move(*services), std::move(signature),
                                version, std::move(*banner), std::move(*card));
}

// Fields are read in a fixed order and the first failure ends the call, so a dictionary lacking
// both "Name" and "Version" reports "Name".
NQResult<NQMiniAppInformation> NQMiniAppInformation::decode(const NQValue& container) {
    if (!container.isDictionary()) {
        return NQFailure(NQDecodingError::notAKeyedContainer());
    }
    const KeyedContainer keyed(container);
    // The field type appears only in the result and cannot be deduced from the key, hence the
    // explicit operator() calls below.
    auto decodeURL = [&]<typename Field>(CodingKeys key) -> NQResult<Field> {
        std::string string = NQ_TRY(keyed.decodeString(key));
        auto field = Field::fromString(string);
        if (!field) {
            // The message carries the string as it was received, before any resolving.
            return NQFailure(NQDecodingError::dataCorrupted(invalidURLDescription(string)));
        }
        return std::move(*field);
    };
    std::string id = NQ_TRY(keyed.decodeString(CodingKeys::id));
    std::string name = NQ_TRY(keyed.decodeString(CodingKeys::name));
    std::string description = NQ_TRY(keyed.decodeString(CodingKeys::desc));
    OptionalURL icon = NQ_TRY(decodeURL.operator()<OptionalURL>(CodingKeys::iconImageURL));
    RequiredURL metadata = NQ_TRY(decodeURL.operator()<RequiredURL>(CodingKeys::metadataURL));
    std::string entryPoint = NQ_TRY(keyed.decodeString(CodingKeys::entryPoint));
    RequiredURL services = NQ_TRY(decodeURL.operator()<RequiredURL>(CodingKeys::servicesURL));
    std::string signature = NQ_TRY(keyed.decodeString(CodingKeys::signature));
    int64_t version = NQ_TRY(keyed.decodeInt64(CodingKeys::version));
    OptionalURL banner = NQ_TRY(decodeURL.operator()<OptionalURL>(CodingKeys::bannerImageURL));
    OptionalURL card = NQ_TRY(decodeURL.operator()<OptionalURL>(CodingKeys::cardImageURL));
    // Runs after all fields are read, so a missing "Card" is reported ahead of a negative version.
    if (auto refusal = refusalOfIdentity(id, version)) {
        return NQFailure(NQDecodingError::dataCorrupted(*refusal));
    }
    return NQMiniAppInformation(std::move(id), std::move(name), std::move(description), std::move(icon),
                                std::move(metadata), std::move(entryPoint), std::move(services), std::move(signature),
                                version, std::move(banner), std::move(card));
}

NQResult<NQMiniAppInformation> NQMiniAppInformation::decodeJSON(std::string_view json) {
    // A parse error is returned to the caller as it is, and decode is not reached.
    NQValue container = NQ_TRY(NQJSON::parse(json, "mini-app information"));
    return decode(container);
}

// Shares the dictionary form, so JSON and dictionary records have the same keys and value kinds.
NQValue NQMiniAppInformation::encode() const { return dictionaryRepresentation(); }

NQResult<std::string> NQMiniAppInformation::encodeJSON() const { return NQJSON::stringify(encode()); }

std::optional<NQMiniAppInformation> NQMiniAppInformation::fromKeyValueProvider(const KeyValueProvider& provider) {
    // Each read happens only if the one before it succeeded. Without "Name", for example, the
    // identifier is read, the name is logged as missing and the provider is asked for nothing
    // more, so one bad record logs one missing field.
    auto id = providedString(provider, CodingKeys::id);
    auto name = id ? providedString(provider, CodingKeys::name) : std::nullopt;
    auto description = name ? providedString(provider, CodingKeys::desc) : std::nullopt;
    auto icon = description ? providedString(provider, CodingKeys::iconImageURL) : std::nullopt;
    auto metadata = icon ? providedString(provider, CodingKeys::metadataURL) : std::nullopt;
    auto entryPoint = metadata ? providedString(provider, CodingKeys::entryPoint) : std::nullopt;
    auto services = entryPoint ? providedString(provider, CodingKeys::servicesURL) : std::nullopt;
    auto signature = services ? providedString(provider, CodingKeys::signature) : std::nullopt;
    auto version = signature ? providedInteger(provider, CodingKeys::version) : std::nullopt;
    auto banner = version ? providedString(provider, CodingKeys::bannerImageURL) : std::nullopt;
    auto card = banner ? providedString(provider, CodingKeys::cardImageURL) : std::nullopt;
    // Because of the chain, a value in card proves that all eleven are present, which makes the
    // dereferences below valid. An empty string is still a value, so a record without images gets
    // through.
    if (!card) {
        return std::nullopt;
    }
    // The URL texts are passed as views into the locals above, which live until the call returns.
    // A string that does not resolve or a refused identity can still give none here.
    return fromStrings(std::move(*id), std::move(*name), std::move(*description), *icon, *metadata,
                       std::move(*entryPoint), *services, std::move(*signature), *version, *banner, *card);
}

std::optional<NQMiniAppInformation> NQMiniAppInformation::fromDictionary(const NQValue& dictionary) {
    // The dictionary is captured by reference, which holds because the provider is used only
    // during this call. Unlike decode, a bad record gives none rather than an error.
    return fromKeyValueProvider([&dictionary](CodingKeys key) { return dictionary[codingKeyString(key)]; });
}

NQValue NQMiniAppInformation::dictionaryRepresentation() const {
    // Key texts come from the same table that decoding uses, so the two cannot drift apart. URLs
    // are written in absolute form, even where the record was read from a relative string.
    return NQValue::dictionary({
        {std::string(codingKeyString(CodingKeys::id)), NQValue::string(_id)},
        {std::string(codingKeyString(CodingKeys::name)), NQValue::string(_name)},
        {std::string(codingKeyString(CodingKeys::desc)), NQValue::string(_desc)},
        {std::string(codingKeyString(CodingKeys::iconImageURL)), NQValue::string(_iconImageURL.string())},
        {std::string(codingKeyString(CodingKeys::metadataURL)), NQValue::string(_metadataURL.string())},
        {std::string(codingKeyString(CodingKeys::entryPoint)), NQValue::string(_entryPoint)},
        {std::string(codingKeyString(CodingKeys::servicesURL)), NQValue::string(_servicesURL.string())},
        {std::string(codingKeyString(CodingKeys::signature)), NQValue::string(_signature)},
        {std::string(codingKeyString(CodingKeys::version)), NQValue::integer(_version)},
        {std::string(codingKeyString(CodingKeys::bannerImageURL)), NQValue::string(_bannerImageURL.string())},
        {std::string(codingKeyString(CodingKeys::cardImageURL)), NQValue::string(_cardImageURL.string())},
    });
}
