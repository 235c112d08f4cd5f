// The services of the plug-in: its two file providers, found by provider ID, and its error texts.
#include "cloud/CloudErrors.h"
#include "host/api/CPMUnknown.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "textfeed/api/TextfeedIDs.h"

#include <array>

namespace {

using QVTextfeedServiceRegister = CServiceProvider<textfeed::kQVProviderServiceID>;
using QVExcelDataProviderServiceRegister = CServiceProvider<textfeed::kQVProviderServiceID>;
using QVTextfeedErrorStringRegister = CServiceProvider<kErrorStringService>;

/// The texts of the block's error codes. The delimited-text provider reports its failures as texts of
/// its own; the codes are those of the providers that speak to web services.
constexpr const auto& kErrorTexts = cloud::kErrorTexts;

class QVTextfeedErrorStringService final : public CErrorStringService {
public:
    explicit QVTextfeedErrorStringService(IPMUnknown* boss)
        : CErrorStringService(boss, textfeed::kPrefix, kErrorTexts) {}
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVTextfeedServiceRegister, IK2ServiceProvider,
                           textfeed::kQVTextfeedServiceRegisterImpl)
QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderServiceRegister, IK2ServiceProvider,
                           textfeed::kQVExcelDataProviderServiceRegisterImpl)
QV_REGISTER_IMPLEMENTATION(QVTextfeedErrorStringRegister, IK2ServiceProvider,
                           textfeed::kQVTextfeedErrorStringRegisterImpl)
QV_REGISTER_IMPLEMENTATION(QVTextfeedErrorStringService, IErrorStringService,
                           textfeed::kQVTextfeedErrorStringServiceImpl)
