/*
 * Exercises data providers and their sub-levels as built in memory and as restored from an
 * archive: field lookup, key lists, parent links, and tables that are built on first use. Small
 * helpers make attributes, variables and providers, and most tests compare names or the pointers
 * themselves. Children are always created before their owner, because making the owner is what
 * sets their parent links. The archive tests repeat the main checks on a decoded provider and then
 * try archives that lack needed keys.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Elements = NQWorkWithDataBase::Elements;

// Returns the general element type so that attributes and variables can share one list; a test
// that needs the key flag has to cast back.
std::shared_ptr<NQWorkWithDataElement> attribute(std::string name, bool isKey = false) {
    return std::make_shared<NQWorkWithDataElementAttribute>(std::move(name), std::nullopt, isKey);
}

// Keeps the concrete type, since some tests go on to ask for the typed information. The
// description is the same for every variable made here.
std::shared_ptr<NQWorkWithDataElementVariable> variable(std::string name) {
    return NQWorkWithDataElementVariable::make(
        std::make_shared<NQTypedObjectInfo>(std::move(name), NQDataType::Character, "A variable", NQValue()));
}

// Every provider made here is a collection, with no parameters, level or ignored elements. Tests
// that need those fill the fields themselves.
std::shared_ptr<NQWorkWithData> provider(Elements elements, NQWorkWithDataBase::Sublevels sublevels = {},
                                         std::string name = "Customers") {
    NQWorkWithData::Fields fields;
    fields.elements = std::move(elements);
    fields.dataProviderName = std::move(name);
    fields.sublevels = std::move(sublevels);
    fields.isCollection = true;
    return NQWorkWithData::make(std::move(fields));
}

// Takes any list of pointers whose objects answer with a field name, so elements, key lists and
// mixed lists of elements and sub-levels can all be compared as plain names.
std::vector<std::string> namesOf(const auto& descriptors) {
    std::vector<std::string> names;
    for (const auto& descriptor : descriptors) {
        names.push_back(descriptor->entityDataFieldName());
    }
    return names;
}

TEST(NQWorkWithData, FindsFieldsByNameAmpersandAndFirstLetter) {
    auto customerId = attribute("CustomerId");
    auto filter = variable("Filter");
    auto lines = NQWorkWithDataSublevel::make({attribute("LineId")}, "Lines", {});
    auto data = provider({customerId, filter}, {lines});

    // A leading ampersand is dropped, and a lower-case first letter also matches its capital:
    // "&customerId" becomes "customerId" and finds "CustomerId". Only that letter is forgiving, so
    // "customerid" finds nothing. A lone "&" leaves an empty name, and "LineId" belongs to the
    // sub-level, which is not searched.
    const struct {
        std::string_view name;
        std::shared_ptr<NQEntityDataFieldDescriptor> found;
    } cases[] = {
        {"Filter", filter},
        {"&Filter", filter},
        {"customerId", customerId},
        {"&customerId", customerId},
        {"Lines", lines},
        {"lines", lines},
        {"&", nullptr},
        {"LineId", nullptr},
        {"customerid", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data->entityDataFieldDescriptorForName(c.name), c.found) << c.name;
    }
    auto asField = data->entityDataFieldDescriptorForName("Lines");
    EXPECT_EQ(asField->entityDataFieldType(), NQEntityDataFieldType::SubLevel);
    // A sub-level is its own field information, so the same object comes back under another type.
    EXPECT_EQ(asField->entityDataFieldInfo(), std::static_pointer_cast<NQEntityDataFieldInfo>(lines));
    EXPECT_EQ(data->parentEntityDataKeyDescriptor(), nullptr);
    EXPECT_EQ(lines->parentEntityDataKeyDescriptor(), nullptr);
}

// The clash is settled by kind, not by position in a list, so a sub-level hidden this way cannot
// be reached through the general lookup.
TEST(NQWorkWithData, AnElementWinsOverASublevelOfTheSameName) {
    auto element = attribute("Lines");
    auto data = provider({element}, {NQWorkWithDataSublevel::make({}, "Lines", {})});
    EXPECT_EQ(data->entityDataFieldDescriptorForName("Lines"), element);
}

TEST(NQWorkWithData, KeyAndStorageKeyElements) {
    auto a = attribute("A", true);
    auto v1 = variable("V1");
    auto b = attribute("B", true);
    auto c = attribute("C");
    auto v2 = variable("V2");
    // Keys and variables are mixed on purpose. The storage key lists all key attributes first and
    // then all variables, each group in its own order, so A, V1, B, C, V2 becomes A, B, V1, V2.
    // The plain attribute "C" is left out.
    auto keyed = provider({a, v1, b, c, v2});
    EXPECT_EQ(namesOf(keyed->keyElements()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(namesOf(keyed->entityDataKeyFieldsDescriptors()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(namesOf(keyed->storageKeyElements()), (std::vector<std::string>{"A", "B", "V1", "V2"}));

    // Without a key attribute the storage key is empty, even though variables are present; they
    // only ever extend an existing key.
    auto unkeyed = provider({c, variable("V1"), variable("V2")});
    EXPECT_TRUE(unkeyed->keyElements().empty());
    EXPECT_TRUE(unkeyed->storageKeyElements().empty());
}

TEST(NQWorkWithData, WithoutSublevels) {
    auto data = provider({attribute("A"), variable("V")});
    EXPECT_TRUE(data->sublevels().empty());
    EXPECT_EQ(namesOf(data->entityDataFieldDescriptors()), namesOf(data->elements()));
    // The empty name and the names of elements must give null too, since only sub-levels are
    // looked up here.
    for (std::string_view name : {"A", "V", "", "Lines"}) {
        EXPECT_EQ(data->sublevelWithFieldName(name), nullptr) << name;
    }
}

TEST(NQWorkWithData, FieldDescriptorsAreTheElementsThenTheSublevels) {
    auto data = provider({attribute("A"), variable("V")}, {NQWorkWithDataSublevel::make({}, "Lines", {})});
    EXPECT_EQ(namesOf(data->entityDataFieldDescriptors()), (std::vector<std::string>{"A", "V", "Lines"}));
}

TEST(NQWorkWithData, ChildrenHoldTheirParentsWeakly) {
    auto element = attribute("A");
    auto inner = NQWorkWithDataSublevel::make({}, "Inner", {});
    // The inner level is handed over when the outer one is made, and the outer one when the
    // provider is made, so each link is set by the direct owner.
    auto outer = NQWorkWithDataSublevel::make({attribute("B")}, "Outer", {inner});
    auto ignored = attribute("Hidden");
    NQWorkWithData::Fields fields;
    fields.elements = {element};
    fields.dataProviderName = "Customers";
    fields.sublevels = {outer};
    fields.ignoreOutputElements = {ignored};
    auto parameters = NQWorkWithParameters::make({});
    fields.dataProviderParameters = parameters;
    auto data = NQWorkWithData::make(std::move(fields));

    EXPECT_EQ(element->parentModelObject(), data);
    EXPECT_EQ(ignored->parentModelObject(), data);
    EXPECT_EQ(parameters->parentModelObject(), data);
    EXPECT_EQ(outer->parentLevel(), data);
    EXPECT_EQ(outer->parentModelObject(), data);
    EXPECT_EQ(inner->parentLevel(), outer);
    EXPECT_EQ(inner->rootLevel(), data);
    EXPECT_EQ(outer->rootLevel(), data);
    ASSERT_TRUE(data->ignoreOutputElementsByName());
    EXPECT_EQ(data->ignoreOutputElementsByName()->at("Hidden"), ignored);
    // Ignored elements get the provider as parent but stay out of field lookup; they can be
    // reached only through their own table.
    EXPECT_EQ(data->entityDataFieldDescriptorForName("Hidden"), nullptr);

    // The test still holds the element, the sub-levels and the parameters. If any of them kept a
    // strong pointer to its parent, the provider would survive the reset and this would fail.
    std::weak_ptr<NQWorkWithData> gone = data;
    data.reset();
    EXPECT_TRUE(gone.expired());
    // Once the provider is gone, the walk up from the inner level ends in null rather than in a
    // dangling pointer.
    EXPECT_EQ(inner->rootLevel(), nullptr);
}

// Only a data provider counts as a root. The outer level has no parent, yet it is not offered as
// the root of the inner one.
TEST(NQWorkWithData, ASublevelOutsideADataProviderHasNoRoot) {
    auto inner = NQWorkWithDataSublevel::make({}, "Inner", {});
    auto outer = NQWorkWithDataSublevel::make({}, "Outer", {inner});
    EXPECT_EQ(inner->parentLevel(), outer);
    EXPECT_EQ(inner->rootLevel(), nullptr);
    EXPECT_EQ(outer->rootLevel(), nullptr);
}

TEST(NQWorkWithData, ASublevelAnswersAsACollectionField) {
    // A missing level name is answered as an empty string, so callers do not have to deal with an
    // unset value.
    auto sublevel = NQWorkWithDataSublevel::make({}, std::nullopt, {});
    EXPECT_EQ(sublevel->level(), "");
    EXPECT_EQ(sublevel->entityDataFieldName(), "");
    EXPECT_TRUE(sublevel->isCollection());
    EXPECT_EQ(sublevel->entityDataFieldDomainInfo(), nullptr);
    EXPECT_EQ(sublevel->entityDataFieldInfoDataType(), NQDataType::Unknown);
    EXPECT_TRUE(sublevel->entityDataFieldInfoIsCollection());
    EXPECT_EQ(sublevel->entityDataFieldInfoLength(), 0u);
    EXPECT_EQ(sublevel->entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::None);
    EXPECT_EQ(sublevel->entityDataFieldInfoDateFormat(), NQDataDateFormat::None);
    EXPECT_EQ(sublevel->entityDataFieldInfoTimeFormat(), NQDataTimeFormat::None);
    EXPECT_EQ(sublevel->entityDataFieldInfoBasedOnType(), NQBasedOnType::None);
    ASSERT_TRUE(sublevel->respondsToEntityDataFieldInfoCollectionItemFieldInfo());
    // The collection hands out a second description for a single item, which says that it is not a
    // collection. Code that steps from a collection to its items therefore stops after one step.
    auto item = sublevel->entityDataFieldInfoCollectionItemFieldInfo();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->entityDataFieldInfoIsCollection());
    // Both accessors return the same object, so it is not made anew on each call.
    EXPECT_EQ(sublevel->collectionItemFieldInfo(), item);
}

TEST(NQWorkWithData, LazyTablesAreBuiltOnceForConcurrentReaders) {
    auto data =
        provider({attribute("A", true), variable("V")}, {NQWorkWithDataSublevel::make({}, "Lines", {})});
    constexpr int readers = 8;
    // The latch holds all eight threads until the last has started, which makes it likely that
    // they ask for the unbuilt tables at the same moment.
    std::latch start(readers);
    // The vector has its full size before any thread starts, and each thread writes only its own
    // slot, so no lock is needed. The index is captured by value because the loop goes on changing
    // it.
    std::vector<const void*> seen(readers);
    std::vector<std::thread> threads;
    for (int index = 0; index < readers; ++index) {
        threads.emplace_back([&, index] {
            start.arrive_and_wait();
            EXPECT_NE(data->entityDataFieldDescriptorForName("V"), nullptr);
            EXPECT_EQ(data->storageKeyElements().size(), 2u);
            EXPECT_EQ(data->entityDataFieldDescriptors().size(), 3u);
            seen[index] = &data->elementsByName();
        });
    }
    // All threads must be joined before the slots are read. Equal addresses then show that every
    // reader got the same table and that none was replaced by a later build.
    for (auto& thread : threads) {
        thread.join();
    }
    for (const void* table : seen) {
        EXPECT_EQ(table, seen.front());
    }
}

// Unlike field lookup, a provider name gets no help with its first letter. Of two providers with
// the same name the first in the list is returned, and an unset name finds nothing.
TEST(NQWorkWithData, LookupByProviderNameIsExact) {
    auto customers = provider({}, {}, "customers");
    auto first = provider({}, {}, "Customers");
    auto second = provider({}, {}, "Customers");
    const std::vector<std::shared_ptr<NQWorkWithData>> list{customers, first, second};
    EXPECT_EQ(NQWorkWithData::workWithDataForDataProviderName("Customers", list), first);
    EXPECT_EQ(NQWorkWithData::workWithDataForDataProviderName("customers", list), customers);
    EXPECT_EQ(NQWorkWithData::workWithDataForDataProviderName("CUSTOMERS", list), nullptr);
    EXPECT_EQ(NQWorkWithData::workWithDataForDataProviderName(std::nullopt, list), nullptr);
}

TEST(NQWorkWithData, ElementKinds) {
    auto a = attribute("A");
    auto v = variable("V");
    EXPECT_EQ(a->type(), 0);
    EXPECT_EQ(a->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_FALSE(std::static_pointer_cast<NQWorkWithDataElementAttribute>(a)->isKey());
    EXPECT_EQ(v->type(), 1);
    EXPECT_EQ(v->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_EQ(v->desc(), "A variable");
    EXPECT_EQ(v->entityDataFieldInfo(),
              std::static_pointer_cast<NQEntityDataFieldInfo>(v->typedObjectInfo()));
    // The variable becomes the parent of its typed information.
    EXPECT_EQ(v->typedObjectInfo()->parentModelObject(), v);
}

// The base classes can be created, so a forgotten override is noticed only when it is called. The
// error text names the class and the operation.
TEST(NQWorkWithData, AbstractOperationsRaise) {
    NQWorkWithDataElement element("A");
    NQWorkWithDataBase base;
    nqtest::expectMustOverride({
        {[&] { element.type(); }, "-[NQWorkWithDataElement type] must be overridden in a subclass."},
        {[&] { element.entityDataFieldType(); },
         "-[NQWorkWithDataElement entityDataFieldType] must be overridden in a subclass."},
        {[&] { element.entityDataFieldInfo(); },
         "-[NQWorkWithDataElement entityDataFieldInfo] must be overridden in a subclass."},
        {[&] { base.isCollection(); },
         "-[NQWorkWithDataBase isCollection] must be overridden in a subclass."},
    });
}

TEST(NQWorkWithData, SurvivesTheArchive) {
    auto params =
        NQWorkWithParameters::make({std::make_shared<NQWorkWithParameterAttribute>("CustomerId", "Id")});
    auto inner = NQWorkWithDataSublevel::make({variable("Qty")}, "Inner", {});
    auto outer = NQWorkWithDataSublevel::make({attribute("LineId", true)}, "Outer", {inner});
    NQWorkWithData::Fields fields;
    // One key attribute and one variable are enough to give the decoded provider a key list and a
    // longer storage key, so the lists derived from the elements are checked as well.
    fields.elements = {attribute("CustomerId", true), variable("Filter")};
    fields.dataProviderName = "Customers";
    fields.dataProviderParameters = params;
    fields.isCollection = true;
    // Larger than the signed 32-bit maximum of 2147483647 but within the unsigned range, so
    // storing it as a signed 32-bit number would be noticed.
    fields.refreshTimeout = 4000000000u;
    fields.bcName = "Customer";
    fields.level = "Customer";
    fields.onlyDefinition = true;
    fields.sublevels = {outer};
    fields.ignoreOutputElements = {attribute("Hidden")};
    auto data = NQWorkWithData::make(std::move(fields));

    auto decoded = nqtest::roundTrip<NQWorkWithData>(data);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->dataProviderName(), "Customers");
    EXPECT_TRUE(decoded->isCollection());
    EXPECT_EQ(decoded->refreshTimeout(), 4000000000u);
    EXPECT_EQ(decoded->bcName(), "Customer");
    EXPECT_EQ(decoded->level(), "Customer");
    EXPECT_TRUE(decoded->onlyDefinition());
    EXPECT_EQ(decoded->orders(), nullptr);
    ASSERT_NE(decoded->dataProviderParameters(), nullptr);
    EXPECT_EQ(
        decoded->dataProviderParameters()->parameterDescriptorForFieldName("CustomerId")->parameterName(),
        "Id");
    EXPECT_EQ(namesOf(decoded->elements()), (std::vector<std::string>{"CustomerId", "Filter"}));
    EXPECT_EQ(namesOf(decoded->keyElements()), (std::vector<std::string>{"CustomerId"}));
    EXPECT_EQ(namesOf(decoded->storageKeyElements()), (std::vector<std::string>{"CustomerId", "Filter"}));
    auto filter = std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(decoded->elements()[1]);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->typedObjectInfo()->dataType(), NQDataType::Character);
    // Parent links have to be set again on decoding, and they must point at the new provider, not
    // at the one that was archived.
    EXPECT_EQ(decoded->elements()[0]->parentModelObject(), decoded);
    ASSERT_TRUE(decoded->ignoreOutputElementsByName());
    EXPECT_EQ(decoded->ignoreOutputElementsByName()->count("Hidden"), 1u);

    auto decodedOuter = decoded->sublevelWithFieldName("Outer");
    ASSERT_NE(decodedOuter, nullptr);
    EXPECT_EQ(decodedOuter->parentLevel(), decoded);
    auto decodedInner = decodedOuter->sublevelWithFieldName("Inner");
    ASSERT_NE(decodedInner, nullptr);
    // Two steps up from the inner level, so this fails if either parent link was not restored.
    EXPECT_EQ(decodedInner->rootLevel(), decoded);
    EXPECT_EQ(namesOf(decodedInner->elements()), (std::vector<std::string>{"Qty"}));
}

// The sub-level does have a parent when it is archived, but the link is not taken along, so
// decoding it alone does not bring a provider back.
TEST(NQWorkWithData, ASublevelArchivedAloneHasNoParent) {
    auto data = provider({}, {NQWorkWithDataSublevel::make({attribute("LineId")}, "Lines", {})});
    auto decoded = nqtest::roundTrip<NQWorkWithDataSublevel>(data->sublevels().front());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->level(), "Lines");
    EXPECT_EQ(decoded->parentLevel(), nullptr);
    EXPECT_EQ(decoded->rootLevel(), nullptr);
}

TEST(NQWorkWithData, ArchivesWithoutRequiredKeysGiveNoObject) {
    // Stores a list that is present but empty, so that each case below differs only in which keys
    // are there at all.
    auto emptyList = [](NQKeyedArchiver& coder, std::string_view key) {
        coder.encodeObjectArray(std::vector<std::shared_ptr<NQObject>>{}, key);
    };
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithData>([&](NQKeyedArchiver& coder) {
                  emptyList(coder, "elements.nq");
                  emptyList(coder, "sublevels.nq");
              }),
              nullptr);
    // An absent sub-level list is refused, while an empty one is accepted in the last case; the
    // two do not mean the same to the decoder.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithData>([&](NQKeyedArchiver& coder) {
                  emptyList(coder, "elements.nq");
                  coder.encodeString("Customers", "dataProviderName.nq");
              }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithDataSublevel>([&](NQKeyedArchiver& coder) {
                  emptyList(coder, "elements.nq");
                  emptyList(coder, "sublevels.nq");
              }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithDataElementVariable>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Filter", "name.nq"); }),
              nullptr);
    // The two lists and the provider name are all that is required. Everything else falls back to
    // a default: no ignored table and a refresh timeout of 0.
    auto minimal = nqtest::decodeImpostor<NQWorkWithData>([&](NQKeyedArchiver& coder) {
        emptyList(coder, "elements.nq");
        emptyList(coder, "sublevels.nq");
        coder.encodeString("Customers", "dataProviderName.nq");
    });
    ASSERT_NE(minimal, nullptr);
    EXPECT_FALSE(minimal->ignoreOutputElementsByName());
    EXPECT_EQ(minimal->refreshTimeout(), 0u);
}

} // namespace
