// The fields of filters, orders and break-by: an attribute field finds its
// attribute in the current model, and the bases raise for what only their
// attribute and variable subclasses answer.

#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeStandard.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"
#include "NQObjectsModel/panels/NQWorkWithOrderFieldAttribute.h"

#include "panels/NQPanelDataTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

namespace {

// Checks how the fields of searches, filters, orders and break-by groups answer for their type and
// attribute. Attribute fields hold only a name and look it up in the current model when asked, so
// their answer changes once a model is made current. The base fields have no such answer and raise
// a message naming the method to override.
TEST(NQListFields, AnAttributeFieldFindsItsAttributeInTheCurrentModelWhateverItsCase) {
    const std::shared_ptr<NQEntityDataFieldAttributeDescriptor> fields[] = {
        std::make_shared<NQWorkWithFilterSearchFieldAttribute>("CustomerId", ""),
        std::make_shared<NQWorkWithFilterAdvancedFieldAttributeStandard>("CustomerId", ""),
        std::make_shared<NQWorkWithFilterAdvancedFieldAttributeRange>("CustomerId", ""),
        std::make_shared<NQWorkWithOrderFieldAttribute>("CustomerId"),
        std::make_shared<NQWorkWithBreakByFieldAttribute>("CustomerId"),
    };
    // The model spells the name "customerid" and the fields "CustomerId", so a match is possible
    // only if the lookup ignores case.
    auto info = NQAttributeInfo::fromMetadata(nqtest::json(R"({"Name": "customerid", "Type": "Numeric"})"));
    // With no current model the answer is null and not an error. Asking now also shows that a
    // failed lookup is not remembered, since the same fields must find the attribute below.
    for (const auto& field : fields) {
        EXPECT_EQ(field->entityDataFieldAttributeInfo(), nullptr);
    }
    // The model holds this one attribute and no domains. The guard is a named local so that the
    // model is current throughout the loop that follows.
    NQScopedCurrentModel current(NQModel::create(
        nqtest::knowledgeBase(std::vector{info}, std::vector<std::shared_ptr<NQDomainInfo>>{})));
    for (const auto& field : fields) {
        EXPECT_EQ(field->entityDataFieldType(), NQEntityDataFieldType::Attribute);
        // Compares pointers: the field must hand out the model's own attribute object and not an
        // equal copy.
        EXPECT_EQ(field->entityDataFieldAttributeInfo(), info);
        EXPECT_EQ(field->entityDataFieldInfo(), std::static_pointer_cast<NQEntityDataFieldInfo>(info));
        // The attribute's metadata names no domain, so the domain is null while the attribute
        // itself is found.
        EXPECT_EQ(field->entityDataFieldDomainInfo(), nullptr);
    }
}

TEST(NQListFields, AbstractOperationsRaise) {
    NQWorkWithFilterSearchField search("A", "a");
    NQWorkWithFilterAdvancedField advanced("A", "a");
    NQWorkWithOrderField order("A");
    NQWorkWithBreakByField breakBy("A");
    // The expected text names the method that raised, which can differ from the one called: the
    // domain of a search field is reached through entityDataFieldInfo, and the filter type of an
    // advanced field through type. Renaming either method changes these texts too.
    nqtest::expectMustOverride({
        {[&] { search.entityDataFieldType(); },
         "-[NQWorkWithFilterSearchField entityDataFieldType] must be overridden in a subclass."},
        {[&] { search.entityDataFieldInfo(); },
         "-[NQWorkWithFilterSearchField entityDataFieldInfo] must be overridden in a subclass."},
        {[&] { search.entityDataFieldDomainInfo(); },
         "-[NQWorkWithFilterSearchField entityDataFieldInfo] must be overridden in a subclass."},
        {[&] { advanced.type(); }, "-[NQWorkWithFilterAdvancedField type] must be overridden in a subclass."},
        {[&] { advanced.entityListFilterAdvancedFieldType(); },
         "-[NQWorkWithFilterAdvancedField type] must be overridden in a subclass."},
        {[&] { advanced.entityDataFieldType(); },
         "-[NQWorkWithFilterAdvancedField entityDataFieldType] must be overridden in a subclass."},
        {[&] { order.entityDataFieldInfo(); },
         "-[NQWorkWithOrderField entityDataFieldInfo] must be overridden in a subclass."},
        {[&] { breakBy.entityDataFieldType(); },
         "-[NQWorkWithBreakByField entityDataFieldType] must be overridden in a subclass."},
    });
}

} // namespace
