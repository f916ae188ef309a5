/*
 * Runs one thread per font and gathers the outcomes, file or error, in a list under _mutex, which
 * also guards the inputs. start() copies the inputs and launches the threads; a dispatch group
 * then has finishDownloads() called on the main queue, which joins them and marks the operation
 * finished. Base URL and fonts must be set before start(), as later changes do not reach the
 * running downloads. Cancelling empties the results, and a worker that ends afterwards deletes its
 * own file.
 */
#include "NQObjectsModel/styles/NQCustomFontsDownloadOperation.h"

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/net/NQURLErrors.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/threading/NQDispatchGroup.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"

#include <algorithm>

NQCustomFontsDownloadOperation::~NQCustomFontsDownloadOperation() {
    // The downloads hold the operation weakly; they are waited for here.
    std::vector<std::jthread> downloads;
    {
        std::scoped_lock lock(_mutex);
        downloads.swap(_downloads);
    }
    // A worker may hold the last strong reference, so this destructor can run on one of these very
    // threads. A thread cannot join itself, so that one is detached; the others are joined when
    // the vector goes out of scope, after the lock is released.
    for (auto& download : downloads) {
        if (download.get_id() == std::this_thread::get_id()) {
            download.detach();
        }
    }
}

std::optional<NQURL> NQCustomFontsDownloadOperation::baseUrl() const {
    std::scoped_lock lock(_mutex);
    return _baseUrl;
}

void NQCustomFontsDownloadOperation::setBaseUrl(std::optional<NQURL> url) {
    std::scoped_lock lock(_mutex);
    _baseUrl = std::move(url);
}

std::vector<std::shared_ptr<NQStyleCustomFont>> NQCustomFontsDownloadOperation::customFonts() const {
    std::scoped_lock lock(_mutex);
    return _customFonts;
}

void NQCustomFontsDownloadOperation::setCustomFonts(std::vector<std::shared_ptr<NQStyleCustomFont>> fonts) {
    std::scoped_lock lock(_mutex);
    _customFonts = std::move(fonts);
}

NQCustomFontsDownloadOperation::Outcome
NQCustomFontsDownloadOperation::download(const std::shared_ptr<NQStyleCustomFont>& font,
                                         const NQURL& base) const {
    // The file name comes from metadata: it is one segment under the base folder.
    NQResult<NQURL> url = base.URLByAppendingMetadataSegment(font->fileName());
    if (!url) {
        return url.error();
    }
    NQResult<NQURL> temporary =
        NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension(url->pathExtension());
    std::optional<std::filesystem::path> file = temporary ? temporary->filePath() : std::nullopt;
    if (!file) {
        return NQError::defaultNQErrorWithDeveloperDescription("Invalid custom font '" + font->name() +
                                                               "' download URL");
    }
    NQURLRequestOptions options;
    options.isCancelled = [this] { return isCancelled(); };
    // A failed request and an answer with an unsuccessful status both count as failure. The
    // temporary file is removed in either case, since the outcome then holds an error and no path
    // to find it by.
    NQResult<NQURLResponse> response = NQURLLoader::downloadToFile(*url, *file, options);
    if (!response || !response->isSuccess()) {
        (void)NQFiles::removeItem(*file);
        if (!response) {
            return response.error();
        }
        return NQError::defaultNQErrorWithDeveloperDescription(
            "Could not download custom font '" + font->name() + "' from " + url->absoluteString() + " (" +
            NQURLErrors::localizedStringForStatusCode(response->statusCode) + ").");
    }
    return *file;
}

