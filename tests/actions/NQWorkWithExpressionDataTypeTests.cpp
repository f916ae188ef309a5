// The data type an expression declares: the type-string grammar, the field
// information of plain and structured types (found through the node's own
// knowledge base, and found later when first asked for too early), its
// archive, and a node that refuses an archived data type of another class.

#include "actions/NQExpressionTestSupport.h"

#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionDataType.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoContainerWrapper.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/sdt/NQSDTTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using DataType = NQWorkWithExpressionDataType;

// The single member Id tells this Customer apart from the one with a Code member that a later test
// makes current.
constexpr std::string_view customerMetadata =
    R"({"Name": "Customer", "Items": [{"Name": "Id", "Type": "Numeric", "Length": 6}]})";

// A node declaring the type, whose parent is the container given (none: no parent).
std::shared_ptr<NQWorkWithExpression>
nodeDeclaring(std::string_view type, const std::shared_ptr<NQKBObjectsModel>& container = nullptr) {
    // A constructor is used because its declared type is all it needs, so no operands or data
    // elements have to be supplied.
    auto node = std::dynamic_pointer_cast<NQWorkWithExpression>(nqtest::expression(
        R"({"@exprType": "constructor", "@exprDataType": ")" + std::string(type) + R"("})"));
    if (node && container) {
        // The parent ties the node to a knowledge base, and that is where its structured types are
        // then looked up.
        node->assignParentModelObject(container);
    }
    return node;
}

} // namespace

TEST(NQWorkWithExpressionDataType, ReadsTheCollectionAndKindPrefixesExactly) {
    // An optional "Collection/" comes first, then at most one of "SDT/", "BC/" or "BCL/"; the rest
    // is the name, unchanged. So "SDT/BC/X" is a structured type named "BC/X". Prefixes match by
    // exact case, which leaves "sdt/Customer" a plain name. "BC/" and "BCL/" give the same kind.
    // Parsing doesn't fail: empty text or a bare prefix gives an empty name.
    const struct {
        std::string_view text;
        bool isCollection;
        NQBasedOnType basedOnType;
        std::string_view name;
    } cases[] = {
        {"Numeric(10.2)", false, NQBasedOnType::None, "Numeric(10.2)"},
        {"SDT/Customer", false, NQBasedOnType::StructuredDataType, "Customer"},
        {"BC/Invoice", false, NQBasedOnType::BusinessComponent, "Invoice"},
        {"Collection/BCL/Invoice.Line", true, NQBasedOnType::BusinessComponent, "Invoice.Line"},
        {"BCL/", false, NQBasedOnType::BusinessComponent, ""},
        {"Collection/", true, NQBasedOnType::None, ""},
        {"Collection/SDT/", true, NQBasedOnType::StructuredDataType, ""},
        {"sdt/Customer", false, NQBasedOnType::None, "sdt/Customer"},
        {"collection/SDT/Customer", false, NQBasedOnType::None, "collection/SDT/Customer"},
        {"SDT/BC/X", false, NQBasedOnType::StructuredDataType, "BC/X"},
        {"", false, NQBasedOnType::None, ""},
    };
    for (const auto& c : cases) {
        auto dataType = DataType::fromString(c.text);
        EXPECT_EQ(dataType->isCollection(), c.isCollection) << c.text;
        EXPECT_EQ(dataType->basedOnType(), c.basedOnType) << c.text;
        EXPECT_EQ(dataType->dataTypeName(), c.name) << c.text;
    }
}

