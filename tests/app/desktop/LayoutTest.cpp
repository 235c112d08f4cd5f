// The layout of a document in the window: drawn, zoomed, and drawn on with a tool by the mouse.
#include "TestUI.h"
#include "desktop/LayoutViewWidget.h"
#include "desktop/MainWindow.h"
#include "desktop/WidgetView.h"
#include "host/api/Commands.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/SelectionTool.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // The test plug-in brings a frame tool and its tracker.
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins",
                                       std::filesystem::path(QUORVEL_BINARY_DIR) / "test-plugins" / "ui"},
                                      std::nullopt});
        window_ = std::make_unique<desktop::MainWindow>();
        window_->resize(900, 700);
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        host_.reset();
    }

    void Choose(const char* command) const {
        auto* action = window_->findChild<QAction*>(command);
        ASSERT_TRUE(action) << command;
        action->trigger();
    }

    /// A press, two moves and a release, between two pasteboard points of the layout.
    static void Drag(desktop::LayoutViewWidget& layout, PMPoint from, PMPoint to,
                     Qt::KeyboardModifiers keys = {}) {
        const QPoint start = At(layout, from);
        const QPoint end = At(layout, to);
        QTest::mousePress(&layout, Qt::LeftButton, keys, start);
        QTest::mouseMove(&layout, (start + end) / 2);
        QTest::mouseMove(&layout, end);
        QTest::mouseRelease(&layout, Qt::LeftButton, keys, end);
    }
    static QPoint At(desktop::LayoutViewWidget& layout, PMPoint point) {
        const PMPoint shown = layout.View().PasteboardToView(point);
        return {static_cast<int>(std::lround(shown.x)), static_cast<int>(std::lround(shown.y))};
    }

    static int32 ItemCount(IDataBase* document) {
        const auto spread = DocumentUtils::QueryDocument(document)->GetNthSpreadUID(0);
        return static_cast<int32>(LayoutUtils::GetSpreadPageItems({document, spread}).uids.size());
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<desktop::MainWindow> window_;
};

TEST_F(LayoutTest, APersonDragsOutAFrameWithAToolAndUndoesIt) {
    Choose("new-document");
    desktop::LayoutViewWidget* layout = window_->CurrentLayout();
    ASSERT_TRUE(layout);
    ILayoutView& view = layout->View();
    IDataBase* document = view.GetDocument();
    EXPECT_EQ(view.GetViewBounds().Width(), layout->width()) << "the view knows its size";

    // The page is drawn over the pasteboard, which shows around it.
    const QImage drawn = layout->grab().toImage();
    const PMPoint onPage = view.PasteboardToView({10, 10});
    const PMPoint beside = view.PasteboardToView({-10, -10});
    EXPECT_NE(drawn.pixelColor(static_cast<int>(onPage.x), static_cast<int>(onPage.y)),
              drawn.pixelColor(static_cast<int>(beside.x), static_cast<int>(beside.y)));

    Choose("tool-0x7e200");
    const int32 before = ItemCount(document);
    const PMPoint from = view.PasteboardToView({50, 60});
    const PMPoint to = view.PasteboardToView({150, 120});
    const QPoint start(static_cast<int>(from.x), static_cast<int>(from.y));
    const QPoint end(static_cast<int>(to.x), static_cast<int>(to.y));
    QTest::mousePress(layout, Qt::LeftButton, {}, start);
    QTest::mouseMove(layout, (start + end) / 2);
    QTest::mouseMove(layout, end);
    QTest::mouseRelease(layout, Qt::LeftButton, {}, end);
    EXPECT_EQ(ItemCount(document), before + 1);

    // Undo takes the frame back.
    Choose("undo");
    EXPECT_EQ(ItemCount(document), before);
}

