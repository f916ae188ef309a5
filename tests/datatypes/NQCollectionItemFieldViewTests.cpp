/*
 * Checks two wrappers that turn one field description into the other half of a collection-and-item
 * pair: one shows a collection as its single item, the other shows an element as a collection.
 * Both tests build typed infos from JSON metadata, wrap them and compare wrapper and wrapped
 * object through one tuple. What the wrapper must change, the collection flag and the item view,
 * stays out of that tuple and is asserted separately.
 */
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoContainerWrapper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using nqtest::json;

std::shared_ptr<NQTypedObjectInfo> typedInfo(std::string_view metadata) {
    return NQTypedObjectInfo::typedObjectInfoFromMetadata(json(metadata));
}

// Every answer but the collection flag and the item view, as one comparable record.
auto answersOf(const NQEntityDataFieldInfo& info) {
    // make_tuple copies the answers, and two tuples compare element by element. A getter added to
    // the interface is not compared until it is listed here.
    return std::make_tuple(info.entityDataFieldInfoDataType(), info.entityDataFieldInfoLength(),
                           info.entityDataFieldInfoDecimals(), info.entityDataFieldInfoSpecialDomain(),
                           info.entityDataFieldInfoDateFormat(), info.entityDataFieldInfoTimeFormat(),
                           info.entityDataFieldInfoIsPassword(), info.entityDataFieldInfoInputPicture(),
                           info.entityDataFieldInfoBasedOnName(), info.entityDataFieldInfoBasedOnType(),
                           info.entityDataFieldInfoBasedOnInfo());
}

TEST(NQCollectionItemFieldView, TheItemViewAnswersWhatTheCollectionAnswersButIsNoCollection) {
    // Length, decimals, picture, password and domain are filled in, so a getter that was not
    // forwarded would show as a difference.
    auto collection = typedInfo(R"({"Name": "Times", "Type": "DateTime", "Length": 10, "Decimals": 8,
        "InputPicture": "99/99/9999 99:99:99", "IsPassword": true, "Domain": "Moment", "IsCollection": true})");
    NQTypedObjectCollectionItemInfoWrapper item(collection);
    EXPECT_EQ(answersOf(item), answersOf(*collection));
    EXPECT_FALSE(item.entityDataFieldInfoIsCollection());
    EXPECT_TRUE(collection->entityDataFieldInfoIsCollection());
    EXPECT_FALSE(item.respondsToEntityDataFieldInfoCollectionItemFieldInfo());
    // Comparing pointers demands the very object that was wrapped, not an equal copy.
    EXPECT_EQ(item.collectionFieldInfo(), std::shared_ptr<NQEntityDataFieldInfo>(collection));
    EXPECT_NE(item.description().find("\n\tcollectionFieldInfo: <<NQTypedObjectInfo>"), std::string::npos);
}

TEST(NQCollectionItemFieldView, TheCollectionViewAnswersWhatTheElementAnswersAndIsACollection) {
    auto element = typedInfo(R"({"Name": "Name", "Type": "VarChar", "Length": 40})");
    auto other = typedInfo(R"({"Name": "Code", "Type": "Numeric", "Length": 4})");
    NQTypedObjectCollectionItemInfoContainerWrapper collection(element);
    EXPECT_EQ(answersOf(collection), answersOf(*element));
    EXPECT_EQ(collection.entityDataFieldInfoLength(), 40u);
    EXPECT_TRUE(collection.entityDataFieldInfoIsCollection());
    EXPECT_TRUE(collection.respondsToEntityDataFieldInfoCollectionItemFieldInfo());
    EXPECT_EQ(collection.entityDataFieldInfoCollectionItemFieldInfo(),
              std::shared_ptr<NQEntityDataFieldInfo>(element));

    // After the swap the length must go from 40 to 4, so answers may not be cached from the first
    // element.
    collection.setCollectionItemFieldInfo(other);
    EXPECT_EQ(collection.entityDataFieldInfoDataType(), NQDataType::Numeric);
    EXPECT_EQ(collection.entityDataFieldInfoLength(), 4u);
    EXPECT_NE(collection.description().find("\n\tcollectionItemFieldInfo: "), std::string::npos);
    // Setter and constructor both refuse null, so neither can leave the wrapper without an element
    // to forward to.
    EXPECT_THROW(collection.setCollectionItemFieldInfo(nullptr), NQException);
    EXPECT_THROW(NQTypedObjectCollectionItemInfoContainerWrapper(nullptr), NQException);
}

} // namespace
