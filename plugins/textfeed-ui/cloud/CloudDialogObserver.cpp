// The observers of the two cloud dialogs: signing in, choosing a book, a sheet or a range, and the
// single-cell-rows box read the preview again through the dialog's worker. One body, told apart by the
// dialog's table; only Google Sheets has the picker page that shares further spreadsheets.
#include "cloud/CloudDialogTable.h"
#include "cloud/CloudDialogUtils.h"
#include "cloud/CloudSignIn.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "table/FieldTable.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <algorithm>

namespace textfeedui {
namespace {

// Turns widget notifications into calls on the dialog's utils. The observer keeps no state of its
// own: the choices live in the lists and in Settings, and what the service listed is held by
// Worker.
template <typename Settings, typename Worker, typename Utils, const CloudDialogTable& table>
class CloudDialogObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        AttachToWidget(kQVTableWidgetID, kQVTableChangeProtocol);
        // Excel Online has no range list, so its table holds WidgetID() there and the check below
        // skips it.
        for (const WidgetID id : {kSignInWidgetID, table.bookList, table.sheetList, table.rangeList,
                                  kKeyFieldWidgetID, kFieldOptionsWidgetID, kIgnoreSingleCellRowsWidgetID}) {
            if (id)
                AttachToWidget(id);
        }
    }

    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        const InterfacePtr<Utils> utils(Boss());
        if (!utils)
            return;
        // The field table reports through its own protocol and is dealt with first, so the widget
        // lookup below concerns only the other controls.
        if (protocol == kQVTableChangeProtocol) {
            utils->FieldSelectionChanged();
            return;
        }
        const WidgetID widget = WidgetOf(subject);
        if (protocol == kButtonProtocol && change == kPressedOrOnChange) {
            if (widget == kSignInWidgetID) {
                SignIn(*utils);
            } else if (widget == kFieldOptionsWidgetID) {
                EditSelectedField(Boss());
            }
        } else if (protocol == kTriStateProtocol) {
            if (widget == kKeyFieldWidgetID) {
                OnKeyToggled(Boss());
            } else if (widget == kIgnoreSingleCellRowsWidgetID) {
                const InterfacePtr<Settings> settings(Boss());
                const InterfacePtr<IQVWidgetUtils> widgets(Boss());
                // The box is stored before the preview is read, because UpdatePreview itself
                // stores only book, sheet and range.
                if (settings && widgets) {
                    settings->SetIgnoreSingleCellRows(
                        widgets->GetCheckBoxState(kIgnoreSingleCellRowsWidgetID));
                }
                utils->UpdatePreview();
            }
        } else if (protocol == kDropDownListProtocol) {
            if (widget == table.bookList) {
                BookChanged(*utils);
            } else if (widget == table.sheetList) {
                // Named ranges belong to a sheet, so a new sheet refills them and falls back to
                // the first entry, which is the all-records one. UpdatePreview comes last because
                // it stores what the lists then show.
                utils->FillRangeList();
                utils->SelectFirstRange();
                utils->UpdateIgnoreSingleCellRowsState();
                utils->UpdatePreview();
            } else if (widget == table.rangeList) {
                utils->UpdatePreview();
            }
        }
    }

