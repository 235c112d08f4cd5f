#pragma once
// The part of a data provider that does not depend on its source: the alert flag, the error text, the
// fields it cannot add, the stored defaults. The text provider derives from it, and so do its twins.

#include "core/api/IQVDataProvider.h"
#include "host/api/CPMUnknown.h"
#include "host/api/InterfacePtr.h"

class QVCDataProvider : public CPMUnknown<IQVDataProvider> {
public:
    using CPMUnknown::CPMUnknown;

    bool GetShowErrorAlerts() const override { return showErrorAlerts_; }
    void SetShowErrorAlerts(bool show) override { showErrorAlerts_ = show; }
    const PMString& GetErrorString() const override { return errorString_; }
    void SetErrorString(const PMString& text) override;

    /// The fields are the source's: a provider cannot add or remove them.
    ErrorCode AddField(const PMString& name, const PMString& value, NewFieldOptions options) override;
    ErrorCode RemoveField(const PMString& name) override;
    ErrorCode ApplyOptionList(const std::vector<WideString>& keys,
                              const std::vector<WideString>& values) override;

    /// Applies every entry of the workspace's settings group named by the provider ID as an option.
    void ApplyStoredDefaults() override;

    /// Only the workbook provider imports and exports tables.
    std::optional<QVTable> ImportExcelTable(PMString& errorText, const PMString* sheet) override;
    bool ExportToExcel(const IDFile& file, const QVTable* table, PMString& errorText) override;

protected:
    /// An interface of the provider's own boss: its settings, its worker, the core's lists.
    template <typename Interface> InterfacePtr<Interface> Own() const {
        return InterfacePtr<Interface>(Boss());
    }
    /// An option's flag value: "true", "yes" or "1" in any case.
    static bool IsTrue(const WideString& value);

    // The settings exchange: "provider" first, then each setting read with its getter, exchanged under
    // its key and stored back with its setter, so that one pass both saves and loads.
    void ExchangeProviderID(IQVSettingsWriter& writer) const {
        PMString provider(GetProviderID());
        writer.ExchangeKeyText(PMString("provider"), provider, SettingRole::Identity);
    }
    /// The text that names the source: the file.
    template <typename Settings>
    static void ExchangeKeyText(IQVSettingsWriter& writer, const char* key, Settings& settings,
                                const PMString& (Settings::*get)() const,
                                void (Settings::*set)(const PMString&)) {
        PMString value = (settings.*get)();
        writer.ExchangeKeyText(PMString(key), value, SettingRole::Identity);
        (settings.*set)(value);
    }
    template <typename Settings>
    static void ExchangeText(IQVSettingsWriter& writer, const char* key, SettingRole role, Settings& settings,
                             const PMString& (Settings::*get)() const,
                             void (Settings::*set)(const PMString&)) {
        PMString value = (settings.*get)();
        writer.ExchangeText(PMString(key), value, role);
        (settings.*set)(value);
    }
    template <typename Settings>
    static void ExchangeFlag(IQVSettingsWriter& writer, const char* key, SettingRole role, Settings& settings,
                             bool (Settings::*get)() const, void (Settings::*set)(bool)) {
        bool16 value = (settings.*get)() ? 1 : 0;
        writer.ExchangeFlag(PMString(key), value, role);
        (settings.*set)(value != 0);
    }

private:
    bool showErrorAlerts_ = true;
    PMString errorString_;
};
