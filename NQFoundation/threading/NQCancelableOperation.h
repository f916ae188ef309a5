#pragma once

// Work under way that its caller may stop, such as an evaluation the host
// runs for the library.
class NQCancelableOperation {
public:
    virtual ~NQCancelableOperation() = default;

    // Asks the work to stop; what has finished stays finished.
    virtual void cancel() = 0;
};
