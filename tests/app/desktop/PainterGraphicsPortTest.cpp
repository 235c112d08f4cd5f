// The screen's graphics port draws what the host asks, where the host's coordinates put it.
#include "desktop/PainterGraphicsPort.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws through the IGraphicsPort interface onto an image in memory and reads single pixels back
// to see where the ink went. Each test passes its calls as a lambda to Draw, which owns the
// painter and the port and returns the finished image for At to probe. Colour, matrix, path and
// font carry over from one call to the next, so the order of calls matters. What the port itself
// reports has to be checked inside the lambda, as the port is gone afterwards.
constexpr RGBColor kRed{1, 0, 0};
constexpr RGBColor kBlue{0, 0, 1};

/// Draws on a white 100 by 100 image without smoothing, so that pixels are exact.
template <typename Drawing> QImage Draw(Drawing drawing) {
    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the tests take white to mean untouched.
    image.fill(Qt::white);
    {
        // The block ends the port first and then the painter, so that painting is finished before
        // the image is returned.
        QPainter painter(&image);
        desktop::PainterGraphicsPort port(painter);
        port.SetRenderingOptions(1);
        drawing(port);
    }
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

TEST(PainterGraphicsPortTest, ConcatenatedMatricesApplyInnermostFirst) {
    // Scaled by 2 inside a translation by (10, 20): the inner point (5, 5) lands on (20, 30).
    const QImage image = Draw([](IGraphicsPort& port) {
        port.Concat(PMMatrix::Translation(10, 20));
        // The point is scaled first and then moved: 5 * 2 + 10 = 20 and 5 * 2 + 20 = 30. The other
        // order would give (30, 50).
        port.Concat(PMMatrix::Scale(2, 2));
        port.SetColor(kRed);
        port.FillRect({5, 5, 10, 10});
        const PMMatrix transform = port.GetTransform();
        EXPECT_EQ(transform.Transform(PMPoint{5, 5}), (PMPoint{20, 30}));
    });
    EXPECT_EQ(At(image, 21, 31), QColor(Qt::red));
    EXPECT_EQ(At(image, 29, 39), QColor(Qt::red));
    EXPECT_EQ(At(image, 31, 41), QColor(Qt::white)) << "the box ends at (30, 40)";
    EXPECT_EQ(At(image, 12, 22), QColor(Qt::white)) << "the box starts at (20, 30)";
}

TEST(PainterGraphicsPortTest, RestoreTakesBackTransformAndColour) {
    const QImage image = Draw([](IGraphicsPort& port) {
        port.SetColor(kBlue);
        port.SaveState();
        port.Concat(PMMatrix::Translation(50, 50));
        port.SetColor(kRed);
        port.FillRect({0, 0, 10, 10});
        port.RestoreState();
        // The same box as before, so its place at the origin and its blue colour both come from
        // the restore.
        port.FillRect({0, 0, 10, 10});
        // A restore without a save does nothing, and a save left open goes with the port.
        port.RestoreState();
        port.SaveState();
        port.Concat(PMMatrix::Translation(80, 0));
    });
    EXPECT_EQ(At(image, 55, 55), QColor(Qt::red));
    EXPECT_EQ(At(image, 5, 5), QColor(Qt::blue));
}

TEST(PainterGraphicsPortTest, PathsStrokeAndFillOnceThenStartEmpty) {
    const QImage image = Draw([](IGraphicsPort& port) {
        port.SetColor(kRed);
        port.NewPath();
        port.MoveTo({10, 10});
        port.LineTo({40, 10});
        port.LineTo({40, 40});
        port.LineTo({10, 40});
        port.ClosePath();
        port.Fill();
        // The path went with the fill: this stroke draws nothing.
        port.SetColor(kBlue);
        port.Stroke();
        // A width of 2 centred on y = 50 covers 49 to 51, so row 50 is inked and row 55 is not.
        port.SetLineWidth(2);
        port.MoveTo({60, 50});
        port.LineTo({90, 50});
        port.Stroke();
    });
    EXPECT_EQ(At(image, 25, 25), QColor(Qt::red));
    EXPECT_EQ(At(image, 10, 25), QColor(Qt::red)) << "no blue outline from an empty path";
    EXPECT_EQ(At(image, 75, 50), QColor(Qt::blue));
    EXPECT_EQ(At(image, 75, 55), QColor(Qt::white));
}

TEST(PainterGraphicsPortTest, DashesLeaveGapsAndTextHasItsSize) {
    const QImage image = Draw([](IGraphicsPort& port) {
        port.SetColor(kRed);
        port.SetLineWidth(1);
        const float dash[] = {4, 4};
        port.SetDash(dash, 0);
        // At y = 10.5 a line of width 1 fills exactly pixel row 10, the row counted below. Dashes
        // of 4 with gaps of 4 ink about 52 of its 100 pixels, and the limits of 30 and 70 leave
        // room at the dash ends.
        port.MoveTo({0, 10.5});
        port.LineTo({100, 10.5});
        port.Stroke();

        port.SetFont("", 12);
        const FontMetrics metrics = port.GetFontMetrics();
        EXPECT_GT(metrics.ascent, 0);
        EXPECT_GT(metrics.descent, 0);
        EXPECT_GT(port.MeasureText("Wide text"), port.MeasureText("W"));
        const PMReal regular = port.MeasureText("Wide text");
        port.SetFontWeight(FontWeight::Bold);
        EXPECT_GT(port.MeasureText("Wide text"), regular) << "the bold cut is wider";
        port.SetFont("", 12);
        EXPECT_EQ(port.MeasureText("Wide text"), regular) << "a new font is regular again";
        port.SetColor(kBlue);
        port.ShowText({10, 60}, "Wide text");
    });
    int red = 0;
    for (int x = 0; x < 100; ++x)
        red += At(image, x, 10) == QColor(Qt::red) ? 1 : 0;
    EXPECT_GT(red, 30);
    EXPECT_LT(red, 70) << "half the line is gaps";
    int inked = 0;
    // The baseline is at y = 60, so these rows hold the 12 point text and little below it. Any
    // pixel that is not white counts, blended glyph edges too.
    for (int y = 40; y < 62; ++y) {
        for (int x = 10; x < 90; ++x)
            inked += At(image, x, y) != QColor(Qt::white) ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << "the text is drawn above its baseline";
}

} // namespace
