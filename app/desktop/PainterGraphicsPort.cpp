/*
 * Carries the host's drawing calls to a QPainter. Colour, line width, dash and alignment wait in
 * members until something is drawn, while transform, font and smoothing live in the painter
 * itself. Saving and restoring therefore move two stacks in step. The path is outside both: it
 * grows call by call until Stroke or Fill draws and empties it.
 */
#include "desktop/PainterGraphicsPort.h"

#include "desktop/Text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace desktop {

PainterGraphicsPort::PainterGraphicsPort(QPainter& painter) : painter_(painter) {
    // This save is not counted in saves_, so RestoreState cannot undo it; the destructor does.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setFont(QApplication::font());
}

PainterGraphicsPort::~PainterGraphicsPort() {
    // A drawing that saved more than it restored does not leave its state behind.
    for (; saves_ > 0; --saves_)
        painter_.restore();
    painter_.restore();
}

void PainterGraphicsPort::SaveState() {
    painter_.save();
    saved_.push_back({color_, lineWidth_, dash_, dashPhase_, align_});
    ++saves_;
}

void PainterGraphicsPort::RestoreState() {
    // A restore without a matching save is ignored: it would undo the constructor's save and read
    // the back of an empty vector.
    if (saves_ == 0)
        return;
    painter_.restore();
    const Saved& saved = saved_.back();
    color_ = saved.color;
    lineWidth_ = saved.lineWidth;
    dash_ = saved.dash;
    dashPhase_ = saved.dashPhase;
    align_ = saved.align;
    saved_.pop_back();
    --saves_;
}

void PainterGraphicsPort::Concat(const PMMatrix& matrix) {
    // With true the matrix joins the current transform and applies to coordinates first: after a
    // scale of 2, a translation of 10 moves the drawing by 20 device pixels.
    painter_.setTransform(QTransform(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty), true);
}

PMMatrix PainterGraphicsPort::GetTransform() const {
    const QTransform& t = painter_.transform();
    return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
}

void PainterGraphicsPort::SetColor(const RGBColor& color) {
    color_ = QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                              static_cast<float>(color.blue));
}

void PainterGraphicsPort::SetLineWidth(PMReal width) {
    lineWidth_ = width;
}

void PainterGraphicsPort::SetDash(std::span<const float> pattern, float phase) {
    // An empty pattern leaves the line solid.
    dash_.clear();
    for (const float length : pattern)
        dash_.push_back(static_cast<qreal>(length));
    dashPhase_ = static_cast<qreal>(phase);
}

void PainterGraphicsPort::AlignToPixels(PMReal, bool) {
    // Both arguments are ignored, as Aligned works from each rectangle. The setting affects
    // FillRect and StrokeRect, not paths, and stays on until a restore brings back an earlier
    // state.
    align_ = true;
}

void PainterGraphicsPort::SetRenderingOptions(int32 options) {
    // 0, the default, smooths; any other choice of the window draws sharp.
    painter_.setRenderHint(QPainter::Antialiasing, options == 0);
}

QPen PainterGraphicsPort::Pen() const {
    QPen pen(color_);
    // A width of 0 is the thinnest line the device draws.
    pen.setWidthF(lineWidth_);
    // A cosmetic pen keeps its width whatever the transform's scale.
    pen.setCosmetic(lineWidth_ <= 0);
    // A line without width stays solid, since the lengths below are divided by the width.
    if (!dash_.isEmpty() && lineWidth_ > 0) {
        // Qt measures dashes in line widths.
        QVector<qreal> pattern;
        for (const qreal length : dash_)
            pattern.push_back(length / lineWidth_);
        // Qt wants pairs of dash and gap, so an odd pattern is doubled: {6} at width 2 becomes
        // {3}, then {3, 3}.
        if (pattern.size() % 2 == 1)
            pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(dashPhase_ / lineWidth_);
    }
    return pen;
}

void PainterGraphicsPort::NewPath() {
    path_ = QPainterPath();
}

void PainterGraphicsPort::MoveTo(const PMPoint& point) {
    path_.moveTo(point.x, point.y);
}

void PainterGraphicsPort::LineTo(const PMPoint& point) {
    path_.lineTo(point.x, point.y);
}

void PainterGraphicsPort::QuadraticTo(const PMPoint& control, const PMPoint& end) {
    path_.quadTo(control.x, control.y, end.x, end.y);
}

void PainterGraphicsPort::ClosePath() {
    path_.closeSubpath();
}

void PainterGraphicsPort::Stroke() {
    painter_.strokePath(path_, Pen());
    // The path is spent here, as in Fill: filling and stroking one shape means building it twice.
    NewPath();
}

void PainterGraphicsPort::Fill() {
    painter_.fillPath(path_, color_);
    NewPath();
}

QRectF PainterGraphicsPort::Aligned(const PMRect& rect, bool fill) const {
    const QRectF box(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    if (!align_)
        return box;
    // Round in device pixels: a line on a pixel's centre, a fill to whole pixels outwards.
    const QTransform& toDevice = painter_.transform();
    bool invertible = false;
    const QTransform toCurrent = toDevice.inverted(&invertible);
    // A transform that flattens everything, such as a scale of 0, has no way back from device
    // pixels, so the box stays unrounded.
    if (!invertible)
        return box;
    QRectF device = toDevice.mapRect(box);
    // With no transform, edges at 1.2 and 3.4 become 1 and 4 for a fill, but 1.5 and 3.5 for a
    // stroke.
    if (fill) {
        device = QRectF(QPointF(std::floor(device.left()), std::floor(device.top())),
                        QPointF(std::ceil(device.right()), std::ceil(device.bottom())));
    } else {
        device = QRectF(QPointF(std::floor(device.left()) + 0.5, std::floor(device.top()) + 0.5),
                        QPointF(std::floor(device.right()) + 0.5, std::floor(device.bottom()) + 0.5));
    }
    return toCurrent.mapRect(device);
}

void PainterGraphicsPort::FillRect(const PMRect& rect) {
    painter_.fillRect(Aligned(rect, true), color_);
}

void PainterGraphicsPort::StrokeRect(const PMRect& rect) {
    painter_.setPen(Pen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(Aligned(rect, false));
}

void PainterGraphicsPort::SetFont(const PMString& name, PMReal size) {
    QFont font = name.empty() ? QApplication::font() : QFont(ToQString(name));
    // A size of 0 or less keeps the font's own size. The whole font is replaced, so SetFontWeight
    // must come after this call to have effect.
    if (size > 0)
        font.setPointSizeF(size);
    painter_.setFont(font);
}

void PainterGraphicsPort::SetFontWeight(FontWeight weight) {
    QFont font = painter_.font();
    font.setBold(weight == FontWeight::Bold);
    painter_.setFont(font);
}

FontMetrics PainterGraphicsPort::GetFontMetrics() const {
    const QFontMetricsF metrics(painter_.font());
    return {metrics.ascent(), metrics.descent()};
}

PMReal PainterGraphicsPort::MeasureText(const PMString& text) const {
    // Measures the same Shown text that ShowText draws, so that widths match the drawing.
    return QFontMetricsF(painter_.font()).horizontalAdvance(Shown(text));
}

void PainterGraphicsPort::ShowText(const PMPoint& baseline, const PMString& text) {
    painter_.setPen(color_);
    painter_.drawText(QPointF(baseline.x, baseline.y), Shown(text));
}

} // namespace desktop
