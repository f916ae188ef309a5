#pragma once

#include "NQFoundation/crypto/NQBase64.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The metadata of a small application: entry point "Main" (a work-with object)
// and a stand-alone panel "Detail", under "nqmetadata/".
inline std::filesystem::path NQLoadFixtureFolder() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "loading" / "basic";
}

// The fixture's documents by file name.
inline std::map<std::string, std::string> NQLoadFixtureDocuments() {
    std::map<std::string, std::string> documents;
    for (const auto& entry : std::filesystem::directory_iterator(NQLoadFixtureFolder() / "nqmetadata")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        documents[entry.path().filename().string()] = contents.str();
    }
    return documents;
}

// An answer of the loopback server.
inline NQTestHTTPResponse NQTestResponse(int status, std::string body = {}) {
    NQTestHTTPResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// A fresh folder for one test, removed with everything in it afterwards.
class NQLoadTestFolder {
public:
    NQLoadTestFolder() : _folder(std::move(NQTemporaryFolder::create("nq-load-test").value())) {}
    const std::filesystem::path& path() const { return _folder.path(); }
    NQURL fileURL() const { return NQURL::fileURLWithPath(_folder.path(), true); }
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view contents) const {
        std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    void writeAll(const std::map<std::string, std::string>& documents,
                  const std::filesystem::path& relative = {}) const {
        for (const auto& [name, contents] : documents) {
            write(relative / name, contents);
        }
    }

private:
    NQTemporaryFolder _folder;
};

// One entry of a zip made by a test: a file, or a symbolic link to `contents`.
struct NQTestZipEntry {
    std::string name;
    std::string contents;
    bool isLink = false;
};

// The bytes of a zip package holding the entries, made with libzip.
inline std::string NQMakeZip(const std::vector<NQTestZipEntry>& entries) {
    NQLoadTestFolder scratch;
    const std::string path = (scratch.path() / "package.zip").string();
    int status = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &status);
    if (!archive) {
        throw std::runtime_error("zip_open failed");
    }
    for (const NQTestZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("zip_file_add failed");
        }
        if (entry.isLink) {
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("zip_close failed");
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

inline std::string NQMakeZip(const std::map<std::string, std::string>& documents) {
    std::vector<NQTestZipEntry> entries;
    for (const auto& [name, contents] : documents) {
        entries.push_back({name, contents});
    }
    return NQMakeZip(entries);
}

// An RSA key pair made by the test: its public key in PEM form, and PKCS#1
// v1.5 SHA-256 signatures in Base64.
class NQTestRSAKey {
public:
    NQTestRSAKey() : _key(EVP_RSA_gen(2048)) {
        if (!_key) {
            throw std::runtime_error("EVP_RSA_gen failed");
        }
    }
    ~NQTestRSAKey() { EVP_PKEY_free(_key); }
    NQTestRSAKey(const NQTestRSAKey&) = delete;
    NQTestRSAKey& operator=(const NQTestRSAKey&) = delete;

    std::string publicKeyPEM() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, _key);
        char* data = nullptr;
        long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return pem;
    }

    std::string signatureBase64(std::string_view message) const {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_PKEY_CTX* keyContext = nullptr;
        std::size_t length = 0;
        std::vector<uint8_t> signature;
        if (EVP_DigestSignInit(context, &keyContext, EVP_sha256(), nullptr, _key) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1 &&
            EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const uint8_t*>(message.data()),
                           message.size()) == 1) {
            signature.resize(length);
            EVP_DigestSign(context, signature.data(), &length,
                           reinterpret_cast<const uint8_t*>(message.data()), message.size());
            signature.resize(length);
        }
        EVP_MD_CTX_free(context);
        return NQBase64::encode(signature);
    }

    // One key for the whole test program: making one takes a while.
    static const NQTestRSAKey& shared() {
        static const NQTestRSAKey key;
        return key;
    }
    static const NQTestRSAKey& other() {
        static const NQTestRSAKey key;
        return key;
    }

private:
    EVP_PKEY* _key;
};

// Counts the network-activity indicator's starts and stops.
class NQCountingActivityIndicator : public NQNetworkActivityIndicatorService {
public:
    void startActivity() override { ++started; }
    void stopActivity() override { ++stopped; }
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
};

// Installs the recording logger and the counting indicator, shows developer
// information, and puts everything back afterwards.
class NQLoadTest : public testing::Test {
protected:
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }

    NQScopedRecordingLogger logger;
    std::shared_ptr<NQCountingActivityIndicator> activity = std::make_shared<NQCountingActivityIndicator>();
    NQScopedNetworkActivityIndicatorService activityService{activity};
    NQScopedUtilitiesSwitches switches;
};

// The application load with readers for work-with objects, panels and
// dashboards standing in for those of the panel and dashboard subsystems:
// each reads its document through the load's document fetch, keeps it on the
// processing path while it builds the object from its instance properties,
// and calls `onReader` (which may cancel or throw) first. The style objects
// read are `styleObjects` when set; the style-object names the resources are
// asked for are kept.
class NQTestLoadOperation : public NQApplicationModelLoadOperation {
public:
    using NQApplicationModelLoadOperation::NQApplicationModelLoadOperation;

    std::function<void(const std::string& document)> onReader;
    std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>> styleObjects;
    std::optional<std::vector<std::string>> themeLowercaseNamesAsked;

    NQResult<std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>>>
    loadStyleObjectsFrom(const NQMetadataBase& base) override {
        if (styleObjects) {
            return styleObjects;
        }
        return NQApplicationModelLoadOperation::loadStyleObjectsFrom(base);
    }
    std::optional<NQError>
    loadResourcesFrom(const NQMetadataBase& base,
                      const std::vector<std::string>& themeLowercaseNamesToLoad) override {
        themeLowercaseNamesAsked = themeLowercaseNamesToLoad;
        return NQApplicationModelLoadOperation::loadResourcesFrom(base, themeLowercaseNamesToLoad);
    }

    NQResult<std::shared_ptr<NQQVObjectModel>> loadWorkWithFromURL(const NQMetadataBase& base,
                                                                   std::string_view name) override {
        return readObject(base, name, ".ww", "instance");
    }
    NQResult<std::shared_ptr<NQQVObjectModel>> loadQVPanelFromURL(const NQMetadataBase& base,
                                                                  std::string_view name) override {
        return readObject(base, name, ".panel", "instance");
    }
    NQResult<std::shared_ptr<NQQVObjectModel>> loadDashboardFromURL(const NQMetadataBase& base,
                                                                    std::string_view name) override {
        return readObject(base, name, ".menu", "Dashboard");
    }

private:
    NQResult<std::shared_ptr<NQQVObjectModel>> readObject(const NQMetadataBase& base, std::string_view name,
                                                          const std::string& suffix, std::string_view key) {
        const std::string documentName = NQString::lowercase(name);
        return readingDocument(documentName, suffix, [&]() -> NQResult<std::shared_ptr<NQQVObjectModel>> {
            if (onReader) {
                onReader(documentName + suffix);
            }
            NQValue document = NQ_TRY(getMetadataFrom(base, documentName, suffix));
            if (document.isAbsent()) {
                return nullptr;
            }
            if (!document[key].isDictionary()) {
                return NQFailure(debugErrorInMetadata(document, std::string("Expected an instance.")));
            }
            return std::make_shared<NQQVObjectModel>(std::string(name), document[key]["instanceProperties"]);
        });
    }
};
