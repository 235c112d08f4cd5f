/*
 * Holds what a provider dialog knows about its work and brings a new data source into the
 * workspace. Adding takes two steps, registering the source under a name and then opening it for
 * reading, and a failed second step undoes the first. The result decides whether CreateDataSource
 * lets the dialog close or points back to the name widget.
 */
#include "frame/ProviderDialogData.h"

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"

namespace textfeedui {
namespace {

class ProviderDialogData final : public CPMUnknown<IQVProviderDialogData> {
public:
    using CPMUnknown::CPMUnknown;

    void SetDataSource(IQVDataProvider* provider) override {
        provider_ = InterfacePtr<IQVDataProvider>(provider);
    }
    IQVDataProvider* GetDataSource() const override { return provider_.get(); }
    void SetConfirmation(int32 value) override { confirmation_ = value; }
    int32 GetConfirmation() const override { return confirmation_; }
    void SetDialogMode(DialogMode mode) override { mode_ = mode; }
    DialogMode GetDialogMode() const override { return mode_; }

private:
    InterfacePtr<IQVDataProvider> provider_;
    // PrepareDialog sets 0 for unconfirmed; FileDialogController sets -1 when its fields are
    // applied.
    int32 confirmation_ = 0;
    DialogMode mode_ = DialogMode::New;
};

} // namespace

bool AddAndOpenDataSource(const IPMUnknown* dialogBoss, const PMString& name) {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<IQVDataSourceState> state(source.get());
    if (!sources)
        return false;
    // Checked before anything is added, since without this interface the source could not be
    // opened afterwards.
    if (!state) {
        CAlert::ErrorAlert(PMString("Error Creating Datasource - #1232"));
        return false;
    }
    // The workspace refuses an empty name and one that is taken, with its reason.
    PMString message;
    if (sources->AddDataSource(source.get(), name, message) != kSuccess) {
        if (!message.empty())
            CAlert::ErrorAlert(message);
        return false;
    }
    if (state->OpenDataSource(OpenMode::Read, message) != kSuccess) {
        // The removal gets a text of its own, so that message still holds the reason of the failed
        // opening for the alert below.
        PMString ignored;
        sources->DeleteDataSource(name, ignored);
        if (!message.empty())
            CAlert::ErrorAlert(message);
        return false;
    }
    return true;
}

} // namespace textfeedui

using textfeedui::ProviderDialogData;
QV_REGISTER_IMPLEMENTATION(ProviderDialogData, IQVProviderDialogData, textfeedui::kProviderDialogDataImpl)
