#include "fileui/FileProviderDialogs.h"

#include "core/api/IQVDataSourceState.h"
#include "excel/ExcelDialogView.h"
#include "frame/PreparedDialog.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "text/TextDialogView.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

#include <optional>

namespace textfeedui {
namespace {

UIResult RunDialog(IDialog& dialog, const IQVProviderDialogData& data) {
    dialog.RunModal();
    return data.GetConfirmation() == -1 ? UIResult::Done : UIResult::Cancelled;
}

} // namespace

/// The dialog of a file provider, showing the path given.
template <typename Settings, typename Worker>
std::optional<PreparedDialog<Settings, Worker>>
PrepareFileDialog(ClassID boss, const DialogDeclaration& declaration, IQVDataProvider& provider,
                  const PMString& path, DialogPurpose purpose) {
    const DialogMode mode = purpose == DialogPurpose::ModifySource ? DialogMode::Modify : DialogMode::New;
    auto prepared = PrepareDialog<Settings, Worker>(boss, declaration, provider, mode);
    if (prepared) {
        prepared->settings->SetFile(path);
        prepared->worker->SetDialogMode(mode);
    }
    return prepared;
}

UIResult ShowTextProviderDialog(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose) {
    const auto prepared = PrepareFileDialog<IQVTextfeedData, IQVTextfeedProcessor>(
        kTextDialogBoss, TextDialogDeclaration(), provider, path, purpose);
    if (!prepared)
        return UIResult::Cancelled;
    IDialog* dialog = prepared->dialog.get();
    IQVTextfeedProcessor* worker = prepared->worker.get();
    IQVProviderDialogData* data = prepared->data.get();

    const OpenResult opened =
        purpose == DialogPurpose::NewSource ? worker->OpenTextSource() : worker->ReopenTextSource(provider);
    switch (opened) {
    case OpenResult::Opened:
        return RunDialog(*dialog, *data);
    case OpenResult::ColumnsDiffer:
        CAlert::InformationAlert(view::Key("0x8CF00kTFEEDColumnMismatchErrTextKey"));
        RunDialog(*dialog, *data);
        return UIResult::Failed;
    case OpenResult::PreviewFailed:
        CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDarserErrTextKey"));
        return UIResult::Failed;
    case OpenResult::NotLoaded:
        CAlert::ErrorAlert(TranslatedWith("0x8CF00kTFEEDFileLoadErrTextKey", path));
        return UIResult::Failed;
    default:
        CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDInternalErrTextKey"));
        return UIResult::MissingInterface;
    }
}

UIResult ShowExcelProviderDialog(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose) {
    const auto prepared = PrepareFileDialog<IQVExcelDataProviderData, IQVExcelDataProviderProcessor>(
        kExcelDialogBoss, ExcelDialogDeclaration(), provider, path, purpose);
    if (!prepared)
        return UIResult::Cancelled;
    IDialog* dialog = prepared->dialog.get();
    IQVExcelDataProviderProcessor* worker = prepared->worker.get();
    IQVProviderDialogData* data = prepared->data.get();

    const ExcelOpenResult opened =
        purpose == DialogPurpose::NewSource ? worker->OpenExcelSource() : worker->ReopenExcelSource(provider);
    switch (opened) {
    case ExcelOpenResult::Opened:
        return RunDialog(*dialog, *data);
    case ExcelOpenResult::NotLoaded:
        CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDarserErrTextKey"));
        return UIResult::Failed;
    default:
        CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDInternalErrTextKey"));
        return UIResult::MissingInterface;
    }
}

} // namespace textfeedui
