#pragma once

#include "NQFoundation/crypto/NQBase64.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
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

// Copies the ".json" documents of a fixture folder into a metadata folder, replacing those of the same name.
inline void NQCopyFixtureDocuments(const std::filesystem::path& fixtureFolder,
                                   const std::filesystem::path& metadataFolder) {
    for (const auto& entry : std::filesystem::directory_iterator(fixtureFolder)) {
        if (entry.path().extension() == ".json") {
            std::filesystem::copy_file(entry.path(), metadataFolder / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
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

// The application load with readers for work-with objects, panels and
// dashboards standing in for those of the panel and dashboard subsystems:
// each reads its document through the load's document fetch, keeps it on the
// processing path while it builds the object from its instance properties,
// and calls `onReader` (which may cancel or throw) first. The style objects
// read are `styleObjects` when set; the style-object names the resources are
// asked for are kept.
//
// The stand-ins are registered readers, in force while a ScopedStandIns
// lives (every NQLoadTest holds one): they act for loads of this class only,
// and hand any other load to the reader they stand in for. They read the
// objects one after the other, whatever the load: left registered, they
// would change how every later load of the test program reads (and so the
// ids its elements get). A test that replaces a registered entry itself
// does so after its fixture's guard, so that its entry is the one in force.
class NQTestLoadOperation : public NQApplicationModelLoadOperation {
public:
    explicit NQTestLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context)
        : NQApplicationModelLoadOperation(std::move(context)) {}

    // Registers the stand-ins for its lifetime, then puts back the entries they replaced.
    class ScopedStandIns {
    public:
        ScopedStandIns()
            : _workWith(standInForKind(NQObjectTypeIdentifierWorkWith, "instance")),
              _panel(standInForKind(NQObjectTypeIdentifierPanel, "instance")),
              _dashboard(standInForKind(NQObjectTypeIdentifierDashboard, "Dashboard")),
              _styleObjects(NQMetadataReaders::steps(), "styleObjects", styleObjectsStandIn()),
              _resources(NQMetadataReaders::steps(), "resources", resourcesStandIn()) {}

    private:
        using KindEntry = NQRegistry<NQMetadataReaders::ObjectKind>::Scoped;
        using StepEntry = NQRegistry<NQMetadataReaders::Step>::Scoped;

        KindEntry _workWith;
        KindEntry _panel;
        KindEntry _dashboard;
        StepEntry _styleObjects;
        StepEntry _resources;
    };

    std::function<void(const std::string& document)> onReader;
    std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>> styleObjects;
    std::optional<std::vector<std::string>> themeLowercaseNamesAsked;

private:
    static NQTestLoadOperation* testOperation(const NQReadContext& context) {
        return dynamic_cast<NQTestLoadOperation*>(context.operation());
    }

    static NQResult<std::shared_ptr<NQQVObjectModel>>
    readObject(NQReadContext& context, std::string_view name, const NQValue& document, std::string_view key) {
        if (!document[key].isDictionary()) {
            return NQFailure(context.error(document, "Expected an instance."));
        }
        return std::make_shared<NQQVObjectModel>(std::string(name), document[key]["instanceProperties"]);
    }

    // The kind's reader for this class's loads; the original for others.
    static NQRegistry<NQMetadataReaders::ObjectKind>::Scoped standInForKind(std::string_view identifier,
                                                                            std::string key) {
        NQRegistry<NQMetadataReaders::ObjectKind>& kinds = NQMetadataReaders::objectKinds();
        NQMetadataReaders::ObjectKind original = *kinds.find(identifier);
        NQMetadataReaders::ObjectKind standIn = original;
        // The tests' callbacks see the objects read one after the other.
        standIn.concurrency = NQReadConcurrency::OneAtATime;
        standIn.read = [original, key](NQReadContext& context, const std::string& name,
                                       const NQValue& document) -> std::optional<NQError> {
            NQTestLoadOperation* operation = testOperation(context);
            if (!operation) {
                return original.read ? original.read(context, name, document)
                                     : NQMetadataReaders::noReaderError(name + original.suffix,
                                                                        original.kindDescription);
            }
            if (operation->onReader) {
                operation->onReader(NQString::lowercase(name) + original.suffix);
            }
            std::shared_ptr<NQQVObjectModel> object = NQ_TRY(readObject(context, name, document, key));
            context.tables()
                .mutableTable<NQQVObjectModel>(original.tableIdentifier)
                .try_emplace(NQString::lowercase(name), std::move(object));
            return std::nullopt;
        };
        return {kinds, std::string(identifier), std::move(standIn)};
    }

    static NQMetadataReaders::Step styleObjectsStandIn() {
        NQMetadataReaders::Step styleObjectsStep = *NQMetadataReaders::steps().find("styleObjects");
        NQMetadataReaders::Step standIn = styleObjectsStep;
        standIn.read = [styleObjectsStep](NQReadContext& context) -> std::optional<NQError> {
            NQTestLoadOperation* operation = testOperation(context);
            if (!operation || !operation->styleObjects) {
                return NQMetadataReaders::runStep(context, styleObjectsStep);
            }
            std::vector<std::string> names;
            for (const std::shared_ptr<NQStyleKBObject>& styleObject : *operation->styleObjects) {
                std::string name = NQString::lowercase(styleObject->name().value_or(std::string()));
                if (auto theme = std::dynamic_pointer_cast<NQTheme>(styleObject)) {
                    context.tables()
                        .mutableTable<NQTheme>(NQObjectTypeIdentifierTheme)
                        .insert_or_assign(name, theme);
                } else if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
                    context.tables()
                        .mutableTable<NQDesignSystemObject>(NQObjectTypeIdentifierDesignSystem)
                        .insert_or_assign(name, designSystem);
                }
                names.push_back(std::move(name));
            }
            context.setStyleObjectNames(std::move(names));
            return std::nullopt;
        };
        return standIn;
    }

    static NQMetadataReaders::Step resourcesStandIn() {
        NQMetadataReaders::Step resourcesStep = *NQMetadataReaders::steps().find("resources");
        NQMetadataReaders::Step standIn = resourcesStep;
        standIn.read = [resourcesStep](NQReadContext& context) {
            if (NQTestLoadOperation* operation = testOperation(context)) {
                operation->themeLowercaseNamesAsked = context.styleObjectNamesToLoad();
            }
            return resourcesStep.read(context);
        };
        return standIn;
    }
};

// Installs the recording logger, the counting indicator and the stand-in
// readers, shows developer information, and puts everything back afterwards.
class NQLoadTest : public testing::Test {
protected:
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }

    NQScopedRecordingLogger logger;
    std::shared_ptr<NQCountingActivityIndicator> activity = std::make_shared<NQCountingActivityIndicator>();
    NQScopedNetworkActivityIndicatorService activityService{activity};
    NQScopedUtilitiesSwitches switches;
    NQTestLoadOperation::ScopedStandIns standIns;
};
