// A data provider for the core's tests: reads a file of lines whose fields are separated by "|", the
// first line naming the fields, and writes the records back the same way.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/IDFile.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"

namespace {

// The object made under this id joins the provider below with the core's own record set, field
// list, source info and source state. That is why a test can ask one pointer for any of these
// interfaces.
constexpr ClassID kLinesProviderBoss{0x7E000};
constexpr ImplementationID kLinesProviderImpl{0x7E000};

// Cuts at each separator and keeps empty parts, so "a||b" gives three parts and "a|" gives "a" and
// an empty one. The result has at least one part, even for an empty text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts{std::string()};
    for (const char each : text) {
        if (each == separator)
            parts.emplace_back();
        else
            parts.back().push_back(each);
    }
    return parts;
}

// Keeps only a path, a note and the last read error; the records and fields belong to the
// interfaces passed in. Reading and writing work on the whole file each time, and what the tests
// do not need answers with a fixed value or a failure.
class LinesProvider final : public CPMUnknown<IQVDataProvider> {
public:
    using CPMUnknown::CPMUnknown;

    bool GetShowErrorAlerts() const override { return false; }
    void SetShowErrorAlerts(bool) override {}
    const PMString& GetErrorString() const override { return error_; }
    void SetErrorString(const PMString& text) override { error_ = text; }
    void SetSourceFlags(uint16) override {}

    // Fills the field list from the first line and the record set from the others. With
    // "id|name\n1|apple\n" it adds two definitions and one record of two fields. An empty file
    // adds nothing and still counts as read.
    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode,
                               PMString* errorText) override {
        FileError failure;
        const auto text = FileUtils::ReadFile(IDFile(file_), &failure);
        // Returns before anything is added, so a failed read leaves both lists as they came. The
        // reason is kept for GetErrorString and also handed to the caller if a place for it was
        // given.
        if (!text) {
            error_ = PMString(failure.message);
            if (errorText)
                *errorText = error_;
            return ProviderResult::Failed;
        }
        const auto utils = QueryUtils<IQVDataUtils>();
        auto lines = Split(*text, '\n');
        // A line end after the last line yields one empty part, which is no record. Only that one
        // is dropped: an empty line further up becomes a record with a single empty field.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const auto parts = Split(lines[line], '|');
            if (line == 0) {
                for (std::size_t column = 0; column < parts.size(); ++column) {
                    auto definition = utils->NewFieldDefinition();
                    definition->SetName(PMString(parts[column]));
                    // The column number is the link between a definition and the parts of every
                    // later line.
                    definition->SetColumnIndex(static_cast<int32>(column));
                    fields->AddFieldDefinition(definition);
                }
                continue;
            }
            auto record = utils->NewRecord();
            for (std::size_t column = 0; column < parts.size(); ++column) {
                const IQVRecordField field = record->AddField();
                // Quiet, because text that comes from the file is not an edit and must not mark
                // the field as changed.
                field.SetText(PMString(parts[column]).view(), FieldChange::Quiet);
                // Relies on the first line having been handled, since the definitions are looked
                // up by column number.
                field.BindDefinition(fields->GetFieldDefinition(static_cast<int32>(column)));
            }
            records->AddRecord(record);
        }
        return ProviderResult::Done;
    }

    // Writes the records in their order and leaves out those in the deleted state, so a record
    // that vanished from the source is not brought back. The first line is a fixed word and not
    // the field names, which the tests count on when they compare the saved file.
    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions) override {
        std::string text = "header\n";
        for (const auto& record : records.Records()) {
            if (record->GetState() == RecordState::Deleted)
                continue;
            for (int32 index = 0; index < record->GetFieldCount(); ++index) {
                // The separator goes before each field but the first, so empty fields keep their
                // place: "1", "" and "x" become "1||x".
                if (index > 0)
                    text += '|';
                text += PMString(record->GetFieldText(index)).ToUTF8();
            }
            text += "\n";
        }
        ++writes_;
        return FileUtils::WriteFileAtomically(IDFile(file_), text) ? ProviderResult::Done
                                                                   : ProviderResult::NoSettings;
    }

    PMString GetSourceDescription() const override { return file_; }
    // Sets the same path as the option "file"; whichever comes last counts.
    void SetSourcePath(const PMString& path) override { file_ = path; }
    bool ReadWriteSettings(IPMStream&) override { return true; }
    // Hands over a local copy of the provider id, so nothing the writer does to it changes what
    // GetProviderID returns. File and note are handed over as the members themselves.
    bool ExchangeSettings(IQVSettingsWriter& writer) override {
        PMString provider("Lines");
        writer.ExchangeKeyText("provider", provider, SettingRole::Identity);
        writer.ExchangeKeyText("file", file_, SettingRole::Identity);
        writer.ExchangeText("note", note_, SettingRole::Option);
        return true;
    }
    std::string GetProviderID() const override { return "Lines"; }
    PMString GetProviderDisplayName() const override { return "Lines of text"; }
    bool GetTemplateFlag() const override { return false; }
    void SetTemplateFlag(bool) override {}
    ErrorCode AddField(const PMString&, const PMString&, NewFieldOptions) override { return kFailure; }
    ErrorCode RemoveField(const PMString&) override { return kFailure; }
    ErrorCode ApplyOptionList(const std::vector<WideString>&, const std::vector<WideString>&) override {
        return kFailure;
    }
    // Compares keys without regard to case and returns false for an unknown one, changing nothing.
    // A new path is only stored here; the file is not touched until the next read or write.
    bool ApplyOption(const WideString& key, const WideString& value) override {
        if (key.EqualsIgnoringCase("file"))
            file_ = value;
        else if (key.EqualsIgnoringCase("note"))
            note_ = value;
        else
            return false;
        return true;
    }
    // Answers for "note" alone; any other key, "file" included, returns false and leaves the value
    // as it was.
    bool GetOption(const WideString& key, WideString& value) const override {
        if (!key.EqualsIgnoringCase("note"))
            return false;
        value = note_;
        return true;
    }
    void ListCurrentOptions(std::vector<OptionDescriptor>&) const override {}
    void ApplyStoredDefaults() override {}
    std::optional<QVTable> ImportExcelTable(PMString&, const PMString*) override { return std::nullopt; }
    bool ExportToExcel(const IDFile&, const QVTable*, PMString&) override { return false; }

private:
    PMString error_;
    PMString file_;
    // Free text with no effect on reading or writing. It lets a test check that an option survives
    // a restart.
    PMString note_;
    int writes_ = 0;
};

QV_REGISTER_IMPLEMENTATION(LinesProvider, IQVDataProvider, kLinesProviderImpl)

const BossDefinition kBosses[] = {
    {kLinesProviderBoss,
     {{IQVDataProvider::kIID, kLinesProviderImpl},
      {IQVRecordSet::kIID, core::kRecordSetImpl},
      {IQVFieldList::kIID, core::kFieldListImpl},
      {IQVDataSourceInfo::kIID, core::kDataSourceInfoImpl},
      {IQVDataSourceState::kIID, core::kDataSourceStateImpl}}},
};

// The description is a local static, made on the first call, so the pointer returned stays valid
// and is the same on later calls.
const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Lines provider", PluginID(0x7E000), registration::LocalImplementations(), kBosses, {}, {}, nullptr};
    return &description;
}

} // namespace

QV_EXPORT_PLUGIN(Describe)
