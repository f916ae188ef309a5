#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// The user's settings of the application: values under string keys, kept in
// a property-list file and safe to use from any thread. Changes are kept in
// memory and written by synchronize() (and when the object goes away).
class NQUserDefaults : public NQObject {
public:
    NQ_OBJECT_CLASS(NQUserDefaults)

    // The standard user defaults of the process, read from
    // standardUserDefaultsFilePath() on first use. Hosts and tests may
    // replace them; none restores the standard ones (read anew).
    static std::shared_ptr<NQUserDefaults> standardUserDefaults();
    static void setStandardUserDefaults(std::shared_ptr<NQUserDefaults> defaults);
    // "<XDG configuration home>/NQObjectsModel/<program folder name>.plist"
    // (NQXDGDirectories).
    static std::filesystem::path standardUserDefaultsFilePath();

    // User defaults kept in the file given; a missing or unreadable file starts them empty.
    explicit NQUserDefaults(std::filesystem::path filePath);
    ~NQUserDefaults() override;

    const std::filesystem::path& filePath() const { return _filePath; }

    // Absent when the key has no value.
    NQValue objectForKey(std::string_view key) const;
    // The value when it is of that kind; strings also answer numbers as their text.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // The platform's readings of a number, Boolean or string value; 0 or false otherwise.
    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    // The whole content as a dictionary.
    NQValue dictionaryRepresentation() const;

    // Stores a value; an absent value removes the key. A value without a
    // property-list form (null, an object, ...) is refused: false.
    bool setObject(const NQValue& value, std::string_view key);
    void setString(const std::optional<std::string>& value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Writes pending changes to the file (binary property list, replaced
    // atomically); false when the file could not be written.
    bool synchronize();

private:
    mutable std::mutex _mutex;
    std::filesystem::path _filePath;
    NQValue _values;
    bool _dirty = false;
};
