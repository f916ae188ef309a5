#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQActionParameterConstant;
class NQActionParameterExpression;
class NQEntityDataFieldDescriptor;
class NQExpression;

// One value an action, event, rule prompt, element or expression hands to
// what it calls: an attribute, a variable, a typed constant or an expression
// tree, with the called object's parameter that receives it when it is not
// positional. Each kind is made by the factory below (or an archive) and
// does not change afterwards.
class NQActionParameter : public NQObject, public NQCoding, public virtual NQActionParameterDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionParameter)

    static constexpr std::string_view kActionParameterCalledTargetParameterNameKey =
        "calledTargetParamName.nq";

    std::optional<std::string> actionParameterCalledTargetParameterName() const override {
        return _calledTargetParameterName;
    }

    // ---- Factory (NQActionParameter+Factory.cpp) ----

    // The kind a value text denotes: None for no text or the empty text;
    // Variable for "&" and a name; Constant for a literal the constant parser
    // reads in full (true, false, quoted text, "#" dates, numbers); Attribute
    // for anything else ("12abc" and "-" included). Never Expression.
    static NQActionParameterType
    actionParameterTypeFromValueExpression(std::optional<std::string_view> valueExpression);
    // The same with no value where that answers None.
    static std::optional<NQActionParameterType>
    actionParameterTypeFromValueExpressionIfAny(std::optional<std::string_view> valueExpression);

    // The parameter of a value text, given the data element it resolves to:
    // a variable (its name and descriptor, and the text after its first "."
    // as field specifier), a constant, or an attribute (by the descriptor
    // when it is an attribute's, else by the text). None for the empty text
    // with a descriptor and for a variable text without one.
    static std::shared_ptr<NQActionParameter>
    actionParameterValueExpression(std::string_view valueExpression,
                                   const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
                                   std::optional<std::string> calledTargetParameterName = std::nullopt);
    // The attribute or variable parameter of a descriptor (the specifier is a
    // variable's only). None for an attribute descriptor that does not answer
    // the attribute interface; a sub-level descriptor is an invalid argument
    // (NQException), which callers must not pass.
    static std::shared_ptr<NQActionParameter>
    actionParameterWithFieldDescriptor(const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
                                       std::optional<std::string> fieldSpecifier = std::nullopt,
                                       std::optional<std::string> calledTargetParameterName = std::nullopt);
    static std::shared_ptr<NQActionParameterExpression>
    actionParameterWithExpression(std::shared_ptr<NQExpression> expression,
                                  std::optional<std::string> calledTargetParameterName = std::nullopt);
    // A constant of data type 5 holding the string.
    static std::shared_ptr<NQActionParameterConstant> actionParameterVarcharWithConstantValue(
        std::string value, bool translatable,
        std::optional<std::string> calledTargetParameterName = std::nullopt);

    // ---- Archiving ----

    // kActionParameterCalledTargetParameterNameKey: the name, or nothing;
    // anything but a string reads as no name.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQActionParameter() = default;
    explicit NQActionParameter(std::optional<std::string> calledTargetParameterName)
        : _calledTargetParameterName(std::move(calledTargetParameterName)) {}

private:
    std::optional<std::string> _calledTargetParameterName;
};
