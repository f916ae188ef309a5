#pragma once

#include "NQFoundation/formatting/NQNumberFormatter.h"

#include <memory>

class NQEntityDataFieldInfo;

// The formatter of a numeric field (none for another data type or no field),
// in the current language's locale: its picture's, else one limited to its
// decimals and length.
std::shared_ptr<NQNumberFormatter>
numberFormatterForNQEntityDataFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
