/*
 * Builds the window around one tab widget: the first tab pairs the list of data sources with a
 * table of one source's records, and later tabs hold document layouts, with plug-in palettes
 * docked at the right. The table's model holds the current source, and the source commands, the
 * status text and the menu states read it from there. Choosing a name in the list leads through
 * SelectDataSource to ShowRecords, which hands the source to the model. Commands that may change
 * the set of sources end in ShowDataSources, which fills the list again and restores or replaces
 * the current one. The menus must exist before that first listing, since it also sets their
 * enabled states.
 */
#include "desktop/MainWindow.h"

#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVViewItemList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "desktop/LayoutViewWidget.h"
#include "desktop/MenuRunner.h"
#include "desktop/Text.h"
#include "desktop/WidgetView.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/Palettes.h"
#include "host/api/Script.h"
#include "host/api/SelectionTool.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/IQVPaginateDialogOpener.h"
#include "scripting/api/IQVManageServerScripts.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"

#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace desktop {
namespace {

InterfacePtr<IQVWorkspaceDataSources> WorkspaceSources() {
    return QueryWorkspaceInterface<IQVWorkspaceDataSources>();
}

IHostEnvironment& Environment() {
    return GetExecutionContextSession()->GetEnvironment();
}

// RunScript and UploadScript both pass this as a span of one element that points straight at it,
// so it is a lasting object rather than a temporary.
const FileFilter kScriptFilter{"Scripts", {"js", "jsx"}};

/// Points of pasteboard left and above the first page of a new layout.
constexpr PMReal kPasteboardMargin = 24;

} // namespace

// The widgets made in the initializer list have no parent yet. They get one as they are placed in
// layouts, in the splitter, in the status bar or as the central widget, and the window's child
// tree then deletes them. BuildMenus has to run before ShowDataSources, because that ends in
// UpdateActions, which walks sourceMenu_.
MainWindow::MainWindow()
    : sources_(new QListWidget), records_(new QTableView), status_(new QLabel), tabs_(new QTabWidget) {
    setWindowTitle(tr("Quorvel"));
    BuildTabs(BuildDataSourcesPage());
    setCentralWidget(tabs_);
    statusBar()->addWidget(status_, 1);
    resize(960, 600);

    // The list reports an empty name when no row is current, and that must not be looked up as a
    // source. The comparison with the model's source avoids loading again what is already shown:
    // with "A" in the model, a move to "A" only updates the actions, while a move to "B" selects
    // it.
    connect(sources_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty() &&
            name != ToQString(model_.GetDataSource() ? model_.GetDataSource()->GetName() : ""))
            SelectDataSource(name);
        UpdateActions();
    });
    // An edit in the table can change the number of changed records or the last error, and both
    // are part of the status text.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { ShowStatus(); });
    BuildMenus();
    ShowDataSources();
    // The docked palettes are polled ten times a second, so they also follow changes that come
    // from neither a layout event nor a menu command.
    panelTimer_.setInterval(100);
    connect(&panelTimer_, &QTimer::timeout, this, [this] { RefreshPalettes(); });
    panelTimer_.start();
}

// Returns the splitter without a parent; BuildTabs hands it to the tab widget, which takes
// ownership. The table is given the window's own model_ here, and the destructor detaches it
// again.
QWidget* MainWindow::BuildDataSourcesPage() {
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 0, 6);
    auto* title = new QLabel(tr("&Data sources"));
    title->setBuddy(sources_);
    leftLayout->addWidget(title);
    leftLayout->addWidget(sources_);
    sources_->setObjectName("sources");

    records_->setObjectName("records");
    records_->setModel(&model_);
    records_->setAlternatingRowColors(true);
    records_->setSelectionBehavior(QAbstractItemView::SelectItems);
    records_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Rows of one height: the view places a row by arithmetic and asks only for the rows it shows.
    records_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    records_->verticalHeader()->setDefaultSectionSize(records_->fontMetrics().height() + 8);
    records_->horizontalHeader()->setStretchLastSection(true);
    // ShowRecords sizes the columns to their contents, and this limits how many rows are measured
    // for that to 200. Without a limit, a source with very many records would have to be read
    // through whenever it is shown.
    records_->horizontalHeader()->setResizeContentsPrecision(200);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(records_);
    // Only the second pane, the records, has a stretch factor, so extra width from a wider window
    // goes to the table and the list of sources keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});
    return splitter;
}

