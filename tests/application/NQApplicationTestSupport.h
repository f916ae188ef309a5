#pragma once

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Archives an object and reads it back through the keyed archiver; none when decoding gives no object.
template <typename T> std::shared_ptr<T> NQArchiveRoundTrip(const std::shared_ptr<const NQObject>& object) {
    auto data = NQKeyedArchiver::archivedDataWithRootObject(object);
    EXPECT_TRUE(data) << data.error().description();
    if (!data) {
        return nullptr;
    }
    auto back = NQKeyedUnarchiver::unarchivedObjectOfClass<T>(*data);
    EXPECT_TRUE(back) << back.error().description();
    return back ? *back : nullptr;
}

// An object that archives under another class's name with the keys a test
// chooses, to make archives that the real class must refuse or read.
class NQForgedArchiveObject : public NQObject, public NQCoding {
public:
    using Encoder = std::function<void(NQKeyedArchiver&)>;

    NQForgedArchiveObject(std::string className, Encoder encoder)
        : _className(std::move(className)), _encoder(std::move(encoder)) {}

    std::string_view className() const override { return _className; }
    void encodeWithCoder(NQKeyedArchiver& coder) const override { _encoder(coder); }
    bool initWithCoder(NQKeyedUnarchiver&) override { return false; }

private:
    std::string _className;
    Encoder _encoder;
};

// What the real class makes of a forged archive: none when it refuses it.
template <typename T> std::shared_ptr<T> NQDecodeForged(NQForgedArchiveObject::Encoder encoder) {
    return NQArchiveRoundTrip<T>(
        std::make_shared<NQForgedArchiveObject>(std::string(T::staticClassName()), std::move(encoder)));
}
