// The controllers of the two cloud dialogs: one body, told apart by the dialog's table.
#include "cloud/CloudDialogTable.h"
#include "cloud/CloudDialogUtils.h"
#include "frame/ProviderDialogApply.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "table/FieldTable.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"

namespace textfeedui {
namespace {

/// The name without the white space around it.
PMString TrimmedName(const PMString& text) {
    // The cut works on UTF-8 bytes, which is sound because the bytes of these six ASCII characters
    // never occur inside a multi-byte character. For "  Q1 \n", first is 2 and the last kept byte
    // is at 3, so the length is 3 - 2 + 1 = 2 and "Q1" remains.
    const std::string name = text.ToUTF8();
    constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = name.find_first_not_of(kWhiteSpace);
    // Text that is empty or all white space has no first kept byte; without this return, substr
    // would get npos as its start and throw.
    if (first == std::string::npos)
        return {};
    return PMString(std::string_view(name).substr(first, name.find_last_not_of(kWhiteSpace) - first + 1));
}

// Settings, Worker and Utils are queried from the same boss, so what one of them stores there is
// what the others see.
template <typename Settings, typename Worker, typename Utils, const CloudDialogTable& table>
class CloudDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        const InterfacePtr<Settings> settings(Boss());
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<Utils> utils(Boss());
        if (!settings || !worker || !utils)
            return;
        utils->ApplyDialogMode();
        SetUpFieldTable(Boss());
        FillFieldTable(Boss());
        utils->ShowName();
        const bool signedIn = utils->UpdateSignInState();
        // The refresh has to come before FillBookList, which only shows the names of the worker's
        // last listing.
        if (signedIn) {
            // The dialog opens anyway: the person can sign in again.
            PMString error;
            if (worker->RefreshAccount(error) != kSuccess && !error.empty())
                CAlert::ErrorAlert(error);
        }
        // Each list is filled before its entry is selected, and book comes before sheet before
        // range: the sheets are asked for the selected book, the ranges for the selected book and
        // sheet.
        utils->FillBookList();
        utils->SelectBook(settings->GetBook());
        utils->FillSheetList();
        utils->SelectSheet(settings->GetSheet());
        utils->FillRangeList();
        utils->SelectRange(settings->GetRange());
        utils->ShowIgnoreSingleCellRows();
        utils->UpdateIgnoreSingleCellRowsState();
        // UpdatePreview ends with FieldSelectionChanged itself; when nobody is signed in, only
        // that last step runs, and neither the settings are written nor the service read.
        if (signedIn) {
            utils->UpdatePreview();
        } else {
            utils->FieldSelectionChanged();
        }
    }

    WidgetID ValidateDialogFields() override {
        // Nothing is created or changed while the base validation fails.
        const WidgetID base = CDialogController::ValidateDialogFields();
        const InterfacePtr<Utils> utils(Boss());
        if (base || !utils)
            return base;
        // The name is not checked here, since ApplyDialogMode disables its box in this mode; base
        // is empty at this point.
        if (utils->IsModifyMode()) {
            ChangeDataSource<Settings>(Boss());
            return base;
        }
        const PMString name = TrimmedName(GetTextControlData(kNameWidgetID));
        // Returning the name box's ID reports the failure at that widget, and no source is
        // created.
        if (name.empty()) {
            CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDWarningNoNameTextKey"));
            return kNameWidgetID;
        }
        return CreateDataSource<Settings>(Boss(), name);
    }

    void ApplyDialogFields(WidgetID) override {
        if (const InterfacePtr<IQVProviderDialogData> data{Boss()})
            data->SetConfirmation(-1);
    }
};

using QVGoogleDocsDataProviderUIDialogController =
    CloudDialogController<IQVGoogleDocsDataProviderData, IQVGoogleDocsDataProviderProcessor,
                          IQVGoogleDocsDataProviderUIDialogUtils, kGoogleDialogTable>;
using QVMSOfficeDataProviderUIDialogController =
    CloudDialogController<IQVMSOfficeDataProviderData, IQVMSOfficeDataProviderProcessor,
                          IQVMSOfficeDataProviderUIDialogUtils, kMSOfficeDialogTable>;

} // namespace
} // namespace textfeedui

using textfeedui::QVGoogleDocsDataProviderUIDialogController;
using textfeedui::QVMSOfficeDataProviderUIDialogController;
QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderUIDialogController, IDialogController,
                           textfeedui::kQVGoogleDocsDataProviderUIDialogControllerImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderUIDialogController, IDialogController,
                           textfeedui::kQVMSOfficeDataProviderUIDialogControllerImpl)
