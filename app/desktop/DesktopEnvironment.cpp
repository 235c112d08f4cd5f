/*
 * Carries out the host's requests with Qt dialogs on the thread that calls it. Alerts, questions
 * and choosers block in exec() and turn the person's choice into a plain return value, over
 * whichever window Owner() finds. Progress is a small state machine around one dialog:
 * BeginProgress creates it, AdvanceProgress and SetProgressTask update it and do nothing without
 * it, and EndProgress destroys it. Cancelling is only reported, through AdvanceProgress returning
 * false, so the caller has to stop its own work.
 */
#include "desktop/DesktopEnvironment.h"

#include "desktop/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace desktop {
namespace {

/// The dialog that a new one belongs over: the top modal one, else the active window.
QWidget* Owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // This is null when none of the application's windows is active; the new dialog then has no
    // parent.
    return QApplication::activeWindow();
}

/// A chooser's type list as Qt reads it: "Text files (*.csv *.txt);;All files (*)".
QString NameFilters(std::span<const FileFilter> filters) {
    // A filter described as "Tables" with the extensions "CSV" and "txt" becomes "Tables (*.csv
    // *.txt)".
    QStringList list;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        // The chooser matches names without regard to case, and gives a name to save the pattern's
        // extension: in lower case, as files are named here ("CSV" would make "catalogue.CSV").
        for (const std::string& extension : filter.extensions)
            patterns << "*." + QString::fromStdString(extension).toLower();
        list << QStringLiteral("%1 (%2)").arg(Shown(filter.description), patterns.join(' '));
    }
    // Coming last, this leaves the host's first filter as the one selected at the start; with no
    // filters it is the only entry.
    list << QObject::tr("All files (*)");
    return list.join(";;");
}

// The bar counts in thousandths because QProgressDialog takes int values while the host's step
// counts are int64.
constexpr int kProgressScale = 1000;

} // namespace

DesktopEnvironment::DesktopEnvironment() = default;
DesktopEnvironment::~DesktopEnvironment() = default;

std::chrono::system_clock::time_point DesktopEnvironment::Now() const {
    return std::chrono::system_clock::now();
}

void DesktopEnvironment::ShowAlert(AlertKind kind, const PMString& message) {
    const QMessageBox::Icon icon = kind == AlertKind::Error     ? QMessageBox::Critical
                                   : kind == AlertKind::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
    QMessageBox box(icon, QStringLiteral("Quorvel"), Shown(message), QMessageBox::Ok, Owner());
    box.exec();
}

int32 DesktopEnvironment::AskQuestion(const PMString& question, std::span<const PMString> answers,
                                      int32 defaultAnswer) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvel"), Shown(question), QMessageBox::NoButton,
                    Owner());
    // The buttons keep the order of the answers, so a button's position here is the index to
    // return. The box owns them.
    std::vector<QPushButton*> buttons;
    for (const PMString& answer : answers)
        buttons.push_back(box.addButton(Shown(answer), QMessageBox::ActionRole));
    if (defaultAnswer >= 0 && static_cast<std::size_t>(defaultAnswer) < buttons.size()) {
        // Enter and Escape both give the default answer; when the index is out of range neither
        // button is set here.
        box.setDefaultButton(buttons[static_cast<std::size_t>(defaultAnswer)]);
        box.setEscapeButton(buttons[static_cast<std::size_t>(defaultAnswer)]);
    }
    box.exec();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (box.clickedButton() == buttons[index])
            return static_cast<int32>(index);
    }
    // Reached when the clicked button is none of the answers, for instance when the list of
    // answers is empty.
    return defaultAnswer;
}

