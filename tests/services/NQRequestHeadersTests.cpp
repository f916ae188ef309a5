#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/net/NQURLRequest.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQClientInformation.h"
#include "NQObjectsModel/application/NQURLRequestExtension.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "resources/NQResourcesTestSupport.h"
#include "services/NQServicesTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> names(const Fields& fields) {
    std::vector<std::string> list;
    for (const auto& field : fields) {
        list.push_back(field.first);
    }
    return list;
}

NQURL url(const char* text) { return *NQURL::URLWithString(text); }

nqtest::ApplicationModelSpec fieldNotes() {
    nqtest::ApplicationModelSpec spec;
    spec.entryPointProperties =
        NQValue::dictionary({{std::string(NQAppEntryPointProperty::appId), NQValue::string("FN01")},
                             {std::string(NQAppEntryPointProperty::appVersionCode), NQValue::string("42")},
                             {std::string(NQAppEntryPointProperty::appVersionName), NQValue::string("4.2")}});
    return spec;
}

TEST(NQRequestHeaders, AStandardRequestToTheServerCarriesEveryField) {
    NQScopedDevice device;
    NQDevice::setLocaleIdentifier("en_US");
    NQDevice::setPreferredLanguages({"en-US"});
    nqtest::ApplicationModelSpec spec = fieldNotes();
    spec.resources = NQResources::create(
        {nqtest::makeLanguage("Spanish", "es", "UY"), nqtest::makeLanguage("English", "en", "US")}, {},
        "Spanish", NQResourcesTranslationType::RunTime);
    nqtest::ScopedServicesModel current(spec);
    NQDevice::setSystemVersion("17.4");
    NQScopedTimeZone timeZone(NQTimeZone::timeZoneWithName("America/Montevideo"));

    NQURLRequest request =
        NQApplicationHelper::requestWithURL(url("https://apps.example.com/FieldNotes/rest/Orders"));
    EXPECT_EQ(request.cachePolicy(), NQURLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    const std::string deviceId = *NQClientInformation::deviceUUID();
    const Fields expected = {
        {"Content-Type", "application/json"},
        {"Accept-Encoding", "gzip"},
        {"Lumaris-Language", "English"},
        {"Lumaris-Theme", *current.model()->currentStyleObject()->name()},
        {"Lumaris-Agent", "Pocketframe Application"},
        {"DeviceId", deviceId},
        {"DeviceType", "0"},
        {"Accept-Language", "en-US, en"},
        {"DeviceOSName", "iPhone"},
        {"DeviceOSVersion", "17.4"},
        {"DevicePlatform", "Any Platform"},
        {"NqTZOffset", "America/Montevideo"},
        {"NQApplicationId", "FN01"},
        {"NQAppVersionCode", "42"},
        {"NQAppVersionName", "4.2"},
    };
    EXPECT_EQ(request.allHTTPHeaderFields(), expected);
    EXPECT_EQ(request.valueForHTTPHeaderField("deviceid"), deviceId) << "field names ignore case";
}

TEST(NQRequestHeaders, TheClientInformationGoesOnlyToTheServersOwnOrigin) {
    nqtest::ScopedServicesModel current(fieldNotes());
    for (const char* other : {"https://tracker.example.net/FieldNotes/", "http://apps.example.com/FieldNotes/",
                              "https://apps.example.com:8443/FieldNotes/", "https://apps.example.com.evil.net/"}) {
        NQURLRequest request = NQApplicationHelper::requestWithURL(url(other));
        EXPECT_EQ(request.valueForHTTPHeaderField("DeviceId"), std::nullopt) << other;
        EXPECT_EQ(request.valueForHTTPHeaderField("Lumaris-Agent"), std::nullopt) << other;
        EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), "application/json") << other;
    }
    for (const char* same : {"https://APPS.example.com/other/path", "https://apps.example.com:443/x"}) {
        NQURLRequest request(url(same));
        NQApplicationHelper::setClientInfoHeaders(request);
        EXPECT_TRUE(request.valueForHTTPHeaderField("DeviceId")) << same;
    }
}

TEST(NQRequestHeaders, WithoutACurrentApplicationNoClientInformationIsSent) {
    NQScopedCurrentModel none(nullptr);
    NQURLRequest request = NQApplicationHelper::requestWithURL(url("https://apps.example.com/FieldNotes/"));
    EXPECT_EQ(names(request.allHTTPHeaderFields()), (std::vector<std::string>{"Content-Type", "Accept-Encoding"}));
}

// An extension that records its calls and sets a field.
class RecordingExtension : public NQURLRequestExtension {
public:
    RecordingExtension(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(&calls) {}
    void updateURLRequest(NQURLRequest& request, const NQValue& options) override {
        _calls->push_back(_name + (options.isAbsent() ? "" : ":" + std::string(options["tag"].stringView())));
        request.setValue(_name, "DeviceOSName");
    }

private:
    std::string _name;
    std::vector<std::string>* _calls;
};

TEST(NQRequestHeaders, ExtensionsRunInRegistrationOrderAfterEveryStandardField) {
    nqtest::ScopedServicesModel current(fieldNotes());
    NQScopedURLRequestExtensions extensions;
    std::vector<std::string> calls;
    auto first = std::make_shared<RecordingExtension>("first", calls);
    auto second = std::make_shared<RecordingExtension>("second", calls);
    NQApplicationHelper::registerURLRequestExtension(first);
    NQApplicationHelper::registerURLRequestExtension(second);

    NQURLRequest request = NQApplicationHelper::requestWithURL(
        url("https://apps.example.com/FieldNotes/"), NQValue::dictionary({{"tag", NQValue::string("t")}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:t", "second:t"}));
    EXPECT_EQ(request.valueForHTTPHeaderField("DeviceOSName"), "second") << "the last extension wins";
}

TEST(NQURLRequest, FieldsKeepTheirPlaceAndNoneRemovesOne) {
    NQURLRequest request(url("https://example.com/"));
    request.setValue(std::string("1"), "A");
    request.setValue(std::string("2"), "B");
    request.setValue(std::string("3"), "a");
    EXPECT_EQ(request.allHTTPHeaderFields(), (Fields{{"A", "3"}, {"B", "2"}}));
    request.setValue(std::nullopt, "A");
    EXPECT_EQ(request.allHTTPHeaderFields(), (Fields{{"B", "2"}}));
    EXPECT_EQ(request.loaderOptions().headers, request.allHTTPHeaderFields());
}

} // namespace
