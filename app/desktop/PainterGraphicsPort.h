#pragma once
// The graphics port of the screen: the host's drawing calls on a QPainter.

#include "host/api/GraphicsPort.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace desktop {

class PainterGraphicsPort final : public IGraphicsPort {
public:
    /// Draws on the painter, which outlives the port; the port leaves it as it found it.
    explicit PainterGraphicsPort(QPainter& painter);
    ~PainterGraphicsPort() override;

    void SaveState() override;
    void RestoreState() override;
    void Concat(const PMMatrix& matrix) override;
    PMMatrix GetTransform() const override;
    void SetColor(const RGBColor& color) override;
    void SetLineWidth(PMReal width) override;
    void SetDash(std::span<const float> pattern, float phase) override;
    void AlignToPixels(PMReal lineWidth, bool fill) override;
    void SetRenderingOptions(int32 options) override;
    void NewPath() override;
    void MoveTo(const PMPoint& point) override;
    void LineTo(const PMPoint& point) override;
    void QuadraticTo(const PMPoint& control, const PMPoint& end) override;
    void ClosePath() override;
    void Stroke() override;
    void Fill() override;
    void FillRect(const PMRect& rect) override;
    void StrokeRect(const PMRect& rect) override;
    void SetFont(const PMString& name, PMReal size) override;
    void SetFontWeight(FontWeight weight) override;
    FontMetrics GetFontMetrics() const override;
    PMReal MeasureText(const PMString& text) const override;
    void ShowText(const PMPoint& baseline, const PMString& text) override;

private:
    /// A rectangle in current units, rounded to whole device pixels when the port was asked to.
    QRectF Aligned(const PMRect& rect, bool fill) const;
    QPen Pen() const;

    QPainter& painter_;
    QPainterPath path_;
    int32 saves_ = 0;
    /// Pen and font state travels with the painter's own save and restore.
    QColor color_ = Qt::black;
    qreal lineWidth_ = 1;
    QVector<qreal> dash_;
    qreal dashPhase_ = 0;
    bool align_ = false;
    struct Saved {
        QColor color;
        qreal lineWidth;
        QVector<qreal> dash;
        qreal dashPhase;
        bool align;
    };
    std::vector<Saved> saved_;
};

} // namespace desktop
