#pragma once

#include <memory>
#include <string>
#include <string_view>

// Root of every object of the library and of its host: shared ownership, a
// class name for the archive and the registries, and a debugging description.
class NQObject : public std::enable_shared_from_this<NQObject> {
public:
    NQObject() = default;
    NQObject(const NQObject&) = delete;
    NQObject& operator=(const NQObject&) = delete;
    virtual ~NQObject();

    virtual std::string_view className() const { return "NQObject"; }
    // "<ClassName>" unless a class has more to say.
    virtual std::string description() const;

    template <typename T> std::shared_ptr<T> sharedAs() { return std::dynamic_pointer_cast<T>(shared_from_this()); }
    template <typename T> std::shared_ptr<const T> sharedAs() const {
        return std::dynamic_pointer_cast<const T>(shared_from_this());
    }
};

// Declares the class name a class answers; put it in the public section.
#define NQ_OBJECT_CLASS(ClassName)                                                                            \
    static constexpr std::string_view staticClassName() { return #ClassName; }                               \
    std::string_view className() const override { return #ClassName; }
