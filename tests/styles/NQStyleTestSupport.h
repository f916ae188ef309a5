/*
 * Gives the style tests their values, comparisons, property sources and style objects.
 * loadStyleObject() goes through the library's own loading path, which uses TestStyleObject's
 * loader to make classes of HelperStyleClass and then the object that owns them. What those
 * classes read from metadata depends on static settings, so a ScopedHelperStyleClass must be set
 * up before loading and stay alive during it. Helpers that parse or load record a test failure and
 * return an absent value or null, so callers should check the result before using it.
 */
#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassPropertiesOverrides.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolver.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nqtest {

inline NQValue json(std::string_view text) {
    auto value = NQJSON::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : NQValue();
}

inline NQValue styleFixture(std::string_view name) {
    std::ifstream file(std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "styles" / name);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened reads as empty text, which the next check reports
    // by name.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty()) << name;
    return json(text);
}

inline NQValue color(double red, double green, double blue, double alpha = 1) {
    return NQColorObject::value(NQColor{red, green, blue, alpha});
}

// Takes the bare name, without the dollar sign that marks a reference in metadata.
inline NQValue tokenReference(std::string_view name) {
    return NQValue::object(std::make_shared<NQDesignSystemTokenReference>(std::string(name)));
}

// Style values compared by what they hold: colours by their components,
// token references by name, anything else as values of the same type.
inline bool sameStyleValue(const NQValue& a, const NQValue& b) {
    if (auto reference = a.asObjectOf<NQDesignSystemTokenReference>()) {
        auto other = b.asObjectOf<NQDesignSystemTokenReference>();
        // A reference never equals a value that is not one, even if the token would resolve to
        // that value.
        return other && reference->isEqual(*other);
    }
    if (auto color = NQColorObject::colorFromValue(a)) {
        // If the second value is no colour, its side is empty and the comparison fails.
        return color == NQColorObject::colorFromValue(b);
    }
    // The types must match too, so an integer and a real of the same amount count as different
    // whatever == says about them.
    return a == b && a.type() == b.type();
}

// Answers from a table of property values; anything else is absent.
class TableValues : public NQStyleClassPropertyDefaultResolver, public NQStyleClassPropertiesOverrides {
public:
    explicit TableValues(std::map<std::string, NQValue, std::less<>> values) : _values(std::move(values)) {}

    NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  NQStyleClassPropertyName name) const override {
        // Recorded before the lookup, so questions without an answer are listed as well. The
        // override method adds to the same list, so a table used in both roles mixes the two.
        askedWith.push_back(styleClass);
        return valueFor(name);
    }
    NQValue styleClassOverridePropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   NQStyleClassPropertyName name) const override {
        askedWith.push_back(styleClass);
        return valueFor(name);
    }

    // The classes it was asked about, in order.
    mutable std::vector<std::shared_ptr<NQStyleClass>> askedWith;

private:
    NQValue valueFor(NQStyleClassPropertyName name) const {
        const auto found = _values.find(name);
        return found == _values.end() ? NQValue() : found->second;
    }

    std::map<std::string, NQValue, std::less<>> _values;
};

// The result can be passed as a default resolver, as overrides or as both.
inline std::shared_ptr<TableValues> table(std::map<std::string, NQValue, std::less<>> values) {
    return std::make_shared<TableValues>(std::move(values));
}

// A style class whose kind reads the groups of some helpers, as a theme
// class or a design-system class would.
class HelperStyleClass : public NQStyleClass {
public:
    using NQStyleClass::NQStyleClass;
    // Static because the loader creates the classes itself and passes them just a name and
    // metadata. The pointers are not owned, and with the list empty a class loads no properties.
    static inline std::vector<const NQStyleClassHelper*> helpers;
    static inline NQObjectType styleObjectType = NQObjectType::Theme;

    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                    const NQValue& metadata) const override {
        // The helpers write into the same values one after another, in list order.
        for (const NQStyleClassHelper* helper : helpers) {
            helper->loadPropertiesValuesByName(values, metadata, styleObjectType);
        }
    }
};

// Sets the helpers and the style object type of HelperStyleClass for one test.
class ScopedHelperStyleClass {
public:
    // Each exchange stores the previous setting while putting in the new one, so nested scopes
    // return to the outer settings as they end.
    ScopedHelperStyleClass(std::vector<const NQStyleClassHelper*> helpers, NQObjectType styleObjectType)
        : _helpers(std::exchange(HelperStyleClass::helpers, std::move(helpers))),
          _styleObjectType(std::exchange(HelperStyleClass::styleObjectType, styleObjectType)) {}
    ~ScopedHelperStyleClass() {
        HelperStyleClass::helpers = std::move(_helpers);
        HelperStyleClass::styleObjectType = _styleObjectType;
    }
    // A copy would restore the settings a second time when destroyed.
    ScopedHelperStyleClass(const ScopedHelperStyleClass&) = delete;
    ScopedHelperStyleClass& operator=(const ScopedHelperStyleClass&) = delete;

private:
    std::vector<const NQStyleClassHelper*> _helpers;
    NQObjectType _styleObjectType;
};

