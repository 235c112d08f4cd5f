/*
 * Shows a host layout view in a Qt widget and surrounds it with scroll bars. Qt input is converted
 * by ToEvent and handed to the view by Send, which afterwards updates the cursor and checks
 * whether to repaint. That check compares the view's invalidation count with the one last drawn,
 * and a timer repeats it for changes that come without input. LayoutPane keeps bars and view in
 * step both ways: onScrolled makes it set the bars from the view, and a moved bar scrolls the
 * view. Three coordinate spaces meet here, spread, pasteboard and view, and zoom is the factor
 * between the last two.
 */
#include "desktop/LayoutViewWidget.h"

#include "desktop/PainterGraphicsPort.h"
#include "host/api/Cursors.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QWheelEvent>
#include <cmath>

namespace desktop {
namespace {

ModifierKeys ToModifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
            modifiers.testFlag(Qt::ControlModifier)};
}

PMPoint ToPoint(const QPointF& point) {
    return {point.x(), point.y()};
}

// None means that the key has no counterpart here; ToEvent then tries the key's text instead.
VirtualKey ToVirtualKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Enter;
    case Qt::Key_Tab:
        return VirtualKey::Tab;
    case Qt::Key_Backspace:
        return VirtualKey::Backspace;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Down:
        return VirtualKey::Down;
    default:
        return VirtualKey::None;
    }
}

/// Lines of the device that one notch of the wheel turns.
constexpr PMReal kLinesPerNotch = 3;
// Measured in view points, so it is divided by the zoom before it is added to a scroll position.
constexpr PMReal kLineHeight = 16;

} // namespace

// The view must not be null: the methods use it without a test.
LayoutViewWidget::LayoutViewWidget(InterfacePtr<ILayoutView> view, QWidget* parent)
    : QWidget(parent), view_(std::move(view)) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // follow the pointer.
    setMouseTracking(true);
    // Promises Qt that every pixel gets painted, so it skips erasing; the full fill in paintEvent
    // keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    // Commands and undo tell the view lazily: it is looked at when the event loop is free.
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] { FollowInvalidation(); });
    timer_.start();
}

std::optional<Event> LayoutViewWidget::ToEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const bool right = mouse.button() == Qt::RightButton;
        EventType type = EventType::MouseMove;
        if (event.type() == QEvent::MouseButtonPress) {
            type = right ? EventType::RightButtonDown : EventType::LeftButtonDown;
        } else if (event.type() == QEvent::MouseButtonRelease) {
            type = right ? EventType::RightButtonUp : EventType::LeftButtonUp;
        } else if (event.type() == QEvent::MouseButtonDblClick) {
            type = EventType::DoubleClick;
        }
        // Other buttons, such as the middle one, are dropped. Moves are exempt because Qt reports
        // no button for them, even during a drag.
        if (event.type() != QEvent::MouseMove && mouse.button() != Qt::LeftButton && !right)
            return std::nullopt;
        return Event::Mouse(type, ToPoint(mouse.position()), ToModifiers(mouse.modifiers()));
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        // Qt counts an eighth of a degree, fifteen degrees a notch, and positive away from the person.
        const QPoint angle = wheel.angleDelta();
        // Qt gives 120 units a notch. One notch towards the person is -120, which becomes +3
        // lines; a finer step of -40 becomes +1.
        Event result = Event::Wheel(ToPoint(wheel.position()), {-angle.x() / 120.0 * kLinesPerNotch,
                                                                -angle.y() / 120.0 * kLinesPerNotch});
        result.modifiers = ToModifiers(wheel.modifiers());
        return result;
    }
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        const VirtualKey virtualKey = ToVirtualKey(key.key());
        const QString text = key.text();
        // A character is sent only for a key without a virtual key, so Enter does not arrive as a
        // carriage return too. The text must be one printable UTF-16 unit: a control character or
        // a surrogate pair yields none, and the event is then not converted.
        const char16_t character = virtualKey == VirtualKey::None && text.size() == 1 && text[0].isPrint()
                                       ? text[0].unicode()
                                       : u'\0';
        if (virtualKey == VirtualKey::None && character == 0)
            return std::nullopt;
        return Event::Key(virtualKey, character, ToModifiers(key.modifiers()));
    }
    default:
        return std::nullopt;
    }
}

