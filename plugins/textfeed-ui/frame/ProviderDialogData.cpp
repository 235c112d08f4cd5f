#include "frame/ProviderDialogData.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"

namespace textfeedui {
namespace {

class ProviderDialogData final : public CPMUnknown<IQVProviderDialogData> {
public:
    using CPMUnknown::CPMUnknown;

    void SetDataSource(IQVDataProvider* provider) override { provider_ = InterfacePtr<IQVDataProvider>(provider); }
    IQVDataProvider* GetDataSource() const override { return provider_.get(); }
    void SetConfirmation(int32 value) override { confirmation_ = value; }
    int32 GetConfirmation() const override { return confirmation_; }

private:
    InterfacePtr<IQVDataProvider> provider_;
    int32 confirmation_ = 0;
};

} // namespace

InterfacePtr<IPMUnknown> DataSourceOf(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVProviderDialogData> data(dialogBoss);
    return InterfacePtr<IPMUnknown>(data ? data->GetDataSource() : nullptr);
}

} // namespace textfeedui

using textfeedui::ProviderDialogData;
QV_REGISTER_IMPLEMENTATION(ProviderDialogData, IQVProviderDialogData, textfeedui::kProviderDialogDataImpl)
