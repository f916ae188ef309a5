// The bases of filter, order and break-by fields raise for what only their
// attribute and variable subclasses answer.

#include "NQObjectsModel/panels/NQWorkWithBreakByField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"

#include "panels/NQPanelDataTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Calls the operations that the base classes of list fields leave to their subclasses, and checks
// the exact text each one raises. The bases are built directly, which works because they are
// concrete classes that fail only when such an operation is called.
TEST(NQListFields, AbstractOperationsRaise) {
    NQWorkWithFilterSearchField search("A", "a");
    NQWorkWithFilterAdvancedField advanced("A", "a");
    NQWorkWithOrderField order("A");
    NQWorkWithBreakByField breakBy("A");
    // Each entry pairs a call with the message it must raise. Two messages name another method
    // than the one called: entityDataFieldDomainInfo reports entityDataFieldInfo, and
    // entityListFilterAdvancedFieldType reports type. Those calls reach the abstract operation
    // through the method named, so overriding that one serves both. The lambdas capture the fields
    // by reference, so the fields must outlive this call.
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
