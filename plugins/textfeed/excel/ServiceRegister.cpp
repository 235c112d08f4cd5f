// The Excel provider is found by its provider ID among the file providers.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "textfeed/api/TextfeedIDs.h"

namespace {

class QVExcelDataProviderServiceRegister final : public CPMUnknown<IK2ServiceProvider> {
public:
    using CPMUnknown::CPMUnknown;
    ServiceID GetServiceID() const override { return textfeed::kQVProviderServiceID; }
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderServiceRegister, IK2ServiceProvider,
                           textfeed::kQVExcelDataProviderServiceRegisterImpl)