private:
    void SignIn(Utils& utils) {
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<Settings> settings(Boss());
        if (!worker || !settings)
            return;
        CAlert::InformationAlert(view::Key(table.browserWillOpenKey));
        // Without an authorization the lists and the stored choices stay as they were.
        if (!WaitForAuthorization(*worker, utils, table))
            return;
        // The lists of the account, with the stored choices where it still has them.
        utils.FillBookList();
        // FillBookList leaves the settings alone, so the book chosen before the sign-in can still
        // be read here. The branch selects from top to bottom, as each list is filled for the
        // choice above it.
        if (!settings->GetBook().empty()) {
            utils.SelectBook(settings->GetBook());
            utils.FillSheetList();
            utils.SelectSheet(settings->GetSheet());
            utils.FillRangeList();
            utils.SelectRange(settings->GetRange());
            utils.UpdateIgnoreSingleCellRowsState();
            utils.UpdatePreview();
        } else {
            // With no stored book the first entry counts as if the person had chosen it. For a
            // Google account without spreadsheets that is the entry for the picker, so BookChanged
            // goes on to open the picker page.
            utils.SelectFirstBook();
            BookChanged(utils);
        }
    }

    void BookChanged(Utils& utils) {
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        // The picker entry sits among the book names but is a command, not a book, so it is caught
        // before sheets are asked for.
        if (table.google && widgets &&
            widgets->GetSelectedListText(table.bookList) == PMString(kChooseSpreadsheetsEntry)) {
            OpenSpreadsheetPicker(utils);
            return;
        }
        // A new book makes the old sheet and range meaningless, so both lists are refilled and put
        // on their first entry before the preview stores and reads them.
        utils.FillSheetList();
        utils.SelectFirstSheet();
        utils.FillRangeList();
        utils.SelectFirstRange();
        utils.UpdateIgnoreSingleCellRowsState();
        utils.UpdatePreview();
    }

    /// Google's picker page shares further spreadsheets with the product. The dialog lists the account
    /// again when the person comes back and closes the message, and chooses the first spreadsheet that
    /// is new.
    void OpenSpreadsheetPicker(Utils& utils) {
        // The Google interface is named here instead of Worker because this body is compiled for
        // Excel Online too: the test of table.google in BookChanged is an ordinary run-time
        // condition.
        const InterfacePtr<IQVGoogleDocsDataProviderProcessor> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!worker || !widgets)
            return;
        CAlert::InformationAlert(view::Key("0x8CF00kQVGoogleDocsBrowserWindowToBrowseStringKey"));
        if (!worker->OpenGoogleSheetsPage())
            return;
        CAlert::InformationAlert(view::Key("0x8CF00kQVGoogleDocsPickerReturnStringKey"));
        PMString error;
        // A failed refresh returns before the list is refilled, so the picker entry stays chosen
        // and UpdatePreview does not run.
        if (worker->RefreshAccount(error) != kSuccess) {
            if (!error.empty())
                CAlert::ErrorAlert(error);
            return;
        }
        // The old entries must be copied before FillBookList clears the list. With A and B before
        // and A, B and C after, the search below stops at C.
        const std::vector<PMString> before = Entries(*widgets);
        utils.FillBookList();
        const std::vector<PMString> after = Entries(*widgets);
        const auto added = std::find_if(after.begin(), after.end(), [&](const PMString& entry) {
            return std::find(before.begin(), before.end(), entry) == before.end();
        });
        if (added != after.end()) {
            // The selected text is now a spreadsheet's name, so BookChanged fills the sheets this
            // time instead of coming back here.
            widgets->SelectListText(table.bookList, *added);
            BookChanged(utils);
            return;
        }
        utils.SelectFirstBook();
        // Without any spreadsheet the picker entry is the only one and has just been selected;
        // calling BookChanged then would open the picker page again and again.
        if (!worker->GetBookNames().empty())
            BookChanged(utils);
    }

    // Copies the texts in list order, the special entries included; the result is empty when the
    // list widget is not found.
    std::vector<PMString> Entries(const IQVWidgetUtils& widgets) const {
        std::vector<PMString> entries;
        if (const auto list = widgets.QueryWidget(table.bookList)) {
            for (int32 index = 0; index < list->GetEntryCount(); ++index)
                entries.push_back(list->GetEntry(index));
        }
        return entries;
    }
};

using QVGoogleDocsDataProviderUIDialogObserver =
    CloudDialogObserver<IQVGoogleDocsDataProviderData, IQVGoogleDocsDataProviderProcessor,
                        IQVGoogleDocsDataProviderUIDialogUtils, kGoogleDialogTable>;
using QVMSOfficeDataProviderUIDialogObserver =
    CloudDialogObserver<IQVMSOfficeDataProviderData, IQVMSOfficeDataProviderProcessor,
                        IQVMSOfficeDataProviderUIDialogUtils, kMSOfficeDialogTable>;

} // namespace
} // namespace textfeedui

using textfeedui::QVGoogleDocsDataProviderUIDialogObserver;
using textfeedui::QVMSOfficeDataProviderUIDialogObserver;
QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderUIDialogObserver, IObserver,
                           textfeedui::kQVGoogleDocsDataProviderUIDialogObserverImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderUIDialogObserver, IObserver,
                           textfeedui::kQVMSOfficeDataProviderUIDialogObserverImpl)
