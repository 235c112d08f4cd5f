#include "desktop/DialogRunner.h"

#include "desktop/Text.h"
#include "desktop/WidgetView.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace desktop {
namespace {

/// A host dialog shown by Qt. It closes when the host's dialog does, whoever closed that.
class HostDialog final : public QDialog {
public:
    explicit HostDialog(IDialog& dialog)
        : QDialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                    : QApplication::activeWindow()),
          dialog_(dialog) {
        setWindowTitle(Shown(dialog.GetTitle()));
        setModal(true);
        const InterfacePtr<IPanelControlData> panel(&dialog_);
        IWidget* root = panel ? panel->GetRootWidget() : nullptr;
        auto* layout = new QVBoxLayout(this);
        if (root) {
            view_ = std::make_unique<WidgetView>(*root, [this] { AfterInput(); });
            layout->addWidget(view_->TakeWidget());
        }
        // Code may change the widgets while the person does nothing (a countdown, a finished sign-in):
        // the view follows, and the dialog goes when the host's does.
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] { AfterInput(); });
        timer_.start();
    }

    void reject() override {
        if (!dialog_.IsOpen()) {
            QDialog::reject();
            return;
        }
        const InterfacePtr<IPanelControlData> panel(&dialog_);
        IWidget* cancel = panel ? panel->FindWidget(kCancelButtonWidgetID) : nullptr;
        if (cancel)
            UserInput::Press(*cancel);
        else
            dialog_.Cancel();
        AfterInput();
    }

    void AfterInput() {
        if (!dialog_.IsOpen()) {
            timer_.stop();
            done(dialog_.GetOutcome() == DialogOutcome::Confirmed ? Accepted : Rejected);
            return;
        }
        if (view_)
            view_->Refresh();
        // A failed validation points at the widget to mend.
        const WidgetID selected = dialog_.GetSelectedWidget();
        if (selected != shownSelection_) {
            shownSelection_ = selected;
            if (QWidget* widget = view_ ? view_->Find(selected) : nullptr)
                widget->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    IDialog& dialog_;
    std::unique_ptr<WidgetView> view_;
    QTimer timer_;
    WidgetID shownSelection_;
};

} // namespace

void DialogRunner::Run(IDialog& dialog) {
    HostDialog window(dialog);
    if (onShow)
        onShow(window, dialog);
    if (dialog.IsOpen())
        window.exec();
}

} // namespace desktop
