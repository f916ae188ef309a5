/*
 * Checks the decisions that class objects make about metadata: which settings are read for a data
 * type, which data type the metadata names, and which class of object is made. The nine yes-or-no
 * questions are packed into one bitset per data type, so a single table serves the base class and
 * two derived ones. A small subclass defined here shows that overriding one question changes what
 * the inherited factory stores. The last test covers the key lookup on its own, giving each key a
 * different number so that mixed-up keys show.
 */
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using nqtest::json;
using Class = NQTypedObjectInfo::Class;

// The answers of the nine questions, in the order of the columns below.
using Answers = std::bitset<9>;

Answers answersOf(const Class& classObject, NQDataType dataType) {
    // The order here fixes the meaning of every bit: index 0, length, goes to bit 0, the rightmost
    // digit of the strings in baseAnswers. A question inserted in the middle would shift all the
    // ones after it.
    const bool answers[] = {
        classObject.shouldLoadLengthFromMetadataForDataType(dataType),
        classObject.shouldLoadDecimalsFromMetadataForDataType(dataType),
        classObject.shouldLoadRegularExpressionFromMetadataForDataType(dataType),
        classObject.shouldLoadSuggestFromMetadataForDataType(dataType),
        classObject.shouldLoadPasswordFromMetadataForDataType(dataType),
        classObject.shouldLoadInputPictureFromMetadataForDataType(dataType),
        classObject.shouldLoadBasedOnFromMetadataForDataType(dataType),
        classObject.shouldLoadImageUploadResolutionFromMetadataForDataType(dataType),
        classObject.shouldLoadSignedFromMetadataForDataType(dataType),
    };
    Answers result;
    for (std::size_t index = 0; index < std::size(answers); ++index) {
        result[index] = answers[index];
    }
    return result;
}

// Columns: length, decimals, regular expression, suggest, password, input
// picture, based-on, image-upload resolution, signed (bit 0 first, so the
// strings read right to left).
struct QuestionCase {
    NQDataType dataType;
    Answers answers;
};

// For example, GUID's 011111100 has bits 0, 1 and 8 clear, so no length, decimals or signed;
// StructuredDataType's 001000000 has only bit 6, based-on. Numeric is the only row with bit 8 set.
const QuestionCase baseAnswers[] = {
    {NQDataType::Numeric, Answers("111111111")},
    {NQDataType::Character, Answers("011111111")},
    {NQDataType::Date, Answers("011111111")},
    {NQDataType::DateTime, Answers("011111111")},
    {NQDataType::VarChar, Answers("011111111")},
    {NQDataType::LongVarChar, Answers("011111111")},
    {NQDataType::Boolean, Answers("011111111")},
    {NQDataType::GUID, Answers("011111100")},
    {NQDataType::Blob, Answers("011111100")},
    {NQDataType::Image, Answers("011111111")},
    {NQDataType::StructuredDataType, Answers("001000000")},
    {NQDataType::Audio, Answers("011111111")},
    {NQDataType::Geography, Answers("011111111")},
    {NQDataType::BlobFile, Answers("011111100")},
    {NQDataType::GeoPolygon, Answers("011111111")},
    {NQDataType::Unknown, Answers("011111111")},
};

TEST(NQTypedObjectInfoClass, QuestionsAnswerPerDataTypeForEveryClass) {
    // Pointers keep the dynamic type of each class object, so overrides in the derived classes
    // would be seen. Sharing one table means that none of the three may answer differently.
    const Class* classObjects[] = {&NQTypedObjectInfo::classObject(), &NQAttributeInfo::classObject(),
                                   &NQDomainInfo::classObject()};
    for (const Class* classObject : classObjects) {
        for (const auto& [dataType, expected] : baseAnswers) {
            EXPECT_EQ(answersOf(*classObject, dataType), expected) << static_cast<int>(dataType);
        }
    }
}

// A subclass that reads no length for numbers; decimals follow its answer.
class NoNumericLengthInfo : public NQTypedObjectInfo {
public:
    class Class : public NQTypedObjectInfo::Class {
    public:
        bool shouldLoadLengthFromMetadataForDataType(NQDataType dataType) const override {
            // Only Numeric is decided here; the other types go to the base class, so GUID and Blob
            // still read no length.
            return dataType != NQDataType::Numeric &&
                   NQTypedObjectInfo::Class::shouldLoadLengthFromMetadataForDataType(dataType);
        }
    };
    static const Class& classObject() {
        static const Class classObject;
        return classObject;
    }
};

TEST(NQTypedObjectInfoClass, ASubclassChangesWhatIsReadByOverridingAQuestion) {
    const NQValue metadata = json(R"({"Name": "Amount", "Type": "Numeric", "Length": 10, "Decimals": 2})");
    auto plain = NQTypedObjectInfo::typedObjectInfoFromMetadata(metadata);
    auto changed = NoNumericLengthInfo::classObject().typedObjectInfoFromMetadata(metadata);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(plain->length(), 10u);
    EXPECT_EQ(plain->decimals(), 2u);
    // The stored entries are missing altogether, not stored as zero; length() gives 0 in their
    // absence.
    EXPECT_FALSE(changed->property("l"));
    EXPECT_FALSE(changed->property("dec"));
    EXPECT_EQ(changed->length(), 0u);
    // The decimals question is not overridden, yet its answer turns false: the base class has to
    // go through the virtual length question to get there.
    EXPECT_FALSE(
        NoNumericLengthInfo::classObject().shouldLoadDecimalsFromMetadataForDataType(NQDataType::Numeric));
}

