#pragma once

#include <memory>
#include <string>

class NQModel;

// A text summary of a loaded model: the application, its entry point and
// settings, the knowledge-base objects by kind with their counts, and the
// style object in force.
std::string NQModelReport(const std::shared_ptr<NQModel>& model);
