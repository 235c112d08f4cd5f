#pragma once
// A data provider reads the records of one kind of source and writes them back. It lives on the data
// source's boss with its settings and its worker; the core reaches it only through this interface.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVSettingsWriter.h"
#include "core/api/QVTable.h"
#include "host/api/IDFile.h"
#include "host/api/Stream.h"

#include <string>
#include <vector>

/// How the core opens a data source.
enum class OpenMode : int32 {
    Preview = 0, ///< a look at the data: no type analysis
    Read = 1,    ///< the first read or a read again after a change of the source
    Update = 2,  ///< a read again of an open source
    Quiet = 3,   ///< a read again without type analysis
};

/// What ReadRecords and WriteBackRecords answer.
enum class ProviderResult : int32 {
    Done = 0,
    Failed = 2,     ///< with an error text
    NoSettings = 3, ///< no settings, worker or stream
    Cancelled = 4,
    MissingInterface = 5, ///< the worker is missing or its read or write-back failed
    LoadFailed = 6,
};

/// What a write-back writes.
enum class WriteOptions : uint32 {
    Data = 0,
    IncludeCustomFields = 2,
};

/// One option as the provider lists it for a person.
struct OptionDescriptor {
    enum class Kind : int32 { Text = 0, Flag = 1 };
    PMString key;
    Kind kind = Kind::Text;
    PMString text;
    bool flag = false;
};

class IQVDataProvider : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataProviderIID;

    /// Whether a failure the provider reports itself is shown at once, or only kept as its error text.
    virtual bool GetShowErrorAlerts() const = 0;
    virtual void SetShowErrorAlerts(bool show) = 0;
    virtual const PMString& GetErrorString() const = 0;
    virtual void SetErrorString(const PMString& text) = 0;
    virtual void SetSourceFlags(uint16 flags) = 0;

    /// Reads every record into the lists given, which the caller has emptied. The error text, when
    /// given, receives the reason of a failure.
    virtual ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode,
                                       PMString* errorText) = 0;
    /// Writes the records back to the source.
    virtual ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions options) = 0;

    /// The source in words: a path, or a workbook, sheet and range.
    virtual PMString GetSourceDescription() const = 0;
    virtual void SetSourcePath(const PMString& path) = 0;

    /// The settings as a versioned stream; false without settings.
    virtual bool ReadWriteSettings(IPMStream& stream) = 0;
    /// The settings as key/value pairs, "provider" first; false without settings.
    virtual bool ExchangeSettings(IQVSettingsWriter& writer) = 0;

    /// "File", "Excel", "Google Spreadsheet" or "MSExcelOnline".
    virtual std::string GetProviderID() const = 0;
    /// The translated name a person sees.
    virtual PMString GetProviderDisplayName() const = 0;
    virtual bool GetTemplateFlag() const = 0;
    virtual void SetTemplateFlag(bool isTemplate) = 0;

    /// How a provider is to add a field to its source: whether the records take the field's value, and
    /// whether the field is to hold a different value in each record.
    struct NewFieldOptions {
        bool adopt = false;
        bool uniqueKeys = false;
    };
    /// Fields are the source's: a provider that cannot add or remove them answers kFailure.
    virtual ErrorCode AddField(const PMString& name, const PMString& value, NewFieldOptions options) = 0;
    virtual ErrorCode RemoveField(const PMString& name) = 0;
    /// Hands several options at once; providers that take them one by one answer
    /// kProviderNotSupportedError.
    virtual ErrorCode ApplyOptionList(const std::vector<WideString>& keys,
                                      const std::vector<WideString>& values) = 0;

    /// Sets one option by key (compared without case); false for a key the provider does not know.
    virtual bool ApplyOption(const WideString& key, const WideString& value) = 0;
    virtual bool GetOption(const WideString& key, WideString& value) const = 0;
    virtual void ListCurrentOptions(std::vector<OptionDescriptor>& options) const = 0;
    /// Applies the defaults that the workspace keeps for this kind of provider.
    virtual void ApplyStoredDefaults() = 0;

    /// A sheet or named range of the source's workbook as a table with its look, for a table field; the
    /// sheet given replaces the stored one. None, with the reason, from a provider without workbooks.
    virtual std::optional<QVTable> ImportExcelTable(PMString& errorText, const PMString* sheet) = 0;
    /// Writes a table into a new workbook, highlighted cells filled; false with the reason when it cannot
    /// (or the provider writes no workbooks).
    virtual bool ExportToExcel(const IDFile& file, const QVTable* table, PMString& errorText) = 0;
};