Qt::CursorShape LayoutViewWidget::ToCursorShape(const CursorSpec& cursor) {
    if (cursor == kArrowCursor)
        return Qt::ArrowCursor;
    if (cursor == kNoTargetCursor)
        return Qt::ForbiddenCursor;
    if (cursor == kLinkCursor)
        return Qt::PointingHandCursor;
    if (cursor == kUnlinkCursor)
        return Qt::SplitHCursor;
    // The cross, and the cursors of plug-ins' tools, which aim at a point.
    return Qt::CrossCursor;
}

bool LayoutViewWidget::Send(const QEvent& event) {
    const auto converted = ToEvent(event);
    // An event that cannot be converted never reaches the view and counts as unhandled, which lets
    // the wheel and key handlers fall back to their own behaviour.
    const bool handled = converted && view_->HandleEvent(*converted);
    // Done even for unhandled events, since a plain move may have changed the current cursor.
    setCursor(ToCursorShape(CursorUtils::GetCurrentCursor()));
    FollowInvalidation();
    if (handled && afterEvent)
        afterEvent();
    return handled;
}

void LayoutViewWidget::FollowInvalidation() {
    // Only a difference matters. update() merely schedules a paint, so several changes in a row
    // are drawn once, and paintEvent then records the count.
    const int64 asked = view_->GetInvalidationCount();
    if (asked != drawnInvalidation_)
        update();
}

void LayoutViewWidget::paintEvent(QPaintEvent*) {
    // Read before drawing: a change made while drawing leaves the counts different, and the next
    // check paints again.
    drawnInvalidation_ = view_->GetInvalidationCount();
    QPainter painter(this);
    // The pasteboard's grey; the view draws its pages and items over it.
    painter.fillRect(rect(), QColor(0xE4, 0xE4, 0xE4));
    PainterGraphicsPort port(painter);
    view_->Draw(port, static_cast<DrawFlags>(DrawFlag::Screen));
}

void LayoutViewWidget::resizeEvent(QResizeEvent*) {
    // The bounds start at 0, 0 because mouse positions are relative to this widget. The bars
    // depend on its size and have to follow.
    view_->SetViewBounds({0, 0, static_cast<PMReal>(width()), static_cast<PMReal>(height())});
    if (onScrolled)
        onScrolled();
}

namespace {

/// The pasteboard that the document's spreads take, with a margin around.
PMRect PasteboardExtent(IDataBase* document) {
    // In pasteboard points, so on the screen the margin grows with the zoom.
    constexpr PMReal kMargin = 48;
    PMRect extent{0, 0, 0, 0};
    // The first spread replaces the empty rectangle; a union with it would pull the origin into
    // the extent. With no spreads the result is the margin around the origin, -48 to 48 each way.
    bool first = true;
    const auto pages = document ? DocumentUtils::QueryDocument(document) : InterfacePtr<IDocument>();
    for (int32 index = 0; pages && index < pages->GetSpreadCount(); ++index) {
        const UIDRef spread{document, pages->GetNthSpreadUID(index)};
        const InterfacePtr<IGeometry> geometry = Instantiate<IGeometry>(spread);
        if (!geometry)
            continue;
        // Bounds are in the spread's own coordinates, so they are moved to the pasteboard before
        // they can be joined.
        const PMRect box = LayoutUtils::SpreadToPasteboardMatrix(spread).Transform(geometry->GetBounds());
        extent = first ? box : extent.Union(box);
        first = false;
    }
    return {extent.left - kMargin, extent.top - kMargin, extent.right + kMargin, extent.bottom + kMargin};
}

} // namespace

LayoutPane::LayoutPane(InterfacePtr<ILayoutView> view, QWidget* parent)
    : QWidget(parent), view_(new LayoutViewWidget(std::move(view))),
      horizontal_(new QScrollBar(Qt::Horizontal)), vertical_(new QScrollBar(Qt::Vertical)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The three widgets were made without a parent; adding them to the grid makes this pane their
    // parent, which deletes them with it.
    grid->addWidget(view_, 0, 0);
    grid->addWidget(vertical_, 0, 1);
    grid->addWidget(horizontal_, 1, 0);
    view_->onScrolled = [this] { ShowScroll(); };
    // The bars count view points; the view scrolls in pasteboard points.
    const auto scroll = [this] {
        // ShowScroll changes the bars too. Without this test their values, rounded to whole
        // numbers, would be written back and shift the view while only part of the bars is set.
        if (showing_)
            return;
        ILayoutView& layout = view_->View();
        const PMReal zoom = layout.GetZoom();
        // At zoom 1.5 a bar value of 300 is 200 pasteboard points.
        layout.ScrollTo({horizontal_->value() / zoom, vertical_->value() / zoom});
        view_->update();
    };
    connect(horizontal_, &QScrollBar::valueChanged, this, scroll);
    connect(vertical_, &QScrollBar::valueChanged, this, scroll);
    ShowScroll();
}

