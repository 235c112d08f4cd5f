#include "desktop/DialogRunner.h"

#include "desktop/Text.h"
#include "desktop/WidgetView.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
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

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Showing lays the widgets out once more, at the size Qt picks: fit again afterwards.
        QTimer::singleShot(0, this, [this] { FitToContents(); });
    }

    void reject() override {
        if (!dialog_.IsOpen()) {
            QDialog::reject();
            return;
        }
        const InterfacePtr<IPanelControlData> panel(&dialog_);
        IWidget* cancel = panel ? panel->FindWidget(kCancelButtonWidgetID) : nullptr;
        if (cancel) {
            UserInput::Press(*cancel);
        } else {
            dialog_.Cancel();
        }
        AfterInput();
    }

    /// Takes the size of what the dialog shows. Qt's height for the width of wrapped texts in nested
    /// rows runs far past what they need, so the height is the widgets' own.
    void FitToContents() {
        adjustSize();
        if (QWidget* root = layout() && layout()->count() > 0 ? layout()->itemAt(0)->widget() : nullptr) {
            const QMargins margins = layout()->contentsMargins();
            const int height = std::max(minimumSizeHint().height(),
                                        root->sizeHint().height() + margins.top() + margins.bottom());
            resize(width(), std::min(this->height(), height));
        }
    }

    void AfterInput() {
        if (!dialog_.IsOpen()) {
            timer_.stop();
            done(dialog_.GetOutcome() == DialogOutcome::Confirmed ? Accepted : Rejected);
            return;
        }
        // A dialog whose widgets came or went takes the size of what it now shows, no larger.
        if (view_ && view_->Refresh())
            FitToContents();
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
    window.FitToContents();
    if (dialog.IsOpen())
        window.exec();
}

} // namespace desktop
