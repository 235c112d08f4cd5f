// The cloud services' answers, read by the two cloud providers. The first byte picks the service,
// whether a table (or named range) is read, which request gets the answer, its status, and whether a
// cell is written back; the rest is the answer's body. Every other request gets the service's own
// well-formed answer.
#include "CloudServices.h"

#include <cstddef>
#include <cstdint>

namespace {

/// A part of the path of each request that a read or a write makes, in the order they are made.
constexpr const char* kGoogleRequests[] = {"/drive/v3/files", "/v4/spreadsheets/ss-cat", "/values/",
                                           "values:batchUpdate", "/token"};
constexpr const char* kGraphRequests[] = {"/search(", "/createSession",    "/worksheets",
                                          "/tables",  "/usedRange",        "/range",
                                          "/$batch",  "/oauth2/v2.0/token"};

struct SignedIn {
    std::string accessToken, tokenType, refreshToken;
};

SignedIn SignIn(CloudServices& services, bool isGoogle) {
    const InterfacePtr<IPMUnknown> boss = CloudServices::NewSource(isGoogle);
    IQVCloudProcessor& processor = CloudServices::Processor(boss);
    processor.OpenSignInPage();
    std::string code = services.Service(isGoogle).IssueCode(services.LastPage());
    for (std::size_t at = 0; (at = code.find_first_of("/+", at)) != std::string::npos;)
        code.replace(at, 1, code[at] == '/' ? "%2F" : "%2B");
    PMString error;
    processor.FinishSignIn("GET /?code=" + code + "&state=" + services.LastState() + " HTTP/1.1\r\n\r\n",
                           error);
    const IQVCloudDataProviderData& settings = CloudServices::Settings(boss);
    return {settings.GetAccessToken(), settings.GetTokenType(), settings.GetRefreshToken()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CloudServices* services = new CloudServices();
    static const SignedIn kSignedIn[] = {SignIn(*services, false), SignIn(*services, true)};
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const bool isGoogle = choice & 1;
    const std::size_t step = (choice >> 2) & 7;
    const char* part = isGoogle ? kGoogleRequests[step % std::size(kGoogleRequests)] : kGraphRequests[step];
    const int status = (choice & 0x80) ? ((choice & 0x40) ? 401 : 400) : 200;
    loopback::LoopbackService& service = services->Service(isGoogle);
    service.FailNext(part, status, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    const InterfacePtr<IPMUnknown> boss = CloudServices::NewSource(isGoogle, choice & 2);
    IQVCloudDataProviderData& settings = CloudServices::Settings(boss);
    settings.SetAccessToken(kSignedIn[isGoogle].accessToken);
    settings.SetTokenType(kSignedIn[isGoogle].tokenType);
    settings.SetRefreshToken(kSignedIn[isGoogle].refreshToken);
    InterfacePtr<IQVDataProvider> provider(boss);
    InterfacePtr<IQVRecordSet> records(boss);
    InterfacePtr<IQVFieldList> fields(boss);
    PMString error;
    const ProviderResult read = provider->ReadRecords(records.get(), fields.get(), OpenMode::Read, &error);
    if (read == ProviderResult::Done && (choice & 0x20) && records->GetCount() > 0 &&
        fields->GetCount() > 0) {
        IQVRecord* edited = records->GetRecord(0);
        const PMString value("changed");
        edited->SetFieldText(0, value.view(), FieldChange::Edit);
        (void)provider->WriteBackRecords(*records, WriteOptions::Data);
    }
    service.ClearFaults();
    services->host->Forget();
    return 0;
}