// The size is split out of the text, 10.2 into length 10 and 2 decimals, while name and
// description keep the text as written.
TEST(NQWorkWithExpressionDataType, APlainTypeIsTypedInformationWithItsSize) {
    auto info = std::dynamic_pointer_cast<NQTypedObjectInfo>(
        DataType::fromString("Numeric(10.2)")->dataTypeFieldInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), "Numeric(10.2)");
    EXPECT_EQ(info->desc(), "Numeric(10.2)");
    EXPECT_EQ(info->dataType(), NQDataType::Numeric);
    EXPECT_EQ(info->length(), 10u);
    EXPECT_EQ(info->decimals(), 2u);
    EXPECT_FALSE(info->isCollection());

    auto plain =
        std::dynamic_pointer_cast<NQTypedObjectInfo>(DataType::fromString("Date")->dataTypeFieldInfo());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->dataType(), NQDataType::Date);
    // Without a size in the text the properties are left absent, not filled with zeros.
    EXPECT_TRUE(plain->properties().isAbsent());

    // The prefix and the size are read independently, so a collection of a plain type keeps its
    // length of 20.
    auto texts = DataType::fromString("Collection/VarChar(20)")->dataTypeFieldInfo();
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts->entityDataFieldInfoIsCollection());
    EXPECT_EQ(texts->entityDataFieldInfoLength(), 20u);

    auto unknown = DataType::fromString("Lambda");
    // Asked twice because the first answer may be remembered: an unknown type has to give null on
    // later reads as well.
    EXPECT_EQ(unknown->dataTypeFieldInfo(), nullptr);
    EXPECT_EQ(unknown->dataTypeFieldInfo(), nullptr);
}

TEST(NQWorkWithExpressionDataType, AStructuredTypeIsFoundInTheCurrentModel) {
    // These data types belong to no node, so the current model is where their structures are
    // found.
    NQScopedCurrentModel current(NQModel::create(nqtest::sdtKnowledgeBase({customerMetadata})));
    auto single = DataType::fromString("SDT/Customer")->dataTypeFieldInfo();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->entityDataFieldInfoDataType(), NQDataType::StructuredDataType);
    EXPECT_EQ(single->entityDataFieldInfoBasedOnName(), "Customer");
    EXPECT_FALSE(single->entityDataFieldInfoIsCollection());

    auto many = DataType::fromString("Collection/SDT/Customer")->dataTypeFieldInfo();
    // A collection is wrapped: the outer information says it is a collection, and the structure's
    // own information is reached through the item.
    auto wrapper = std::dynamic_pointer_cast<NQTypedObjectCollectionItemInfoContainerWrapper>(many);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->entityDataFieldInfoIsCollection());
    EXPECT_EQ(wrapper->collectionItemFieldInfo()->entityDataFieldInfoBasedOnName(), "Customer");

    // A name the model doesn't define gives null, not partial information.
    EXPECT_EQ(DataType::fromString("SDT/Nowhere")->dataTypeFieldInfo(), nullptr);
}

// A failed lookup must not be remembered, or a type asked for before its model is loaded would
// stay unknown. A successful one is kept: the last check expects the same object again.
TEST(NQWorkWithExpressionDataType, AStructuredTypeAskedForTooEarlyIsFoundOnceItsModelIsThere) {
    auto dataType = DataType::fromString("Collection/SDT/Customer");
    EXPECT_EQ(dataType->dataTypeFieldInfo(), nullptr);
    NQScopedCurrentModel current(NQModel::create(nqtest::sdtKnowledgeBase({customerMetadata})));
    auto info = dataType->dataTypeFieldInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(dataType->dataTypeFieldInfo(), info);
}

// Two knowledge bases define Customer differently: the node's own has Id, the current model's has
// Code. Looking up Id therefore shows which of them was used.
TEST(NQWorkWithExpressionDataType, ANodeInAKnowledgeBaseFindsItsTypesThereWhateverModelIsCurrent) {
    auto own = nqtest::sdtKnowledgeBase({customerMetadata});
    NQScopedCurrentModel current(NQModel::create(nqtest::sdtKnowledgeBase(
        {R"({"Name": "Customer", "Items": [{"Name": "Code", "Type": "VarChar", "Length": 4}]})"})));
    auto node = nodeDeclaring("SDT/Customer", own);
    ASSERT_NE(node, nullptr);
    auto info = node->expressionDataFieldInfo();
    ASSERT_NE(info, nullptr);
    auto resolved = NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(info, "Id");
    // A result equal to the information passed in would mean that the member was not resolved, so
    // this is checked before the type is read.
    ASSERT_NE(resolved, info);
    EXPECT_EQ(resolved->entityDataFieldInfoDataType(), NQDataType::Numeric);
}

