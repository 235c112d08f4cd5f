#pragma once
// The part of a data provider that does not depend on its source: the alert flag, the error text, the
// fields it cannot add, the stored defaults; and over it, a provider whose options are one table.

#include "core/api/IQVDataProvider.h"
#include "provider/OptionTable.h"
#include "shared/api/QVCBossPart.h"

class QVCDataProvider : public QVCBossPart<IQVDataProvider> {
public:
    using QVCBossPart::QVCBossPart;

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
    /// "provider" first in the settings exchange.
    void ExchangeProviderID(IQVSettingsWriter& writer) const {
        PMString provider(GetProviderID());
        writer.ExchangeKeyText(PMString("provider"), provider, SettingRole::Identity);
    }

private:
    bool showErrorAlerts_ = true;
    PMString errorString_;
};

/// A provider whose options are one table over the settings on its boss (`Interface`, which derives from
/// the table's `Settings`): applying, reading back, listing and exchanging them are the table's loops.
template <typename Interface, typename Settings = Interface> class QVCTableProvider : public QVCDataProvider {
public:
    QVCTableProvider(IPMUnknown* boss, const OptionTable<Settings>& options)
        : QVCDataProvider(boss), options_(options) {}

    bool ApplyOption(const WideString& key, const WideString& value) override {
        const auto settings = Own<Interface>();
        return settings && options_.Apply(*settings, key, value);
    }
    bool GetOption(const WideString& key, WideString& value) const override {
        const auto settings = Own<Interface>();
        const std::optional<PMString> text = settings ? options_.Read(*settings, key) : std::nullopt;
        if (text)
            value = *text;
        return text.has_value();
    }
    void ListCurrentOptions(std::vector<OptionDescriptor>& list) const override {
        if (const auto settings = Own<Interface>())
            options_.List(*settings, list);
    }
    bool ExchangeSettings(IQVSettingsWriter& writer) override {
        const auto settings = Own<Interface>();
        if (!settings)
            return false;
        ExchangeProviderID(writer);
        options_.Exchange(writer, *settings);
        return true;
    }

    bool GetTemplateFlag() const override {
        const auto settings = Own<Interface>();
        return settings && settings->GetTemplate();
    }
    void SetTemplateFlag(bool isTemplate) override {
        if (auto settings = Own<Interface>())
            settings->SetTemplate(isTemplate);
    }

private:
    const OptionTable<Settings>& options_;
};
