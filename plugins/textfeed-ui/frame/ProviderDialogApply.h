#pragma once
// What OK does in every provider dialog once its fields are valid: a new data source gets the dialog's
// settings and fields and is added to the workspace and read; an existing one gets the settings and
// takes the change up. The dialogs differ only in their settings interface.

#include "core/api/IQVDataSourceState.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "table/FieldTable.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

namespace textfeedui {

/// The data source's settings become a copy of the dialog's; false when either is missing.
template <typename Settings> bool ApplyDialogData(const IPMUnknown* dialogBoss) {
    const InterfacePtr<Settings> settings(dialogBoss);
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<Settings> sourceSettings(source.get());
    if (!settings || !sourceSettings)
        return false;
    sourceSettings->CopyFrom(*settings);
    sourceSettings->SetName(settings->GetName());
    return true;
}

/// Creates the new data source under the name; the name widget when it could not be, which keeps
/// the dialog open with nothing left behind.
template <typename Settings> WidgetID CreateDataSource(const IPMUnknown* dialogBoss, const PMString& name) {
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<Settings> settings(dialogBoss);
    if (!source || !settings)
        return kNameWidgetID;
    settings->SetName(name);
    ApplyDialogData<Settings>(dialogBoss);
    ApplyDialogOptions(dialogBoss);
    return AddAndOpenDataSource(dialogBoss, name) ? WidgetID() : kNameWidgetID;
}

/// Hands the dialog's settings to the existing data source. A failed commit is told, and the dialog
/// still closes: the settings are the data source's now.
template <typename Settings> void ChangeDataSource(const IPMUnknown* dialogBoss) {
    if (!ApplyDialogData<Settings>(dialogBoss))
        return;
    const auto source = DataSourceOf(dialogBoss);
    if (const InterfacePtr<IQVDataSourceState> state{source.get()}) {
        PMString message;
        if (state->ApplyChanges(ChangeKind::ProviderSettings, message) != kSuccess && !message.empty())
            CAlert::ErrorAlert(message);
    }
}

} // namespace textfeedui
