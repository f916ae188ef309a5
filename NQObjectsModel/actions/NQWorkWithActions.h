#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <vector>

class NQEventDescriptor;

// The events of a panel, in metadata order.
class NQWorkWithActions : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithActions)

    using Events = std::vector<std::shared_ptr<NQEventDescriptor>>;

    NQWorkWithActions() = default;
    explicit NQWorkWithActions(Events events);

    // A copy: a list obtained before internalAddEvent stays as it was.
    Events events() const { return _events; }

    // Inside the prototyping host only (NQUtilities::isZMW()), the event is
    // appended; elsewhere nothing changes. Not to be called while another
    // thread reads the list.
    void internalAddEvent(std::shared_ptr<NQEventDescriptor> event);

    std::string description() const override;

    // "events.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Events _events;
};