// The first read does the lookup and stores its result. Readers racing for it have to end up with
// one shared object, for a structured type as well as a plain one.
TEST(NQWorkWithExpressionDataType, ConcurrentFirstReadsShareOneAnswer) {
    NQScopedCurrentModel current(NQModel::create(nqtest::sdtKnowledgeBase({customerMetadata})));
    for (std::string_view text : {"SDT/Customer", "Numeric(4)"}) {
        auto dataType = DataType::fromString(text);
        // Sized before the threads start, so the references they hold stay valid and each thread
        // writes to a slot of its own.
        std::vector<std::shared_ptr<NQEntityDataFieldInfo>> answers(8);
        std::vector<std::thread> readers;
        for (auto& answer : answers) {
            readers.emplace_back([&dataType, &answer] { answer = dataType->dataTypeFieldInfo(); });
        }
        // The answers may be read once every writer has finished, so all threads are joined before
        // the comparison.
        for (auto& reader : readers) {
            reader.join();
        }
        ASSERT_NE(answers.front(), nullptr) << text;
        for (const auto& answer : answers) {
            EXPECT_EQ(answer, answers.front()) << text;
        }
    }
}

// The archive holds the parts of the declaration, and the description puts them together again as
// "Collection/BC/Invoice". No model is needed for this, as nothing is looked up.
TEST(NQWorkWithExpressionDataType, IsArchivedWithoutItsFieldInformation) {
    auto decoded = nqtest::roundTrip<DataType>(DataType::fromString("Collection/BC/Invoice"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->isCollection());
    EXPECT_EQ(decoded->basedOnType(), NQBasedOnType::BusinessComponent);
    EXPECT_EQ(decoded->dataTypeName(), "Invoice");
    EXPECT_EQ(decoded->description(), "Collection/BC/Invoice");

    // A kind without a name is refused, although parsing "BCL/" does allow an empty name: the key
    // has to be present.
    EXPECT_EQ(nqtest::decodeImpostor<DataType>(
                  [](NQKeyedArchiver& coder) { coder.encodeInteger(3, "dataTypeBOType.nq"); }),
              nullptr);
    // The name is fine here, so the kind is at fault. 256 cut down to eight bits would become 0,
    // so the range has to be checked on the whole integer before it is converted.
    EXPECT_EQ(nqtest::decodeImpostor<DataType>([](NQKeyedArchiver& coder) {
                  coder.encodeString("Customer", "dataTypeName.nq");
                  coder.encodeInteger(256, "dataTypeBOType.nq");
              }),
              nullptr);
}

// A declared type of another class makes the whole node fail; it is not dropped as if none had
// been declared.
TEST(NQWorkWithExpressionDataType, ANodeRefusesADeclaredTypeOfAnotherClass) {
    auto decoded =
        nqtest::decodeImpostor<NQObject>("NQWorkWithBooleanExpression", [](NQKeyedArchiver& coder) {
            coder.encodeValue(NQValue::boolean(true), "expressionConstantValue.nq");
            coder.encodeObject(std::make_shared<NQActionParameters>(), "expDataType.nq");
        });
    EXPECT_EQ(decoded, nullptr);
    // The same archive without the declared type does decode, which shows that the boolean value
    // is enough and that the foreign object caused the refusal above.
    auto plain = nqtest::decodeImpostor<NQObject>("NQWorkWithBooleanExpression", [](NQKeyedArchiver& coder) {
        coder.encodeValue(NQValue::boolean(true), "expressionConstantValue.nq");
    });
    EXPECT_NE(plain, nullptr);
}
