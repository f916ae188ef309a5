/*
 * Builds structured data types from JSON text, gathers them into a container that can look them up
 * by name, and records alerts in place of showing them. The container is filled through the
 * single-type builder, so a broken entry fails the test at the point where it is built. The alert
 * recorder sends every kind of request through one locked method, and a test reads the result as a
 * copy.
 */
#pragma once

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/services/NQAlertMessageService.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nqtest {

// The structured data type of one "sdts" entry, which must build.
inline std::shared_ptr<NQStructureDataTypeInfo> sdt(std::string_view metadata) {
    // A failed build is reported with its metadata but does not stop the test, so the caller can
    // still receive null.
    auto info = NQStructureDataTypeInfo::fromMetadata(json(metadata));
    EXPECT_NE(info, nullptr) << metadata;
    return info;
}

// A container holding the structured data types of the entries, each under its lower-cased name.
inline std::shared_ptr<NQKBObjectsModel> sdtKnowledgeBase(std::initializer_list<std::string_view> entries) {
    NQKBObjectsModel::ObjectModelsById byId;
    auto& table = byId[std::string(NQObjectTypeIdentifierStructuredDataType)];
    for (std::string_view entry : entries) {
        // An entry that did not build has already been reported and is left out, which avoids
        // dereferencing null for its name.
        if (auto info = sdt(entry)) {
            // If two entries differ just in letter case, the first one stays, because emplace does
            // not replace an existing key.
            table.emplace(NQString::lowercase(*info->name()), info);
        }
    }
    return NQKBObjectsModel::create(byId);
}

// Keeps the alerts asked for while it is the foundation's alert service.
class RecordingAlerts : public NQAlertMessageService {
public:
    struct Alert {
        std::optional<std::string> title;
        std::string message;
    };

    void showMessage(std::string_view message) override { record(std::nullopt, message); }
    void showMessages(const std::vector<std::string>& messages) override {
        // One alert is stored for each message, so a list of three gives three alerts and an empty
        // list gives none.
        for (const std::string& message : messages) {
            record(std::nullopt, message);
        }
    }
    // The handlers are dropped without being called, so code that waits for an answer to the alert
    // does not go on.
    void showMessage(std::string_view message, NQAlertHandler, NQAlertHandler) override {
        record(std::nullopt, message);
    }
    void showMessages(const std::vector<std::string>& messages, NQAlertHandler, NQAlertHandler) override {
        showMessages(messages);
    }
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message) override {
        record(title, message);
    }
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message, NQAlertHandler,
                            NQAlertHandler) override {
        record(title, message);
    }
    void showAlertForError(const NQError& error) override {
        record(std::nullopt, error.localizedDescription());
    }
    void showAlertForError(const NQError& error, NQAlertHandler, NQAlertHandler) override {
        showAlertForError(error);
    }

    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on recording.
    std::vector<Alert> alerts() const {
        std::scoped_lock lock(_mutex);
        return _alerts;
    }

private:
    void record(std::optional<std::string> title, std::string_view message) {
        std::scoped_lock lock(_mutex);
        // The message is copied into a string because the view may not outlive the call.
        _alerts.push_back({std::move(title), std::string(message)});
    }

    // Mutable so that the const reader can lock it too.
    mutable std::mutex _mutex;
    std::vector<Alert> _alerts;
};

} // namespace nqtest
