#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/threading/NQOperation.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQApplication;
class NQModelLoadOperationContext;
class NQURL;

// Base of the operations of one model load: the application load and the
// load operations that the host's extensions add. Holds the load's context.
class NQModelLoadOperation : public NQOperation {
public:
    NQ_OBJECT_CLASS(NQModelLoadOperation)

    explicit NQModelLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context);

    const std::shared_ptr<NQModelLoadOperationContext>& modelLoadContext() const { return _modelLoadContext; }

    // Metadata errors, the one way every reader reports a fault in metadata.
    //
    // With metadata given, "Error loading metadata: " and a short description
    // of it are logged (level 2). When developer information is shown, the
    // error is the domain, code 0, the user information and the underlying
    // error; otherwise "ERROR: ", the user information and the underlying
    // error are logged and the error carries nothing but domain and code.
    static NQError debugErrorInMetadata(const NQValue& metadata, std::string_view domain,
                                        const NQValue& userInfo,
                                        std::shared_ptr<const NQError> underlyingError = nullptr);
    // A model error whose user information holds the description as localized
    // description; without a description, the one below.
    static NQError debugErrorInMetadata(const NQValue& metadata,
                                        const std::optional<std::string>& description);
    // A model error without user information.
    static NQError debugErrorInMetadata(const NQValue& metadata);

    // Signed metadata packages.

    // The package URLs to try, in order: the mini-app information's metadata URL
    // for a mini-program application that has one; none for any other mini-app;
    // else "<entry point>.ios.nqqv" (lower-cased) and "app.ios.nqqv" under the
    // metadata base.
    std::vector<NQURL> zipFileURLsFromApplication(const std::shared_ptr<NQApplication>& application,
                                                  const NQURL& metadataBaseURL) const;
    // The last path component without "nqqv" and then without an extension that
    // begins with "ios": "main.ios.nqqv" gives "main". The name becomes a file
    // name, so anything but one safe path segment is refused.
    NQResult<std::string> zipFileNameFromURL(const NQURL& url) const;
    // A mini-program package must carry a valid RSA PKCS#1 v1.5 SHA-256
    // signature by the super app's key (bundle resource "superapp.crt"); every
    // other package is accepted. None when accepted.
    std::optional<NQError>
    validateSignatureForNQQVFileAtURL(const std::filesystem::path& file,
                                      const std::shared_ptr<NQApplication>& application) const;
    // The same for a package held in memory, as a load verifies the bytes it downloaded.
    std::optional<NQError> validateSignatureForNQQVData(std::span<const uint8_t> package,
                                                        const std::shared_ptr<NQApplication>& application) const;

protected:
    // Writes "CRASH: " and the reason of an exception that ended a step to the system log.
    static void logCaughtException(std::string_view reason);

private:
    std::shared_ptr<NQModelLoadOperationContext> _modelLoadContext;
};
