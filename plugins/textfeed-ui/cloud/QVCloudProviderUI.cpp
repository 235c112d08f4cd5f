// The user interfaces of the two cloud providers, Google Sheets and Excel Online, each added to its
// provider's boss. They have no file to choose or relink; their dialog signs in and picks the book, the
// sheet and the range. They differ only in their settings, their worker and their dialog.
#include "cloud/CloudDialogView.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "frame/PreparedDialog.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"

namespace textfeedui {
namespace {

/// Opens the provider's dialog on a copy of the data source's settings and fields. Done when the person
/// confirmed; Cancelled when not, or when something is missing.
template <typename Settings, typename Worker>
UIResult ShowCloudProviderDialog(ClassID dialogBoss, const CloudDialogTable& table, IQVDataProvider& provider,
                                 DialogMode mode) {
    const auto prepared =
        PrepareDialog<Settings, Worker>(dialogBoss, CloudDialogDeclaration(table), provider, mode);
    if (!prepared)
        return UIResult::Cancelled;
    const auto& [dialog, settings, worker, data] = *prepared;
    data->SetDialogMode(mode);
    // The dialog's worker lists the account afresh.
    worker->PrepareConnection();
    dialog->RunModal();
    return data->GetConfirmation() == -1 ? UIResult::Done : UIResult::Cancelled;
}

struct GoogleDocsProvider {
    using Settings = IQVGoogleDocsDataProviderData;
    using Worker = IQVGoogleDocsDataProviderProcessor;
    static constexpr ClassID kDialogBoss = kGoogleDocsDialogBoss;
    static constexpr const CloudDialogTable& kTable = kGoogleDialogTable;
};

struct MSOfficeProvider {
    using Settings = IQVMSOfficeDataProviderData;
    using Worker = IQVMSOfficeDataProviderProcessor;
    static constexpr ClassID kDialogBoss = kMSOfficeDialogBoss;
    static constexpr const CloudDialogTable& kTable = kMSOfficeDialogTable;
};

template <class Provider> class CloudProviderUI final : public CPMUnknown<IQVUIDataProvider> {
public:
    using CPMUnknown::CPMUnknown;

    UIResult ChooseSourceFile() override { return UIResult::Done; }

    UIResult NewDataSource() override { return Show(DialogMode::New); }

    UIResult ModifyDataSource() override {
        Show(DialogMode::Modify);
        return UIResult::Done;
    }

    int32 UpdateDataSource(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode) override {
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!provider)
            return static_cast<int32>(UIResult::MissingInterface);
        return static_cast<int32>(provider->ReadRecords(records, fields, mode, nullptr));
    }

    int32 WriteBackDataSource(const IQVRecordSet& records) override {
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!provider)
            return static_cast<int32>(UIResult::MissingInterface);
        const ProviderResult result = provider->WriteBackRecords(records, WriteOptions::Data);
        // The cells the service did not take keep their changes: the person is told once.
        for (const auto& record : records.Records()) {
            if (record->IsChanged() && record->GetState() != RecordState::Deleted) {
                CAlert::InformationAlert(view::Key("0x8CF00kTFEEDSomeFieldsNotUpdatedKey"));
                break;
            }
        }
        return static_cast<int32>(result);
    }

    UIResult RelinkDataSource(PMString&) override { return UIResult::Done; }

private:
    UIResult Show(DialogMode mode) {
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (!provider)
            return UIResult::MissingInterface;
        return ShowCloudProviderDialog<typename Provider::Settings, typename Provider::Worker>(
            Provider::kDialogBoss, Provider::kTable, *provider, mode);
    }
};

using QVGoogleDocsDataProviderUI = CloudProviderUI<GoogleDocsProvider>;
using QVMSOfficeDataProviderUI = CloudProviderUI<MSOfficeProvider>;

} // namespace
} // namespace textfeedui

using textfeedui::QVGoogleDocsDataProviderUI;
using textfeedui::QVMSOfficeDataProviderUI;
QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderUI, IQVUIDataProvider,
                           textfeedui::kQVGoogleDocsDataProviderUIImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderUI, IQVUIDataProvider,
                           textfeedui::kQVMSOfficeDataProviderUIImpl)
