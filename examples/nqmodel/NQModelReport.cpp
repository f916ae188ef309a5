/*
 * Writes a loaded model as plain text, section by section, into one string stream. The entry point
 * and settings sections are left out when the model has none, while a single missing value shows
 * as a dash. Objects are first counted by kind, and then the dashboards alone are looked up one by
 * one and described. The last lines tell which language and style object are in force. The caller
 * must pass a model that is not null, since it is dereferenced at once.
 */
#include "NQModelReport.h"

#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// The dash stands for no value; an empty string is printed as it is.
std::string text(const std::optional<std::string>& value) {
    return value ? *value : std::string("-");
}

// Every type other than Menu shares the second label.
std::string_view entryPointKind(NQApplicationEntryPointType type) {
    return type == NQApplicationEntryPointType::Menu ? "menu" : "work-with object or panel";
}

std::string_view controlName(NQMenuControlType type) {
    switch (type) {
    case NQMenuControlType::List:
        return "list";
    case NQMenuControlType::Table:
        return "table";
    case NQMenuControlType::Tabs:
        return "tabs";
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumerators. Without a default label, a compiler can warn when a new enumerator is not
    // handled.
    case NQMenuControlType::Default:
        break;
    }
    return "default";
}

// Takes any table that maps names to pointers to named objects. An object's own name wins over its
// key, which serves when the pointer is null or the object has no name: the key "home" with an
// object named "Home" gives "Home".
template <typename Table> std::vector<std::string> sortedNames(const Table& table) {
    std::vector<std::string> names;
    for (const auto& [name, object] : table) {
        names.push_back(object && object->name() ? *object->name() : name);
    }
    // Makes the report's order independent of the table's. The comparison is by character code, so
    // "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

void kind(std::ostringstream& out, std::string_view label, std::size_t count) {
    out << "  " << label << ": " << count << "\n";
}

} // namespace

std::string NQModelReport(const std::shared_ptr<NQModel>& model) {
    std::ostringstream out;
    std::shared_ptr<NQApplicationModel> application = model->applicationModel();
    // Everything below reads from the application model, so without one this line is the whole
    // report.
    if (!application) {
        return "no application model\n";
    }
    out << "application\n";
    out << "  name: " << text(application->appName()) << "\n";
    out << "  server: " << (application->serverBaseUrl() ? application->serverBaseUrl()->absoluteString() : "-")
        << " (type " << application->serverType() << ")\n";
    out << "  uuid: " << application->uuid() << "\n";
    out << "  metadata version: " << application->version() << ", entry point version " << application->majorVersion()
        << "." << application->minorVersion() << "\n";
    out << "  embedded: " << (application->isEmbeddedApplication() ? "yes" : "no") << "\n";

    // A reference declared in the condition stays valid for the whole block, even if the accessor
    // returns its pointer by value.
    if (const auto& entryPoint = application->mainEntryPoint()) {
        out << "entry point\n";
        out << "  " << entryPoint->appEntryPointName() << " (" << entryPointKind(entryPoint->appEntryPointType())
            << ")\n";
        for (const NQValueMember& property : entryPoint->properties().members()) {
            out << "  " << property.key << " = " << property.value.description() << "\n";
        }
    }

    if (const auto& settings = application->settings()) {
        out << "settings\n";
        out << "  version: " << text(settings->version()) << "\n";
        out << "  style object: " << text(settings->styleObjectName()) << "\n";
        out << "  navigation style: " << settings->navigationStyle() << "\n";
        out << "  times from UTC: " << (settings->convertTimesFromUTC() ? "yes" : "no") << "\n";
        out << "  platforms:";
        // The quotes show where each name begins and ends, even one with spaces. With no platforms
        // the line ends after its label.
        for (const std::string& platform : settings->validPlatformNames()) {
            out << " \"" << platform << "\"";
        }
        out << "\n";
    }

    out << "objects\n";
    // These lines use only the tables' sizes, so a kind with no objects still gets its line, with
    // 0.
    kind(out, "dashboards", application->dashboardsByName().size());
    kind(out, "work-with objects and panels", application->workWithsByName().size());
    kind(out, "business components", application->businessComponentsByName().size());
    kind(out, "procedures", application->proceduresByName().size());
    kind(out, "attributes", application->attributeInfoByName().size());
    kind(out, "domains", application->domainInfoByName().size());
    kind(out, "structured data types", application->sdtInfoByName().size());
    kind(out, "themes", application->themesByName().size());
    kind(out, "design systems", application->designSystemsByName().size());
    // The resources can be absent, and then languages and image catalogues count as 0, the same as
    // when they are empty.
    kind(out, "languages", application->resources() ? application->resources()->languages().size() : 0);
    kind(out, "image catalogues", application->resources() ? application->resources()->images().size() : 0);

    // Goes through a sorted copy of the names, so each dashboard is looked up again by name.
    for (const std::string& name : sortedNames(application->dashboardsByName())) {
        auto dashboard = std::dynamic_pointer_cast<NQDashboardModel>(application->dashboardForName(name));
        // Null both when the lookup finds nothing and when the object is of another class. Such an
        // entry is skipped, so fewer dashboards may be described than were counted above.
        if (!dashboard) {
            continue;
        }
        out << "dashboard " << name << "\n";
        out << "  title: " << text(dashboard->menuTitle()) << "\n";
        out << "  control: " << controlName(dashboard->menuControlType()) << ", items "
            << dashboard->menuItems().size() << ", events " << dashboard->menuEvents().size() << "\n";
        out << "  style class: " << text(dashboard->menuStyleClassName()) << ", background "
            << text(dashboard->menuBackgroundImageName()) << ", header " << text(dashboard->menuHeaderImageName())
            << "\n";
    }

    // A dash follows in three cases: no resources, no current language, or a language without a
    // name.
    auto language = application->resources() ? application->resources()->ownCurrentLanguage() : nullptr;
    out << "language in force: " << (language ? text(language->name()) : std::string("-")) << "\n";
    std::shared_ptr<NQStyleKBObject> styleObject = model->currentStyleObject();
    // The tests run from left to right and each guards the next: the object, then its name, then
    // that the name is not empty. When one fails, the default theme is reported.
    out << "style object in force: "
        << (styleObject && styleObject->name() && !styleObject->name()->empty() ? *styleObject->name()
                                                                                 : std::string("the default theme"))
        << "\n";
    return out.str();
}
