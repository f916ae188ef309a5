#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementUserControl.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQWorkWithLayoutElementTable;

// A control of the host's placed in a layout: its type, its custom
// properties as the host's control model keeps them, and the tables it lays
// out inside itself (it is not a container: the kind queries do not look into them).
class NQWorkWithLayoutElementUserControl : public NQWorkWithLayoutElement, public NQLayoutElementUserControl {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementUserControl)

    using Tables = std::vector<std::shared_ptr<NQWorkWithLayoutElementTable>>;

    static constexpr std::string_view invalidCustomPropertiesMessage =
        "User control layout element has invalid custom properties metadata";

    // The empty element the factory or an archive fills.
    NQWorkWithLayoutElementUserControl() = default;

    // "@ControlType" (else "@controlType"), "CustomProperties" and the tables under "table".
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    const Tables& tables() const { return _tables; }

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::UserControl; }
    std::optional<std::string> layoutElementUserControlType() const override { return _userControlType; }
    std::vector<std::shared_ptr<NQLayoutElementTable>>
    layoutElementUserControlContainerTables() const override;
    std::shared_ptr<NQCodingPropertiesObject> layoutElementUserControlCustomProperties() const override {
        return _customProperties;
    }

    std::string description() const override;

    // After the base's keys: "userControlType.nq", "userControlInnerTables.nq"
    // (none for no tables), "customProperties.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _userControlType;
    Tables _tables;
    std::shared_ptr<NQCodingPropertiesObject> _customProperties;
};
