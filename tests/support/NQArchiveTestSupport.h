#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace nqtest {

// Writes an archive record under another class's name with keys of the
// test's choice, so that a test can hand a class an archive that its own
// encoder would never write (a missing key, a value of the wrong type).
class ArchiveImpostor : public NQObject, public NQCoding {
public:
    using Encoder = std::function<void(NQKeyedArchiver&)>;
    ArchiveImpostor(std::string className, Encoder encoder)
        : _className(std::move(className)), _encoder(std::move(encoder)) {}

    std::string_view className() const override { return _className; }
    void encodeWithCoder(NQKeyedArchiver& coder) const override { _encoder(coder); }
    bool initWithCoder(NQKeyedUnarchiver&) override { return false; }

private:
    std::string _className;
    Encoder _encoder;
};

// What the unarchiver makes of the archive of an object: the decoded root,
// none when its class refused the archive.
template <typename T> std::shared_ptr<T> roundTrip(const std::shared_ptr<const NQObject>& object) {
    auto data = NQKeyedArchiver::archivedDataWithRootObject(object);
    EXPECT_TRUE(data.has_value()) << (data ? "" : data.error().description());
    if (!data) {
        return nullptr;
    }
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<T>(*data);
    EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error().description());
    return decoded ? *decoded : nullptr;
}

// The decoded object of an impostor's archive.
template <typename T>
std::shared_ptr<T> decodeImpostor(std::string className, ArchiveImpostor::Encoder encoder) {
    return roundTrip<T>(std::make_shared<ArchiveImpostor>(std::move(className), std::move(encoder)));
}

// The decoded object of an impostor's archive written under T's own name.
template <typename T> std::shared_ptr<T> decodeImpostor(ArchiveImpostor::Encoder encoder) {
    return decodeImpostor<T>(std::string(T::staticClassName()), std::move(encoder));
}

} // namespace nqtest
