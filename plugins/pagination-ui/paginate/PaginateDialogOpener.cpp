// Opening the paginate dialog and running the pagination it armed.
#include "core/api/IQVViewItemList.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "paginate/IQVPaginateDialogData.h"
#include "paginate/PaginateDialogView.h"
#include "pagination-ui/api/IQVPaginateDialogOpener.h"
#include "pagination/api/IQVPaginationEngine.h"

namespace paginationui {
namespace {

// Runs the paginate dialog for one data-source view and, if the dialog armed it, the pagination
// itself. The view goes in through IQVPaginateDialogData before RunModal, and the run flag is read
// from the same object afterwards. The settings do not come back through the dialog: its
// controller stores them under the data source's name, and they are read from there.
class PaginateDialogOpener final : public CPMUnknown<IQVPaginateDialogOpener> {
public:
    using CPMUnknown::CPMUnknown;

    bool OpenPaginateDialog(IQVDataSourceViewData* view) override {
        if (!view)
            return false;
        const InterfacePtr<IDialog> dialog =
            CreateModalDialog(kPaginateDialogBoss, PaginateDialogDeclaration());
        const InterfacePtr<IQVPaginateDialogData> data(dialog.get());
        if (!dialog || !data)
            return false;
        data->SetView(InterfacePtr<IQVDataSourceViewData>::Share(view));
        dialog->RunModal();
        // The flag is false after a cancel, a copy as text or a failed apply, so none of these
        // paginates.
        if (!data->GetRunAfterClose())
            return false;
        const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
        const InterfacePtr<IQVPaginationEngine> engine(view);
        if (!store || !engine)
            return false;
        // Must be read after RunModal, since the dialog may just have stored another type.
        const int32 type = store->Get(view->GetDataSourceName()).GetNumberOption("pagination type");
        const InterfacePtr<IQVViewItemList> items(view);
        if (type == 0 && (!items || items->GetSelectedPositions().empty())) {
            CAlert::ErrorAlert(view::Key("0x92100kQVPaginationNoPanelSelectionKey"));
            return false;
        }
        // Type 7 is let through with no open document; its validation asks for a template path
        // instead.
        if (!QuerySessionInterface<IDocumentList>()->GetFrontDocument() && type != 7) {
            CAlert::ErrorAlert(view::Key("0x53500kQVPaginationNoDocumentOpenTextKey"));
            return false;
        }
        // The engine shows its own errors when it is given no message to fill.
        PMString message;
        const ErrorCode code = engine->PaginateStored({}, message);
        if (code != kSuccess && !message.empty())
            CAlert::ErrorAlert(message);
        return code == kSuccess;
    }
};

QV_REGISTER_IMPLEMENTATION(PaginateDialogOpener, IQVPaginateDialogOpener, kPaginateDialogOpenerImpl)

} // namespace
} // namespace paginationui
