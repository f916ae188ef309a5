#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/threading/NQOperation.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

class NQStyleCustomFont;

// Downloads the custom fonts of a load, all at once, each into a new unique
// temporary file with the extension of its name. Asynchronous: start()
// returns at once and the operation finishes, on the main queue, when the
// last download has answered. Every failure is the outcome of its font; the
// operation always finishes. A cancelled operation ends without results, and
// every file it downloaded is removed.
class NQCustomFontsDownloadOperation : public NQOperation {
public:
    NQ_OBJECT_CLASS(NQCustomFontsDownloadOperation)

    using Outcome = std::variant<std::filesystem::path, NQError>;

    NQCustomFontsDownloadOperation() = default;
    ~NQCustomFontsDownloadOperation() override;

    // The folder the font files are fetched from (the server's metadata folder).
    std::optional<NQURL> baseUrl() const;
    void setBaseUrl(std::optional<NQURL> url);
    std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts() const;
    void setCustomFonts(std::vector<std::shared_ptr<NQStyleCustomFont>> fonts);

    void start() override;
    void cancel() override;

    // The downloaded file or the error of that very font; none without one.
    std::optional<Outcome> resultForCustomFont(const std::shared_ptr<NQStyleCustomFont>& font) const;
    // The error of the first failed download to answer; none when none failed.
    std::optional<NQError> firstResultError() const;

private:
    // One download and its evaluation, on a thread of the operation.
    Outcome download(const std::shared_ptr<NQStyleCustomFont>& font, const NQURL& base) const;
    void finishDownloads();
    // Removes the downloaded files of the results (a cancelled operation keeps none).
    void removeDownloadedFilesLocked();

    mutable std::mutex _mutex;
    std::optional<NQURL> _baseUrl;
    std::vector<std::shared_ptr<NQStyleCustomFont>> _customFonts;
    std::optional<std::vector<std::pair<std::shared_ptr<NQStyleCustomFont>, Outcome>>> _results;
    std::vector<std::jthread> _downloads;
};
