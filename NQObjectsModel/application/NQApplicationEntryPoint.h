#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class NQApplicationEntryPointType : uint8_t {
    Menu = 0,
    WorkWith = 1, // a work-with object or a panel
};

// The dashboard (menu) kind gives Menu; work-with objects and panels give WorkWith; any other kind none.
std::optional<NQApplicationEntryPointType> NQApplicationEntryPointTypeFromObjectType(NQObjectType objectType);

// The object an application starts with, a menu or a panel, and its
// properties under internal keys (NQAppEntryPointProperty). It is both the
// interface the model reads entry points through and the class that
// implements it: a host with entry points of its own derives from it.
// Immutable once made; shared across threads freely.
class NQApplicationEntryPoint : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQApplicationEntryPoint)

    // Properties: a dictionary from internal key to value, or absent.
    NQApplicationEntryPoint(std::string name, NQValue properties);

    virtual NQApplicationEntryPointType appEntryPointType() const = 0;
    virtual std::string appEntryPointName() const { return _name; }
    // Absent when the entry point has no properties.
    virtual NQValue appEntryPointProperties() const { return _properties; }
    // Absent for a key the entry point has no value for.
    virtual NQValue valueForAppEntryPointProperty(std::string_view key) const { return _properties[key]; }

    const std::string& name() const { return _name; }
    const NQValue& properties() const { return _properties; }

    // "appEPName.nq" and "appEPProperties.nq"; no object without a name. The
    // subclass is the archived class, so the type survives.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

    std::string description() const override;

protected:
    // An empty entry point for the archive to fill.
    NQApplicationEntryPoint() = default;

private:
    std::string _name;
    NQValue _properties;
};

class NQApplicationEntryPoint_Menu : public NQApplicationEntryPoint {
public:
    NQ_OBJECT_CLASS(NQApplicationEntryPoint_Menu)

    NQApplicationEntryPoint_Menu() = default;
    NQApplicationEntryPoint_Menu(std::string name, NQValue properties)
        : NQApplicationEntryPoint(std::move(name), std::move(properties)) {}

    NQApplicationEntryPointType appEntryPointType() const override {
        return NQApplicationEntryPointType::Menu;
    }
};

class NQApplicationEntryPoint_WorkWith : public NQApplicationEntryPoint {
public:
    NQ_OBJECT_CLASS(NQApplicationEntryPoint_WorkWith)

    NQApplicationEntryPoint_WorkWith() = default;
    NQApplicationEntryPoint_WorkWith(std::string name, NQValue properties)
        : NQApplicationEntryPoint(std::move(name), std::move(properties)) {}

    NQApplicationEntryPointType appEntryPointType() const override {
        return NQApplicationEntryPointType::WorkWith;
    }
};