void LayoutPane::ShowScroll() {
    ILayoutView& layout = view_->View();
    const PMReal zoom = layout.GetZoom();
    const PMPoint at = layout.GetScrollPosition();
    PMRect extent = PasteboardExtent(layout.GetDocument());
    // Wherever the view is, the bars can show it.
    extent = {std::min(extent.left, at.x), std::min(extent.top, at.y), std::max(extent.right, at.x),
              std::max(extent.bottom, at.y)};
    const auto set = [zoom](QScrollBar& bar, PMReal from, PMReal to, PMReal value, int page) {
        // From -48 to 848 at zoom 2 with a page of 600, the range is -96 to 1696 - 600 = 1096.
        // With a page of 2000 the upper end would be -304, below the lower one, so it is raised to
        // -96 and the bar has nowhere to move.
        bar.setRange(static_cast<int>(std::floor(from * zoom)),
                     std::max(static_cast<int>(std::ceil(to * zoom)) - page,
                              static_cast<int>(std::floor(from * zoom))));
        bar.setPageStep(page);
        bar.setSingleStep(static_cast<int>(kLineHeight));
        bar.setValue(static_cast<int>(std::lround(value * zoom)));
    };
    // Covers setRange as well as setValue, since a new range can also change a bar's value.
    showing_ = true;
    set(*horizontal_, extent.left, extent.right, at.x, view_->width());
    set(*vertical_, extent.top, extent.bottom, at.y, view_->height());
    showing_ = false;
}

void LayoutViewWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    Send(*event);
}

void LayoutViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    Send(*event);
}

void LayoutViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Send(*event);
}

void LayoutViewWidget::mouseMoveEvent(QMouseEvent* event) {
    Send(*event);
}

void LayoutViewWidget::ZoomBy(PMReal factor, const PMPoint& around) {
    // Runs as the function returns, after the last ScrollTo, so the bars are set from the final
    // zoom and position.
    const auto told = qScopeGuard([this] {
        if (onScrolled)
            onScrolled();
    });
    // Has to be taken before the zoom changes, because the conversion depends on it.
    const PMPoint fixed = view_->ViewToPasteboard(around);
    view_->SetZoom(std::clamp(view_->GetZoom() * factor, 0.05, 40.0));
    // The pasteboard point under the pointer stays under it.
    const PMPoint scroll = view_->GetScrollPosition();
    // Where the fixed point lies after zooming. From scroll 0 and zoom 1 with the pointer at 100,
    // a factor of 1.25 puts it at 125; scrolling by 25 / 1.25 = 20 brings it back to 100. When the
    // clamp leaves the zoom unchanged, the difference is 0 and nothing scrolls.
    const PMPoint moved = view_->PasteboardToView(fixed);
    view_->ScrollTo({scroll.x + (moved.x - around.x) / view_->GetZoom(),
                     scroll.y + (moved.y - around.y) / view_->GetZoom()});
    update();
}

void LayoutViewWidget::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // The factors are reciprocal, so one notch in and one out restore the zoom, except where
        // the limits cut in. These events are not offered to the view.
        ZoomBy(event->angleDelta().y() > 0 ? 1.25 : 0.8, ToPoint(event->position()));
        return;
    }
    if (Send(*event))
        return;
    // A wheel that no tool takes scrolls, by lines of the screen whatever the zoom.
    const auto converted = ToEvent(*event);
    // The converted event is there without a test because ToEvent returns one for every wheel
    // event. At zoom 2 one notch moves 3 * 16 / 2 = 24 pasteboard points, which is 48 on the
    // screen.
    const PMPoint scroll = view_->GetScrollPosition();
    view_->ScrollTo({scroll.x + converted->wheelDelta.x * kLineHeight / view_->GetZoom(),
                     scroll.y + converted->wheelDelta.y * kLineHeight / view_->GetZoom()});
    update();
    if (onScrolled)
        onScrolled();
}

void LayoutViewWidget::keyPressEvent(QKeyEvent* event) {
    // The base class ignores the key, so Qt passes it on to the parent widget.
    if (!Send(*event))
        QWidget::keyPressEvent(event);
}

} // namespace desktop
