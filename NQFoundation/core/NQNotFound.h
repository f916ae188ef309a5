#pragma once

#include <cstddef>
#include <limits>

// The position answered when nothing is found.
inline constexpr std::size_t NQNotFound = std::numeric_limits<std::size_t>::max();
