#pragma once
// A document's layout view in the window: it draws the view through the screen's graphics port and
// hands it the person's mouse, wheel and key events in the view's own points.

#include "host/api/Cursors.h"
#include "host/api/Events.h"
#include "host/api/LayoutView.h"

#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace desktop {

class LayoutViewWidget final : public QWidget {
public:
    /// Told whenever the zoom or the scroll position changed, for the scroll bars to follow.
    std::function<void()> onScrolled;
    /// Told after each event the view handled, for the window to show what the event changed.
    std::function<void()> afterEvent;

    explicit LayoutViewWidget(InterfacePtr<ILayoutView> view, QWidget* parent = nullptr);

    ILayoutView& View() const { return *view_; }
    /// Zooms by the factor, keeping the view point under the pointer (or the centre) where it is.
    void ZoomBy(PMReal factor, const PMPoint& around);

    /// The host's event of a Qt mouse, wheel or key event; none for one the host has no kind for.
    static std::optional<Event> ToEvent(const QEvent& event);
    /// The Qt cursor that shows a host's cursor.
    static Qt::CursorShape ToCursorShape(const CursorSpec& cursor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Send(const QEvent& event);
    /// Draws again when the view asked for it since the last time.
    void FollowInvalidation();

    InterfacePtr<ILayoutView> view_;
    int64 drawnInvalidation_ = -1;
    QTimer timer_;
};

/// A layout view with scroll bars over the pasteboard that the document's spreads take, and a margin.
class LayoutPane final : public QWidget {
public:
    explicit LayoutPane(InterfacePtr<ILayoutView> view, QWidget* parent = nullptr);

    LayoutViewWidget& View() const { return *view_; }
    /// The scroll bars show where the view is, over the document's pasteboard.
    void ShowScroll();

private:
    LayoutViewWidget* view_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    bool showing_ = false;
};

} // namespace desktop
