#pragma once
// What a provider dialog's boss knows beyond its own settings: the data source it works for, and
// whether the person confirmed it. The field table reads the mode; the dialogs above it set it.

#include "core/api/IQVDataProvider.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

class IQVProviderDialogData : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeedui::kProviderDialogDataIID;

    /// The provider of the data source's boss; the dialog keeps a reference while it lives.
    virtual void SetDataSource(IQVDataProvider* provider) = 0;
    virtual IQVDataProvider* GetDataSource() const = 0;
    /// 0 while the dialog runs, -1 once it closed by OK.
    virtual void SetConfirmation(int32 value) = 0;
    virtual int32 GetConfirmation() const = 0;
    /// Whether the dialog makes a new data source or changes the one it works for; new at first.
    virtual void SetDialogMode(DialogMode mode) = 0;
    virtual DialogMode GetDialogMode() const = 0;
};

namespace textfeedui {

/// The boss of the data source that a dialog's boss works for, or null.
inline InterfacePtr<IPMUnknown> DataSourceOf(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVProviderDialogData> data(dialogBoss);
    return InterfacePtr<IPMUnknown>(data ? data->GetDataSource() : nullptr);
}

} // namespace textfeedui
