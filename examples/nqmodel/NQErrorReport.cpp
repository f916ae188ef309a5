/*
 * Turns an error and its causes into one indented text. The public function walks the chain from
 * the outermost error inwards and appends each to the same string, and every line passes through
 * one helper that supplies newlines and alignment. A single table of fields decides what is shown
 * in any case and also keeps those entries from appearing again among the details.
 */
#include "NQErrorReport.h"

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/net/NQURLErrors.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The entries of an error's user information that every report shows.
struct Field {
    const std::string& key;
    std::string_view label;
};

// Built on the first call. The order here is the order of the lines in a report.
const std::array<Field, 3>& shownFields() {
    static const std::array<Field, 3> fields{{
        {NQURLErrorFailingURLStringErrorKey, "URL"},
        {NQFilePathErrorKey, "file"},
        {NQHTTPStatusCodeErrorKey, "HTTP status"},
    }};
    return fields;
}

bool isTextKey(std::string_view key) {
    return key == NQLocalizedDescriptionKey || key == NQDeveloperDescriptionKey;
}

bool isShownField(std::string_view key) {
    return std::ranges::any_of(shownFields(), [key](const Field& field) { return field.key == key; });
}

// The text's lines, the first after `lead`, the others aligned below it.
void appendText(std::string& report, std::string_view lead, std::string_view text) {
    // With the lead "  caused by: " (13 characters), the text "a\nb" gives "  caused by: a" and
    // then "b" after 13 spaces.
    const std::string continuation(lead.size(), ' ');
    std::string_view prefix = lead;
    while (true) {
        const std::size_t end = text.find('\n');
        // The newline goes before a line, not after it, so the report never ends with one and an
        // empty report gets no blank first line.
        if (!report.empty()) {
            report.append("\n");
        }
        report.append(prefix).append(text.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + 1);
        prefix = continuation;
    }
}

// A status that reads as an integer gets its meaning in parentheses after the number; any other
// falls through to the plain text below.
std::string fieldText(const Field& field, const NQValue& value) {
    if (field.key == NQHTTPStatusCodeErrorKey) {
        if (std::optional<int64_t> status = value.asInt64()) {
            return std::to_string(*status) + " (" + NQURLErrors::localizedStringForStatusCode(*status) + ")";
        }
    }
    return value.isString() ? std::string(value.stringView()) : value.description();
}

void appendError(std::string& report, const NQError& error, std::string_view lead, bool details) {
    const std::string text = error.localizedDescription();
    appendText(report, lead, text);
    const std::string indent(lead.size(), ' ');
    // Many errors may carry the same text twice, so the developer's version is added only when it
    // differs.
    if (std::optional<std::string> developer = error.developerDescription();
        developer && *developer != text) {
        appendText(report, indent, *developer);
    }
    const NQValue& info = error.userInfo();
    for (const Field& field : shownFields()) {
        if (const NQValue& value = info[field.key]; !value.isAbsent()) {
            appendText(report, indent, std::string(field.label) + ": " + fieldText(field, value));
        }
    }
    if (!details) {
        return;
    }
    appendText(report, indent, "domain " + error.domain() + ", code " + std::to_string(error.code()));
    for (const NQValueMember& member : info.members()) {
        if (!isTextKey(member.key) && !isShownField(member.key)) {
            appendText(report, indent, std::string(member.key) + ": " + member.value.description());
        }
    }
}

} // namespace

std::string NQErrorReport(const NQError& error, bool details) {
    std::string report;
    appendError(report, error, "  ", details);
    for (const NQError* cause = error.underlyingError().get(); cause;
         cause = cause->underlyingError().get()) {
        appendError(report, *cause, "  caused by: ", details);
    }
    return report;
}
