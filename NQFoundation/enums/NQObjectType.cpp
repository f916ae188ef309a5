/*
 * Translates object kinds to and from two separate vocabularies, each with its own constant table.
 * Identifiers are compared exactly and an unknown one gives no value, while words ignore case and
 * an unknown one becomes None. Every lookup scans its table from the top and stops at the first
 * match, so the order of entries decides what duplicates give.
 */
#include "NQFoundation/enums/NQObjectType.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

struct Kind {
    NQObjectType type;
    std::string_view identifier;
};

// DataProvider comes after Procedure so that the shared identifier reads as a procedure.
constexpr Kind kinds[] = {
    {NQObjectType::Image, NQObjectTypeIdentifierImage},
    {NQObjectType::Dashboard, NQObjectTypeIdentifierDashboard},
    {NQObjectType::WorkWith, NQObjectTypeIdentifierWorkWith},
    {NQObjectType::Panel, NQObjectTypeIdentifierPanel},
    {NQObjectType::BusinessComponent, NQObjectTypeIdentifierBusinessComponent},
    {NQObjectType::Attribute, NQObjectTypeIdentifierAttribute},
    {NQObjectType::Domain, NQObjectTypeIdentifierDomain},
    {NQObjectType::Procedure, NQObjectTypeIdentifierProcedure},
    {NQObjectType::DataProvider, NQObjectTypeIdentifierProcedure},
    {NQObjectType::ExternalObject, NQObjectTypeIdentifierExternalObject},
    {NQObjectType::Theme, NQObjectTypeIdentifierTheme},
    {NQObjectType::StructuredDataType, NQObjectTypeIdentifierStructuredDataType},
    {NQObjectType::DesignSystem, NQObjectTypeIdentifierDesignSystem},
};

// For a kind with two words, the first is the one printed: Dashboard prints as "Menu" and
// StructuredDataType as "SDT", though both words of each are read.
constexpr NQEnumName<NQObjectType> names[] = {
    {"None", NQObjectType::None},
    {"Image", NQObjectType::Image},
    {"Menu", NQObjectType::Dashboard},
    {"Dashboard", NQObjectType::Dashboard},
    {"WorkWith", NQObjectType::WorkWith},
    {"Panel", NQObjectType::Panel},
    {"BusinessComponent", NQObjectType::BusinessComponent},
    {"Attribute", NQObjectType::Attribute},
    {"Domain", NQObjectType::Domain},
    {"DataProvider", NQObjectType::DataProvider},
    {"ExternalObject", NQObjectType::ExternalObject},
    {"Theme", NQObjectType::Theme},
    {"SDT", NQObjectType::StructuredDataType},
    {"StructuredDataType", NQObjectType::StructuredDataType},
    {"Procedure", NQObjectType::Procedure},
    {"DesignSystem", NQObjectType::DesignSystem},
};

} // namespace

// The shared procedure identifier stops at the Procedure entry, so DataProvider is never returned
// from here.
std::optional<NQObjectType> NQObjectTypeFromIdentifier(std::string_view identifier) {
    for (const auto& kind : kinds) {
        if (kind.identifier == identifier) {
            return kind.type;
        }
    }
    return std::nullopt;
}

// The round trip loses one distinction: DataProvider gives the procedure identifier, which reads
// back as Procedure.
std::optional<std::string_view> NQObjectTypeIdentifierForType(NQObjectType type) {
    for (const auto& kind : kinds) {
        if (kind.type == type) {
            return kind.identifier;
        }
    }
    return std::nullopt;
}

// The result cannot tell the word "None" from an unknown word, as both give None.
NQObjectType NQObjectTypeFromString(std::string_view word) {
    return NQEnumValueForName(names, word).value_or(NQObjectType::None);
}

// Code 12 has no entry, for example, so it prints as "12".
std::string NSStringFromNQObjectType(NQObjectType type) { return NQEnumNameForValue(names, type); }
