#pragma once

// The radii of the four corners of a rectangle, in points.
struct NQBordersRadius {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    static constexpr NQBordersRadius zero() { return {}; }
    // The same radius at every corner.
    static constexpr NQBordersRadius all(double radius) { return {radius, radius, radius, radius}; }

    bool operator==(const NQBordersRadius&) const = default;
};