// A class with a parent and defaults of its own, as a theme class is: its
// values are its own, else its parent's; it is its own default resolver.
class ChainedStyleClass : public NQStyleClass, public NQStyleClassPropertyDefaultResolver {
public:
    ChainedStyleClass(std::string name, NQStyleClassPropertyValues values,
                      std::shared_ptr<NQStyleClass> parent = nullptr,
                      NQStyleClassPropertyValues defaults = {})
        : NQStyleClass(std::move(name), std::move(values)), parent(std::move(parent)),
          _defaults(std::move(defaults)) {}

    NQValue propertyValueForName(NQStyleClassPropertyName name) const override {
        NQValue own = ownPropertyValueForName(name);
        // The search climbs until a class has a value or has no parent, in which case the result
        // is absent. A cycle of parents would never end for a name that none of them sets.
        return own || !parent ? own : parent->propertyValueForName(name);
    }
    NQValue ownPropertyValueForName(NQStyleClassPropertyName name) const override {
        // The qualified call is needed: a plain propertyValueForName() would dispatch to the
        // override above, which calls this method again without end.
        return NQStyleClass::propertyValueForName(name);
    }
    std::shared_ptr<NQStyleClass> parentClass() const override { return parent; }
    NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>&,
                                                  NQStyleClassPropertyName name) const override {
        // Ignores the class asked about and does not turn to the parent, so defaults are not
        // inherited the way values are.
        const auto found = _defaults.find(name);
        return found == _defaults.end() ? NQValue() : found->second;
    }

    std::shared_ptr<NQStyleClass> parent;

private:
    NQStyleClassPropertyValues _defaults;
};

// A kind of style object whose classes are HelperStyleClass, owned by it.
class TestStyleObject : public NQStyleKBObject {
public:
    NQ_OBJECT_CLASS(TestStyleObject)

    TestStyleObject(std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                    const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                    std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts)
        : NQStyleKBObject(std::move(name), styleClasses, transformations, std::move(customFonts)) {}

    class Loader : public NQStyleKBObject::MetadataLoader {
    public:
        using MetadataLoader::MetadataLoader;

        NQResult<std::shared_ptr<NQStyleClass>> makeStyleClass(NQReadContext&, const std::string& name,
                                                               const NQValue& metadata) override {
            // Naming HelperStyleClass here is what lets its own loading method, and so the
            // configured helpers, read the metadata.
            return std::static_pointer_cast<NQStyleClass>(
                NQStyleClass::withMetadata<HelperStyleClass>(name, metadata));
        }
        NQResult<std::shared_ptr<NQStyleKBObject>> makeStyleObject(NQReadContext&) override {
            auto styleObject = std::make_shared<TestStyleObject>(styleObjectName(), styles(),
                                                                 transformations(), customFonts());
            // Done after construction because a parent is passed as a shared pointer, and none
            // exists for the object while its constructor is still running.
            for (const auto& styleClass : styles()) {
                styleClass->setParentMember(styleObject);
            }
            return std::static_pointer_cast<NQStyleKBObject>(styleObject);
        }
    };

    static std::unique_ptr<MetadataLoader>
    metadataLoader(std::string name, std::vector<std::shared_ptr<NQStyleKBObject>> loaded) {
        return std::make_unique<Loader>(std::move(name), std::move(loaded));
    }
};

// The style object of a document, with its classes of HelperStyleClass; none (and a failure) on an error.
inline std::shared_ptr<TestStyleObject> loadStyleObject(const NQValue& document) {
    // Each object is named "Looks" and loaded with no earlier style objects, so the document
    // cannot build on another one.
    auto loaded = NQStyleKBObject::styleKBObjectWithName<TestStyleObject>("Looks", document, {});
    EXPECT_TRUE(loaded.has_value()) << (loaded ? "" : loaded.error().description());
    return loaded ? *loaded : nullptr;
}

// The design system of a document, loaded after the style objects given; none (and a failure) on an error.
inline std::shared_ptr<NQDesignSystemObject>
loadedDesignSystem(const std::string& name, std::string_view document,
                   std::vector<std::shared_ptr<NQStyleKBObject>> before = {}) {
    // Takes JSON text, unlike loadStyleObject(), which takes a parsed value. Malformed text is
    // reported by json() first and then loaded as an absent document.
    auto loaded = NQStyleKBObject::styleKBObjectWithName<NQDesignSystemObject>(name, json(document), before);
    EXPECT_TRUE(loaded.has_value()) << (loaded ? "" : loaded.error().description());
    return loaded ? *loaded : nullptr;
}

} // namespace nqtest
