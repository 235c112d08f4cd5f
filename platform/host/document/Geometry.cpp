/*
 * Plane geometry for page layout: named points, hit tests and unions of rectangles, and 2D affine
 * matrices that rotate, map, combine and invert. A matrix holds four linear terms and an offset,
 * and is applied to a point as a row vector, which fixes the order of terms in every product here.
 * All methods return new values and leave their operands unchanged.
 */
#include "host/api/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

PMPoint PMRect::GetPoint(Point which) const {
    const PMReal middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    switch (which) {
    case Point::TopMiddle:
        return {middleX, top};
    case Point::LeftMiddle:
        return {left, middleY};
    case Point::BottomMiddle:
        return {middleX, bottom};
    case Point::RightMiddle:
        return {right, middleY};
    case Point::LeftTop:
        return {left, top};
    case Point::RightTop:
        return {right, top};
    case Point::RightBottom:
        return {right, bottom};
    case Point::LeftBottom:
        return {left, bottom};
    case Point::Center:
        break;
    }
    // Center leaves the switch by its break and ends here, where both middles are used.
    return {middleX, middleY};
}

bool PMRect::ContainsPoint(const PMPoint& point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool PMRect::Intersects(const PMRect& other) const {
    // Edges count as inside, so rectangles spanning 0 to 10 and 10 to 20 intersect when they only
    // touch.
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
}

PMRect PMRect::Union(const PMRect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PMMatrix PMMatrix::Rotation(PMReal degrees) {
    const PMReal radians = degrees * std::numbers::pi / 180;
    const PMReal cosine = std::cos(radians), sine = std::sin(radians);
    // Counter-clockwise as seen on a page whose y axis points down.
    return {cosine, -sine, sine, cosine, 0, 0};
}

PMRect PMMatrix::Transform(const PMRect& rect) const {
    const PMPoint corners[] = {
        Transform(PMPoint{rect.left, rect.top}), Transform(PMPoint{rect.right, rect.top}),
        Transform(PMPoint{rect.right, rect.bottom}), Transform(PMPoint{rect.left, rect.bottom})};
    // The box starts from a real corner, not from zero, so the origin is not pulled in. After a
    // rotation the box is larger than the shape: a unit square turned by 45 degrees gives a box
    // about 1.41 wide.
    PMRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const PMPoint& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.top = std::min(box.top, corner.y);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::max(box.bottom, corner.y);
    }
    return box;
}

// This matrix applies first and o second, so this offset is itself mapped by o before o's offset
// is added.
PMMatrix PMMatrix::Then(const PMMatrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

std::optional<PMMatrix> PMMatrix::Inverse() const {
    const PMReal determinant = a * d - b * c;
    // A matrix that flattens the plane has no inverse, and nearly flat ones are refused too: a
    // scale of 1e-7 on both axes has determinant 1e-14.
    if (std::abs(determinant) < 1e-12)
        return std::nullopt;
    const PMReal ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    // The offset is undone after the linear part. With a scale of 2 and tx of 10, x = 3 maps to
    // 16; the inverse has ia = 0.5 and tx = -5, which gives 3 again.
    return PMMatrix{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}