TEST_F(LayoutTest, ZoomKeepsThePointUnderThePointer) {
    Choose("new-document");
    desktop::LayoutViewWidget* layout = window_->CurrentLayout();
    ASSERT_TRUE(layout);
    ILayoutView& view = layout->View();
    const PMPoint pointer{200, 150};
    const PMPoint under = view.ViewToPasteboard(pointer);
    layout->ZoomBy(2, pointer);
    EXPECT_DOUBLE_EQ(view.GetZoom(), 2);
    EXPECT_NEAR(view.ViewToPasteboard(pointer).x, under.x, 1e-9);
    EXPECT_NEAR(view.ViewToPasteboard(pointer).y, under.y, 1e-9);
    Choose("zoom-out");
    EXPECT_DOUBLE_EQ(view.GetZoom(), 1.6);

    // The scroll bars count view points: a page down moves the pasteboard by a view's height.
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : layout->parentWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    }
    ASSERT_TRUE(vertical);
    const PMReal top = view.GetScrollPosition().y;
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_NEAR(view.GetScrollPosition().y, top + layout->height() / 1.6, 1);

    // Closing the tab closes the document.
    const int32 documents = QuerySessionInterface<IDocumentList>()->GetDocCount();
    window_->CloseLayout(1);
    EXPECT_EQ(QuerySessionInterface<IDocumentList>()->GetDocCount(), documents - 1);
    EXPECT_FALSE(window_->CurrentLayout());
}

TEST_F(LayoutTest, APaletteOpensFromTheWindowMenuAndTakesClicksAndItsMenu) {
    const auto log = QueryUtils<testui::ITestLog>();
    Choose("palette-0x7e202");
    auto* dock = window_->findChild<QDockWidget*>("palette-0x7e202");
    ASSERT_TRUE(dock);
    EXPECT_TRUE(dock->isVisible());

    // A press goes through the host's input path: the observer hears it, and the error it sets is shown.
    QTest::mouseClick(dock->findChild<QPushButton*>(desktop::WidgetObjectName(testui::kPaletteButton)),
                      Qt::LeftButton);
    EXPECT_EQ(log->events.back(), "button");
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"The press was refused."});

    // The nine points: the right-bottom one is the seventh of the host's order.
    auto* points = dock->findChild<QWidget*>(desktop::WidgetObjectName(testui::kPaletteReferencePoint));
    ASSERT_TRUE(points);
    const auto buttons = points->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 9);
    QTest::mouseClick(buttons[6], Qt::LeftButton);
    EXPECT_EQ(log->events.back(), "point 6");
    EXPECT_TRUE(buttons[6]->isChecked());
    EXPECT_FALSE(buttons[8]->isChecked());

    EXPECT_EQ(dock->findChild<QWidget*>(desktop::WidgetObjectName(testui::kPaletteTipped))->toolTip(),
              QString::fromStdString(view::Key("kTestTip").Translate().ToUTF8()));

    // The fly-out menu lists the panel's actions with their states, and runs the one chosen.
    auto* menuButton = dock->findChild<QToolButton*>("panel-menu");
    ASSERT_TRUE(menuButton);
    QMenu* menu = menuButton->menu();
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "an action its component disables";
    EXPECT_FALSE(log->toggled);
    menu->actions()[0]->trigger();
    EXPECT_TRUE(log->toggled);

    // Closing the panel closes the palette.
    dock->close();
    EXPECT_EQ(log->events.back(), "palette detach");
}

