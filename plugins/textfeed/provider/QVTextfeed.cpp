// The delimited-text provider: forwards to the settings and the worker on its boss.
#include "core/api/IQVUtilities.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/QVCDataProvider.h"
#include "shared/api/StringHelpers.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace {

/// The names of the encodings in options and stored settings, by format.
constexpr std::pair<TextFormat, const char*> kFormatNames[] = {
    {TextFormat::Platform, "ASCII"}, {TextFormat::UTF8, "UTF-8"}, {TextFormat::UTF16, "UTF-16"}};

std::optional<PMString> FormatName(TextFormat format) {
    for (const auto& [value, name] : kFormatNames) {
        if (value == format)
            return PMString(name);
    }
    return std::nullopt;
}

PMString Translated(const char* key) {
    PMString text(key);
    text.SetTranslatable(true);
    return text.Translate();
}

PMString FlagText(bool flag) {
    return PMString(flag ? "TRUE" : "FALSE");
}

class QVTextfeed final : public QVCDataProvider {
public:
    using QVCDataProvider::QVCDataProvider;

    void SetSourceFlags(uint16 flags) override {
        if (auto settings = Own<IQVTextfeedData>())
            settings->SetFlags(flags);
    }

    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode,
                               PMString* errorText) override {
        const auto settings = Own<IQVTextfeedData>();
        const auto processor = Own<IQVTextfeedProcessor>();
        if (!settings || !processor || !records)
            return ProviderResult::MissingInterface;
        PMString message;
        if (processor->LoadTextSourceFile()) {
            switch (processor->ParseTextFile(*records, fields, mode, &message)) {
            case ParseResult::Done:
                return ProviderResult::Done;
            case ParseResult::Cancelled:
                return ProviderResult::Cancelled;
            case ParseResult::Failed:
                break;
            }
        }
        // A file that cannot be read asks for another one; a parse error says where it went wrong.
        if (message.empty()) {
            message = Translated("0x53500kTFEEDLocateAnotherFile");
            ReplaceFirstInString(message, PMString("~1"), settings->GetFile());
        }
        SetErrorString(message);
        if (errorText)
            *errorText = message;
        return ProviderResult::Failed;
    }

    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions options) override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return ProviderResult::NoSettings;
        if (settings->GetFieldSeparator().empty() && settings->GetRecordSeparator().empty()) {
            settings->SetFieldSeparator(PMString("\t"));
            settings->SetRecordSeparator(PMString("\r"));
            settings->SetFormat(TextFormat::UTF8);
        }
        const auto fileUtils = QueryUtils<IQVFileUtils>();
        const IDFile file =
            fileUtils ? fileUtils->PathToIDFile(settings->GetFile()) : IDFile(settings->GetFile());
        const auto processor = Own<IQVTextfeedProcessor>();
        if (!processor)
            return ProviderResult::NoSettings;
        PMString message;
        if (processor->WriteTextFile(file, records, options, &message) == WriteResult::Written)
            return ProviderResult::Done;
        SetErrorString(message);
        return ProviderResult::NoSettings;
    }

    PMString GetSourceDescription() const override {
        const auto settings = Own<IQVTextfeedData>();
        return settings ? settings->GetFile() : PMString();
    }

    void SetSourcePath(const PMString& path) override {
        if (auto settings = Own<IQVTextfeedData>())
            settings->SetFile(path);
    }

    bool ReadWriteSettings(IPMStream& stream) override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return false;
        int16 providerVersion = 1; // read back and ignored
        stream.XferInt16(providerVersion);
        return settings->ReadWrite(stream);
    }

    bool ExchangeSettings(IQVSettingsWriter& writer) override;

    std::string GetProviderID() const override { return "File"; }
    PMString GetProviderDisplayName() const override { return Translated("0x8CF00kTFEEDNewFileTextKey"); }

    bool GetTemplateFlag() const override {
        const auto settings = Own<IQVTextfeedData>();
        return settings && settings->GetTemplate();
    }
    void SetTemplateFlag(bool isTemplate) override {
        if (auto settings = Own<IQVTextfeedData>())
            settings->SetTemplate(isTemplate);
    }

    bool ApplyOption(const WideString& key, const WideString& value) override;
    bool GetOption(const WideString& key, WideString& value) const override;
    void ListCurrentOptions(std::vector<OptionDescriptor>& options) const override;
};

