/*
 * Gives theme-class tests a small, known set of kinds in place of the library's, so that their
 * results do not depend on what the library registers. The classes take kind() and the reading of
 * metadata from one shared template, and each has a static kind that is registered by address. The
 * guard at the end takes the library's kinds out, registers these and undoes both when it is
 * destroyed. Since required sub-kinds are written as class names, trees have to be built while the
 * guard is alive.
 */
#pragma once

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nqtest {

// Small kinds that stand in for the library's: a top-level kind with two
// required sub-kinds, a kind derived from it without sub-kinds, and a
// second top-level kind. Each reads its "caption" text as a value.
template <typename Self, typename Parent> class TestThemeClassKind : public Parent {
public:
    using Parent::Parent;

    // Self is the class being defined, so each class answers its own kind. Without this override
    // in every layer, a picture class, which derives from the panel class, would answer the
    // panel's kind.
    const NQThemeClassKind& kind() const override { return Self::themeClassKind(); }
    void loadClassSpecificPropertiesValuesByName(NQStyleClassPropertyValues& values, const NQValue& metadata,
                                                 NQObjectType styleObjectType) const override {
        // The parent reads first, so the deeper class has the last word. For a title class the
        // parent is the panel class, which uses this template too: the caption is read twice and
        // the second pass writes the same value again.
        Parent::loadClassSpecificPropertiesValuesByName(values, metadata, styleObjectType);
        // A caption that is missing or no text leaves no entry, which lets the value be inherited
        // from an ancestor.
        if (metadata["caption"].isString()) {
            values.insert_or_assign("caption", metadata["caption"]);
        }
    }
};

class TestPanelThemeClass : public TestThemeClassKind<TestPanelThemeClass, NQThemeClass> {
public:
    NQ_OBJECT_CLASS(TestPanelThemeClass)
    using TestThemeClassKind::TestThemeClassKind;

    static const NQThemeClassKind& themeClassKind() {
        // These are class names, not full names, so they have to match the names under which the
        // guard registers the two classes.
        static constexpr std::string_view subKinds[] = {"TestPanelTitleThemeClass",
                                                        "TestPanelFooterThemeClass"};
        // Static, since the registry keeps the kind's address and tests compare kinds by address.
        static const NQThemeClassKind kind{.className = staticClassName(),
                                           .superKind = "NQThemeClass",
                                           .fullName = "Panel",
                                           .type = NQThemeClassType::Attribute,
                                           .make = &make<TestPanelThemeClass>,
                                           .madeFromTopLevelEntry = true,
                                           .requiredTopLevel = true,
                                           .requiredSubKinds = subKinds};
        return kind;
    }
};

// Builds the kind of a class that exists only below a panel. It does not set
// madeFromTopLevelEntry, so a top-level entry called "PanelTitle" finds no kind.
template <typename Self>
const NQThemeClassKind& testSubKind(std::string_view fullName, NQThemeClassType type) {
    // There is one static for each Self, filled on the first call. Later calls for the same Self
    // ignore their arguments, so each class has to pass the same ones every time.
    static const NQThemeClassKind kind{.className = Self::staticClassName(),
                                       .superKind = "TestPanelThemeClass",
                                       .fullName = fullName,
                                       .type = type,
                                       .make = &NQThemeClass::make<Self>};
    return kind;
}

// Derives from the panel class in C++ and names it as its super kind as well; the two have to
// agree.
class TestPanelTitleThemeClass : public TestThemeClassKind<TestPanelTitleThemeClass, TestPanelThemeClass> {
public:
    NQ_OBJECT_CLASS(TestPanelTitleThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    static const NQThemeClassKind& themeClassKind() {
        return testSubKind<TestPanelTitleThemeClass>("PanelTitle", NQThemeClassType::AttributeTitle);
    }
};

// The second required sub-kind. Its type differs from the title's, so tests can tell the two apart
// by type as well as by class.
class TestPanelFooterThemeClass : public TestThemeClassKind<TestPanelFooterThemeClass, TestPanelThemeClass> {
public:
    NQ_OBJECT_CLASS(TestPanelFooterThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    static const NQThemeClassKind& themeClassKind() {
        return testSubKind<TestPanelFooterThemeClass>("PanelFooter", NQThemeClassType::AttributeSubtitle);
    }
};

// Derived from the panel kind, as an image kind is from the attribute kind.
class TestPictureThemeClass : public TestThemeClassKind<TestPictureThemeClass, TestPanelThemeClass> {
public:
    NQ_OBJECT_CLASS(TestPictureThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    static const NQThemeClassKind& themeClassKind() {
        // Sets no requiredSubKinds, and the panel's do not pass down to it: an entry named
        // "PanelTitle" below a picture stays a picture class.
        static const NQThemeClassKind kind{.className = staticClassName(),
                                           .superKind = "TestPanelThemeClass",
                                           .fullName = "Picture",
                                           .type = NQThemeClassType::Image,
                                           .make = &make<TestPictureThemeClass>,
                                           .madeFromTopLevelEntry = true,
                                           .requiredTopLevel = true};
        return kind;
    }
};

// Made from a top-level entry, but no theme needs one.
class TestBannerThemeClass : public TestThemeClassKind<TestBannerThemeClass, NQThemeClass> {
public:
    NQ_OBJECT_CLASS(TestBannerThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    static const NQThemeClassKind& themeClassKind() {
        // Has the same type as the root kind, None, so after archiving the two can be told apart
        // by class name but not by type.
        static const NQThemeClassKind kind{.className = staticClassName(),
                                           .superKind = "NQThemeClass",
                                           .fullName = "Banner",
                                           .type = NQThemeClassType::None,
                                           .make = &make<TestBannerThemeClass>,
                                           .madeFromTopLevelEntry = true};
        return kind;
    }
};

// A host's kind, found by the name of an entry that names no library kind.
class CustomThemeClass : public TestThemeClassKind<CustomThemeClass, NQThemeClass> {
public:
    NQ_OBJECT_CLASS(CustomThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    static const NQThemeClassKind& themeClassKind() {
        // With no full name, this kind is found through its class name: the entry "Custom" leads
        // to "CustomThemeClass".
        static const NQThemeClassKind kind{.className = staticClassName(),
                                           .superKind = "NQThemeClass",
                                           .fullName = {},
                                           .type = NQThemeClassType::Progress,
                                           .make = &make<CustomThemeClass>};
        return kind;
    }
};

// Registers the stand-in kinds (library and host) for a test's lifetime, in
// place of the library's own kinds (all but the root), and their classes
// for archiving; then puts the library's kinds back in their order.
class ScopedTestThemeClassKinds {
public:
    // Copies the library's entries before anything is removed. The loop runs over the copy, so it
    // may change the registry as it goes.
    ScopedTestThemeClassKinds() : _libraryKinds(NQThemeClassKind::library().entries()) {
        for (const auto& [name, kind] : _libraryKinds) {
            if (kind != &NQThemeClass::themeClassKind()) {
                NQThemeClassKind::library().remove(name);
            }
        }
        add<TestPanelThemeClass>(NQThemeClassKind::library());
        add<TestPanelTitleThemeClass>(NQThemeClassKind::library());
        add<TestPanelFooterThemeClass>(NQThemeClassKind::library());
        add<TestPictureThemeClass>(NQThemeClassKind::library());
        add<TestBannerThemeClass>(NQThemeClassKind::library());
        // Goes into the host registry and not the library's, so that the lookup of host kinds has
        // something to find.
        add<CustomThemeClass>(NQThemeClassKind::host());
    }
    ~ScopedTestThemeClassKinds() {
        _kinds.clear();
        // Removes the root too, which was never taken out. The registry is then clear of the saved
        // names, and adding them one after the other restores their saved order.
        for (const auto& [name, kind] : _libraryKinds) {
            NQThemeClassKind::library().remove(name);
        }
        for (const auto& [name, kind] : _libraryKinds) {
            NQThemeClassKind::library().add(name, kind);
        }
    }
    // A copy would put the library's kinds back a second time.
    ScopedTestThemeClassKinds(const ScopedTestThemeClassKinds&) = delete;
    ScopedTestThemeClassKinds& operator=(const ScopedTestThemeClassKinds&) = delete;

private:
    // Registers the class for decoding and its kind for lookup under the same class name. The
    // scoped registration is kept in _kinds and lasts until the guard is destroyed.
    template <typename Kind> void add(NQRegistry<const NQThemeClassKind*>& registry) {
        NQCodingRegistry::shared().registerClass<Kind>();
        _kinds.push_back(std::make_unique<NQRegistry<const NQThemeClassKind*>::Scoped>(
            registry, std::string(Kind::staticClassName()), &Kind::themeClassKind()));
    }

    // The library's entries as they were before the guard, root included.
    NQRegistry<const NQThemeClassKind*>::Entries _libraryKinds;
    std::vector<std::unique_ptr<NQRegistry<const NQThemeClassKind*>::Scoped>> _kinds;
};

} // namespace nqtest
