#pragma once
// Points, rectangles and affine matrices of the layout. The vertical axis grows downwards: a rectangle's
// top is less than its bottom.

#include "host/api/Types.h"

#include <optional>

struct PMPoint {
    PMReal x = 0;
    PMReal y = 0;

    bool operator==(const PMPoint&) const = default;
};

struct QV_HOST_API PMRect {
    PMReal left = 0;
    PMReal top = 0;
    PMReal right = 0;
    PMReal bottom = 0;

    /// The points a rectangle is handled by, in this order.
    enum class Point {
        TopMiddle,
        LeftMiddle,
        BottomMiddle,
        RightMiddle,
        LeftTop,
        RightTop,
        RightBottom,
        LeftBottom,
        Center
    };

    PMReal Width() const { return right - left; }
    PMReal Height() const { return bottom - top; }
    PMPoint GetPoint(Point which) const;
    /// Edges count as inside.
    bool ContainsPoint(const PMPoint& point) const;
    bool Intersects(const PMRect& other) const;
    /// The smallest rectangle that holds both.
    PMRect Union(const PMRect& other) const;
    bool operator==(const PMRect&) const = default;
};

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct QV_HOST_API PMMatrix {
    PMReal a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static PMMatrix Translation(PMReal dx, PMReal dy) { return {1, 0, 0, 1, dx, dy}; }
    static PMMatrix Scale(PMReal sx, PMReal sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Turns counter-clockwise on the page (the y axis grows downwards) by degrees.
    static PMMatrix Rotation(PMReal degrees);

    PMPoint Transform(const PMPoint& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The bounding box of the transformed corners.
    PMRect Transform(const PMRect& rect) const;
    /// This matrix, then the other: (this · other)(p) = other(this(p)).
    PMMatrix Then(const PMMatrix& other) const;
    /// None when the matrix cannot be inverted.
    std::optional<PMMatrix> Inverse() const;
    bool operator==(const PMMatrix&) const = default;
};
