#pragma once

#include <string>

class NQError;

// An error and the chain of errors that caused it, as indented lines (no
// newline after the last): each error's text (with where in the metadata it
// happened, when the text says), then the URL, file and HTTP status it names.
// With details, also each error's domain and code and every other entry of
// its user information.
std::string NQErrorReport(const NQError& error, bool details);
