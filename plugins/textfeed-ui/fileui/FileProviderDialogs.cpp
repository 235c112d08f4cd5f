#include "fileui/FileProviderDialogs.h"

#include "core/api/IQVDataSourceState.h"
#include "excel/ExcelDialogView.h"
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

/// A provider's dialog, made on a boss of its own with a copy of the provider's settings and fields, the
/// path to show and the mode; none when an interface is missing.
template <typename Settings, typename Worker> struct PreparedDialog {
    InterfacePtr<IDialog> dialog;
    InterfacePtr<Worker> worker;
    InterfacePtr<IQVProviderDialogData> data;
};

template <typename Settings, typename Worker>
std::optional<PreparedDialog<Settings, Worker>>
PrepareDialog(ClassID boss, const DialogDeclaration& declaration, IQVDataProvider& provider,
              const PMString& path, DialogPurpose purpose) {
    auto dialog = CreateModalDialog(boss, declaration);
    const InterfacePtr<Settings> providerSettings(&provider);
    if (!dialog || !providerSettings)
        return std::nullopt;
    if (purpose == DialogPurpose::ModifySource) {
        const InterfacePtr<IQVDataSourceState> state(&provider);
        if (!state)
            return std::nullopt;
        providerSettings->SetName(state->GetName());
    }
    const InterfacePtr<Settings> settings(dialog);
    const InterfacePtr<IQVFieldList> fields(dialog);
    const InterfacePtr<IQVFieldList> providerFields(&provider);
    InterfacePtr<Worker> worker(dialog);
    InterfacePtr<IQVProviderDialogData> data(dialog);
    if (!settings || !fields || !providerFields || !worker || !data)
        return std::nullopt;
    settings->CopyFrom(*providerSettings);
    settings->SetFile(path);
    fields->CopyFrom(*providerFields);
    worker->SetDialogMode(purpose == DialogPurpose::ModifySource ? DialogMode::Modify : DialogMode::New);
    data->SetDataSource(&provider);
    data->SetConfirmation(0);
    return PreparedDialog<Settings, Worker>{std::move(dialog), std::move(worker), std::move(data)};
}

UIResult ShowTextProviderDialog(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose) {
    const auto prepared = PrepareDialog<IQVTextfeedData, IQVTextfeedProcessor>(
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
    const auto prepared = PrepareDialog<IQVExcelDataProviderData, IQVExcelDataProviderProcessor>(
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
