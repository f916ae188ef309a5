#pragma once

// A width and a height, in points.
struct NQSize {
    double width = 0;
    double height = 0;

    static constexpr NQSize zero() { return {}; }

    bool operator==(const NQSize&) const = default;
};