void NQCustomFontsDownloadOperation::start() {
    if (!beginExecuting()) {
        return;
    }
    std::optional<NQURL> base;
    std::vector<std::shared_ptr<NQStyleCustomFont>> fonts;
    {
        std::scoped_lock lock(_mutex);
        // Results exist from here on; before start() and after a cancelled finish there are none,
        // and resultForCustomFont() answers nothing.
        _results.emplace();
        base = _baseUrl;
        fonts = _customFonts;
    }
    // Tested before the base URL: after a failed load the preparation step sets neither, and the
    // operation then ends without adding an error of its own.
    if (fonts.empty()) {
        finishDownloads();
        return;
    }
    // Every font gets the same error, so a lookup by font finds the failure just as it would after
    // a download.
    if (!base) {
        NQError error =
            NQError::defaultNQErrorWithDeveloperDescription(std::string(className()) + " baseUrl is nil.");
        {
            std::scoped_lock lock(_mutex);
            for (const auto& font : fonts) {
                _results->emplace_back(font, error);
            }
        }
        finishDownloads();
        return;
    }
    auto group = std::make_shared<NQDispatchGroup>();
    std::weak_ptr<NQCustomFontsDownloadOperation> weakSelf = sharedAs<NQCustomFontsDownloadOperation>();
    std::vector<std::jthread> downloads;
    for (const auto& font : fonts) {
        group->enter();
        downloads.emplace_back([weakSelf, group, font, base = *base] {
            if (auto self = weakSelf.lock(); self && !self->isCancelled()) {
                Outcome outcome = self->download(font, base);
                std::scoped_lock lock(self->_mutex);
                // Tested under the lock that cancel() takes: an outcome is either stored before
                // the results are cleared, and its file removed there, or refused here and its
                // file removed by this thread.
                if (self->_results && !self->isCancelled()) {
                    self->_results->emplace_back(font, std::move(outcome));
                } else if (const auto* file = std::get_if<std::filesystem::path>(&outcome)) {
                    (void)NQFiles::removeItem(*file);
                }
            }
            // Reached also when the operation is gone or cancelled; without it the group would
            // never empty and finishDownloads() would not be called.
            group->leave();
        });
    }
    {
        std::scoped_lock lock(_mutex);
        _downloads = std::move(downloads);
    }
    // Registered after _downloads is set, so that finishDownloads() finds the threads to join even
    // if they have all ended by now.
    group->notifyOnMainQueue([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->finishDownloads();
        }
    });
}

void NQCustomFontsDownloadOperation::removeDownloadedFilesLocked() {
    if (!_results) {
        return;
    }
    for (const auto& [font, outcome] : *_results) {
        if (const auto* file = std::get_if<std::filesystem::path>(&outcome)) {
            (void)NQFiles::removeItem(*file);
        }
    }
}

void NQCustomFontsDownloadOperation::finishDownloads() {
    std::vector<std::jthread> downloads;
    {
        std::scoped_lock lock(_mutex);
        downloads.swap(_downloads);
        if (isCancelled()) {
            removeDownloadedFilesLocked();
            _results.reset();
        }
    }
    // Joins the threads outside the lock and before the operation counts as finished.
    downloads.clear();
    markFinished();
}

void NQCustomFontsDownloadOperation::cancel() {
    // The cancelled state comes before the lock: a worker that gets the lock after this method
    // then sees it and drops its file instead of adding it to the cleared results.
    NQOperation::cancel();
    std::scoped_lock lock(_mutex);
    removeDownloadedFilesLocked();
    if (_results) {
        _results->clear();
    }
}

std::optional<NQCustomFontsDownloadOperation::Outcome>
NQCustomFontsDownloadOperation::resultForCustomFont(const std::shared_ptr<NQStyleCustomFont>& font) const {
    std::scoped_lock lock(_mutex);
    if (!_results) {
        return std::nullopt;
    }
    // Compares pointers, so another font object with the same file name finds nothing.
    auto found = std::ranges::find_if(*_results, [&](const auto& entry) { return entry.first == font; });
    return found == _results->end() ? std::nullopt : std::optional(found->second);
}

std::optional<NQError> NQCustomFontsDownloadOperation::firstResultError() const {
    std::scoped_lock lock(_mutex);
    if (!_results) {
        return std::nullopt;
    }
    for (const auto& [font, outcome] : *_results) {
        if (const auto* error = std::get_if<NQError>(&outcome)) {
            return *error;
        }
    }
    return std::nullopt;
}