TEST_F(LayoutTest, TheSelectionToolSelectsMovesAndResizesFramesEachAStepToUndo) {
    Choose("new-document");
    desktop::LayoutViewWidget* layout = window_->CurrentLayout();
    ASSERT_TRUE(layout);
    IDataBase* document = layout->View().GetDocument();
    Choose("tool-0x7e200");
    Drag(*layout, {50, 60}, {150, 120});
    Drag(*layout, {200, 60}, {260, 120});
    const std::vector<UID> items = LayoutUtils::GetSpreadPageItems(
                                       {document, DocumentUtils::QueryDocument(document)->GetNthSpreadUID(0)})
                                       .uids;
    ASSERT_EQ(items.size(), 2U);
    const UIDRef first{document, items[0]};
    const UIDRef second{document, items[1]};
    const auto selected = [document] { return LayoutUtils::GetSelectedPageItems(document).uids; };
    const auto box = [](const UIDRef& item) {
        const PMRect bounds = PageItemUtils::GetPasteboardBounds(item);
        return std::vector<PMReal>{bounds.left, bounds.top, bounds.right, bounds.bottom};
    };

    // The window starts with the selection tool; choosing another and coming back works the same.
    Choose("tool-0x1d010");
    ASSERT_EQ(QuerySessionInterface<IToolManager>()->GetActiveTool(), kSelectionToolBoss);
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {-10, 200}));
    EXPECT_TRUE(selected().empty()) << "a click beside the frames deselects";
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {100, 90}));
    EXPECT_EQ(selected(), std::vector<UID>{first.uid});
    QTest::mouseClick(layout, Qt::LeftButton, Qt::ShiftModifier, At(*layout, {230, 90}));
    EXPECT_EQ(selected(), (std::vector<UID>{first.uid, second.uid})) << "Shift adds";
    QTest::mouseClick(layout, Qt::LeftButton, Qt::ShiftModifier, At(*layout, {230, 90}));
    EXPECT_EQ(selected(), std::vector<UID>{first.uid}) << "and takes out again";

    // A drag on the selected frame moves it; one on its left-top handle resizes it, the other sides
    // staying where they are.
    Drag(*layout, {100, 90}, {130, 110});
    EXPECT_EQ(box(first), (std::vector<PMReal>{80, 80, 180, 140}));
    EXPECT_EQ(box(second), (std::vector<PMReal>{200, 60, 260, 120})) << "an unselected frame stays";
    Drag(*layout, {80, 80}, {60, 70});
    EXPECT_EQ(box(first), (std::vector<PMReal>{60, 70, 180, 140}));
    EXPECT_EQ(selected(), std::vector<UID>{first.uid});
    // Escape during a drag leaves the frame where it was.
    QTest::mousePress(layout, Qt::LeftButton, {}, At(*layout, {100, 100}));
    QTest::mouseMove(layout, At(*layout, {140, 130}));
    QTest::keyClick(layout, Qt::Key_Escape);
    QTest::mouseRelease(layout, Qt::LeftButton, {}, At(*layout, {140, 130}));
    EXPECT_EQ(box(first), (std::vector<PMReal>{60, 70, 180, 140}));

    // The selected frame shows its handles, which go with the selection.
    const QPoint corner = At(*layout, {60, 70});
    const QRect around(corner - QPoint(5, 5), QSize(11, 11));
    const QImage withHandles = layout->grab(around).toImage();
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {-10, 200}));
    EXPECT_NE(layout->grab(around).toImage(), withHandles);
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {100, 90}));
    EXPECT_EQ(layout->grab(around).toImage(), withHandles);

    // A drag over the empty pasteboard selects the frames it touches.
    Drag(*layout, {-20, 100}, {210, 130});
    EXPECT_EQ(selected(), (std::vector<UID>{first.uid, second.uid}));
    // Both move together, as one step.
    Drag(*layout, {220, 100}, {230, 100});
    EXPECT_EQ(box(first), (std::vector<PMReal>{70, 70, 190, 140}));
    EXPECT_EQ(box(second), (std::vector<PMReal>{210, 60, 270, 120}));
    // A click on one of them, without a drag, keeps only that one.
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {240, 100}));
    EXPECT_EQ(selected(), std::vector<UID>{second.uid});

    // Undo takes back the move of both, then the resize, then the first move.
    Choose("undo");
    EXPECT_EQ(box(first), (std::vector<PMReal>{60, 70, 180, 140}));
    EXPECT_EQ(box(second), (std::vector<PMReal>{200, 60, 260, 120}));
    Choose("undo");
    EXPECT_EQ(box(first), (std::vector<PMReal>{80, 80, 180, 140}));
    Choose("undo");
    EXPECT_EQ(box(first), (std::vector<PMReal>{50, 60, 150, 120}));
    // A click without a drag leaves nothing to undo.
    const std::size_t depth = CmdUtils::UndoDepth();
    QTest::mouseClick(layout, Qt::LeftButton, {}, At(*layout, {100, 90}));
    EXPECT_EQ(CmdUtils::UndoDepth(), depth);
}

} // namespace