// The data sources must stay at index 0. The status handler below tells the records from a layout
// by that index, and the destructor closes tabs until one is left, which has to be this page.
void MainWindow::BuildTabs(QWidget* dataSources) {
    // The data sources first, then a tab for the layout of each open document.
    tabs_->setObjectName("tabs");
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(true);
    tabs_->addTab(dataSources, tr("Data Sources"));
    // setTabsClosable gives a close button to the first tab too, so it is taken off here.
    // CloseLayout also ignores a page that is not a LayoutPane, so a close request for this tab
    // has no effect.
    tabs_->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) { CloseLayout(index); });
    // The status speaks of what is in front: the records, or a layout.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) {
            ShowStatus();
        } else {
            status_->clear();
        }
    });
}

// Runs from the timer and after each event that a layout view handled. Hidden panels are skipped
// to save the work; OpenPalette refreshes a panel before showing it again, so it does not come
// back with old contents.
void MainWindow::RefreshPalettes() {
    for (auto& [panel, opened] : palettes_) {
        if (opened.dock->isVisible())
            opened.view->Refresh();
    }
}

// Teardown happens in the body because model_, palettes_ and the other members are destroyed
// before the QWidget base deletes the child widgets. The table therefore lets go of the model
// first, while both still exist.
MainWindow::~MainWindow() {
    records_->setModel(nullptr);
    // Closing from the last tab down keeps the remaining indices valid. The loop ends because the
    // pages after the first are LayoutPanes: CloseLayout leaves any other page in place, and the
    // count would then never fall. Removing a tab can also emit currentChanged, whose handler
    // reads model_, so this must come while the members are alive.
    while (tabs_->count() > 1)
        CloseLayout(tabs_->count() - 1);
    // The panels' widgets go before the views that draw them.
    for (auto& [panel, opened] : palettes_)
        delete opened.dock;
}

// The order of the calls is the order of the menus in the menu bar. BuildSourceMenu also sets
// sourceMenu_, which UpdateActions needs.
void MainWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildLayoutMenu();
    BuildSourceMenu();
    BuildWindowMenu();
    BuildToolBar();
    BuildScriptsMenu();
}

void MainWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
}

void MainWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = edit->addAction(tr("&Undo"), QKeySequence::Undo, this, [this] {
        if (!CmdUtils::UndoLast())
            return;
        // The undone step may have changed records or a layout, so both are shown again. A layout
        // is redrawn here only when its tab is in front.
        ShowRecords(model_.GetDataSource());
        if (LayoutViewWidget* view = CurrentLayout())
            view->View().Invalidate();
    });
    undo->setObjectName("undo");
    connect(edit, &QMenu::aboutToShow, this, [undo] { undo->setEnabled(CmdUtils::UndoDepth() > 0); });
}

void MainWindow::BuildLayoutMenu() {
    QMenu* layout = menuBar()->addMenu(tr("&Layout"));
    layout->addAction(tr("&New Document"), QKeySequence::New, this, [this] { NewDocument(); })
        ->setObjectName("new-document");
    layout->addSeparator();
    // The zoom keeps the centre of the widget in place, since a menu command has no pointer
    // position to zoom around. With the data sources in front there is no layout and nothing
    // happens. The factors below undo each other, 1.25 * 0.8 = 1, so zooming in and then out
    // returns to the same scale.
    const auto zoom = [this](PMReal factor) {
        if (LayoutViewWidget* view = CurrentLayout())
            view->ZoomBy(factor, {view->width() / 2.0, view->height() / 2.0});
    };
    layout->addAction(tr("Zoom &In"), QKeySequence::ZoomIn, this, [zoom] { zoom(1.25); })
        ->setObjectName("zoom-in");
    layout->addAction(tr("Zoom &Out"), QKeySequence::ZoomOut, this, [zoom] { zoom(0.8); })
        ->setObjectName("zoom-out");
    // ZoomBy takes a factor relative to the present zoom, so the way back to 1 is the reciprocal:
    // at a zoom of 1.25 the factor is 0.8, and 1.25 * 0.8 = 1.
    layout->addAction(tr("&Actual Size"), this, [this] {
        if (LayoutViewWidget* view = CurrentLayout())
            view->ZoomBy(1 / view->View().GetZoom(), {view->width() / 2.0, view->height() / 2.0});
    });
}

