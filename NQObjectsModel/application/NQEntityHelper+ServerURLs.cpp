/*
 * Builds server URLs for pages, procedures, static files and field values. The base URL and server
 * type are read from the current application model on each call, so nothing is kept between calls.
 * Methods that take a name or path segments encode them first; the reference then goes through
 * resolveUnderServer, which gives none without a model or when the result lands outside the base.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

namespace {

enum class ServerKind { Unknown, Classic, Modern };

// Server type 12 serves pages and static files at its root; 15 and 41 under ".aspx" names.
ServerKind serverKind(int64_t serverType) {
    switch (serverType) {
    case 12:
        return ServerKind::Classic;
    case 15:
    case 41:
        return ServerKind::Modern;
    default:
        return ServerKind::Unknown;
    }
}

std::optional<NQURL> serverBaseURL() {
    auto model = NQApplicationModel::currentModel();
    return model ? model->appServerBaseUrl() : std::nullopt;
}

// Zero without a model, which serverKind maps to Unknown, so pages and static files get no URL.
int64_t serverType() {
    auto model = NQApplicationModel::currentModel();
    return model ? model->serverType() : 0;
}

// The reference resolved against the server base URL, only when the result
// stays below it.
std::optional<NQURL> resolveUnderServer(std::string_view reference) {
    std::optional<NQURL> base = serverBaseURL();
    if (!base) {
        return std::nullopt;
    }
    std::optional<NQURL> resolved = NQURL::URLWithString(reference, *base);
    // The resolved URL is checked, not the reference, because an absolute reference or one with
    // ".." can resolve to a place outside the base.
    if (!resolved || !resolved->absoluteString().starts_with(base->absoluteString())) {
        return std::nullopt;
    }
    return resolved;
}

// Every piece one encoded path segment; none for an empty piece, "." or "..".
std::optional<std::string> encodedSegments(std::string_view path, char separator) {
    std::string encoded;
    for (std::size_t start = 0;;) {
        std::size_t end = path.find(separator, start);
        std::string_view piece = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty path or a leading, doubled or trailing separator gives an empty piece, so "a/b"
        // passes while "a/" is refused on its second round.
        if (piece.empty() || piece == "." || piece == "..") {
            return std::nullopt;
        }
        encoded += NQURL::percentEncodePathSegment(piece);
        if (end == std::string_view::npos) {
            return encoded;
        }
        encoded += '/';
        start = end + 1;
    }
}

std::optional<std::string> encodedName(std::string_view name) {
    // checkSegment answers with a refusal, so a value here means the name cannot be used.
    if (NQSafePath::checkSegment(name)) {
        return std::nullopt;
    }
    return NQURL::percentEncodePathSegment(NQString::lowercase(name));
}

std::string parameterText(const NQValue& parameter) {
    if (parameter.isString()) {
        return std::string(parameter.stringView());
    }
    return parameter.isAbsent() || parameter.isNull() ? std::string() : parameter.description();
}

} // namespace

std::optional<NQURL> NQEntityHelper::urlRelativeToServerBaseURL(std::string_view path) {
    if (path.starts_with('/')) {
        // Without its slash "/a" resolves below the base path; with it, it would resolve from the
        // root of the host.
        path.remove_prefix(1);
    }
    return resolveUnderServer(path);
}

std::optional<NQURL> NQEntityHelper::serverURLWithPathSegments(std::string_view path) {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    std::optional<std::string> encoded = encodedSegments(path, '/');
    return encoded ? resolveUnderServer(*encoded) : std::nullopt;
}

std::optional<NQURL> NQEntityHelper::webPanelURLFromName(std::string_view name, std::span<const NQValue> parameters) {
    ServerKind kind = serverKind(serverType());
    std::optional<std::string> encoded = encodedName(name);
    if (kind == ServerKind::Unknown || !encoded) {
        return std::nullopt;
    }
    // "Home" becomes "home" for server type 12 and "home.aspx" for 15 or 41.
    std::string reference = *encoded + (kind == ServerKind::Modern ? ".aspx" : "");
    if (!parameters.empty()) {
        reference += '?';
        for (const NQValue& parameter : parameters) {
            // An absent or null parameter adds empty text but still its comma, so later values
            // keep their positions.
            reference += NQURL::percentEncodePathSegment(parameterText(parameter));
            reference += ',';
        }
    }
    return resolveUnderServer(reference);
}

std::optional<NQURL> NQEntityHelper::procedureURLFromName(std::string_view name) {
    // The dots become path levels and the case is kept: "Sales.GetItem" gives
    // "rest/Sales/GetItem".
    std::optional<std::string> path = encodedSegments(name, '.');
    return path ? resolveUnderServer("rest/" + *path) : std::nullopt;
}

std::optional<NQURL> NQEntityHelper::multicallProcedureURLFromName(std::string_view name) {
    std::optional<std::string> encoded = encodedName(name);
    return encoded ? resolveUnderServer("nqmulticall?" + *encoded) : std::nullopt;
}

std::optional<NQURL> NQEntityHelper::staticResourceURLWithRelativePath(std::string_view relativePath) {
    ServerKind kind = serverKind(serverType());
    std::optional<std::string> path = encodedSegments(relativePath, '/');
    if (kind == ServerKind::Unknown || !path) {
        return std::nullopt;
    }
    // "img/a.png" becomes "static/img/a.png" for type 12 and stays as it is for 15 and 41.
    return resolveUnderServer(kind == ServerKind::Classic ? "static/" + *path : *path);
}

std::optional<NQURL> NQEntityHelper::absoluteURLFromFieldValue(const NQValue& value) {
    if (!value.isString() || value.stringView().empty()) {
        return std::nullopt;
    }
    std::optional<NQURL> url = NQUtilities::urlFromMaybeEscapedURLString(value.stringView());
    if (!url) {
        return std::nullopt;
    }
    if (!url->scheme().empty()) {
        // A value with a scheme is already absolute: it may be converted but is not tied to the
        // server base. Only a value without one is resolved below it.
        return urlFromNQSchemeURL(*url);
    }
    return urlRelativeToServerBaseURL(url->absoluteString());
}
