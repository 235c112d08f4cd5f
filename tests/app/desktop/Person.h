#pragma once
// A person at the window: what they do in each modal window that comes up, in order, with the
// mouse and the keyboard. The steps run inside the modal window's own event loop, as a person's
// clicks would.

#include "desktop/WidgetView.h"
#include "host/api/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class Person {
public:
    /// What to do in a modal window of the kind that the step waits for.
    struct Step {
        std::function<bool(QWidget& modal)> matches;
        std::function<void(QWidget& modal)> act;
    };

    Person() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start();
    }

    Person& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }

    /// In the next file chooser: types the path into its name box and clicks its Open or Save button.
    Person& ChoosesFile(const QString& path) {
        return Then({[](QWidget& modal) { return qobject_cast<QFileDialog*>(&modal) != nullptr; },
                     [path](QWidget& modal) {
                         auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
                         name->setFocus();
                         QTest::keyClicks(name, path);
                         // A click rather than Return, which the name completer's list may take.
                         auto* buttons = modal.findChild<QDialogButtonBox*>("buttonBox");
                         for (QAbstractButton* button : buttons->buttons()) {
                             if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                                 QTest::mouseClick(button, Qt::LeftButton);
                         }
                     }});
    }

    /// In the next host dialog of that title.
    Person& InDialog(const QString& title, std::function<void(QDialog&)> actions) {
        return Then({[title](QWidget& modal) {
                         auto* dialog = qobject_cast<QDialog*>(&modal);
                         return dialog && !qobject_cast<QFileDialog*>(dialog) &&
                                !qobject_cast<QMessageBox*>(dialog) && dialog->windowTitle() == title;
                     },
                     [actions](QWidget& modal) { actions(static_cast<QDialog&>(modal)); }});
    }

    bool Done() const { return steps_.empty(); }
    /// The texts of alerts that no step expected; each was closed.
    std::vector<std::string> unexpected;

private:
    void Act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == acting_)
            return;
        if (!steps_.empty() && steps_.front().matches(*modal)) {
            // The step runs from a posted event, not from this timer, so that a window it opens in
            // turn finds the timer free to serve it.
            acting_ = modal;
            QMetaObject::invokeMethod(
                qApp,
                [this, window = QPointer<QWidget>(modal), act = steps_.front().act] {
                    if (window)
                        act(*window);
                },
                Qt::QueuedConnection);
            steps_.pop_front();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            unexpected.push_back(box->text().toStdString());
            box->reject();
        }
    }

    std::deque<Step> steps_;
    QPointer<QWidget> acting_;
    QTimer timer_;
};

/// The Qt widget that shows the live widget of that ID in a dialog.
template <typename Widget> Widget* Shown(QWidget& dialog, WidgetID id) {
    return dialog.findChild<Widget*>(desktop::WidgetObjectName(id));
}

/// Replaces the text of a box as a person does: selects all of it and types.
inline void TypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, text);
}