// UpdateActions recognises these actions by their object names. Renaming one here without changing
// it there leaves that action out of the enabling, so it keeps whatever state it had.
void MainWindow::BuildSourceMenu() {
    sourceMenu_ = menuBar()->addMenu(tr("&Data Source"));
    QMenu* add = sourceMenu_->addMenu(tr("&New"));
    add->setObjectName("new");
    if (const auto utilities = QueryUtils<IQVDataSourceUtils>()) {
        for (const ProviderKey& provider : utilities->GetDataProviderKeys()) {
            // This provider object is made only to find out whether it has a user interface.
            // NewDataSource makes a fresh one from the id, which the lambda copies because the
            // loop's reference does not last until the click.
            const auto boss = utilities->CreateProvider(provider.id);
            QAction* action = add->addAction(Shown(provider.displayName) + QStringLiteral("..."), this,
                                             [this, id = provider.id] { NewDataSource(id); });
            action->setObjectName(QString::fromStdString("new-" + provider.id));
            // A provider without a user interface here makes its sources by script only.
            action->setEnabled(static_cast<bool>(InterfacePtr<IQVUIDataProvider>(boss)));
        }
    }
    sourceMenu_->addAction(tr("&Modify..."), this, &MainWindow::ModifyDataSource)->setObjectName("modify");
    sourceMenu_->addAction(tr("&Update"), QKeySequence::Refresh, this, &MainWindow::UpdateDataSource)
        ->setObjectName("update");
    sourceMenu_->addSeparator();
    sourceMenu_->addAction(tr("&Save Changes"), QKeySequence::Save, this, &MainWindow::SaveChanges)
        ->setObjectName("save");
    sourceMenu_->addAction(tr("&Write Back to Another File..."), this, &MainWindow::WriteBackDataSource)
        ->setObjectName("write-back");
    sourceMenu_->addAction(tr("&Relink..."), this, &MainWindow::RelinkDataSource)->setObjectName("relink");
    sourceMenu_->addSeparator();
    sourceMenu_->addAction(tr("&Paginate..."), this, &MainWindow::PaginateDataSource)
        ->setObjectName("paginate");
    sourceMenu_->addSeparator();
    sourceMenu_->addAction(tr("Re&move"), this, &MainWindow::RemoveDataSource)->setObjectName("remove");
}

void MainWindow::BuildWindowMenu() {
    // The palettes that the plug-ins offer, each in a panel beside the records.
    if (const auto palettes = QuerySessionInterface<IPaletteManager>();
        palettes && palettes->GetPaletteCount() > 0) {
        QMenu* window = menuBar()->addMenu(tr("&Window"));
        for (int32 index = 0; index < palettes->GetPaletteCount(); ++index) {
            // The action captures the class rather than the palette pointer, and OpenPalette asks
            // the manager for the palette at the time of the click. A class without a palette gets
            // no menu entry, and with no palettes at all there is no Window menu.
            const ClassID panel = palettes->GetNthPaletteClass(index);
            const IPalette* palette = palettes->FindPalette(panel);
            if (!palette)
                continue;
            QAction* action =
                window->addAction(Shown(palette->GetTitle()), this, [this, panel] { OpenPalette(panel); });
            // The number is written in base 16, so a panel value of 255 gives "palette-0xff".
            // DockPalette uses the same pattern for the dock's name.
            action->setObjectName(QStringLiteral("palette-0x%1").arg(panel.value, 0, 16));
        }
    }
}

void MainWindow::BuildToolBar() {
    // The tools of the plug-ins, one at a time, for the layout.
    if (const auto tools = QuerySessionInterface<IToolManager>(); tools && tools->GetToolCount() > 0) {
        // A layout window opens with the selection tool in hand.
        if (!tools->GetActiveTool() && tools->FindTool(kSelectionToolBoss))
            tools->SetActiveTool(kSelectionToolBoss);
        QToolBar* box = addToolBar(tr("Tools"));
        box->setObjectName("tools");
        // An action group is exclusive by default, so checking one tool's button unchecks the one
        // before. The button of the manager's active tool starts out checked.
        auto* group = new QActionGroup(box);
        for (int32 index = 0; index < tools->GetToolCount(); ++index) {
            const ClassID toolClass = tools->GetNthToolClass(index);
            const ITool* tool = tools->FindTool(toolClass);
            if (!tool)
                continue;
            // A tool's name is a string key.
            PMString name = tool->GetName();
            name.SetTranslatable(true);
            QAction* action = box->addAction(Shown(name), this, [toolClass] {
                if (const auto manager = QuerySessionInterface<IToolManager>())
                    manager->SetActiveTool(toolClass);
            });
            action->setCheckable(true);
            action->setChecked(tools->GetActiveTool() == toolClass);
            action->setToolTip(Shown(name));
            action->setObjectName(QStringLiteral("tool-0x%1").arg(toolClass.value, 0, 16));
            group->addAction(action);
        }
    }
}

void MainWindow::BuildScriptsMenu() {
    QMenu* scripts = menuBar()->addMenu(tr("&Scripts"));
    scripts->addAction(tr("&Run Script..."), this, &MainWindow::RunScript)->setObjectName("run-script");
    scripts->addSeparator();
    scripts->addAction(tr("&Install Server Scripts"), this, &MainWindow::InstallServerScripts)
        ->setObjectName("install-scripts");
    scripts->addAction(tr("&Upload Script..."), this, &MainWindow::UploadScript)
        ->setObjectName("upload-script");
}

