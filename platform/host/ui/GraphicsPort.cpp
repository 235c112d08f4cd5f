// The recording port of the tests: every call kept, and what each stroke, fill and text drew.
#include "host/api/GraphicsPort.h"

#include <utility>

using Kind = GraphicsOperation::Kind;

namespace {

/// The text as it shows: a string key translated.
PMString Shown(const PMString& text) {
    return text.IsTranslatable() ? text.Translate() : text;
}

} // namespace

void RecordingGraphicsPort::Record(Kind kind, std::vector<PMPoint> points, std::vector<PMReal> values,
                                   PMString text, bool flag) {
    GraphicsOperation operation{kind, std::move(points), {}, std::move(values), std::move(text), flag};
    for (const PMPoint& point : operation.points)
        operation.devicePoints.push_back(state_.transform.Transform(point));
    operations_.push_back(std::move(operation));
}

void RecordingGraphicsPort::Draw(Kind kind, std::vector<PMPoint> path, bool closed, PMString text) {
    marks_.push_back({kind, std::move(path), closed, state_.color, state_.lineWidth, state_.dash,
                      state_.dashPhase, std::move(text), state_.fontSize, state_.fontWeight});
}

void RecordingGraphicsPort::SaveState() {
    Record(Kind::Save);
    saved_.push_back(state_);
}

void RecordingGraphicsPort::RestoreState() {
    Record(Kind::Restore);
    if (saved_.empty())
        return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void RecordingGraphicsPort::Concat(const PMMatrix& matrix) {
    Record(Kind::Concat, {}, {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
    state_.transform = matrix.Then(state_.transform);
}

void RecordingGraphicsPort::SetColor(const RGBColor& color) {
    Record(Kind::Color, {}, {color.red, color.green, color.blue});
    state_.color = color;
}

void RecordingGraphicsPort::SetLineWidth(PMReal width) {
    Record(Kind::LineWidth, {}, {width});
    state_.lineWidth = width;
}

void RecordingGraphicsPort::SetDash(std::span<const float> pattern, float phase) {
    std::vector<PMReal> values{static_cast<PMReal>(phase)};
    for (const float length : pattern)
        values.push_back(static_cast<PMReal>(length));
    Record(Kind::Dash, {}, std::move(values));
    state_.dash.assign(pattern.begin(), pattern.end());
    state_.dashPhase = phase;
}

void RecordingGraphicsPort::AlignToPixels(PMReal lineWidth, bool fill) {
    Record(Kind::AlignToPixels, {}, {lineWidth}, {}, fill);
}

void RecordingGraphicsPort::SetRenderingOptions(int32 options) {
    Record(Kind::RenderingOptions, {}, {static_cast<PMReal>(options)});
}

void RecordingGraphicsPort::NewPath() {
    Record(Kind::NewPath);
    path_.clear();
    pathClosed_ = false;
}

void RecordingGraphicsPort::MoveTo(const PMPoint& point) {
    Record(Kind::MoveTo, {point});
    path_.push_back(state_.transform.Transform(point));
}

void RecordingGraphicsPort::LineTo(const PMPoint& point) {
    Record(Kind::LineTo, {point});
    path_.push_back(state_.transform.Transform(point));
}

void RecordingGraphicsPort::QuadraticTo(const PMPoint& control, const PMPoint& end) {
    Record(Kind::QuadraticTo, {control, end});
    path_.push_back(state_.transform.Transform(end));
}

void RecordingGraphicsPort::ClosePath() {
    Record(Kind::ClosePath);
    pathClosed_ = true;
}

void RecordingGraphicsPort::Stroke() {
    Record(Kind::Stroke);
    Draw(Kind::Stroke, std::exchange(path_, {}), std::exchange(pathClosed_, false));
}

void RecordingGraphicsPort::Fill() {
    Record(Kind::Fill);
    Draw(Kind::Fill, std::exchange(path_, {}), std::exchange(pathClosed_, false));
}

namespace {

std::vector<PMPoint> Corners(const PMMatrix& transform, const PMRect& rect) {
    return {transform.Transform(PMPoint{rect.left, rect.top}),
            transform.Transform(PMPoint{rect.right, rect.top}),
            transform.Transform(PMPoint{rect.right, rect.bottom}),
            transform.Transform(PMPoint{rect.left, rect.bottom})};
}

} // namespace

void RecordingGraphicsPort::FillRect(const PMRect& rect) {
    Record(Kind::FillRect, {{rect.left, rect.top}, {rect.right, rect.bottom}});
    Draw(Kind::FillRect, Corners(state_.transform, rect), true);
}

void RecordingGraphicsPort::StrokeRect(const PMRect& rect) {
    Record(Kind::StrokeRect, {{rect.left, rect.top}, {rect.right, rect.bottom}});
    Draw(Kind::StrokeRect, Corners(state_.transform, rect), true);
}

void RecordingGraphicsPort::SetFont(const PMString& name, PMReal size) {
    Record(Kind::Font, {}, {size, 0.0}, name);
    state_.fontName = name;
    state_.fontSize = size;
    state_.fontWeight = FontWeight::Regular;
}

void RecordingGraphicsPort::SetFontWeight(FontWeight weight) {
    Record(Kind::Font, {}, {state_.fontSize, weight == FontWeight::Bold ? 1.0 : 0.0}, state_.fontName);
    state_.fontWeight = weight;
}

FontMetrics RecordingGraphicsPort::GetFontMetrics() const {
    return {state_.fontSize * 0.8, state_.fontSize * 0.2};
}

PMReal RecordingGraphicsPort::MeasureText(const PMString& text) const {
    return state_.fontSize * 0.5 * static_cast<PMReal>(Shown(text).size());
}

void RecordingGraphicsPort::ShowText(const PMPoint& baseline, const PMString& text) {
    Record(Kind::Text, {baseline}, {state_.fontSize}, text);
    Draw(Kind::Text, {state_.transform.Transform(baseline)}, false, Shown(text));
}

void RecordingGraphicsPort::Clear() {
    operations_.clear();
    marks_.clear();
}
