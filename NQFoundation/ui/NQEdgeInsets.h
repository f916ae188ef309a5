#pragma once

// Distances from each edge of a rectangle, in points (top, left, bottom, right).
struct NQEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const NQEdgeInsets&) const = default;
};