// The manager is asked to open the palette on every call, but the dock and its widgets are built
// once per panel and kept in palettes_ under the class value. Reopening a closed panel therefore
// finds its entry and just refreshes, shows and raises it. A palette without panel data or a root
// widget opens no dock.
void MainWindow::OpenPalette(ClassID panel) {
    const auto palettes = QuerySessionInterface<IPaletteManager>();
    IPalette* palette = palettes ? palettes->OpenPalette(panel) : nullptr;
    const InterfacePtr<IPanelControlData> widgets(palette);
    IWidget* root = widgets ? widgets->GetRootWidget() : nullptr;
    if (!root)
        return;
    auto found = palettes_.find(panel.value);
    if (found == palettes_.end()) {
        auto view = std::make_unique<WidgetView>(*root, [] {});
        // The dock is built before the entry goes into palettes_. ShareDockColumn, called from
        // there, counts on this: it takes the docks in the map as the older ones and adds the new
        // one itself.
        QDockWidget* dock = DockPalette(panel, *palette, root, *view);
        found = palettes_.emplace(panel.value, OpenedPalette{dock, std::move(view)}).first;
    }
    found->second.view->Refresh();
    found->second.dock->show();
    found->second.dock->raise();
}

// Stacks the palette's menu button, if it has a menu, above the widget taken from the view, and
// wraps both in a scroll area inside a dock at the right. The dock is a child of the window; the
// caller keeps the view that draws into it.
QDockWidget* MainWindow::DockPalette(ClassID panel, IPalette& palette, IWidget* root, WidgetView& view) {
    auto* dock = new QDockWidget(Shown(palette.GetTitle()), this);
    dock->setObjectName(QStringLiteral("palette-0x%1").arg(panel.value, 0, 16));
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    if (!palette.GetMenuName().empty())
        layout->addWidget(PanelMenuButton(palette.GetMenuName(), root), 0, Qt::AlignRight);
    layout->addWidget(view.TakeWidget());
    // The stretch takes up spare height below the widgets, so in a tall dock they stay together at
    // the top instead of spreading out.
    layout->addStretch(1);
    // Panels stacked beside the layout may not all fit its height: each scrolls within its own.
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(holder);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar switched off, anything wider than the dock would be out of reach.
    // The minimum width therefore covers the contents and the vertical bar beside them: contents
    // of 200 and a bar of 16 need 216.
    scroller->setMinimumWidth(holder->sizeHint().width() + scroller->verticalScrollBar()->sizeHint().width());
    dock->setWidget(scroller);
    dock->resize(static_cast<int>(palette.GetSize().x), static_cast<int>(palette.GetSize().y));
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // A docked panel takes the width its palette asks for.
    resizeDocks({dock}, {static_cast<int>(palette.GetSize().x)}, Qt::Horizontal);
    ShareDockColumn(dock);
    // Closing the panel closes the palette; its widgets keep their state for the next opening.
    connect(dock, &QDockWidget::visibilityChanged, this, [panel, dock](bool visible) {
        // Qt also sends visibilityChanged(false) when a dock tabbed with others goes behind
        // another tab, although the dock itself still counts as visible. Asking isVisible() as
        // well keeps that case from closing the palette.
        if (!visible && !dock->isVisible()) {
            if (const auto manager = QuerySessionInterface<IPaletteManager>())
                manager->ClosePalette(panel);
        }
    });
    return dock;
}

