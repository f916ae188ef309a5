// State, drag-and-drop and loading-animation classes: how a theme and a
// design system read them, and the state class laid over a design-system class.

#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemComposedStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimationHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithStateHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::json;
using State = NQStyleClassWithStateHelper;
using DragAndDrop = NQStyleClassWithDragAndDropHelper;
using LoadingAnimation = NQStyleClassWithLoadingAnimationHelper;

// Gives a missing class a printable name. It differs from "(none)", which is the name of a real
// class in the theme below.
std::string nameOf(const std::shared_ptr<NQStyleClass>& styleClass) {
    return styleClass ? styleClass->name() : "none";
}

// A theme-like style object whose classes read the three groups.
class NQStyleClassWithStateInATheme : public testing::Test {
protected:
    // Declared before _looks because members are initialized in this order, and loading the
    // classes needs the helpers to be registered.
    nqtest::ScopedHelperStyleClass _helpers{
        {&State::shared(), &DragAndDrop::shared(), &LoadingAnimation::shared()}, NQObjectType::Theme};
    // Contains a class that is really named "(none)". That shows where the text is treated as a
    // marker for no class and where it is looked up like any other name. Field also names itself
    // as its start-dragging class.
    std::shared_ptr<nqtest::TestStyleObject> _looks = nqtest::loadStyleObject(json(R"json({"Styles": [
        {"Name": "Field", "ReadonlyAttributeClassReference": "Caption", "drag_over_class": "(none)",
         "accept_drag_class": "Caption", "start_dragging_class": "Field", "idLoadingAnimationClass": "(none)"},
        {"Name": "Caption"}, {"Name": "(none)"}]})json"));
    std::shared_ptr<NQStyleClass> _field = _looks->styleClassForName("field");
    // Offers "Caption" for two properties: the read-only class, which the theme does not store,
    // and the drag-over class, which Field sets to "(none)".
    std::shared_ptr<nqtest::TableValues> _defaults = nqtest::table(
        {{"ReadonlyClass", NQValue::string("Caption")}, {"DragOverDragging", NQValue::string("Caption")}});
};

