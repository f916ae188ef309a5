#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/application/NQSchemeURLConverter.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQModelTestSupport.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* base = "https://apps.example.com:8443/FieldNotes/";

// The current model of an application on the base URL with the server type.
std::shared_ptr<NQModel> modelOfServerType(int64_t type, std::optional<std::string> url = base) {
    auto application = nqtest::makeApplicationModel();
    std::optional<NQURL> serverURL = url ? NQURL::URLWithString(*url) : std::nullopt;
    auto model = NQApplicationModel::create(serverURL, type, application->appUUID(), 3, 2, 1,
                                            application->mainEntryPoint(), {}, nullptr, application->settings());
    return NQModel::create(nullptr, model, NQValue());
}

std::string text(const std::optional<NQURL>& url) { return url ? url->absoluteString() : "(none)"; }

TEST(NQServerURLs, AreResolvedUnderTheServerBaseURL) {
    const std::vector<NQValue> parameters = {NQValue::integer(1), NQValue::string("x y")};
    struct Case {
        int64_t serverType;
        std::function<std::optional<NQURL>()> make;
        std::string expected;
    };
    const std::string b = base;
    const Case cases[] = {
        {15, [&] { return NQEntityHelper::webPanelURLFromName("Home", parameters); }, b + "home.aspx?1,x%20y,"},
        {41, [&] { return NQEntityHelper::webPanelURLFromName("Home", {}); }, b + "home.aspx"},
        {12, [&] { return NQEntityHelper::webPanelURLFromName("Home", parameters); }, b + "home?1,x%20y,"},
        {0, [&] { return NQEntityHelper::webPanelURLFromName("Home", parameters); }, "(none)"},
        {99, [&] { return NQEntityHelper::webPanelURLFromName("Home", parameters); }, "(none)"},
        {15, [] { return NQEntityHelper::procedureURLFromName("Module.Proc"); }, b + "rest/Module/Proc"},
        {0, [] { return NQEntityHelper::procedureURLFromName("Proc"); }, b + "rest/Proc"},
        {15, [] { return NQEntityHelper::multicallProcedureURLFromName("Proc"); }, b + "nqmulticall?proc"},
        {12, [] { return NQEntityHelper::staticResourceURLWithRelativePath("a/b.css"); }, b + "static/a/b.css"},
        {41, [] { return NQEntityHelper::staticResourceURLWithRelativePath("a/b.css"); }, b + "a/b.css"},
        {0, [] { return NQEntityHelper::staticResourceURLWithRelativePath("a/b.css"); }, "(none)"},
        {15, [] { return NQEntityHelper::urlRelativeToServerBaseURL("/img/a.png"); }, b + "img/a.png"},
        {15, [] { return NQEntityHelper::urlRelativeToServerBaseURL("img/a.png"); }, b + "img/a.png"},
        {0, [] { return NQEntityHelper::serverURLWithPathSegments("Sales/Customers/Load"); },
         b + "Sales/Customers/Load"},
        {15, [] { return NQEntityHelper::serverURLWithPathSegments("/rest/a b?c#d"); },
         b + "rest/a%20b%3Fc%23d"},
    };
    for (const Case& c : cases) {
        NQScopedCurrentModel current(modelOfServerType(c.serverType));
        EXPECT_EQ(text(c.make()), c.expected) << "server type " << c.serverType;
    }
}

