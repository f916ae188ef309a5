#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <optional>
#include <string>

// The look every triggerable element answers: its theme class, and whether
// its control is visible and enabled.
class NQActionUIBaseDescriptorProtocol {
public:
    virtual ~NQActionUIBaseDescriptorProtocol() = default;

    virtual std::optional<std::string> actionUIThemeClass() const = 0;
    virtual bool actionUIVisible() const = 0;
    virtual bool actionUIEnabled() const = 0;
};

// The stored form: no theme class, visible and enabled until metadata says otherwise.
class NQActionUIBaseDescriptor : public NQObject,
                                 public NQCoding,
                                 public virtual NQActionUIBaseDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionUIBaseDescriptor)

    virtual const std::optional<std::string>& themeClass() const { return _themeClass; }
    void setThemeClass(std::optional<std::string> themeClass) { _themeClass = std::move(themeClass); }
    virtual bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    virtual bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    std::optional<std::string> actionUIThemeClass() const override { return themeClass(); }
    bool actionUIVisible() const override { return visible(); }
    bool actionUIEnabled() const override { return enabled(); }

    // Every property still has its default value, so a reader may leave the
    // descriptor out.
    virtual bool hasAllPropertiesValuesDefault() const;

    // Decoding restores what the archive holds: a missing Boolean is false.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _themeClass;
    bool _visible = true;
    bool _enabled = true;
};
