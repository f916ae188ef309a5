#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/styles/NQTransformRelativeTo.h"
#include "NQObjectsModel/styles/NQTransformValue.h"

#include <optional>
#include <string>
#include <string_view>

class NQValue;

// An x and a y value of a transformation and what they are relative to, read
// from the metadata keys "<type>_value_x", "<type>_value_y" and
// "<type>_relative_to". Unchanged after construction.
class NQBasicTransform : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQBasicTransform)

    // The empty instance that an archive fills; every other transform is
    // read from metadata.
    NQBasicTransform() = default;
    // The transform under the key prefix `type` of the properties (a
    // dictionary; any other value reads every key as absent). Never fails: a
    // value that does not parse is absent, a relative-to text that names none
    // of the three references is a custom one.
    NQBasicTransform(std::string_view type, const NQValue& properties);

    // None when the metadata gives no defined value.
    const std::optional<_nqTransformValue>& x() const { return _x; }
    const std::optional<_nqTransformValue>& y() const { return _y; }
    // As x and y, with the undefined value for none.
    _nqTransformValue xValue() const { return _x.value_or(_nqTransformValue::undefined()); }
    _nqTransformValue yValue() const { return _y.value_or(_nqTransformValue::undefined()); }
    NQTransformRelativeTo relativeTo() const { return _relativeTo; }
    // The metadata text, present exactly when relativeTo is Custom.
    const std::optional<std::string>& customRelativeTo() const { return _customRelativeTo; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<_nqTransformValue> _x;
    std::optional<_nqTransformValue> _y;
    NQTransformRelativeTo _relativeTo = NQTransformRelativeTo::Current;
    std::optional<std::string> _customRelativeTo;
};