TEST(NQServerURLs, ValuesAndNamesCannotAddParametersOrLeaveTheServer) {
    NQScopedCurrentModel current(modelOfServerType(15));
    const std::string b = base;
    const std::vector<NQValue> hostile = {NQValue::string("a&b=c"), NQValue::string("1+2,3"),
                                          NQValue::string("#frag/..")};
    EXPECT_EQ(text(NQEntityHelper::webPanelURLFromName("Home", hostile)),
              b + "home.aspx?a%26b%3Dc,1%2B2%2C3,%23frag%2F..,");
    EXPECT_EQ(text(NQEntityHelper::webPanelURLFromName("Bad?x#y", {})), b + "bad%3Fx%23y.aspx");
    EXPECT_EQ(text(NQEntityHelper::multicallProcedureURLFromName("p&x=1")), b + "nqmulticall?p%26x%3D1");

    for (auto url : {NQEntityHelper::webPanelURLFromName("..", {}), NQEntityHelper::webPanelURLFromName("a/b", {}), NQEntityHelper::procedureURLFromName("a..b"),
                     NQEntityHelper::procedureURLFromName(".."), NQEntityHelper::staticResourceURLWithRelativePath("../x"),
                     NQEntityHelper::staticResourceURLWithRelativePath("a//b"),
                     NQEntityHelper::serverURLWithPathSegments("../x"),
                     NQEntityHelper::serverURLWithPathSegments("a/./b"),
                     NQEntityHelper::serverURLWithPathSegments("//evil.example.net/x"),
                     NQEntityHelper::serverURLWithPathSegments(""),
                     NQEntityHelper::urlRelativeToServerBaseURL("//evil.example.net/x"),
                     NQEntityHelper::urlRelativeToServerBaseURL("../other/x"),
                     NQEntityHelper::urlRelativeToServerBaseURL("https://evil.example.net/"),
                     NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("/../../x"))}) {
        EXPECT_EQ(url, std::nullopt) << text(url);
    }
}

TEST(NQServerURLs, WithoutAServerThereIsNoURL) {
    {
        NQScopedCurrentModel none(nullptr);
        EXPECT_EQ(NQEntityHelper::procedureURLFromName("Proc"), std::nullopt);
    }
    NQScopedCurrentModel current(modelOfServerType(15, std::nullopt));
    EXPECT_EQ(NQEntityHelper::webPanelURLFromName("Home", {}), std::nullopt);
    EXPECT_EQ(NQEntityHelper::urlRelativeToServerBaseURL("x"), std::nullopt);
}

class PrefixConverter : public NQSchemeURLConverter {
public:
    explicit PrefixConverter(std::optional<std::string> target) : _target(std::move(target)) {}
    std::optional<NQURL> convertNQSchemeAbsoluteURL(const NQURL&) override {
        return _target ? NQURL::URLWithString(*_target) : std::nullopt;
    }

private:
    std::optional<std::string> _target;
};

TEST(NQServerURLs, FieldValuesAndSchemeConverters) {
    NQScopedCurrentModel current(modelOfServerType(15));
    const std::string b = base;
    EXPECT_EQ(NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("")), std::nullopt);
    EXPECT_EQ(NQEntityHelper::absoluteURLFromFieldValue(NQValue::integer(3)), std::nullopt);
    EXPECT_EQ(NQEntityHelper::absoluteURLFromFieldValue(NQValue()), std::nullopt);
    EXPECT_EQ(text(NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("/photos/my cat.png"))),
              b + "photos/my%20cat.png");
    EXPECT_EQ(text(NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("https://cdn.example.org/a%20b.png"))),
              "https://cdn.example.org/a%20b.png");
    EXPECT_EQ(text(NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("nqtest-unknown://x"))),
              "nqtest-unknown://x") << "no converter: unchanged";

    NQScopedURLConverter first("nqtest-doc", std::make_shared<PrefixConverter>("https://first.example/"));
    NQScopedURLConverter second("nqtest-doc", std::make_shared<PrefixConverter>("https://second.example/"));
    NQScopedURLConverter none("nqtest-none", std::make_shared<PrefixConverter>(std::nullopt));
    EXPECT_EQ(text(NQEntityHelper::absoluteURLFromFieldValue(NQValue::string("nqtest-doc://x"))),
              "https://second.example/") << "the later registration replaces the first";
    EXPECT_EQ(NQEntityHelper::urlConverterForNQScheme("NQTEST-DOC"), nullptr) << "schemes compare exactly";
    EXPECT_EQ(text(NQEntityHelper::urlFromNQSchemeURL(*NQURL::URLWithString("nqtest-none://y"))), "nqtest-none://y")
        << "a converter answering none leaves the URL";
}

} // namespace
