#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementWithExpandableBounds.h"

#include <memory>
#include <optional>

class NQKeyedArchiver;
class NQKeyedUnarchiver;
class NQValue;
class NQWorkWithLayoutElementExpandableBoundsHelper;

// What a kind that may extend its bounds holds: the record read from
// "@expandBounds", "@expandDirection" and "@expandLimit" (the defaults 2, 15
// and 1 without one), answered through the host's interface and archived
// under "expandableBounds.nq".
class NQWorkWithLayoutElementWithExpandableBounds : public virtual NQLayoutElementWithExpandableBounds {
public:
    const std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>& expBounds() const {
        return _expBounds;
    }

    uint8_t layoutElementExpandableBounds() const override;
    uint8_t layoutElementExpandDirection() const override;
    uint8_t layoutElementExpandLimit() const override;

protected:
    void readExpandableBounds(const NQLayoutElementMetadata& metadata);
    void encodeExpandableBounds(NQKeyedArchiver& coder) const;
    // False when the key holds anything but a record.
    bool decodeExpandableBounds(NQKeyedUnarchiver& coder);

private:
    std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper> _expBounds;
};
