#pragma once

#include <unistd.h>

// An open file descriptor, closed when it goes; a negative value holds none.
class NQFileDescriptor {
public:
    explicit NQFileDescriptor(int value) : _value(value) {}
    NQFileDescriptor(const NQFileDescriptor&) = delete;
    NQFileDescriptor& operator=(const NQFileDescriptor&) = delete;
    ~NQFileDescriptor() {
        if (_value >= 0) {
            ::close(_value);
        }
    }
    int get() const { return _value; }

private:
    int _value;
};
