#pragma once
// A provider's dialog made on a boss of its own with a copy of the provider's settings and fields.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Dialogs.h"
#include "table/IQVProviderDialogData.h"

#include <optional>

namespace textfeedui {

template <typename Settings, typename Worker> struct PreparedDialog {
    InterfacePtr<IDialog> dialog;
    InterfacePtr<Settings> settings;
    InterfacePtr<Worker> worker;
    InterfacePtr<IQVProviderDialogData> data;
};

/// The dialog of that class and view for the provider's data source, unconfirmed; a source that is
/// modified lends the dialog its name. None when an interface is missing.
template <typename Settings, typename Worker>
std::optional<PreparedDialog<Settings, Worker>> PrepareDialog(ClassID boss,
                                                              const DialogDeclaration& declaration,
                                                              IQVDataProvider& provider, DialogMode mode) {
    auto dialog = CreateModalDialog(boss, declaration);
    const InterfacePtr<Settings> providerSettings(&provider);
    if (!dialog || !providerSettings)
        return std::nullopt;
    if (mode == DialogMode::Modify) {
        const InterfacePtr<IQVDataSourceState> state(&provider);
        if (!state)
            return std::nullopt;
        providerSettings->SetName(state->GetName());
    }
    InterfacePtr<Settings> settings(dialog);
    const InterfacePtr<IQVFieldList> fields(dialog);
    const InterfacePtr<IQVFieldList> providerFields(&provider);
    InterfacePtr<Worker> worker(dialog);
    InterfacePtr<IQVProviderDialogData> data(dialog);
    if (!settings || !fields || !providerFields || !worker || !data)
        return std::nullopt;
    settings->CopyFrom(*providerSettings);
    fields->CopyFrom(*providerFields);
    data->SetDataSource(&provider);
    data->SetConfirmation(0);
    return PreparedDialog<Settings, Worker>{std::move(dialog), std::move(settings), std::move(worker),
                                            std::move(data)};
}

} // namespace textfeedui