QToolButton* MainWindow::PanelMenuButton(const PMString& menuName, IWidget* root) {
    // The panel's fly-out menu, built afresh each time it opens.
    auto* button = new QToolButton;
    button->setObjectName("panel-menu");
    button->setText(tr("Menu"));
    button->setAccessibleName(tr("Panel menu"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // The menu name is copied into the lambda, while root is kept as a bare pointer, so the
    // panel's widgets must outlive this button. The menu belongs to the button and is deleted with
    // it.
    connect(menu, &QMenu::aboutToShow, menu, [menu, name = menuName, root] { FillMenu(*menu, name, root); });
    button->setMenu(menu);
    return button;
}

// Must run before the new dock is entered in palettes_, or that dock would be counted twice. Docks
// that are hidden, floating elsewhere or docked in another area take no part.
void MainWindow::ShareDockColumn(QDockWidget* dock) {
    // Panels stacked in the column share its height by what they hold, the rest to the new one.
    QList<QDockWidget*> stacked;
    QList<int> heights;
    for (auto& [other, opened] : palettes_) {
        if (opened.dock->isVisible() && dockWidgetArea(opened.dock) == Qt::RightDockWidgetArea) {
            stacked << opened.dock;
            // DockPalette puts a scroll area in each dock, and a scroll area's own size hint does
            // not tell the full height of what it holds. The widget inside is measured instead.
            const auto* area = qobject_cast<QScrollArea*>(opened.dock->widget());
            heights << (area ? area->widget() : opened.dock->widget())->sizeHint().height();
        }
    }
    if (stacked.isEmpty())
        return;
    // Qt shares the column in proportion to the sizes: the new one's is what is left.
    int used = 0;
    for (const int each : heights)
        used += each;
    stacked << dock;
    // For example, with a central widget 600 high and older panels of 150 and 200, the new one
    // gets 600 - 350 = 250. When the older panels leave too little or the difference is negative,
    // it gets its minimum height instead.
    heights << std::max(centralWidget()->height() - used, dock->widget()->minimumSizeHint().height());
    resizeDocks(stacked, heights, Qt::Vertical);
}

// Null while the data sources are in front, because the cast fails for any page that is not a
// LayoutPane. Callers test for that before using the view.
LayoutViewWidget* MainWindow::CurrentLayout() const {
    auto* pane = dynamic_cast<LayoutPane*>(tabs_->currentWidget());
    return pane ? &pane->View() : nullptr;
}

LayoutViewWidget* MainWindow::NewDocument() {
    // The count lasts as long as the program and goes up on every call, so closing "Untitled-1"
    // does not free its number: the next document is "Untitled-2".
    static int count = 0;
    return ShowLayout(DocumentUtils::NewDocument(ToPMString(tr("Untitled-%1").arg(++count))));
}

// Opens a tab for a document that already exists and brings it to the front; NewDocument and
// RunScript both end here. A null document and a view that could not be opened give the same alert
// and a null result. The returned view belongs to the pane in its tab and is gone once CloseLayout
// has run.
LayoutViewWidget* MainWindow::ShowLayout(IDataBase* document) {
    auto view = document ? LayoutUtils::OpenLayoutView(document) : InterfacePtr<ILayoutView>();
    if (!view) {
        Alert(tr("The document could not be made."));
        return nullptr;
    }
    // The first page opens with a margin of pasteboard around it.
    view->ScrollTo({-kPasteboardMargin, -kPasteboardMargin});
    // The view pointer is moved into the pane, so from here on the view is reached through the
    // pane and no longer through the local variable.
    auto* pane = new LayoutPane(std::move(view));
    // A click may select other frames, which the panels show.
    pane->View().afterEvent = [this] { RefreshPalettes(); };
    const int index = tabs_->addTab(pane, ToQString(DocumentUtils::QueryDocument(document)->GetName()));
    tabs_->setCurrentIndex(index);
    pane->View().setFocus();
    return &pane->View();
}

void MainWindow::CloseLayout(int index) {
    auto* pane = dynamic_cast<LayoutPane*>(tabs_->widget(index));
    if (!pane)
        return;
    // The order matters. The document is read from the view while the pane exists; removeTab takes
    // the page out without deleting it, so the view can still be closed through the pane. Then the
    // pane is deleted, and the document is closed last, when no widget here shows it any more.
    IDataBase* document = pane->View().View().GetDocument();
    tabs_->removeTab(index);
    LayoutUtils::CloseLayoutView(&pane->View().View());
    delete pane;
    DocumentUtils::CloseDocument(document);
}

// Modify, update, write back and relink need a source whose provider has a user interface; save
// and remove need just a source; paginate needs a source and the dialog opener. With a source that
// lacks an interface, Save Changes is enabled and Relink is not. Separators and the New submenu
// match no name and stay as they are.
void MainWindow::UpdateActions() {
    const bool source = static_cast<bool>(model_.GetDataSource());
    const InterfacePtr<IQVUIDataProvider> ui(model_.GetDataSource().get());
    for (QAction* action : sourceMenu_->actions()) {
        const QString name = action->objectName();
        if (name == "modify" || name == "update" || name == "write-back" || name == "relink") {
            action->setEnabled(static_cast<bool>(ui));
        } else if (name == "save" || name == "remove") {
            action->setEnabled(source);
        } else if (name == "paginate") {
            action->setEnabled(source && QueryUtils<IQVPaginateDialogOpener>());
        }
    }
}

void MainWindow::ShowDataSources() {
    // The current name comes from the model, not from the list, which is about to be cleared.
    // Signals are blocked because clearing and filling the list would report a changing current
    // row and load sources along the way.
    const QString current = CurrentDataSourceName();
    const QSignalBlocker blocker(sources_);
    sources_->clear();
    if (const auto workspace = WorkspaceSources()) {
        for (const PMString& name : workspace->GetDataSourceNames())
            sources_->addItem(ToQString(name));
    }
    const auto found = sources_->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty()) {
        // There are three outcomes: the same source is still listed and its records are shown
        // again, it is gone and the first one is selected, or the list is empty and so is the
        // table. With "A" and "B" listed and "B" removed, "A" becomes current.
        sources_->setCurrentItem(found.front());
        ShowRecords(model_.GetDataSource());
    } else if (sources_->count() > 0) {
        sources_->setCurrentRow(0);
        SelectDataSource(sources_->item(0)->text());
    } else {
        ShowRecords({});
    }
    UpdateActions();
}

QString MainWindow::CurrentDataSourceName() const {
    return model_.GetDataSource() ? ToQString(model_.GetDataSource()->GetName()) : QString();
}

void MainWindow::SelectDataSource(const QString& name) {
    const auto workspace = WorkspaceSources();
    const auto source =
        workspace ? workspace->FindDataSource(ToPMString(name)) : InterfacePtr<IQVDataSourceState>();
    // Sources are opened on demand, the first time they are selected, and a disabled one is not
    // opened at all. A name that the workspace does not know gives a null source, which leads to
    // an empty table.
    if (source && !source->IsDataSourceOpen() &&
        source->GetDataSourceStatus() != DataSourceStatus::Disabled) {
        PMString message;
        if (source->OpenDataSource(OpenMode::Read, message) != kSuccess)
            status_->setText(tr("%1 could not be read: %2").arg(name, Shown(message)));
    }
    {
        // Moving the current row would emit currentTextChanged, and as the model still holds the
        // previous source at this point, the handler would call this method again. The inner scope
        // ends the blocking as soon as the row is set.
        const QSignalBlocker blocker(sources_);
        const auto found = sources_->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty())
            sources_->setCurrentItem(found.front());
    }
    ShowRecords(source);
    UpdateActions();
}

