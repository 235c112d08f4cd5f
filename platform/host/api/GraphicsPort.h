#pragma once
// Drawing. Everything the host and the plug-ins draw, on the layout and in owner-drawn widgets, goes
// through a graphics port: a current transform, a colour, a line, a dash, a path and a font, as a
// page-description language keeps them. The window implements a port for the screen; the tests record
// what is drawn with RecordingGraphicsPort.
//
// Coordinates are those of whoever draws: the caller of an adornment has concatenated the item's inner
// coordinates, the caller of a draw event those of the spread. The vertical axis grows downwards.

#include "host/api/Geometry.h"
#include "host/api/PMString.h"

#include <span>
#include <vector>

/// Red, green and blue from 0 to 1.
struct RGBColor {
    PMReal red = 0;
    PMReal green = 0;
    PMReal blue = 0;

    bool operator==(const RGBColor&) const = default;
};

enum class FontWeight { Regular, Bold };

/// Size of a font instance, as a port measures it.
struct FontMetrics {
    PMReal ascent = 0;
    PMReal descent = 0;
};

class QV_HOST_API IGraphicsPort {
public:
    virtual ~IGraphicsPort() = default;

    /// Saves the transform, colour, line width, dash, font and options; Restore takes back the last save.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    /// Draws in the coordinates the matrix maps to the current ones from now on.
    virtual void Concat(const PMMatrix& matrix) = 0;
    /// From the current coordinates to the device's.
    virtual PMMatrix GetTransform() const = 0;

    virtual void SetColor(const RGBColor& color) = 0;
    virtual void SetLineWidth(PMReal width) = 0;
    /// Dash and gap lengths in turn, starting the phase into the pattern; an empty pattern is solid.
    virtual void SetDash(std::span<const float> pattern, float phase) = 0;
    /// Rounds what follows to whole device pixels for lines of the width, as screens draw boxes sharp;
    /// a fill rounds outwards. Ports that do not round ignore it.
    virtual void AlignToPixels(PMReal lineWidth, bool fill) = 0;
    /// How text and lines are smoothed: a number of the window's own (0 is its default).
    virtual void SetRenderingOptions(int32 options) = 0;

    // The current path, emptied by each stroke or fill.
    virtual void NewPath() = 0;
    virtual void MoveTo(const PMPoint& point) = 0;
    virtual void LineTo(const PMPoint& point) = 0;
    /// A quadratic curve from the current point through the control point's pull to the end.
    virtual void QuadraticTo(const PMPoint& control, const PMPoint& end) = 0;
    virtual void ClosePath() = 0;
    virtual void Stroke() = 0;
    virtual void Fill() = 0;

    // Rectangles, outside the current path.
    virtual void FillRect(const PMRect& rect) = 0;
    virtual void StrokeRect(const PMRect& rect) = 0;

    /// Chooses the font by name and size in current units, in the regular weight; an empty name is the
    /// window's interface font.
    virtual void SetFont(const PMString& name, PMReal size) = 0;
    /// The weight of the font chosen last, until the next SetFont; a port without a bold cut keeps the
    /// regular one.
    virtual void SetFontWeight(FontWeight weight) { (void)weight; }
    virtual FontMetrics GetFontMetrics() const = 0;
    virtual PMReal MeasureText(const PMString& text) const = 0;
    /// Draws the text (translated when it is a string key) with its baseline starting at the point.
    virtual void ShowText(const PMPoint& baseline, const PMString& text) = 0;
};

/// What a drawing pass is for. Adornments and handles draw only on screen.
enum class DrawFlag : uint32 {
    Screen = 0x800,   ///< the window's view
    Print = 0x200,    ///< printing or an export
    Preview = 0x1000, ///< a thumbnail or a preview that hides the layout's aids
};
using DrawFlags = uint32;
inline constexpr DrawFlags operator|(DrawFlag a, DrawFlag b) {
    return static_cast<DrawFlags>(a) | static_cast<DrawFlags>(b);
}
inline constexpr bool HasFlag(DrawFlags flags, DrawFlag flag) {
    return (flags & static_cast<DrawFlags>(flag)) != 0;
}

/// One call that a RecordingGraphicsPort kept.
struct GraphicsOperation {
    enum class Kind {
        Save,
        Restore,
        Concat,
        Color,
        LineWidth,
        Dash,
        AlignToPixels,
        RenderingOptions,
        NewPath,
        MoveTo,
        LineTo,
        QuadraticTo,
        ClosePath,
        Stroke,
        Fill,
        FillRect,
        StrokeRect,
        Font,
        Text,
    };
    Kind kind;
    /// The points the call was given (a rectangle: left-top and right-bottom), as given and as the device
    /// sees them through the transform.
    std::vector<PMPoint> points;
    std::vector<PMPoint> devicePoints;
    /// Colour, line width or font size and weight (0 regular, 1 bold), dash phase; the dash pattern
    /// after it.
    std::vector<PMReal> values;
    PMString text;
    bool flag = false;
};

/// A port that draws nothing and keeps every call, with the state that a stroke or fill drew with.
/// Fonts measure simply: ascent 0.8 and descent 0.2 of the size, each character half the size wide.
class QV_HOST_API RecordingGraphicsPort final : public IGraphicsPort {
public:
    void SaveState() override;
    void RestoreState() override;
    void Concat(const PMMatrix& matrix) override;
    PMMatrix GetTransform() const override { return state_.transform; }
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

    /// What a stroke, fill or text drew: its path (device coordinates) and the state it drew with.
    struct Mark {
        GraphicsOperation::Kind kind;
        std::vector<PMPoint> path;
        bool closed = false;
        RGBColor color;
        PMReal lineWidth = 1;
        std::vector<float> dash;
        float dashPhase = 0;
        PMString text;
        PMReal fontSize = 0;
        FontWeight fontWeight = FontWeight::Regular;
    };

    const std::vector<GraphicsOperation>& Operations() const { return operations_; }
    const std::vector<Mark>& Marks() const { return marks_; }
    /// The depth of saves not yet restored: 0 after a balanced drawing.
    int32 GetSaveDepth() const { return static_cast<int32>(saved_.size()); }
    void Clear();

private:
    struct State {
        PMMatrix transform;
        RGBColor color;
        PMReal lineWidth = 1;
        std::vector<float> dash;
        float dashPhase = 0;
        PMString fontName;
        PMReal fontSize = 12;
        FontWeight fontWeight = FontWeight::Regular;
    };
    void Record(GraphicsOperation::Kind kind, std::vector<PMPoint> points = {},
                std::vector<PMReal> values = {}, PMString text = {}, bool flag = false);
    void Draw(GraphicsOperation::Kind kind, std::vector<PMPoint> path, bool closed, PMString text = {});

    State state_;
    std::vector<State> saved_;
    std::vector<PMPoint> path_;
    bool pathClosed_ = false;
    std::vector<GraphicsOperation> operations_;
    std::vector<Mark> marks_;
};