bool QVTextfeed::ExchangeSettings(IQVSettingsWriter& writer) {
    const auto settings = Own<IQVTextfeedData>();
    if (!settings)
        return false;
    using Data = IQVTextfeedData;
    ExchangeProviderID(writer);
    ExchangeKeyText(writer, "file", *settings, &Data::GetFile, &Data::SetFile);
    // Stored sources hold the field separator under "recordsep" and the record separator under
    // "fieldsep"; the pairing stays so that they read back.
    ExchangeText(writer, "recordsep", SettingRole::Identity, *settings, &Data::GetFieldSeparator,
                 &Data::SetFieldSeparator);
    ExchangeText(writer, "fieldsep", SettingRole::Identity, *settings, &Data::GetRecordSeparator,
                 &Data::SetRecordSeparator);
    ExchangeFlag(writer, "header", SettingRole::Option, *settings, &Data::GetHeader, &Data::SetHeader);

    auto format = static_cast<int32>(settings->GetFormat());
    writer.ClearChoices();
    for (const auto& [value, name] : kFormatNames)
        writer.AddChoice(static_cast<int32>(value), PMString(name));
    writer.ExchangeChoice(PMString("format"), format, SettingRole::Option);
    settings->SetFormat(static_cast<TextFormat>(format));

    auto order = static_cast<int32>(settings->GetByteOrder());
    writer.ClearChoices();
    writer.AddChoice(static_cast<int32>(ByteOrder::BigEndian), PMString("Macintosh"));
    writer.AddChoice(static_cast<int32>(ByteOrder::LittleEndian), PMString("Windows"));
    writer.ExchangeChoice(PMString("platform"), order, SettingRole::Option);
    settings->SetByteOrder(static_cast<ByteOrder>(order));

    ExchangeFlag(writer, "template", SettingRole::Option, *settings, &Data::GetTemplate, &Data::SetTemplate);
    ExchangeFlag(writer, "autodeterminetypes", SettingRole::Option, *settings, &Data::GetAutoDetermineTypes,
                 &Data::SetAutoDetermineTypes);
    return true;
}

bool QVTextfeed::ApplyOption(const WideString& key, const WideString& value) {
    const auto settings = Own<IQVTextfeedData>();
    if (!settings)
        return false;
    const PMString option = key.ToLower();
    const bool flag = IsTrue(value);
    if (option == PMString("file")) {
        settings->SetFile(value);
    } else if (option == PMString("recordsep")) {
        settings->SetRecordSeparator(value);
    } else if (option == PMString("fieldsep")) {
        settings->SetFieldSeparator(value);
    } else if (option == PMString("header")) {
        settings->SetHeader(flag);
    } else if (option == PMString("format")) {
        // The names are compared with case; an unknown name keeps the format.
        for (const auto& [format, name] : kFormatNames) {
            if (value == PMString(name))
                settings->SetFormat(format);
        }
    } else if (option == PMString("template")) {
        settings->SetTemplate(flag);
    } else if (option == PMString("autodeterminetypes")) {
        settings->SetAutoDetermineTypes(flag);
    } else {
        return false;
    }
    return true;
}

bool QVTextfeed::GetOption(const WideString& key, WideString& value) const {
    const auto settings = Own<IQVTextfeedData>();
    if (!settings)
        return false;
    const PMString option = key.ToLower();
    if (option == PMString("file")) {
        value = settings->GetFile();
    } else if (option == PMString("recordsep")) {
        value = settings->GetRecordSeparator();
    } else if (option == PMString("fieldsep")) {
        value = settings->GetFieldSeparator();
    } else if (option == PMString("header")) {
        value = FlagText(settings->GetHeader());
    } else if (option == PMString("template")) {
        value = FlagText(settings->GetTemplate());
    } else if (option == PMString("autodeterminetypes")) {
        value = FlagText(settings->GetAutoDetermineTypes());
    } else if (option == PMString("format") && FormatName(settings->GetFormat())) {
        value = *FormatName(settings->GetFormat());
    } else {
        return false;
    }
    return true;
}

void QVTextfeed::ListCurrentOptions(std::vector<OptionDescriptor>& options) const {
    const auto settings = Own<IQVTextfeedData>();
    if (!settings)
        return;
    options.push_back(
        {PMString("fieldsep"), OptionDescriptor::Kind::Text, settings->GetFieldSeparator(), false});
    options.push_back(
        {PMString("recordsep"), OptionDescriptor::Kind::Text, settings->GetRecordSeparator(), false});
    if (const auto format = FormatName(settings->GetFormat()))
        options.push_back({PMString("format"), OptionDescriptor::Kind::Text, *format, false});
    options.push_back({PMString("header"), OptionDescriptor::Kind::Flag, PMString(), settings->GetHeader()});
}

} // namespace

QV_REGISTER_IMPLEMENTATION(QVTextfeed, IQVDataProvider, textfeed::kQVTextfeedImpl)
