// What the layout view hears of the person's mouse, wheel and keys.
#include "desktop/LayoutViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using desktop::LayoutViewWidget;

// Checks how LayoutViewWidget::ToEvent turns Qt's mouse, wheel and key events into the host's. The
// tests build Qt events on the stack and hand them straight to the conversion, so none passes
// through a widget. A result that tests false means that the host has no such event.
TEST(LayoutEventsTest, MouseEventsKeepTheirPointButtonAndModifiers) {
    struct Case {
        QEvent::Type qtType;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        EventType expected;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier, EventType::LeftButtonDown},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, EventType::LeftButtonUp},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::ControlModifier, EventType::RightButtonDown},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::AltModifier, EventType::RightButtonUp},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier, EventType::DoubleClick},
        {QEvent::MouseMove, Qt::NoButton, Qt::ShiftModifier, EventType::MouseMove},
    };
    for (const Case& c : cases) {
        // The local and global points lie 100 apart on both axes, so reading the global one would
        // fail on position. Rounding to whole pixels would lose the half in 12.5.
        const QMouseEvent qt(c.qtType, QPointF(12.5, 40), QPointF(112.5, 140), c.button, c.button,
                             c.modifiers);
        const auto event = LayoutViewWidget::ToEvent(qt);
        ASSERT_TRUE(event) << static_cast<int>(c.qtType);
        EXPECT_EQ(event->type, c.expected);
        EXPECT_EQ(event->position, (PMPoint{12.5, 40})) << "in the view's own points";
        EXPECT_EQ(event->modifiers.shift, c.modifiers.testFlag(Qt::ShiftModifier));
        // Qt's ControlModifier counts as the host's command key. No row holds more than one
        // modifier, so flags that were swapped would show.
        EXPECT_EQ(event->modifiers.command, c.modifiers.testFlag(Qt::ControlModifier));
        EXPECT_EQ(event->modifiers.optionAlt, c.modifiers.testFlag(Qt::AltModifier));
    }
    const QMouseEvent middle(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::MiddleButton,
                             Qt::MiddleButton, Qt::NoModifier);
    EXPECT_FALSE(LayoutViewWidget::ToEvent(middle)) << "the host has no middle button";
}

TEST(LayoutEventsTest, TheWheelTurnsDownAndRightAsPositive) {
    // One notch towards the person (negative in Qt) scrolls down by three lines.
    const QWheelEvent down(QPointF(5, 6), QPointF(5, 6), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    const auto event = LayoutViewWidget::ToEvent(down);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, EventType::MouseWheel);
    // Qt counts 120 to a notch and its sign is turned round: -120 / 120 * -3 = 3. The sideways
    // case below gives 240 / 120 * -3 = -6.
    EXPECT_EQ(event->wheelDelta, (PMPoint{0, 3}));
    const QWheelEvent left(QPointF(5, 6), QPointF(5, 6), {}, QPoint(240, 0), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    EXPECT_EQ(LayoutViewWidget::ToEvent(left)->wheelDelta, (PMPoint{-6, 0}));
}

TEST(LayoutEventsTest, KeysAreNamedOrCarryTheirCharacter) {
    struct Case {
        int key;
        QString text;
        VirtualKey virtualKey;
        char16_t character;
    };
    // A named key wins over its text: Escape and Return bring a control character, yet the
    // character must be 0. For a letter the text decides, not the key code: Qt::Key_A is the code
    // of the capital, but 'a' is expected.
    const Case cases[] = {
        {Qt::Key_Escape, "\x1b", VirtualKey::Escape, 0},
        {Qt::Key_Return, "\r", VirtualKey::Enter, 0},
        {Qt::Key_Enter, "\r", VirtualKey::Enter, 0},
        {Qt::Key_Delete, "", VirtualKey::Delete, 0},
        {Qt::Key_Left, "", VirtualKey::Left, 0},
        {Qt::Key_A, "a", VirtualKey::None, u'a'},
        {Qt::Key_Eacute, "\u00e9", VirtualKey::None, u'\u00e9'},
    };
    for (const Case& c : cases) {
        const QKeyEvent qt(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        const auto event = LayoutViewWidget::ToEvent(qt);
        ASSERT_TRUE(event) << c.key;
        EXPECT_EQ(event->type, EventType::KeyDown);
        EXPECT_EQ(event->key, c.virtualKey);
        EXPECT_EQ(event->character, c.character);
    }
    // This event carries no text either, so there is neither a name nor a character to pass on.
    const QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(LayoutViewWidget::ToEvent(shift)) << "a modifier alone is no key the host knows";
}

} // namespace
