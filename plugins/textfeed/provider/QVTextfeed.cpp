// The delimited-text provider: forwards to the settings and the worker on its boss.
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/QVCDataProvider.h"
#include "shared/api/SourceFiles.h"
#include "shared/api/StringHelpers.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace {

using Data = IQVTextfeedData;
using Option = ProviderOption<Data>;

/// The names of the encodings in options and stored settings.
constexpr OptionChoice kFormatNames[] = {{static_cast<int32>(TextFormat::Platform), "ASCII"},
                                         {static_cast<int32>(TextFormat::UTF8), "UTF-8"},
                                         {static_cast<int32>(TextFormat::UTF16), "UTF-16"}};
// The row that uses these names has no script key, so Find passes over it and Apply cannot reach
// it; Exchange still offers both names to the writer as choices.
constexpr OptionChoice kByteOrderNames[] = {{static_cast<int32>(ByteOrder::BigEndian), "Macintosh"},
                                            {static_cast<int32>(ByteOrder::LittleEndian), "Windows"}};

// Stored sources hold the field separator under "recordsep" and the record separator under "fieldsep";
// the pairing stays so that they read back. The byte order is stored only.
constexpr Option kOptions[] = {
    {"file", "file", SettingRole::Identity, Option::SourceText{&Data::GetFile, &Data::SetFile}},
    {"fieldsep", "recordsep", SettingRole::Identity,
     Option::Text{&Data::GetFieldSeparator, &Data::SetFieldSeparator}, true},
    {"recordsep", "fieldsep", SettingRole::Identity,
     Option::Text{&Data::GetRecordSeparator, &Data::SetRecordSeparator}, true},
    {"header", "header", SettingRole::Option, Option::Flag{&Data::GetHeader, &Data::SetHeader}, true},
    {"format", "format", SettingRole::Option,
     Option::Choice{kFormatNames, [](const Data& data) { return static_cast<int32>(data.GetFormat()); },
                    [](Data& data, int32 value) { data.SetFormat(static_cast<TextFormat>(value)); }},
     true},
    {nullptr, "platform", SettingRole::Option,
     Option::Choice{kByteOrderNames, [](const Data& data) { return static_cast<int32>(data.GetByteOrder()); },
                    [](Data& data, int32 value) { data.SetByteOrder(static_cast<ByteOrder>(value)); }}},
    {"template", "template", SettingRole::Option, Option::Flag{&Data::GetTemplate, &Data::SetTemplate}},
    {"autodeterminetypes", "autodeterminetypes", SettingRole::Option,
     Option::Flag{&Data::GetAutoDetermineTypes, &Data::SetAutoDetermineTypes}},
};
// Flags read back in these words can be applied again: "TRUE" is lowered to "true" and sets the
// flag, while "FALSE" matches none of the accepted words and clears it.
constexpr OptionTable<Data> kOptionTable{kOptions, FlagWords{"TRUE", "FALSE"}};

// Options, their listing and the settings exchange come from the table base; this class adds
// reading, writing back and the stream. It keeps no settings of its own: each call fetches the
// interfaces from the boss again and answers with a failure, an empty value or no action when one
// is absent.
class QVTextfeed final : public QVCTableProvider<IQVTextfeedData> {
public:
    // The base keeps a reference to the table, so it must outlive every provider; a namespace
    // constant does.
    explicit QVTextfeed(IPMUnknown* boss) : QVCTableProvider(boss, kOptionTable) {}

    void SetSourceFlags(uint16 flags) override {
        if (auto settings = Own<IQVTextfeedData>())
            settings->SetFlags(flags);
    }

    // Loads the file, parses it into the records and unloads it, in that order. Records are
    // required; the field list is handed on unchecked and errorText may be null. Only the failure
    // path sets the error text, so after Done or Cancelled an earlier one remains.
    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode,
                               PMString* errorText) override {
        const auto settings = Own<IQVTextfeedData>();
        const auto processor = Own<IQVTextfeedProcessor>();
        if (!settings || !processor || !records)
            return ProviderResult::MissingInterface;
        PMString message;
        if (processor->LoadTextSourceFile()) {
            // The result is kept in a variable so that the unload below runs for all three
            // outcomes before any return.
            const ParseResult parsed = processor->ParseTextFile(*records, fields, mode, &message);
            // The records hold the texts now; a copy of the file would stay as long as the source.
            processor->UnloadTextFile();
            switch (parsed) {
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
            // Reached when loading failed, or when parsing failed without a message. The "~1" in
            // the translated text gives way to the file's path as the settings hold it.
            message = Translated("0x53500kTFEEDLocateAnotherFile");
            ReplaceFirstInString(message, PMString("~1"), settings->GetFile());
        }
        // Kept for GetErrorString as well, since a caller may pass no errorText.
        SetErrorString(message);
        if (errorText)
            *errorText = message;
        return ProviderResult::Failed;
    }

    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions options) override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return ProviderResult::NoSettings;
        // Both separators must be empty for the defaults to apply: with "," for fields and nothing
        // for records, all settings stay as they are. The defaults go into the settings
        // themselves, so they remain after this write, and the format changes with them.
        if (settings->GetFieldSeparator().empty() && settings->GetRecordSeparator().empty()) {
            settings->SetFieldSeparator(PMString("\t"));
            settings->SetRecordSeparator(PMString("\r"));
            settings->SetFormat(TextFormat::UTF8);
        }
        // Taken from the settings, so a new path has to be set before the write.
        const IDFile file = SourceFile(settings->GetFile());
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
        // Comes ahead of the settings' own version in the stream. It has to be transferred even
        // though its value is unused, or ReadWrite would take these two bytes for its version.
        int16 providerVersion = 1; // read back and ignored
        stream.XferInt16(providerVersion);
        return settings->ReadWrite(stream);
    }

    // Also the name of the workspace group that ApplyStoredDefaults reads and the value exchanged
    // under "provider"; with another ID, defaults stored under this one would no longer be found.
    std::string GetProviderID() const override { return "File"; }
    PMString GetProviderDisplayName() const override { return Translated("0x8CF00kTFEEDNewFileTextKey"); }
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVTextfeed, IQVDataProvider, textfeed::kQVTextfeedImpl)
