/*
 * Keeps a property-list dictionary in memory, loaded from a file on construction and written back
 * only when something changed. The typed getters read through objectForKey() and the typed setters
 * store through setObject(), so locking, validation and change tracking stay in a few methods. One
 * mutex guards the dictionary and the dirty flag; it is not recursive, so a method that holds it
 * must not call another that locks it.
 */
#include "NQFoundation/defaults/NQUserDefaults.h"

#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/defaults/NQXDGDirectories.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

namespace {

NQGuardedSlot<std::shared_ptr<NQUserDefaults>>& standardSlot() {
    static NQGuardedSlot<std::shared_ptr<NQUserDefaults>> slot;
    return slot;
}

} // namespace

std::filesystem::path NQUserDefaults::standardUserDefaultsFilePath() {
    return NQXDGDirectories::configHome() / "NQObjectsModel" /
           (NQXDGDirectories::programFolderName() + ".plist");
}

std::shared_ptr<NQUserDefaults> NQUserDefaults::standardUserDefaults() {
    return standardSlot().getOrMake(
        [] { return std::make_shared<NQUserDefaults>(standardUserDefaultsFilePath()); });
}

void NQUserDefaults::setStandardUserDefaults(std::shared_ptr<NQUserDefaults> defaults) {
    standardSlot().set(std::move(defaults));
}

NQUserDefaults::NQUserDefaults(std::filesystem::path filePath) : _filePath(std::move(filePath)) {
    auto stored = NQPropertyListSerialization::propertyListWithContentsOfFile(_filePath);
    // A file whose top level is not a dictionary, such as an array, also starts the defaults
    // empty. The dirty flag stays false, so loading alone never leads to a write.
    _values = stored && stored->isDictionary() ? std::move(*stored) : NQValue::dictionary({});
}

NQUserDefaults::~NQUserDefaults() {
    synchronize();
}

NQValue NQUserDefaults::objectForKey(std::string_view key) const {
    std::scoped_lock lock(_mutex);
    return _values[key];
}

std::optional<std::string> NQUserDefaults::stringForKey(std::string_view key) const {
    NQValue value = objectForKey(key);
    if (value.isString()) {
        return std::string(value.stringView());
    }
    // A number is answered as its description; a missing key or a value of another kind falls
    // through to nullopt.
    if (value.isNumber()) {
        return value.description();
    }
    return std::nullopt;
}

bool NQUserDefaults::boolForKey(std::string_view key) const {
    // The fallback hides whether the key is missing or its value has no Boolean reading. A caller
    // that must tell a stored false from a missing key needs objectForKey().
    return NQPlatformBoolValue(objectForKey(key)).value_or(false);
}

int64_t NQUserDefaults::integerForKey(std::string_view key) const {
    return NQPlatformIntegerValue(objectForKey(key)).value_or(0);
}

double NQUserDefaults::doubleForKey(std::string_view key) const {
    return NQPlatformDoubleValue(objectForKey(key)).value_or(0);
}

NQValue NQUserDefaults::dictionaryRepresentation() const {
    std::scoped_lock lock(_mutex);
    return _values;
}

bool NQUserDefaults::setObject(const NQValue& value, std::string_view key) {
    if (value.isAbsent()) {
        // Called before this method takes the lock, since removeObjectForKey() locks the same
        // mutex and would otherwise deadlock.
        removeObjectForKey(key);
        return true;
    }
    // Checked before anything changes, so a refusal keeps the old value and the dirty flag. A key
    // holding a NUL character is refused as well.
    if (!NQPropertyListSerialization::isValidPropertyList(value) ||
        key.find('\0') != std::string_view::npos) {
        return false;
    }
    std::scoped_lock lock(_mutex);
    _values = NQValueDictionaryBuilder(_values).set(key, value).build();
    _dirty = true;
    return true;
}

void NQUserDefaults::setString(const std::optional<std::string>& value, std::string_view key) {
    // No string becomes an absent value, which setObject() turns into a removal of the key.
    setObject(value ? NQValue::string(*value) : NQValue(), key);
}

void NQUserDefaults::setBool(bool value, std::string_view key) {
    setObject(NQValue::boolean(value), key);
}

void NQUserDefaults::setInteger(int64_t value, std::string_view key) {
    setObject(NQValue::integer(value), key);
}

void NQUserDefaults::setDouble(double value, std::string_view key) {
    setObject(NQValue::real(value), key);
}

void NQUserDefaults::removeObjectForKey(std::string_view key) {
    std::scoped_lock lock(_mutex);
    // Removing a key that is not there leaves the dirty flag alone and so causes no file write.
    if (!_values.contains(key)) {
        return;
    }
    _values = NQValueDictionaryBuilder(_values).remove(key).build();
    _dirty = true;
}

bool NQUserDefaults::synchronize() {
    std::scoped_lock lock(_mutex);
    if (!_dirty) {
        return true;
    }
    // The write answers with an error when it fails, so a true condition means failure. The dirty
    // flag then stays set and the next call tries again. Holding the lock throughout keeps a
    // change from slipping in between the write and the clearing of the flag.
    if (NQPropertyListSerialization::writePropertyListToFile(_values, NQPropertyListFormat::Binary,
                                                             _filePath)) {
        return false;
    }
    _dirty = false;
    return true;
}
