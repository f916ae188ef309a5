/*
 * Writes, reads and removes secure values through a model and then looks at the keychain items
 * directly to see where each value went. A value has a private form and a shared form, stored
 * under different keys of the same domain; the sharing mode picks one, or Either, which tries the
 * private one first. The tests for the prototyping host switch that mode on before using its
 * composed keys, and one of them follows values out of clear files into the keychain. A separate
 * death test runs with no keychain within reach and expects errors, not a fallback.
 */
#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/keychain/NQInMemoryKeyChainStore.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/keychain/NQSecretServiceKeyChainStore.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModel.h"
#include "keychain/NQTestKeyring.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "model/userdata/NQUserDataTestSupport.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQScopedState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using nqtest::NQTestKeyring;

// Secure data against the desktop keychain of the test keyring; each test
// uses a domain of its own.
class NQModelSecureDataTest : public testing::Test {
protected:
    // The keyring is checked first because the store needs it, and the store is made the default
    // before the model exists, so the model's calls and item() look at the same keychain. The
    // domain comes from the current test, which keeps leftovers of one test out of another.
    void SetUp() override {
        ASSERT_TRUE(NQTestKeyring::shared());
        _store = NQSecretServiceKeyChainStore::create();
        _defaultStore.emplace(_store);
        _model = NQModel::create(nullptr, nqtest::makeApplicationModel(), NQValue());
        _domain = NQTestKeyring::serviceForCurrentTest();
    }

    // Keeps an error apart from a missing value: both return nullopt, but an error also fails the
    // test. The streamed error() is evaluated just when the expectation fails, so it is not
    // touched when there is a value.
    std::optional<std::string> read(std::string_view key, NQSecureDataSharing shared) {
        auto value = _model->secureDataForKey(key, _domain, shared);
        EXPECT_TRUE(value.has_value()) << value.error().description();
        return value ? *value : std::nullopt;
    }
    // Goes past the model to the store, with the exact key, to show which form a value was written
    // in.
    std::optional<std::string> item(std::string_view key, std::optional<std::string_view> service) {
        auto value = _store->stringForKey(key, service, std::nullopt);
        EXPECT_TRUE(value.has_value()) << value.error().description();
        return value ? *value : std::nullopt;
    }

    nqtest::ScopedStorageService _storage;
    NQScopedUtilitiesSwitches _switches;
    NQScopedDefaults<NQModel::resetZMWSharedSecureDataForTesting> _sharedSecureData;
    std::shared_ptr<NQKeyChainStore> _store;
    // Empty until SetUp has a store to install. Members are destroyed in reverse order, so the
    // model goes before the default store is put back.
    std::optional<NQScopedDefaultKeyChainStore> _defaultStore;
    std::shared_ptr<NQModel> _model;
    std::string _domain;
};

TEST_F(NQModelSecureDataTest, WritesReadsAndRemovesInEachSharingMode) {
    const std::string privateForm = NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("token");
    // The setters and removers return an optional error, so a false result means success
    // throughout these tests.
    EXPECT_FALSE(_model->setSecureData("private value", "token", _domain, NQSecureDataSharing::Private));
    EXPECT_FALSE(_model->setSecureData("shared value", "token", _domain, NQSecureDataSharing::Shared));
    EXPECT_EQ(item(privateForm, _domain), "private value");
    EXPECT_EQ(item("token", _domain), "shared value");

    EXPECT_EQ(read("token", NQSecureDataSharing::Private), "private value");
    EXPECT_EQ(read("token", NQSecureDataSharing::Shared), "shared value");
    EXPECT_EQ(read("token", NQSecureDataSharing::Either), "private value") << "the private form first";
    // A mode outside the enumeration finds nothing, and read() also demands that this is not an
    // error.
    EXPECT_EQ(read("token", static_cast<NQSecureDataSharing>(7)), std::nullopt);

    // With the private item gone, Either falls through to the shared one, which the removal must
    // have left alone.
    EXPECT_FALSE(_model->removeSecureDataForKey("token", _domain, NQSecureDataSharing::Private));
    EXPECT_EQ(read("token", NQSecureDataSharing::Either), "shared value");
    // Writing no value is a removal: the raw item must be gone too, not stored as an empty one.
    EXPECT_FALSE(_model->setSecureData(std::nullopt, "token", _domain, NQSecureDataSharing::Shared));
    EXPECT_EQ(read("token", NQSecureDataSharing::Either), std::nullopt);
    EXPECT_EQ(item("token", _domain), std::nullopt);
}

