#pragma once
// The main window: the data sources of the workspace with their records, the menus that reach the
// providers' dialogs, and running and exchanging scripts.

#include "desktop/RecordsModel.h"
#include "host/api/Types.h"

#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>

class IDataBase;
class IPalette;
class IWidget;
class PMString;
class QDockWidget;
class QLabel;
class QTabWidget;
class QListWidget;
class QMenu;
class QTableView;
class QToolButton;

namespace desktop {

class LayoutViewWidget;
class WidgetView;

class MainWindow final : public QMainWindow {
public:
    MainWindow();
    ~MainWindow() override;

    /// Lists the data sources again and keeps the one shown when it is still there.
    void ShowDataSources();
    /// Shows a data source by name, reading it first when it is not open.
    void SelectDataSource(const QString& name);
    QString CurrentDataSourceName() const;

    /// Makes a data source of a comma-separated UTF-8 file, named after it, unless one of that name
    /// exists; then shows it.
    void OpenCommaSeparatedFile(const QString& path);

    /// The person's commands, as the menus give them.
    void NewDataSource(const std::string& providerID);
    void ModifyDataSource();
    void UpdateDataSource();
    void SaveChanges();
    void WriteBackDataSource();
    void RelinkDataSource();
    void RemoveDataSource();
    /// Paginates the records selected in the records view (all of them when none is) through the
    /// paginate dialog, on a view of the data source.
    void PaginateDataSource();
    void RunScript();
    void InstallServerScripts();
    void UploadScript();
    /// Makes a document with one page and shows its layout in a tab of its own.
    LayoutViewWidget* NewDocument();
    /// Shows a document's layout in a tab of its own.
    LayoutViewWidget* ShowLayout(IDataBase* document);
    /// The layout of the tab in front, or null.
    LayoutViewWidget* CurrentLayout() const;
    /// Closes the document of a layout tab.
    void CloseLayout(int index);
    /// Opens a palette of a plug-in in a panel beside the records.
    void OpenPalette(ClassID panel);
    /// Draws every open panel again from its live widgets.
    void RefreshPalettes();

    QListWidget& Sources() const { return *sources_; }
    QTableView& Records() const { return *records_; }
    RecordsModel& Model() { return model_; }

private:
    /// The first tab: the list of data sources beside the records of the chosen one.
    QWidget* BuildDataSourcesPage();
    void BuildTabs(QWidget* dataSources);
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildLayoutMenu();
    void BuildSourceMenu();
    void BuildWindowMenu();
    void BuildToolBar();
    void BuildScriptsMenu();
    /// A panel beside the layout that shows the palette's widgets through the view.
    QDockWidget* DockPalette(ClassID panel, IPalette& palette, IWidget* root, WidgetView& view);
    QToolButton* PanelMenuButton(const PMString& menuName, IWidget* root);
    /// Shares the height of the right column between the panels in it and a new one.
    void ShareDockColumn(QDockWidget* dock);
    void ShowRecords(const InterfacePtr<IQVDataSourceState>& source);
    void ShowStatus();
    void UpdateActions();
    void Alert(const QString& message, bool error = true) const;

    QListWidget* sources_;
    QTableView* records_;
    QLabel* status_;
    QTabWidget* tabs_;
    QMenu* sourceMenu_ = nullptr;
    RecordsModel model_;
    struct OpenedPalette {
        QDockWidget* dock;
        std::unique_ptr<WidgetView> view;
    };
    std::map<uint32, OpenedPalette> palettes_;
    /// Draws the open panels again: the host changes them from code (a new selection fills the
    /// pagination panel's table) and tells nobody.
    QTimer panelTimer_;
};

} // namespace desktop
