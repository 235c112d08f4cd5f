#pragma once
// The window's dialog runner: a modal dialog of the host becomes a Qt dialog that stays up until the
// host's dialog closes. Escape or the window's close box press the dialog's Cancel button.

#include "host/api/Dialogs.h"

#include <functional>

class QDialog;

namespace desktop {

class DialogRunner final : public IDialogRunner {
public:
    void Run(IDialog& dialog) override;

    /// Told of each Qt dialog once it is built and before it shows: the tests and the screenshots look
    /// at it from here.
    std::function<void(QDialog&, IDialog&)> onShow;
};

} // namespace desktop
