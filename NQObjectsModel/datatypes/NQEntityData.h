#pragma once

// The data of an entity (a panel's or a business component's record) that
// the host evaluates expressions against. The host implements it; the
// library only hands it on.
class NQEntityData {
public:
    virtual ~NQEntityData() = default;
};
