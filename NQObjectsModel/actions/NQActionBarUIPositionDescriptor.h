/*
 * Describes where an action-bar item goes, either by priority or by a horizontal and a vertical
 * alignment. actionBarUIPosition names the kind, and with it which of the two derived protocols
 * the object offers. Each stored kind reaches the common protocol by two routes, its stored base
 * and its own protocol, and virtual inheritance merges them into one subobject. The protocol
 * methods read through the virtual barUI getters, while setters and archiving use the fields
 * directly.
 */
#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/enums/NQLayoutAlign.h"
#include "NQObjectsModel/actions/NQActionUITypes.h"

// Where an item goes in the action bar.
class NQActionBarUIPositionDescriptorProtocol {
public:
    // Virtual, so that an object deleted through a protocol pointer is destroyed as its full type.
    virtual ~NQActionBarUIPositionDescriptorProtocol() = default;

    virtual NQActionBarUIPositionType actionBarUIPosition() const = 0;
};

// Placed by priority among the other items.
class NQActionBarUIPositionPriorityBasedDescriptorProtocol : public virtual NQActionBarUIPositionDescriptorProtocol {
public:
    virtual NQActionBarUIPriority actionBarUIPriority() const = 0;
};

// Placed by an alignment of its own.
class NQActionBarUIPositionCustomDescriptorProtocol : public virtual NQActionBarUIPositionDescriptorProtocol {
public:
    virtual NQHorizontalAlign actionBarUIHorizontalAlign() const = 0;
    virtual NQVerticalAlign actionBarUIVerticalAlign() const = 0;
};

// The stored positions. The base holds nothing: its kinds say how they place.
class NQActionBarUIPositionDescriptor : public NQObject,
                                        public NQCoding,
                                        public virtual NQActionBarUIPositionDescriptorProtocol {
public:
    // Still abstract, since actionBarUIPosition has no body at this level: an object of this type
    // is really one of the derived kinds.
    NQ_OBJECT_CLASS(NQActionBarUIPositionDescriptor)

    // Every property still has its default value.
    virtual bool hasAllPropertiesValuesDefault() const { return true; }

    void encodeWithCoder(NQKeyedArchiver&) const override {}
    // True means success. The derived kinds combine this result with their own and fail when it is
    // false.
    bool initWithCoder(NQKeyedUnarchiver&) override { return true; }
};

// Normal priority until metadata says otherwise.
class NQActionBarUIPositionPriorityBasedDescriptor : public NQActionBarUIPositionDescriptor,
                                                     public NQActionBarUIPositionPriorityBasedDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionBarUIPositionPriorityBasedDescriptor)

    virtual NQActionBarUIPriority barUIPriority() const { return _barUIPriority; }
    void setBarUIPriority(NQActionBarUIPriority priority) { _barUIPriority = priority; }

    NQActionBarUIPositionType actionBarUIPosition() const override {
        return NQActionBarUIPositionType::PriorityBased;
    }
    // Goes through the virtual getter, so overriding barUIPriority changes this answer too.
    NQActionBarUIPriority actionBarUIPriority() const override { return barUIPriority(); }
    bool hasAllPropertiesValuesDefault() const override;

    // A missing priority reads as 0.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Applies to a newly built object only: a successful decode replaces it, even when the archive
    // has no priority.
    NQActionBarUIPriority _barUIPriority = NQActionBarUIPriority::Normal;
};

// Default alignments until an action-bar item of a layout sets them.
class NQActionBarUIPositionCustomDescriptor : public NQActionBarUIPositionDescriptor,
                                              public NQActionBarUIPositionCustomDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionBarUIPositionCustomDescriptor)

    virtual NQHorizontalAlign barUIHorizontalAlign() const { return _barUIHorizontalAlign; }
    void setBarUIHorizontalAlign(NQHorizontalAlign align) { _barUIHorizontalAlign = align; }
    virtual NQVerticalAlign barUIVerticalAlign() const { return _barUIVerticalAlign; }
    void setBarUIVerticalAlign(NQVerticalAlign align) { _barUIVerticalAlign = align; }

    NQActionBarUIPositionType actionBarUIPosition() const override { return NQActionBarUIPositionType::Custom; }
    // Like the vertical one below, this follows an override of the matching barUI getter.
    NQHorizontalAlign actionBarUIHorizontalAlign() const override { return barUIHorizontalAlign(); }
    NQVerticalAlign actionBarUIVerticalAlign() const override { return barUIVerticalAlign(); }
    bool hasAllPropertiesValuesDefault() const override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // Needs both alignments to be readable; one bad value fails the whole position.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // These two initial values are the ones hasAllPropertiesValuesDefault compares with, so change
    // them together.
    NQHorizontalAlign _barUIHorizontalAlign = NQHorizontalAlign::Default;
    NQVerticalAlign _barUIVerticalAlign = NQVerticalAlign::Default;
};