TEST(NQTypedObjectInfoClass, EachClassObjectMakesObjectsOfItsClass) {
    const NQValue metadata = json(R"({"Name": "Email", "Type": "VarChar", "Length": 100})");
    EXPECT_EQ(NQTypedObjectInfo::typedObjectInfoFromMetadata(metadata)->className(), "NQTypedObjectInfo");
    EXPECT_EQ(NQAttributeInfo::fromMetadata(metadata)->className(), "NQAttributeInfo");
    EXPECT_EQ(NQDomainInfo::fromMetadata(metadata)->className(), "NQDomainInfo");
    // Addresses are compared, so the object must report the one shared class object, not an equal
    // copy of it.
    EXPECT_EQ(&NQDomainInfo::fromMetadata(metadata)->typedObjectInfoClass(), &NQDomainInfo::classObject());
    // A JSON array or a default NQValue makes no object: the result is null.
    EXPECT_EQ(NQAttributeInfo::fromMetadata(json("[1]")), nullptr);
    EXPECT_EQ(NQAttributeInfo::fromMetadata(NQValue()), nullptr);
}

TEST(NQTypedObjectInfoClass, DataTypeComesFromTypeAndTypeNameElseFromAStructuredDataTypeReference) {
    // A string Type counts even when it is not recognised: "NoSuchType" with an "@domain" stays
    // Unknown, though a TypeName of "Boolean" can still settle it. A TypeName of 5 cancels even a
    // valid Type of Numeric, and the "@domain" reference then decides, giving StructuredDataType.
    // The start of that reference matters too: the row that begins differently gives Unknown.
    const struct {
        const char* metadata;
        NQDataType expected;
    } cases[] = {
        {R"({"Type": "Numeric"})", NQDataType::Numeric},
        {R"({"type": "datetime"})", NQDataType::DateTime},
        {R"({"Type": "NoSuchType", "TypeName": "Boolean"})", NQDataType::Boolean},
        {R"({"Type": "NoSuchType", "@domain": "447527b5-9210-4523-898b-5dccb17be60a-Address"})",
         NQDataType::Unknown},
        {R"({"Type": "Numeric", "TypeName": 5})", NQDataType::Unknown},
        {R"({"Type": "Numeric", "TypeName": 5, "@domain": "447527b5-9210-4523-898b-5dccb17be60a-Address"})",
         NQDataType::StructuredDataType},
        {R"({"@Domain": "447527b5-9210-4523-898b-5dccb17be60a-Address"})", NQDataType::StructuredDataType},
        {R"({"@domain": "00972a17-9975-449e-aab1-d26165d51393-Address"})", NQDataType::Unknown},
        {R"({"Type": 3})", NQDataType::Unknown},
        {R"({})", NQDataType::Unknown},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(NQTypedObjectInfo::classObject().dataTypeFromMetadata(json(testCase.metadata)),
                  testCase.expected)
            << testCase.metadata;
    }
}

} // namespace

// The metadata a class object reads answers each key as a lookup of that key
// alone would, whatever its letter case.
TEST(NQTypedObjectInfoClass, MetadataAnswersEachKeyInAnyCase) {
    using Key = NQTypedObjectInfo::MetadataKey;
    using Metadata = NQTypedObjectInfo::Metadata;
    // The two inputPicture spellings come from one key array but are separate members, so each
    // must return its own number.
    const std::vector<std::pair<Metadata::Member, std::string_view>> members{
        {Metadata::name, Key::name},
        {Metadata::description, Key::description},
        {Metadata::length, Key::length},
        {Metadata::decimals, Key::decimals},
        {Metadata::domain, Key::domain},
        {Metadata::typeName, Key::typeName},
        {Metadata::type, Key::type},
        {Metadata::regularExpression, Key::regularExpression},
        {Metadata::picture, Key::inputPicture[0]},
        {Metadata::inputPicture, Key::inputPicture[1]},
        {Metadata::isPassword, Key::isPassword[1]},
        {Metadata::isCollection, Key::isCollection[1]},
        {Metadata::isSigned, Key::isSigned},
        {Metadata::suggest, Key::suggest},
        {Metadata::maximumUploadSize, Key::maximumUploadSize},
        {Metadata::atDomain, Key::atDomain},
    };
    for (bool upperCase : {false, true}) {
        std::vector<std::pair<std::string, NQValue>> entries;
        // Numbers run from 1 to 16 in the order of members, so name is 1 and description 2.
        // Because they differ, a member that reads another one's key fails.
        int64_t number = 0;
        for (const auto& [member, key] : members) {
            std::string spelled(key);
            if (upperCase) {
                std::ranges::transform(spelled, spelled.begin(), [](char c) { return std::toupper(c); });
            }
            entries.emplace_back(std::move(spelled), NQValue::integer(++number));
        }
        const NQValue value = NQValue::dictionary(std::move(entries));
        const Metadata metadata(value);
        // Counting restarts so that both loops give a key the same number.
        number = 0;
        for (const auto& [member, key] : members) {
            EXPECT_EQ(metadata[member], NQValue::integer(++number))
                << key << (upperCase ? " upper-cased" : "");
        }
    }
}