// The commands also call this with the source that is already shown, after its records may have
// changed, so that the model, the column widths and the status are all brought up to date
// together.
void MainWindow::ShowRecords(const InterfacePtr<IQVDataSourceState>& source) {
    model_.SetDataSource(source);
    records_->resizeColumnsToContents();
    ShowStatus();
}

void MainWindow::ShowStatus() {
    const auto& source = model_.GetDataSource();
    if (!source) {
        status_->setText(sources_->count() == 0 ? tr("No data sources: make one with Data Source > New.")
                                                : QString());
        return;
    }
    // Updated and inserted records are added up, and records in other states are not counted. With
    // 120 rows, 3 updated and 2 inserted, the text reads "120 records, 5 changed".
    const int changed = source->CountRecordsInState(RecordState::Updated) +
                        source->CountRecordsInState(RecordState::Inserted);
    const int count = model_.rowCount({});
    QString text = count == 1 ? tr("1 record") : tr("%1 records").arg(count);
    if (changed > 0)
        text += tr(", %1 changed").arg(changed);
    if (!model_.GetLastError().isEmpty())
        text += " \u2014 " + model_.GetLastError();
    status_->setText(text);
}

void MainWindow::Alert(const QString& message, bool error) const {
    Environment().ShowAlert(error ? AlertKind::Error : AlertKind::Information, ToPMString(message));
}

void MainWindow::OpenCommaSeparatedFile(const QString& path) {
    // The source is named after the file without its last extension: "prices.may.csv" gives
    // "prices.may". If a source of that name exists it is simply selected; the path is not
    // compared, so a file of the same name from another folder shows the existing source.
    const QString name = QFileInfo(path).completeBaseName();
    const auto workspace = WorkspaceSources();
    if (workspace && !workspace->DataSourceExists(ToPMString(name))) {
        // The name and the path go in as script arguments and are not pasted into the text, so
        // quotes or backslashes in them cannot change the script. The doubled backslash in the
        // record separator leaves an escape for the script to read, not a raw line break inside
        // its string.
        const ScriptResult result = RunScriptText(
            "var source = app.dataSources.add(arguments[0], 'File');\n"
            "source.setOption('format', 'UTF-8');\n"
            "source.setOption('fieldsep', ',');\n"
            "source.setOption('recordsep', '\\n');\n"
            "source.setOption('file', arguments[1]);\n",
            "open", std::vector<PMString>{ToPMString(name), ToPMString(QFileInfo(path).absoluteFilePath())});
        if (!result.succeeded)
            Alert(QString::fromStdString(result.error));
    }
    ShowDataSources();
    SelectDataSource(name);
}

