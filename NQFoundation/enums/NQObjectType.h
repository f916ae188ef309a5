#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Kinds of knowledge-base objects. Metadata names a kind by a fixed
// identifier (a GUID string, see below) in object references and tables,
// and by a word ("Theme", "Menu", ...) in a few lists.
enum class NQObjectType : uint8_t {
    None = 0,
    Image = 1,
    Dashboard = 2, // a menu
    WorkWith = 3,
    Panel = 4, // a stand-alone panel
    BusinessComponent = 5,
    Attribute = 6,
    Domain = 7,
    DataProvider = 8,
    ExternalObject = 9,
    Theme = 10,
    StructuredDataType = 11,
    Procedure = 13,
    DesignSystem = 15,
};

// Object-type identifiers, compared exactly (letter case significant).
inline constexpr std::string_view NQObjectTypeIdentifierImage = "9fb193d9-64a4-4d30-b129-ff7c76830f7e";
inline constexpr std::string_view NQObjectTypeIdentifierDashboard = "9bdcc055-174e-4af6-96cb-a2ceef6c5f09";
inline constexpr std::string_view NQObjectTypeIdentifierWorkWith = "15cf49b5-fc38-4899-91b5-395d02d79889";
inline constexpr std::string_view NQObjectTypeIdentifierPanel = "d82625fd-5892-40b0-99c9-5c8559c197fc";
inline constexpr std::string_view NQObjectTypeIdentifierBusinessComponent = "1db606f2-af09-4cf9-a3b5-b481519d28f6";
inline constexpr std::string_view NQObjectTypeIdentifierAttribute = "adbb33c9-0906-4971-833c-998de27e0676";
inline constexpr std::string_view NQObjectTypeIdentifierDomain = "00972a17-9975-449e-aab1-d26165d51393";
// Procedures, data providers included.
inline constexpr std::string_view NQObjectTypeIdentifierProcedure = "84a12160-f59b-4ad7-a683-ea4481ac23e9";
inline constexpr std::string_view NQObjectTypeIdentifierExternalObject = "c163e562-42c6-4158-ad83-5b21a14cf30e";
inline constexpr std::string_view NQObjectTypeIdentifierTheme = "c804fdbd-7c0b-440d-8527-4316c92649a6";
inline constexpr std::string_view NQObjectTypeIdentifierStructuredDataType = "447527b5-9210-4523-898b-5dccb17be60a";
inline constexpr std::string_view NQObjectTypeIdentifierDesignSystem = "78b3fa0e-174c-4b2b-8716-718167a428b5";

// The kind an identifier names; none for an identifier without a kind here.
// The procedure identifier gives Procedure (data providers share it).
std::optional<NQObjectType> NQObjectTypeFromIdentifier(std::string_view identifier);
// The identifier of a kind; none for None and codes without one.
std::optional<std::string_view> NQObjectTypeIdentifierForType(NQObjectType type);

// Words, matched without regard to case: "Image", "Menu" (or "Dashboard"),
// "WorkWith", "Panel", "BusinessComponent", "Attribute", "Domain",
// "DataProvider", "ExternalObject", "Theme", "SDT" (or "StructuredDataType"),
// "Procedure", "DesignSystem". Any other word gives None.
NQObjectType NQObjectTypeFromString(std::string_view word);
// The word of a kind; "None" for 0, the decimal code for a code without a word.
std::string NSStringFromNQObjectType(NQObjectType type);
