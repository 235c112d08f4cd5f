// The user interfaces of the two file providers, delimited text and Excel workbooks, each added to its
// provider's boss: the core asks them to choose, create, change, read again, save and relink a data
// source. They differ only in their settings, their file chooser, their dialog and their writer.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVUtilities.h"
#include "fileui/FileProviderDialogs.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace textfeedui {
namespace {

ModifierKeys HeldKeys() {
    const ISession* session = GetExecutionContextSession();
    return session ? session->GetEnvironment().GetModifierKeys() : ModifierKeys{};
}

/// Whether the data source holds edits that a read would lose.
bool HasPendingChanges(const IPMUnknown* boss) {
    const InterfacePtr<IQVRecordSet> records(boss);
    if (!records)
        return false;
    for (const auto& record : records->Records()) {
        if (record->IsChanged() || record->GetState() == RecordState::Deleted)
            return true;
    }
    return false;
}

bool FileExists(const PMString& path) {
    const auto fileUtils = QueryUtils<IQVFileUtils>();
    return fileUtils ? fileUtils->FileExists(fileUtils->PathToIDFile(path)) : IDFile(path).Exists();
}

PMString FileNameOf(const PMString& path) {
    const auto fileUtils = QueryUtils<IQVFileUtils>();
    return fileUtils ? fileUtils->GetFileName(path) : IDFile(path).GetFileName();
}

PMString PathText(const IDFile& file) {
    PMString path = file.GetPath();
    path.SetTranslatable(false);
    return path;
}

int32 SavingError() {
    CAlert::ErrorAlert(view::Key("0x8CF00kTFEEDErrorSavingFile"));
    return static_cast<int32>(UIResult::Cancelled);
}

struct TextProvider {
    using Settings = IQVTextfeedData;
    static std::optional<IDFile> Choose() { return ChooseTextFile(); }
    static std::vector<FileFilter> SaveFilters() { return TextSaveFilters(); }
    static UIResult Show(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose) {
        return ShowTextProviderDialog(provider, path, purpose);
    }
    static int32 Write(const IPMUnknown* boss, const IDFile& file, const IQVRecordSet& records,
                       WriteOptions options) {
        const InterfacePtr<IQVTextfeedProcessor> worker(boss);
        if (!worker || worker->WriteTextFile(file, records, options) != WriteResult::Written)
            return SavingError();
        return static_cast<int32>(UIResult::Done);
    }
};

struct ExcelProvider {
    using Settings = IQVExcelDataProviderData;
    static std::optional<IDFile> Choose() { return ChooseExcelFile(); }
    static std::vector<FileFilter> SaveFilters() { return ExcelSaveFilters(); }
    static UIResult Show(IQVDataProvider& provider, const PMString& path, DialogPurpose purpose) {
        return ShowExcelProviderDialog(provider, path, purpose);
    }
    static int32 Write(const IPMUnknown* boss, const IDFile& file, const IQVRecordSet& records,
                       WriteOptions options) {
        const InterfacePtr<IQVExcelDataProviderProcessor> worker(boss);
        if (!worker)
            return SavingError();
        PMString error;
        const ExcelWriteResult written = worker->WriteWorkbook(file, records, options, &error);
        if (written == ExcelWriteResult::Written)
            return static_cast<int32>(UIResult::Done);
        if (error.empty())
            return SavingError();
        // The writer's own reason is shown as it stands.
        CAlert::ErrorAlert(error);
        return static_cast<int32>(written);
    }
};

template <class Provider> class FileProviderUI final : public CPMUnknown<IQVUIDataProvider> {
public:
    using CPMUnknown::CPMUnknown;
    using Settings = typename Provider::Settings;

    UIResult ChooseSourceFile() override {
        auto file = Provider::Choose();
        if (!file)
            return UIResult::Cancelled;
        chosenFile_ = std::move(*file);
        return UIResult::Done;
    }

    UIResult NewDataSource() override {
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!provider)
            return UIResult::MissingInterface;
        return Provider::Show(*provider, PathText(chosenFile_), DialogPurpose::NewSource);
    }

    UIResult ModifyDataSource() override {
        if (const InterfacePtr<IQVDataProvider> provider{Boss()})
            Provider::Show(*provider, provider->GetSourceDescription(), DialogPurpose::ModifySource);
        return UIResult::Done;
    }

    int32 UpdateDataSource(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode) override {
        const InterfacePtr<Settings> settings(Boss());
        if (!settings)
            return static_cast<int32>(UIResult::MissingInterface);
        const InterfacePtr<IQVDataSourceState> state(Boss());
        const PMString path = settings->GetFile();
        if (HeldKeys().shift && state && HasPendingChanges(Boss())) {
            // A read would lose the edits: only another file is read, and only when the person picks one.
            CAlert::InformationAlert(view::Key("0x53500kTFEEDOnlyChangesAfterSuccess"));
            if (!RelinkSourceFile())
                return static_cast<int32>(UIResult::Cancelled);
        } else if (!FileExists(path)) {
            CAlert::InformationAlert(TranslatedWith("0x53500kTFEEDLocateAnotherFile", path));
            if (!RelinkSourceFile())
                return static_cast<int32>(UIResult::Cancelled);
        }
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!provider)
            return static_cast<int32>(UIResult::MissingInterface);
        return static_cast<int32>(provider->ReadRecords(records, fields, mode, nullptr));
    }

    int32 WriteBackDataSource(const IQVRecordSet& records) override {
        const WriteOptions options =
            HeldKeys().optionAlt ? WriteOptions::IncludeCustomFields : WriteOptions::Data;
        const InterfacePtr<IQVDataSourceState> state(Boss());
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!state || !provider)
            return SavingError();
        const auto file = ChooseSaveFile(IDFile(provider->GetSourceDescription()), Provider::SaveFilters());
        if (!file)
            return static_cast<int32>(UIResult::Cancelled);
        return Provider::Write(Boss(), *file, records, options);
    }

    UIResult RelinkDataSource(PMString& fileName) override {
        if (!RelinkSourceFile())
            return UIResult::Cancelled;
        const InterfacePtr<Settings> settings(Boss());
        fileName = FileNameOf(settings->GetFile());
        return UIResult::Done;
    }

private:
    bool RelinkSourceFile() {
        const InterfacePtr<Settings> settings(Boss());
        if (!settings)
            return false;
        const auto file = Provider::Choose();
        if (!file)
            return false;
        settings->SetFile(PathText(*file));
        return true;
    }

    IDFile chosenFile_;
};

using QVTextfeedUI = FileProviderUI<TextProvider>;
using QVExcelDataProviderUI = FileProviderUI<ExcelProvider>;

} // namespace
} // namespace textfeedui

using textfeedui::QVExcelDataProviderUI;
using textfeedui::QVTextfeedUI;
QV_REGISTER_IMPLEMENTATION(QVTextfeedUI, IQVUIDataProvider, textfeedui::kQVTextfeedUIImpl)
QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderUI, IQVUIDataProvider, textfeedui::kQVExcelDataProviderUIImpl)
