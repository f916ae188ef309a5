#pragma once

class NQKeyedArchiver;
class NQKeyedUnarchiver;

// Implemented by every class that the keyed archiver writes. A class calls its
// base class first in both operations. Decoding is two-phase: the registry
// makes an empty instance, the unarchiver records it (so references back to
// it resolve), then initWithCoder fills it; false means "decoding gives no
// object".
class NQCoding {
public:
    virtual ~NQCoding() = default;
    virtual void encodeWithCoder(NQKeyedArchiver& coder) const = 0;
    virtual bool initWithCoder(NQKeyedUnarchiver& coder) = 0;
};
