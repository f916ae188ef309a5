#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionDataType.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <memory>
#include <optional>
#include <string_view>

class NQExpressionWithFieldSpecifierResolver;
class NQReadContext;
class NQValue;

// The base of every expression node: the data type the metadata declares for
// it and the field information that follows. A node is made empty and then
// filled by its kind's reader (or by an archive), and does not change
// afterwards. It owns its children (operands, targets, parameters) and is
// their parent model object, so a node finds its knowledge base by walking up.
class NQWorkWithExpression : public NQModelObjectChild, public virtual NQExpression {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpression)

    using DataType = NQWorkWithExpressionDataType;

    // The only message of every expression reader's failure.
    static constexpr std::string_view invalidMetadataMessage = "Invalid expression metadata";
    // The failure, where the context is.
    static NQError invalidMetadataError(const NQReadContext& context);

    // A new node of the kind, filled by its reader: the kind's entry of the registry.
    template <typename Node>
    static NQResult<std::shared_ptr<NQWorkWithExpression>> readNode(NQReadContext& context,
                                                                    const NQValue& element) {
        auto node = std::make_shared<Node>();
        NQ_TRY_VOID(node->readMetadata(context, element));
        return std::shared_ptr<NQWorkWithExpression>(std::move(node));
    }

    // None when the metadata declares no data type.
    const std::shared_ptr<DataType>& expressionDataType() const { return _expressionDataType; }

    // For a node that resolves a root target and a field specifier (property,
    // method): the root target's field information narrowed by the specifier,
    // when there is one. Else the declared data type's field information.
    std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const override;

    // The kind's reader: the kind reads its own keys, then calls its base's
    // reader, down to this one, which reads the declared data type. An error
    // when the element makes no node of the kind.
    virtual std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element);

    // "expDataType.nq": the declared data type, or nothing; decoding gives no
    // object when it holds anything but a data type.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The child node under the key, read by the factory: as an element when
    // it is a dictionary, else as no element (which the factory refuses). The
    // child gets this node as its parent.
    NQResult<std::shared_ptr<NQExpression>> readChildExpression(NQReadContext& context,
                                                                const NQValue& element, std::string_view key);
    // Makes this node the parent of a child that answers the parent link.
    void adoptChild(const std::shared_ptr<NQExpression>& child);

    // Child nodes under a key: none when absent or not an expression.
    static void encodeExpression(NQKeyedArchiver& coder, const std::shared_ptr<NQExpression>& expression,
                                 std::string_view key);
    static std::shared_ptr<NQExpression> decodeExpression(NQKeyedUnarchiver& coder, std::string_view key);

private:
    std::shared_ptr<NQEntityDataFieldInfo>
    resolvedFieldInfo(const NQExpressionWithFieldSpecifierResolver& resolver) const;
    void setExpressionDataType(std::shared_ptr<DataType> dataType);

    std::shared_ptr<DataType> _expressionDataType;
};
