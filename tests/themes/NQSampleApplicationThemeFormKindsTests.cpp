// The application, form, attribute, label, button and group kinds of the
// sample application's theme, loaded from a loopback server and reloaded from the cache.

#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelManager.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassApplication.h"
#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"
#include "NQObjectsModel/themes/NQThemeClassButton.h"
#include "NQObjectsModel/themes/NQThemeClassForm.h"
#include "NQObjectsModel/themes/NQThemeClassGroup.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using NQSampleApplicationThemeFormKinds = nqtest::ModelManagerTest;

// Runs once per model, so the loaded and the cached one meet the same expectations. A failed
// ASSERT leaves this helper but not the calling test, which goes on to its next step.
void expectSampleThemeKinds(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    const auto theme = model->applicationModel()->themeForName("FieldNotes");
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->themeClassApplication(), nullptr);
    // The expected colour goes through the theme's own kind of conversion from hex text, so the
    // check does not depend on how the channels are stored.
    EXPECT_EQ(theme->themeClassApplication()->actionTintColor(),
              NQColor::colorFromValue(NQValue::string("#2E7D32")));
    ASSERT_NE(theme->themeClassForm(), nullptr);
    // Compares pointers: the parent must be the very object that the theme returns as its form
    // class, not an equal copy.
    EXPECT_EQ(std::dynamic_pointer_cast<NQThemeClassForm>(theme->themeClassForFullName("NoteForm"))
                  ->parentThemeClass(),
              theme->themeClassForm());
    ASSERT_NE(theme->themeClassAttributeTitle(), nullptr);
    EXPECT_EQ(theme->themeClassAttributeTitle()->fontSize(), 13);
    EXPECT_EQ(theme->themeClassAttributeTitle()->fontWeight(), NQFontWeightType::Bold);
    // Size and weight are checked as fixed values, but the colour against the attribute class, so
    // the title has to agree with whatever colour that class resolves to.
    EXPECT_EQ(theme->themeClassAttributeTitle()->foreColor(), theme->themeClassAttribute()->foreColor());
    EXPECT_EQ(theme->themeClassAttributeTitle()->labelThemeClass(), theme->themeClassLabelTitle());
    const auto noteBody =
        std::dynamic_pointer_cast<NQThemeClassAttribute>(theme->themeClassForFullName("NoteBody"));
    ASSERT_NE(noteBody, nullptr);
    // A named class can point at a different label class: this one resolves to NoteCaption, while
    // the attribute title above resolves to the theme's label title class.
    EXPECT_EQ(noteBody->labelThemeClass(), theme->themeClassForFullName("NoteCaption"));
    EXPECT_EQ(noteBody->padding().left, 4);
    const auto button = std::dynamic_pointer_cast<NQThemeClassButton>(theme->themeClassForFullName("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->fontSize(), 15);
    EXPECT_EQ(button->borderRadius(), 6);
    ASSERT_NE(theme->themeClassApplicationBars(), nullptr);
    EXPECT_EQ(theme->themeClassApplicationBars()->largeTitleMode(), NQApplicationBarsLargeTitleMode::Always);
    EXPECT_EQ(theme->themeClassApplicationBars()->backButtonText(), "Back");
    ASSERT_NE(theme->themeClassGroup(), nullptr);
    EXPECT_EQ(theme->themeClassGroup()->groupCaptionThemeClass(),
              theme->themeClassForFullName("NoteCaption"));
    EXPECT_EQ(theme->themeClassGroup()->groupSeparatorThemeClass(), theme->themeClassGroupSeparator());
    EXPECT_EQ(theme->themeClassGroupSeparator()->backgroundColor(),
              NQColor::colorFromValue(NQValue::string("#ECEFE8")));
}

// The first load fills the cache that the second one reads, so the order of the two matters.
TEST_F(NQSampleApplicationThemeFormKinds, LoadFromTheServerAndReloadFromTheCache) {
    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    expectSampleThemeKinds(loaded);

    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    // A distinct object shows that the manager built a second model instead of handing back the
    // first, and the unchanged request count below shows that it did so without fetching the
    // package again.
    EXPECT_NE(cached, loaded);
    EXPECT_EQ(packageRequests(), 1u) << "the second model comes from the cache";
    expectSampleThemeKinds(cached);
}

} // namespace
