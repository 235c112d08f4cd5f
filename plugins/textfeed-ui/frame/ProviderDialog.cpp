#include "frame/ProviderDialog.h"

#include "core/api/IQVDataSourceState.h"
#include "excel/ExcelDialogView.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"
#include "text/TextDialogView.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

#include <filesystem>
#include <optional>

namespace textfeedui {
namespace {

IHostEnvironment* Environment() {
    const ISession* session = GetExecutionContextSession();
    return session ? &session->GetEnvironment() : nullptr;
}

/// A file address for a folder, with every byte outside the unreserved set and "/" escaped.
std::string FolderAddress(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().generic_string();
    std::string address = "file://";
    for (const char character : folder) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || byte == '/' || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            address += character;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 0xF];
        }
    }
    return address;
}

/// Both file providers' choosers have the same title.
std::optional<IDFile> ChooseOpenFile(std::span<const FileFilter> filters) {
    IHostEnvironment* environment = Environment();
    if (!environment)
        return std::nullopt;
    const auto chosen = environment->ChooseFile(
        FileChoice::Open, Translated("0x8CF00kTFEEDSelectCSVFileTextKey"), std::string(), filters);
    if (!chosen || chosen->empty())
        return std::nullopt;
    return IDFile(std::filesystem::path(*chosen));
}

UIResult RunDialog(IDialog& dialog, const IQVProviderDialogData& data) {
    dialog.RunModal();
    return data.GetConfirmation() == -1 ? UIResult::Done : UIResult::Cancelled;
}

} // namespace

PMString Translated(const char* key) {
    return view::Key(key).Translate();
}

PMString TranslatedWith(const char* key, const PMString& detail) {
    PMString message = Translated(key);
    ReplaceFirstInString(message, PMString("~1"), detail);
    return message;
}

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

void RevealFile(const PMString& path) {
    IHostEnvironment* environment = Environment();
    if (!path.empty() && environment)
        environment->OpenBrowser(FolderAddress(path.ToUTF8()));
}

std::vector<FileFilter> TextFileFilters() {
    std::vector<FileFilter> filters;
    for (const char* extension : {kCSVExtension, "txt", "text", "tdf", "dat", "mer"})
        filters.push_back({PMString(kCSVFileType), {extension}});
    return filters;
}

std::vector<FileFilter> ExcelFileFilters() {
    return {{PMString(kXLSXFilterLabel), {"xlsx"}},
            {PMString(kXLSFilterLabel), {"xls"}},
            {PMString(kXLSMFilterLabel), {"xlsm"}}};
}

std::vector<FileFilter> TextSaveFilters() {
    return {{PMString(kCSVFileType), {kCSVExtension}}};
}

std::vector<FileFilter> ExcelSaveFilters() {
    return {{PMString(kXLSXFilterLabel), {"xlsx"}},
            {PMString(kXLSMFilterLabel), {"xlsm"}},
            {PMString(kXLSFilterLabel), {"xls"}}};
}

std::optional<IDFile> ChooseTextFile() {
    return ChooseOpenFile(TextFileFilters());
}

std::optional<IDFile> ChooseExcelFile() {
    return ChooseOpenFile(ExcelFileFilters());
}

std::optional<IDFile> ChooseSaveFile(const IDFile& defaultFile, std::span<const FileFilter> filters) {
    IHostEnvironment* environment = Environment();
    if (!environment)
        return std::nullopt;
    const auto chosen = environment->ChooseFile(FileChoice::Save, Translated("0x8CF00kTFEEDSaveAsTextKey"),
                                                defaultFile.GetPath().ToUTF8(), filters);
    if (!chosen || chosen->empty())
        return std::nullopt;
    return IDFile(std::filesystem::path(*chosen));
}

} // namespace textfeedui