std::optional<std::string> DesktopEnvironment::ChooseFile(FileChoice choice, const PMString& title,
                                                          const std::string& startPath,
                                                          std::span<const FileFilter> filters) {
    // Qt's own chooser looks the same on every desktop, and the tests can reach it; it opens wide
    // enough to show names, sizes and dates unclipped.
    QFileDialog chooser(Owner(), Shown(title), QString::fromStdString(startPath));
    // This has to precede the search for "treeView", which is a child of Qt's own chooser and not
    // of a native one. If the view is not found, the columns just keep their usual widths.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.resize(760, 460);
    if (auto* details = chooser.findChild<QTreeView*>("treeView")) {
        // The name takes the room that the size, kind and date leave.
        details->header()->setStretchLastSection(false);
        // The mode for all columns goes first; set afterwards, it would undo the stretching of
        // column 0.
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    switch (choice) {
    case FileChoice::Open:
        chooser.setFileMode(QFileDialog::ExistingFile);
        chooser.setNameFilter(NameFilters(filters));
        break;
    case FileChoice::Save:
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        // A file to save need not exist yet, which ExistingFile would refuse.
        chooser.setFileMode(QFileDialog::AnyFile);
        chooser.setNameFilter(NameFilters(filters));
        break;
    case FileChoice::Folder:
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Cancelling gives an empty string, which becomes nullopt below.
    const QString chosen = chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty()
                               ? chooser.selectedFiles().front()
                               : QString();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

ModifierKeys DesktopEnvironment::GetModifierKeys() const {
    // Asks the window system for the keys held right now; keyboardModifiers() would give the state
    // as of the last event received.
    const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::AltModifier),
            held.testFlag(Qt::ControlModifier)};
}

bool DesktopEnvironment::OpenBrowser(const std::string& address) {
    // Strict parsing rejects a malformed address, where the tolerant mode would try to repair it.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void DesktopEnvironment::BeginProgress(const PMString& title, int64 steps) {
    progressTitle_ = Shown(title);
    progressSteps_ = steps;
    // A dialog left from an earlier BeginProgress is destroyed by this assignment.
    progress_ =
        std::make_unique<QProgressDialog>(progressTitle_, QObject::tr("Cancel"), 0, kProgressScale, Owner());
    progress_->setWindowTitle(QStringLiteral("Quorvel"));
    progress_->setWindowModality(Qt::WindowModal);
    // Work that Qt expects to finish within half a second shows no dialog, which avoids a flicker.
    progress_->setMinimumDuration(500);
    progress_->setValue(0);
}

bool DesktopEnvironment::AdvanceProgress(int64 done) {
    if (!progress_)
        return true;
    if (progressSteps_ > 0) {
        // Multiplying before dividing keeps the fraction: step 3 of 8 gives 3000 / 8 = 375, where
        // 3 / 8 would be 0. The clamp holds step 9 of 8 at 1000 instead of 1125. Without a
        // positive step count the bar is left alone, but Cancel still works.
        const auto value = std::clamp<int64>(done * kProgressScale / progressSteps_, 0, kProgressScale);
        progress_->setValue(static_cast<int>(value));
    }
    // The caller's work occupies this thread, so a click on Cancel arrives only while events are
    // processed here; the flag is read afterwards for that reason. Other event handlers can run
    // during this call too.
    QApplication::processEvents();
    return !progress_->wasCanceled();
}

void DesktopEnvironment::SetProgressTask(const PMString& task) {
    // The title stays as the first line, so a later task replaces only the text beneath it.
    if (progress_)
        progress_->setLabelText(progressTitle_ + "\n" + Shown(task));
}

void DesktopEnvironment::EndProgress() {
    progress_.reset();
}

void DesktopEnvironment::Pause(std::chrono::milliseconds duration) {
    // The caller waits in this nested loop while other handlers run, so what it looked at before
    // the pause may have changed afterwards. The timer is tied to the loop and cannot fire once
    // that is gone.
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void DesktopEnvironment::BringToFront() {
    // The dialog the person works in, else the main window; raising a dialog raises its window too.
    QWidget* window = QApplication::activeModalWidget();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!window && qobject_cast<QMainWindow*>(top))
            window = top;
    }
    if (!window)
        return;
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

void DesktopEnvironment::SetClipboardText(const PMString& text) {
    QApplication::clipboard()->setText(ToQString(text));
}

} // namespace desktop