TEST_F(NQModelSecureDataTest, EitherWritesWhereTheValueAlreadyIs) {
    ASSERT_FALSE(_model->setSecureData("old", "k", _domain, NQSecureDataSharing::Shared));
    EXPECT_EQ(read("k", NQSecureDataSharing::Either), "old");
    // Without a mode the call acts as Either and looks for an existing item first. Writing a
    // second, private copy instead would hide the shared value from later reads, since the private
    // form is read first.
    EXPECT_FALSE(_model->setSecureData("new", "k", _domain));
    EXPECT_EQ(item("k", _domain), "new") << "the shared item is updated";
    EXPECT_EQ(item(NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("k"), _domain), std::nullopt);

    EXPECT_FALSE(_model->setSecureData("fresh", "other", _domain));
    EXPECT_EQ(item(NQKeyChainStore::simulatorPrivateAccessGroupKeyFor("other"), _domain), "fresh")
        << "a new value goes to the private form";

    // One value is shared and the other private, so removal without a mode has to find each in its
    // own form.
    EXPECT_FALSE(_model->removeSecureDataForKey("k", _domain));
    EXPECT_FALSE(_model->removeSecureDataForKey("other", _domain));
    EXPECT_EQ(read("k", NQSecureDataSharing::Either), std::nullopt);
    EXPECT_EQ(read("other", NQSecureDataSharing::Either), std::nullopt);
}

TEST_F(NQModelSecureDataTest, SharedTypesAreTriedInOrder) {
    ASSERT_FALSE(_model->setSecureData("p", "k", _domain, NQSecureDataSharing::Private));
    ASSERT_FALSE(_model->setSecureData("s", "k", _domain, NQSecureDataSharing::Shared));
    // Both forms hold a value, so the order of this list alone decides the answer: "s" here, where
    // Either would give "p".
    constexpr std::array sharedFirst = {NQSecureDataSharing::Shared, NQSecureDataSharing::Private};
    EXPECT_EQ(*_model->secureDataForKeySharedTypes("k", _domain, sharedFirst), "s");
    EXPECT_EQ(*_model->secureDataForKeySharedTypes("k", _domain, {}), "p") << "no modes: either";
    EXPECT_TRUE(*_model->nqKeychainStoreHasKey("k", _domain));
    EXPECT_FALSE(*_model->nqKeychainStoreHasKey("absent", _domain));
    EXPECT_FALSE(_model->removeSecureDataForKey("k", _domain));
}

// Key "a" exists in both forms, which shows that removing the private items goes by form and not
// just by key. Two private keys show that more than one item is removed.
TEST_F(NQModelSecureDataTest, RemovingAllOfTheDomainsPrivateItemsKeepsItsSharedOnes) {
    ASSERT_FALSE(_model->setSecureData("p1", "a", _domain, NQSecureDataSharing::Private));
    ASSERT_FALSE(_model->setSecureData("p2", "b", _domain, NQSecureDataSharing::Private));
    ASSERT_FALSE(_model->setSecureData("s1", "a", _domain, NQSecureDataSharing::Shared));
    EXPECT_FALSE(_model->removeAllSecureDataForDomain(_domain, NQSecureDataSharing::Private));
    EXPECT_EQ(read("a", NQSecureDataSharing::Private), std::nullopt);
    EXPECT_EQ(read("b", NQSecureDataSharing::Private), std::nullopt);
    EXPECT_EQ(read("a", NQSecureDataSharing::Shared), "s1");
    EXPECT_FALSE(_model->removeAllSecureDataForDomain(_domain, NQSecureDataSharing::Either));
    EXPECT_EQ(read("a", NQSecureDataSharing::Shared), std::nullopt);
}

TEST_F(NQModelSecureDataTest, ThePrototypingHostUsesComposedKeysInTheKeychain) {
    EXPECT_EQ(NQModel::zmwUserDataKeyForSecureDataKey("k", "d", false), std::nullopt) << "outside the mode";
    EXPECT_THROW(NQModel::zmwSharedSecureDataForKey("k"), NQException);
    // The composed keys and the shared host store exist in this mode alone; the two lines above
    // show nullopt and an exception without it.
    NQUtilities::setIsZMW(true);
    // The parts are joined by "::", so domain "d" and key "k" give "d::k". The last argument puts
    // "NQSecureData" in front, and a missing domain drops out together with its separator.
    EXPECT_EQ(NQModel::zmwUserDataKeyForSecureDataKey("k", "d", false), "d::k");
    EXPECT_EQ(NQModel::zmwUserDataKeyForSecureDataKey("k", "d", true), "NQSecureData::d::k");
    EXPECT_EQ(NQModel::zmwUserDataKeyForSecureDataKey("k", std::nullopt, true), "NQSecureData::k");
    EXPECT_FALSE(NQModel::zmwSharedValidationException());

    const std::string baseKey = _domain + "::k";
    EXPECT_FALSE(_model->setSecureData("mine", "k", _domain, NQSecureDataSharing::Private));
    EXPECT_FALSE(_model->setSecureData("ours", "k", _domain, NQSecureDataSharing::Shared));
    // The shared value is found under the composed key without any model, because it belongs to
    // the host and not to one application.
    EXPECT_EQ(*NQModel::zmwSharedSecureDataForKey(baseKey), "ours");
    EXPECT_EQ(read("k", NQSecureDataSharing::Private), "mine");
    EXPECT_EQ(read("k", NQSecureDataSharing::Either), "mine");
    EXPECT_TRUE(_model->userData().empty()) << "nothing in the clear";

    // Another prototyped application shares the host store, not the private one.
    nqtest::ApplicationModelSpec spec;
    // Another entry point name is enough to make this a different application: its private read
    // finds nothing, and Either then reaches the shared "ours".
    spec.entryPointName = "OtherApp";
    auto other = NQModel::create(nullptr, nqtest::makeApplicationModel(spec), NQValue());
    EXPECT_EQ(*other->secureDataForKey("k", _domain, NQSecureDataSharing::Private), std::nullopt);
    EXPECT_EQ(*other->secureDataForKey("k", _domain, NQSecureDataSharing::Either), "ours");

    // In this mode removing a whole domain returns an error. The removal by key on the next line
    // clears both the private and the shared value.
    EXPECT_TRUE(_model->removeAllSecureDataForDomain(_domain, NQSecureDataSharing::Either));
    EXPECT_FALSE(_model->removeSecureDataForKey("k", _domain));
    EXPECT_EQ(read("k", NQSecureDataSharing::Either), std::nullopt);
    EXPECT_EQ(*NQModel::zmwSharedSecureDataForKey(baseKey), std::nullopt);
}