void MainWindow::NewDataSource(const std::string& providerID) {
    const auto utilities = QueryUtils<IQVDataSourceUtils>();
    const auto boss = utilities ? utilities->CreateProvider(providerID) : InterfacePtr<IPMUnknown>();
    const InterfacePtr<IQVUIDataProvider> ui(boss);
    if (!ui)
        return;
    // A new source lets the person name it.
    InterfacePtr<IQVDataProvider>(boss)->SetSourceFlags(2);
    if (ui->ChooseSourceFile() == UIResult::Cancelled)
        return;
    // The names are noted before the provider's interface runs, since it reports that it is done
    // but not which name the person chose. The difference between the two lists gives the new
    // source. ShowDataSources has to come before the selection so that the new name has a row to
    // be made current.
    const auto before = WorkspaceSources()->GetDataSourceNames();
    if (ui->NewDataSource() != UIResult::Done)
        return;
    // The new one is the name that was not there before.
    ShowDataSources();
    for (const PMString& name : WorkspaceSources()->GetDataSourceNames()) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            SelectDataSource(ToQString(name));
    }
}

void MainWindow::ModifyDataSource() {
    const InterfacePtr<IQVUIDataProvider> ui(model_.GetDataSource().get());
    if (!ui)
        return;
    // The result is not looked at; the list is rebuilt in any case. ShowDataSources asks the
    // model's source for its name at that time, so a source that now reports another name is
    // looked for under that one.
    ui->ModifyDataSource();
    ShowDataSources();
}

void MainWindow::UpdateDataSource() {
    const auto source = model_.GetDataSource();
    const InterfacePtr<IQVUIDataProvider> ui(source.get());
    if (!ui)
        return;
    // The provider's interface makes sure the source is still there, and lets the person point it at
    // another one; the core then merges what it reads into the records.
    const auto records = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    const InterfacePtr<IQVFieldList> fields(records.get());
    if (ui->UpdateDataSource(records.get(), fields.get(), OpenMode::Update) != 0)
        return;
    PMString message;
    if (source->Synchronize(message) != kSuccess)
        Alert(Shown(message));
    ShowRecords(source);
}

void MainWindow::SaveChanges() {
    const auto source = model_.GetDataSource();
    if (!source)
        return;
    PMString message;
    if (source->SaveChanges(message) != kSuccess)
        Alert(Shown(message));
    // The records are shown again after a failure too, so that the status counts whatever is still
    // unsaved.
    ShowRecords(source);
}

void MainWindow::WriteBackDataSource() {
    const auto source = model_.GetDataSource();
    const InterfacePtr<IQVUIDataProvider> ui(source.get());
    const InterfacePtr<IQVRecordSet> records(source.get());
    if (ui && records)
        ui->WriteBackDataSource(*records);
}

void MainWindow::RelinkDataSource() {
    const auto source = model_.GetDataSource();
    const InterfacePtr<IQVUIDataProvider> ui(source.get());
    const InterfacePtr<IQVDataProvider> provider(source.get());
    if (!ui || !provider)
        return;
    // The provider's interface leaves the chosen file in the provider itself. It is read out, the
    // old path is put back, and ChangeConnection then makes the switch: going from a.csv to b.csv,
    // before is a.csv, chosen is b.csv, and the provider is on a.csv again when ChangeConnection
    // is called with b.csv.
    const PMString before = provider->GetSourceDescription();
    PMString fileName;
    if (ui->RelinkDataSource(fileName) != UIResult::Done)
        return;
    // The other file's records replace these, rather than merging with them; a file that cannot be
    // read leaves the source on its old file with its records.
    const PMString chosen = provider->GetSourceDescription();
    provider->SetSourcePath(before);
    PMString message;
    // The settings are applied only if the connection was changed, because the second call is
    // skipped when the first fails. The message is then that of the step that failed.
    if (source->ChangeConnection(chosen, message) != kSuccess ||
        source->ApplyChanges(ChangeKind::DataSourceSettings, message) != kSuccess)
        Alert(Shown(message));
    ShowRecords(source);
}

void MainWindow::RemoveDataSource() {
    const auto source = model_.GetDataSource();
    if (!source)
        return;
    const PMString name = source->GetName();
    // The answer comes back as a position in this array, and 0 stands for Remove. Changing the
    // order of the two would turn Cancel into the answer that removes.
    const PMString answers[] = {PMString("Remove"), PMString("Cancel")};
    if (Environment().AskQuestion(ToPMString(tr("Remove the data source \u201C%1\u201D from the workspace? "
                                                "Its file stays as it is.")
                                                 .arg(ToQString(name))),
                                  answers, 1) != 0)
        return;
    // The table lets go of the source before the workspace deletes it, which is why the name was
    // copied first. With the model empty, ShowDataSources finds no current name and selects the
    // first source left.
    ShowRecords({});
    PMString message;
    if (WorkspaceSources()->DeleteDataSource(name, message) != kSuccess)
        Alert(Shown(message));
    ShowDataSources();
}

