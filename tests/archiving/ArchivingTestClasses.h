#pragma once

// Small archivable classes for the archiving tests: a tree of nodes with weak
// parents, a shared strong reference and a conditional one; a record of
// scalars and values; classes whose decoding refuses or fails; a class whose
// coding side comes first; a class that cannot be archived at all.

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ArchTestNode : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(ArchTestNode)

    std::string name;
    std::weak_ptr<ArchTestNode> parent;
    std::vector<std::shared_ptr<ArchTestNode>> children;
    std::shared_ptr<ArchTestNode> shared;
    std::weak_ptr<ArchTestNode> watched; // archived conditionally

    static std::shared_ptr<ArchTestNode> make(std::string name) {
        auto node = std::make_shared<ArchTestNode>();
        node->name = std::move(name);
        return node;
    }
    std::shared_ptr<ArchTestNode> addChild(std::string childName) {
        auto child = make(std::move(childName));
        child->parent = std::static_pointer_cast<ArchTestNode>(shared_from_this());
        children.push_back(child);
        return child;
    }

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        coder.encodeString(name, "name.nq");
        coder.encodeConditionalObject(parent.lock(), "parent.nq");
        coder.encodeObjectArray(children, "children.nq");
        coder.encodeObject(shared, "shared.nq");
        coder.encodeConditionalObject(watched.lock(), "watched.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        auto decodedName = coder.decodeString("name.nq");
        auto decodedChildren = coder.decodeObjectArray<ArchTestNode>("children.nq");
        if (!decodedName || !decodedChildren) {
            return false;
        }
        name = std::move(*decodedName);
        parent = coder.decodeWeakObjectOfClass<ArchTestNode>("parent.nq");
        children = std::move(*decodedChildren);
        shared = coder.decodeObjectOfClass<ArchTestNode>("shared.nq");
        watched = coder.decodeWeakObjectOfClass<ArchTestNode>("watched.nq");
        return true;
    }
};

// A node with scalars and a value tree, archived after its base class's fields.
class ArchTestRecord : public ArchTestNode {
public:
    NQ_OBJECT_CLASS(ArchTestRecord)

    int64_t signedNumber = 0;
    uint64_t unsignedNumber = 0;
    int32_t smallNumber = 0;
    double real = 0;
    bool flag = false;
    std::optional<std::string> text;
    NQValue value;

    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        ArchTestNode::encodeWithCoder(coder);
        coder.encodeInteger(signedNumber, "signed.nq");
        coder.encodeUnsignedInteger(unsignedNumber, "unsigned.nq");
        coder.encodeInt32(smallNumber, "small.nq");
        coder.encodeDouble(real, "real.nq");
        coder.encodeBool(flag, "flag.nq");
        coder.encodeString(text, "text.nq");
        coder.encodeValue(value, "value.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        if (!ArchTestNode::initWithCoder(coder)) {
            return false;
        }
        auto decodedSigned = coder.decodeInt64("signed.nq");
        auto decodedUnsigned = coder.decodeUInt64("unsigned.nq");
        auto decodedSmall = coder.decodeInt32("small.nq");
        auto decodedReal = coder.decodeDouble("real.nq");
        auto decodedFlag = coder.decodeBool("flag.nq");
        if (!decodedSigned || !decodedUnsigned || !decodedSmall || !decodedReal || !decodedFlag ||
            !coder.containsValueForKey("text.nq")) {
            return false;
        }
        signedNumber = *decodedSigned;
        unsignedNumber = *decodedUnsigned;
        smallNumber = *decodedSmall;
        real = *decodedReal;
        flag = *decodedFlag;
        text = coder.decodeString("text.nq");
        value = coder.decodeValue("value.nq");
        return true;
    }
};

// Decodes as no object, as a class does when its archive misses what it needs.
class ArchTestRefusing : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(ArchTestRefusing)
    void encodeWithCoder(NQKeyedArchiver& coder) const override { coder.encodeInteger(1, "version.nq"); }
    bool initWithCoder(NQKeyedUnarchiver&) override { return false; }
};

// Finds its archive unusable and ends the whole unarchiving.
class ArchTestFailing : public ArchTestRefusing {
public:
    NQ_OBJECT_CLASS(ArchTestFailing)
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        coder.failWithError(NQError::defaultNQErrorWithDeveloperDescription("The test archive is unusable."));
        return true;
    }
};

// Its NQCoding side comes before its NQObject side, unlike the other classes'.
class ArchTestCodingFirst : public NQCoding, public NQObject {
public:
    NQ_OBJECT_CLASS(ArchTestCodingFirst)

    int64_t number = 0;

    void encodeWithCoder(NQKeyedArchiver& coder) const override { coder.encodeInteger(number, "number.nq"); }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        std::optional<int64_t> decoded = coder.decodeInt64("number.nq");
        number = decoded.value_or(-1);
        return decoded.has_value();
    }
};

// Not archivable.
class ArchTestPlain : public NQObject {
public:
    NQ_OBJECT_CLASS(ArchTestPlain)
};

inline void registerArchivingTestClasses(NQCodingRegistry& registry) {
    registry.registerClass<ArchTestNode>();
    registry.registerClass<ArchTestRecord>();
    registry.registerClass<ArchTestRefusing>();
    registry.registerClass<ArchTestCodingFirst>();
}
