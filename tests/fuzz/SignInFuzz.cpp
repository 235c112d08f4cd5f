// The browser's redirect request at the end of a sign-in, as the listener reads it from its socket.
// The first byte picks the service. In the request, "STATE" stands for the state of the page just
// opened and "CODE" for a code the service has just issued, so that the exchange is reached too.
#include "CloudServices.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CloudServices* services = new CloudServices();
    if (size < 1)
        return 0;
    const bool isGoogle = data[0] & 1;
    std::string request(reinterpret_cast<const char*>(data + 1), size - 1);
    const InterfacePtr<IPMUnknown> boss = CloudServices::NewSource(isGoogle);
    IQVCloudProcessor& processor = CloudServices::Processor(boss);
    processor.OpenSignInPage();
    ReplaceAll(request, "STATE", services->LastState());
    if (request.find("CODE") != std::string::npos)
        ReplaceAll(request, "CODE", services->Service(isGoogle).IssueCode(services->LastPage()));
    PMString error;
    try {
        (void)processor.FinishSignIn(request, error);
    } catch (const std::exception&) {
        // A refused exchange raises the provider's error, which its caller reports.
    }
    services->host->Forget();
    return 0;
}
