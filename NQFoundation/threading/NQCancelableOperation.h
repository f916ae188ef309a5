#pragma once

// Work under way that its starter may call off: what an operation that
// answers asynchronously hands back (an expression evaluation, for example).
class NQCancelableOperation {
public:
    virtual ~NQCancelableOperation() = default;

    // Asks the work to stop; its completion is then not called, or called
    // with the cancellation, as the work documents. Calling it again, or
    // after the work has finished, does nothing.
    virtual void cancel() = 0;
};
