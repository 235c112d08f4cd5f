// The workers of the two cloud providers: one body, each with its service's half.
#include "cloud/CloudBackends.h"
#include "cloud/CloudErrors.h"
#include "cloud/CloudRecords.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/InterfacePtr.h"
#include "host/api/Registration.h"
#include "provider/FieldOptions.h"
#include "shared/api/QVError.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"

#include <algorithm>
#include <optional>

namespace cloud {
namespace {

static_assert(kQVGoogleAuthConsentNeeded == textfeed::kSignInAgainWithConsent);

template <typename Interface, typename Settings> class QVCloudProcessor : public CPMUnknown<Interface> {
public:
    using MakeBackend = std::unique_ptr<CloudBackend> (*)(QVCloudConnection&);

    QVCloudProcessor(IPMUnknown* boss, const ServiceTable& table, MakeBackend make)
        : CPMUnknown<Interface>(boss), table_(table), connection_(table), backend_(make(connection_)) {}

    void PrepareConnection() override { backend_->Drop(); }

    std::string GetAccountName(std::string& detail) override {
        TokensIn();
        std::string name = connection_.GetUserName(detail);
        TokensOut();
        return name;
    }

    ErrorCode RefreshAccount(PMString& errorText) override {
        try {
            TokensIn();
            backend_->Refresh();
            TokensOut();
            return kSuccess;
        } catch (const QVError& error) {
            TokensOut();
            errorText = error.GetMessage();
            return error.GetCode();
        }
    }

    std::vector<std::string> GetBookNames() const override { return backend_->BookNames(); }

    std::vector<std::string> GetSheetNames(const std::string& book) override {
        return Listed([&] { return backend_->SheetNames(book); });
    }

    std::vector<std::string> GetNamedRanges(const std::string& book, const std::string& sheet) override {
        return Listed([&] { return backend_->NamedRanges(book, sheet); });
    }

    bool ReadCloudRecords(IQVRecordSet* records, IQVFieldList* fields, bool preview,
                          PMString* errorText) override;
    bool WriteCloudRecords(const IQVRecordSet& records, PMString* errorText) override;

    void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const override {
        CopyFieldOptionsByName(target, source);
    }

    bool OpenSignInPage() override {
        try {
            pendingState_ = NewSignInState();
            pendingProof_ = NewProofKey();
            connection_.OpenAuthenticationInBrowser(pendingState_, pendingProof_.challenge, askConsent_);
            return true;
        } catch (const QVError& error) {
            pendingState_.clear();
            pendingProof_ = {};
            CAlert::ErrorAlert(error.GetMessage());
            return false;
        }
    }

    bool IsSignInRedirect(std::string_view requestHead) const override {
        if (pendingState_.empty())
            return false;
        const RedirectRequest redirect = ParseRedirectRequest(requestHead);
        return redirect.found && redirect.state == pendingState_;
    }

    ErrorCode FinishSignIn(const std::string& request, PMString& errorText) override {
        // The state and the proof key are good for one answer only.
        const std::string state = std::exchange(pendingState_, std::string());
        const ProofKey proof = std::exchange(pendingProof_, ProofKey());
        QVCloudConnection signIn(table_);
        const ErrorCode result = signIn.Authenticate(request, state, proof.verifier, errorText);
        if (result != kSuccess)
            return result;
        // Google sends a refresh token only when the person consents; a source without one would not
        // outlive its first access token, so the sign-in is made once more, asking for consent.
        const auto settings = GetSettings();
        if (table_.service == Service::Google && signIn.GetRefreshToken().empty() && !askConsent_ &&
            (!settings || settings->GetRefreshToken().empty())) {
            askConsent_ = true;
            const QVError consent(kQVGoogleAuthConsentNeeded);
            errorText = consent.GetMessage();
            return consent.GetCode();
        }
        askConsent_ = false;
        StoreSignIn(signIn);
        return kSuccess;
    }

protected:
    InterfacePtr<Settings> GetSettings() const { return InterfacePtr<Settings>(this->Boss()); }

    void StoreSignIn(const QVCloudConnection& signIn) {
        if (const auto settings = GetSettings()) {
            settings->SetAccessToken(signIn.GetAccessToken());
            settings->SetTokenType(signIn.GetTokenType());
            if (!signIn.GetRefreshToken().empty())
                settings->SetRefreshToken(signIn.GetRefreshToken());
        }
    }

    QVCloudConnection& Connection() { return connection_; }

private:
    /// Starts an operation with the stored tokens.
    void TokensIn() {
        connection_.ResetWaits();
        if (const auto settings = GetSettings()) {
            connection_.SetAccessToken(settings->GetAccessToken());
            connection_.SetTokenType(settings->GetTokenType());
            connection_.SetRefreshToken(settings->GetRefreshToken());
        }
    }
    /// A refreshed access token goes back to the settings, so that the next use need not refresh. A
    /// refresh token that the service rotated takes the place of the old one and is stored at once.
    void TokensOut() {
        const auto settings = GetSettings();
        if (!settings)
            return;
        settings->SetAccessToken(connection_.GetAccessToken());
        settings->SetTokenType(connection_.GetTokenType());
        if (connection_.GetRefreshToken().empty() ||
            connection_.GetRefreshToken() == settings->GetRefreshToken())
            return;
        settings->SetRefreshToken(connection_.GetRefreshToken());
        if (const InterfacePtr<IQVDataSourceState> source(this->Boss()); source) {
            PMString ignored;
            source->ApplyChanges(ChangeKind::DataSourceSettings, ignored);
        }
    }

    template <typename List> std::vector<std::string> Listed(List list) {
        try {
            TokensIn();
            auto names = list();
            TokensOut();
            return names;
        } catch (const QVError& error) {
            TokensOut();
            CAlert::ErrorAlert(error.GetMessage());
            return {};
        }
    }

    const ServiceTable& table_;
    QVCloudConnection connection_;
    std::unique_ptr<CloudBackend> backend_;
    std::string pendingState_;
    ProofKey pendingProof_;
    /// The next sign-in page asks for consent again.
    bool askConsent_ = false;
};

template <typename Interface, typename Settings>
bool QVCloudProcessor<Interface, Settings>::ReadCloudRecords(IQVRecordSet* records, IQVFieldList* fields,
                                                             bool preview, PMString* errorText) {
    const auto settings = GetSettings();
    if (!records || !fields || !settings)
        return false;
    fields->Clear();
    records->Clear();
    try {
        TokensIn();
        const std::vector<CloudSheet*> sheets = backend_->ReadSheets(*settings, preview);
        const RecordOptions options{preview, settings->GetIgnoreSingleCellRows()};
        bool done = false;
        if (settings->GetSheet().empty()) {
            done = ReadCloudAllSheets(sheets, *records, *fields, options);
        } else {
            BuildCloudFieldDefinitions(BuildCloudHeaderNames(*sheets.front()), *fields);
            done = ReadCloudRangeRecords(*sheets.front(), *records, *fields, options, -1);
        }
        TokensOut();
        return done;
    } catch (const QVError& error) {
        TokensOut();
        records->Clear();
        fields->Clear();
        if (errorText)
            *errorText = error.GetMessage();
        CAlert::ErrorAlert(error.GetMessage());
        return false;
    }
}

template <typename Interface, typename Settings>
bool QVCloudProcessor<Interface, Settings>::WriteCloudRecords(const IQVRecordSet& records,
                                                              PMString* errorText) {
    const auto settings = GetSettings();
    const InterfacePtr<IQVFieldList> fields(this->Boss());
    if (!settings)
        return false;
    std::vector<IQVRecord*> changed;
    for (const InterfacePtr<IQVRecord>& record : records.Records()) {
        if (record->GetState() != RecordState::Deleted && record->IsChanged())
            changed.push_back(record.get());
    }
    if (changed.empty() || !fields)
        return true;

    struct EndWrite {
        CloudBackend& backend;
        bool begun = false;
        ~EndWrite() {
            if (begun)
                backend.EndWrite();
        }
    } endWrite{*backend_};
    try {
        const std::vector<int32> keys = fields->GetKeyFieldIndexes();
        for (const int32 key : keys) {
            const IQVFieldDefinition* definition = fields->GetFieldDefinition(key);
            if (definition && definition->IsCustom())
                throw QVError(table_.codes.writeBackCustomField);
        }
        // Without a key no record can be matched to its row: nothing could be written.
        if (keys.empty())
            throw QVError(table_.codes.writeBackNoKeyField);
        // The sheet-name field picks the sheet only when every sheet was read.
        const int32 sheetNameIndex =
            settings->GetSheet().empty() ? fields->IndexOfField(PMString(kSheetNameField)) : -1;
        if (sheetNameIndex >= 0) {
            std::stable_sort(changed.begin(), changed.end(), [&](IQVRecord* left, IQVRecord* right) {
                return left->GetFieldText(sheetNameIndex) < right->GetFieldText(sheetNameIndex);
            });
        }

        TokensIn();
        backend_->BeginWrite(*settings);
        endWrite.begun = true;
        CloudSheet* sheet = nullptr;
        std::string current;
        std::vector<int32> columns;
        std::vector<uint32> keyColumns;
        for (IQVRecord* record : changed) {
            std::optional<std::string> wanted;
            if (sheetNameIndex >= 0) {
                if (sheetNameIndex >= record->GetFieldCount())
                    throw QVError(SourcePlace::Here());
                wanted = record->GetField(sheetNameIndex).GetText().ToUTF8();
            } else if (!sheet) {
                wanted = settings->GetSheet();
            }
            if (wanted && (!sheet || *wanted != current)) {
                current = *wanted;
                sheet = &backend_->LoadSheet(current, *settings);
                columns = CloudColumnMap(BuildCloudHeaderNames(*sheet), *fields, sheet->firstColumn);
                keyColumns.clear();
                for (const int32 key : keys) {
                    const int32 column =
                        key >= 0 && std::size_t(key) < columns.size() ? columns[std::size_t(key)] : -1;
                    keyColumns.push_back(column >= 0 ? uint32(column) : kNoRow);
                }
            }
            const uint32 row = sheet->FindRowForRecord(*record, keyColumns);
            if (row == kNoRow)
                continue;
            for (int32 index = 0; index < record->GetFieldCount(); ++index) {
                const IQVRecordField field = record->GetField(index);
                if (!field.IsChanged() || std::size_t(index) >= columns.size() ||
                    columns[std::size_t(index)] < 0)
                    continue;
                const auto column = uint32(columns[std::size_t(index)]);
                sheet->updates.push_back({field, row, column, sheet->CellAddressInRange(row + 1, column),
                                          field.GetText().ToUTF8()});
            }
        }
        const std::size_t givenUp = backend_->WriteUpdates();
        TokensOut();
        if (givenUp > 0) {
            throw QVError(
                table_.codes.messageError,
                PMString(std::to_string(givenUp) + " changed cells were not confirmed and stay marked."));
        }
        return true;
    } catch (const QVError& error) {
        TokensOut();
        if (errorText)
            *errorText = error.GetMessage();
        CAlert::ErrorAlert(error.GetMessage());
        return false;
    }
}

class QVGoogleDocsDataProviderProcessor final
    : public QVCloudProcessor<IQVGoogleDocsDataProviderProcessor, IQVGoogleDocsDataProviderData> {
public:
    explicit QVGoogleDocsDataProviderProcessor(IPMUnknown* boss)
        : QVCloudProcessor(boss, GoogleTable(), &MakeGoogleBackend) {}

    bool OpenGoogleSheetsPage() override {
        const auto settings = GetSettings();
        if (settings)
            Connection().SetRefreshToken(settings->GetRefreshToken());
        const bool opened = Connection().OpenGoogleSheetsPage();
        if (opened && settings) {
            settings->SetAccessToken(Connection().GetAccessToken());
            settings->SetTokenType(Connection().GetTokenType());
        }
        return opened;
    }
};

class QVMSOfficeDataProviderProcessor final
    : public QVCloudProcessor<IQVMSOfficeDataProviderProcessor, IQVMSOfficeDataProviderData> {
public:
    explicit QVMSOfficeDataProviderProcessor(IPMUnknown* boss)
        : QVCloudProcessor(boss, MicrosoftTable(), &MakeGraphBackend) {}

    ErrorCode SignInWithListener(PMString& errorText, std::chrono::milliseconds timeLimit) override {
        QVCloudConnection signIn(MicrosoftTable());
        try {
            const ErrorCode result = signIn.AuthenticateWithListener(errorText, timeLimit);
            if (result == kSuccess)
                StoreSignIn(signIn);
            return result;
        } catch (const QVError& error) {
            errorText = error.GetMessage();
            return error.GetCode();
        }
    }
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderProcessor, IQVGoogleDocsDataProviderProcessor,
                           textfeed::kQVGoogleDocsProcessorImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderProcessor, IQVMSOfficeDataProviderProcessor,
                           textfeed::kQVMSOfficeProcessorImpl)

} // namespace cloud
