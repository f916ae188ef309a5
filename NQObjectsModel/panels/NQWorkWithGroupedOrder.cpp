#include "NQObjectsModel/panels/NQWorkWithGroupedOrder.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithGroupedOrder)

namespace {

constexpr std::string_view groupByUpToIndexKey = "groupByUpToIndex.nq";
constexpr std::string_view groupByDescriptionFieldKey = "groupByDescField.nq";

uint64_t groupKeyIndex(uint64_t requested, std::size_t fieldCount) {
    if (fieldCount == 0) {
        return NQWorkWithOrderNotFoundIndex;
    }
    return requested < fieldCount ? requested : fieldCount - 1;
}

} // namespace

NQWorkWithGroupedOrder::NQWorkWithGroupedOrder(
    std::optional<std::string> name, Fields fields, bool alphaIndexer,
    std::shared_ptr<NQEntityDataFieldDescriptor> groupByDescriptionField, uint64_t groupByUpToIndex)
    : NQWorkWithOrder(std::move(name), std::move(fields), alphaIndexer),
      _groupByUpToIndex(groupKeyIndex(groupByUpToIndex, this->fields().size())),
      _groupByDescriptionField(std::move(groupByDescriptionField)) {}

void NQWorkWithGroupedOrder::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithOrder::encodeWithCoder(coder);
    coder.encodeUnsignedInteger(_groupByUpToIndex, groupByUpToIndexKey);
    coder.encodeObject(coder.objectOf(_groupByDescriptionField), groupByDescriptionFieldKey);
}

bool NQWorkWithGroupedOrder::initWithCoder(NQKeyedUnarchiver& coder) {
    // The description field first: it is a data element, which owns the
    // typed information that variable fields share, so that it is decoded
    // whole before a field refers to that information.
    auto descriptionField =
        NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, groupByDescriptionFieldKey);
    if (!descriptionField || !NQWorkWithOrder::initWithCoder(coder)) {
        return false;
    }
    // A cache file holds what this class wrote; the index is kept within the
    // fields all the same.
    _groupByUpToIndex = groupKeyIndex(
        coder.decodeUInt64(groupByUpToIndexKey).value_or(NQWorkWithOrderNotFoundIndex), fields().size());
    _groupByDescriptionField = std::move(*descriptionField);
    return true;
}