TEST_F(NQModelSecureDataTest, ValuesLeftInTheClearByEarlierVersionsMoveToTheKeychain) {
    NQUtilities::setIsZMW(true);
    const std::string baseKey = _domain + "::k";
    const std::string privateKey = "NQSecureData::" + baseKey;
    // The earlier plain shared store, and an earlier private value in the user data.
    auto sharedFile = NQModel::zmwSharedSecureDataFilePath();
    ASSERT_TRUE(sharedFile);
    ASSERT_FALSE(NQPropertyListSerialization::writePropertyListToFile(
        NQValue::dictionary({{baseKey, NQValue::string("plain shared")}}), NQPropertyListFormat::XML, *sharedFile));
    // The private value is planted under the prefixed key, the shared one in the file under the
    // bare key, just where the reads below look for them.
    _model->setUserData(NQValue::string("plain private"), privateKey);

    // The first read does the move: it returns the clear value, stores it in the keychain and
    // removes the clear copy.
    EXPECT_EQ(read("k", NQSecureDataSharing::Shared), "plain shared");
    EXPECT_EQ(read("k", NQSecureDataSharing::Private), "plain private");
    EXPECT_FALSE(NQModel::zmwSharedSecureData().contains(baseKey));
    // Reads the file again, so the removal is shown to have reached the disk and not just what
    // zmwSharedSecureData() returns.
    auto onDisk = NQPropertyListSerialization::propertyListWithContentsOfFile(*sharedFile);
    ASSERT_TRUE(onDisk);
    EXPECT_FALSE(onDisk->contains(baseKey)) << "the clear copy is gone";
    EXPECT_TRUE(_model->getUserDataForKey(privateKey).isAbsent());
    EXPECT_EQ(read("k", NQSecureDataSharing::Shared), "plain shared") << "now from the keychain";
    EXPECT_EQ(read("k", NQSecureDataSharing::Private), "plain private");

    EXPECT_FALSE(_model->removeSecureDataForKey("k", _domain));
    EXPECT_EQ(read("k", NQSecureDataSharing::Either), std::nullopt);
}

// A secure read and write with no keychain to answer; exits 0 when both failed.
[[noreturn]] void exitWithSecureDataWithoutKeychain() {
    nqtest::ScopedStorageService storage;
    NQScopedRecordingLogger log;
    auto model = NQModel::create(nullptr, nqtest::makeApplicationModel(), NQValue());
    std::optional<NQError> written = model->setSecureData("secret", "k", "d");
    auto value = model->secureDataForKey("k", "d");
    // The order of the tests matters: the error of the write is looked at once there is one, and
    // the error of the read once there is no value.
    bool failed = written && written->code() == NQKeyChainStoreServiceUnavailableError && !value.has_value() &&
                  value.error().code() == NQKeyChainStoreServiceUnavailableError;
    // A failed write must not fall back to the user data, nor may the value turn up in a log line.
    bool notInTheClear = model->userData().empty() && log->allText().find("secret") == std::string::npos;
    // Leaves at once without running destructors or exit handlers, so the exit code is decided by
    // these two results alone.
    std::_Exit(failed && notInTheClear ? 0 : 1);
}

// Not part of the fixture, so it needs no test keyring.
TEST(NQModelSecureDataDeathTest, WithoutAKeychainReadsAndWritesFail) {
    // A process of its own: the session bus of a process is chosen once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so the changed bus address does not reach the parent's other
    // tests. It has to be set before the model first asks for the keychain.
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nq-test-bus", 1);
            exitWithSecureDataWithoutKeychain();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