// Separates three stages: what is stored on loading, what the static getters answer, and what the
// wrapper answers. They differ when no class is named.
TEST_F(NQStyleClassWithStateInATheme, ReadsWhatAThemeReads) {
    ASSERT_NE(_field, nullptr);
    const auto& values = _field->propertiesValuesByName();
    EXPECT_FALSE(values.contains("ReadonlyClass")) << "a theme does not read the read-only class";
    EXPECT_EQ(values.at("DragOverDragging"), NQValue::string("")) << "\"(none)\" names no class";
    // The loading animation has no marker for no class: "(none)" is kept as an ordinary name and
    // later finds the class of that name.
    EXPECT_EQ(values.at("loadingAnimClass"), NQValue::string("(none)"));

    // Holds answers that are already computed, so that one loop can compare them all by name.
    struct Case {
        std::string getter;
        std::shared_ptr<NQStyleClass> answer;
        std::string expected;
    };
    auto wrapper = DragAndDrop::styleClassWithDragAndDropFrom(_field, _defaults);
    ASSERT_NE(wrapper, nullptr);
    // The static getters for the read-only and drag-over class fall back to the asking class, so
    // they answer "Field" where nothing else is found. stateStyleClassProperty and the wrapper
    // answer null instead, and the wrapper also answers null when the class names itself, as for
    // start dragging. The loading animation getter has no such fallback: Caption names none and
    // gets null.
    const Case cases[] = {
        {"read-only, named by the defaults", State::readonlyStyleClassFromStyleClass(_field, _defaults),
         "Caption"},
        {"read-only, none named", State::readonlyStyleClassFromStyleClass(_field, nullptr), "Field"},
        {"drag over, (none) hides the default",
         State::stateStyleClassProperty("DragOverDragging", _field, _defaults), "none"},
        {"drag over falls back to the class",
         DragAndDrop::dragOverStyleClassFromStyleClass(_field, _defaults), "Field"},
        {"wrapper: drag over", wrapper->dragOverThemeClass(), "none"},
        {"wrapper: accept", wrapper->acceptDragThemeClass(), "Caption"},
        {"wrapper: its own class", wrapper->startDraggingThemeClass(), "none"},
        {"wrapper: no class named", wrapper->noAcceptDragThemeClass(), "none"},
        {"no layering outside a design system",
         DragAndDrop::acceptDragStyleClassFromStyleClass(_field, nullptr), "Caption"},
        {"loading animation named \"(none)\"",
         LoadingAnimation::loadingAnimationStyleClassFromStyleClass(_field, nullptr), "(none)"},
        {"loading animation: no fallback to the class",
         LoadingAnimation::loadingAnimationStyleClassFromStyleClass(_looks->styleClassForName("caption"),
                                                                    nullptr),
         "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.answer), c.expected) << c.getter;
    }
    // Compares the objects and not just the names: in a theme the named class itself is returned,
    // not a new one composed from two.
    EXPECT_EQ(DragAndDrop::acceptDragStyleClassFromStyleClass(_field, nullptr),
              _looks->styleClassForName("caption"));
    auto animation = LoadingAnimation::styleClassWithLoadingAnimationFrom(_field, nullptr);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(nameOf(animation->loadingAnimationThemeClass()), "(none)");
}

// In a design system "(none)" is dropped on loading, and a state class is combined with the asking
// class instead of replacing it.
TEST(NQStyleClassWithStateInADesignSystem, NoneIsNothingAndTheStateClassIsLaidOverTheClass) {
    // Keeps a model current while the design system is loaded and queried.
    NQScopedCurrentModel current{NQModel::create(NQKBObjectsModel::create())};
    auto loaded =
        NQStyleKBObject::styleKBObjectWithName<NQDesignSystemObject>("Brand", json(R"json({"Styles": [
        {"Name": "Field", "font_size": "12", "label_width": "80", "ReadonlyAttributeClassReference": "Dimmed",
         "drag_over_class": "(none)", "start_dragging_class": "(none)"},
        {"Name": "Dimmed", "font_size": "10"}]})json"),
                                                                     {});
    // Has to stop the test here, because the result is dereferenced on the next line.
    ASSERT_TRUE(loaded.has_value());
    auto brand = *loaded;
    auto field = brand->styleClassForName("Field");
    EXPECT_FALSE(field->propertiesValuesByName().contains("DragOverDragging"));
    EXPECT_FALSE(field->propertiesValuesByName().contains("StartDragging"));
    // The drag-and-drop helper converts the read-only property as well as its own four, and all
    // five follow the same rule: "(none)" is absent, another text is a class name.
    for (NQStyleClassPropertyName name :
         {"ReadonlyClass", "StartDragging", "AcceptDragging", "NoAcceptDragging", "DragOverDragging"}) {
        EXPECT_TRUE(DragAndDrop::shared()
                        .convertDesignSystemTokenValue(NQDesignSystemTokenValue("(none)"), name)
                        .isAbsent())
            << name;
        EXPECT_EQ(
            DragAndDrop::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("Dimmed"), name),
            NQValue::string("Dimmed"))
            << name;
    }
    // As in a theme, "(none)" stays an ordinary name for the loading animation.
    EXPECT_EQ(LoadingAnimation::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("(none)"),
                                                                       "loadingAnimClass"),
              NQValue::string("(none)"));

    auto readonly = State::readonlyStyleClassFromStyleClass(field, nullptr);
    // The cast proves that the answer is a composed class and not "Dimmed" itself.
    auto composed = std::dynamic_pointer_cast<NQDesignSystemComposedStyleClass>(readonly);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->name(), "Field Dimmed");
    // Both classes set a font size, 12 in Field and 10 in Dimmed, and the state class wins. The
    // label width is set by Field alone, so its 80 shows through.
    EXPECT_EQ(composed->propertyValueForName("fontSize").asDouble(), 10) << "the read-only class's value";
    EXPECT_EQ(composed->propertyValueForName("labelWidth").asDouble(), 80) << "the class's own elsewhere";
    // Callers cannot compare such answers by pointer, not even for the same class and state.
    EXPECT_NE(State::readonlyStyleClassFromStyleClass(field, nullptr), readonly) << "made anew on each call";
    // With no drag-over class stored there is nothing to lay over, so the class comes back as the
    // same object.
    EXPECT_EQ(DragAndDrop::dragOverStyleClassFromStyleClass(field, nullptr), field);
}

} // namespace