void MainWindow::PaginateDataSource() {
    const auto source = model_.GetDataSource();
    const auto opener = QueryUtils<IQVPaginateDialogOpener>();
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    if (!source || !opener || !views)
        return;
    // The records go through a view of their source: its first one, or a new one.
    const PMString name = source->GetName();
    const std::vector<UIDRef> existing = views->GetViewsOf(name);
    // An existing view is reused; CreateView is reached only when there is none, and it fills in
    // the reference. Paginating the same source again therefore does not pile up views.
    UIDRef made = existing.empty() ? UIDRef() : existing.front();
    if (existing.empty() && views->CreateView(name, views->ProposeViewName(name), made) != kSuccess)
        return Alert(tr("No view of %1 could be made.").arg(ToQString(name)));
    const auto view = Instantiate<IQVDataSourceViewData>(made);
    const InterfacePtr<IQVViewItemList> items(view.get());
    if (!view || !items)
        return;
    // The records selected here, as one range from the first to the last; all of them otherwise.
    int first = items->GetItemCount() - 1;
    int last = 0;
    for (const QModelIndex& index : records_->selectionModel()->selectedIndexes()) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    if (first > last) {
        first = 0;
        last = items->GetItemCount() - 1;
    }
    // Clears what an earlier run selected in a reused view, so that it is not paginated along with
    // the new range.
    items->ClearSelection();
    if (last >= 0)
        items->SelectRange(first, last);
    // The view the person works through is the selected one, also for scripts that ask for it.
    views->SelectView(made);
    opener->OpenPaginateDialog(view.get());
    ShowRecords(source);
}

void MainWindow::RunScript() {
    const auto path =
        Environment().ChooseFile(FileChoice::Open, PMString("Run Script"), {}, std::span(&kScriptFilter, 1));
    if (!path)
        return;
    std::string printed;
    // The collector writes to a local string by reference, so it must be taken out again before
    // this method returns. That is done right after the run, before anything else could print into
    // it.
    SetScriptOutput([&printed](const std::string& text) { printed += text; });
    const ScriptResult result = RunScriptFile(IDFile(std::filesystem::path(*path)), std::vector<PMString>{});
    SetScriptOutput({});
    // What the script printed, then its error, for the person to read.
    const QString name = QFileInfo(QString::fromStdString(*path)).fileName();
    const QString output = QString::fromStdString(printed).trimmed();
    if (!result.succeeded) {
        const QString error = QString::fromStdString(result.error);
        Alert(output.isEmpty() ? error : output + "\n\n" + error);
    } else {
        status_->setText(tr("%1 ran.").arg(name));
        if (!output.isEmpty())
            Alert(tr("%1 printed:\n%2").arg(name, output), false);
    }
    // The documents the script made open in layout tabs of their own.
    if (const auto documents = QuerySessionInterface<IDocumentList>()) {
        // The document list also holds documents that already have a tab. Their addresses are
        // gathered first so that those do not get a second one; the data sources page fails the
        // cast and is passed over.
        std::vector<IDataBase*> shown;
        for (int index = 0; index < tabs_->count(); ++index) {
            if (auto* pane = dynamic_cast<LayoutPane*>(tabs_->widget(index)))
                shown.push_back(pane->View().View().GetDocument());
        }
        for (int32 index = 0; index < documents->GetDocCount(); ++index) {
            IDataBase* document = documents->GetNthDoc(index);
            if (std::find(shown.begin(), shown.end(), document) == shown.end())
                ShowLayout(document);
        }
    }
    // A script may have made, changed or removed data sources.
    ShowDataSources();
}

// The message decides whether anything is said, and the count decides how. With 3 scripts
// installed a message is shown as information, with 0 it is shown as an error, and an empty
// message shows nothing.
void MainWindow::InstallServerScripts() {
    const auto library = QueryUtils<IQVManageServerScripts>();
    if (!library)
        return Alert(tr("The scripting plug-in is not installed."));
    PMString message;
    const int32 installed = library->InstallServerScripts(message, false);
    if (!message.empty())
        Alert(Shown(message), installed == 0);
}

// The plug-in is looked for before the file dialog opens, so the person is not asked to choose a
// script that could not be uploaded. Cancelling the dialog ends the command without a message;
// after that, the result of the upload picks between the plug-in's error text and a confirmation.
void MainWindow::UploadScript() {
    const auto library = QueryUtils<IQVManageServerScripts>();
    if (!library)
        return Alert(tr("The scripting plug-in is not installed."));
    const auto path = Environment().ChooseFile(FileChoice::Open, PMString("Upload Script"), {},
                                               std::span(&kScriptFilter, 1));
    if (!path)
        return;
    PMString error;
    if (!library->UploadScriptFile(IDFile(std::filesystem::path(*path)), error)) {
        Alert(Shown(error));
    } else {
        Alert(tr("%1 was uploaded.").arg(QFileInfo(QString::fromStdString(*path)).fileName()), false);
    }
}

} // namespace desktop
