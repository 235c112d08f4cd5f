#pragma once
// The worker of the delimited-text provider and of its dialogs: holds the file's bytes, chooses the
// separators of a new file, parses into record sets and field lists and writes records back.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/IDFile.h"
#include "textfeed/api/TextfeedIDs.h"

/// What a parse answers; the numbers are those the dialogs know.
enum class ParseResult : int32 {
    Cancelled = 0,
    Done = 1,
    Failed = 2, ///< with a message, shown unless errors were to stay quiet
};

/// What opening a file for a new data source answers.
enum class OpenResult : int32 {
    Opened = 0,
    ColumnsDiffer = 1, ///< the columns differ from the existing data source's (never answered here)
    PreviewFailed = 2, ///< the separators could not be chosen or the preview not made
    NotLoaded = 3,
    NoSettings = 4,
};

/// What writing a text file answers.
enum class WriteResult : int32 {
    Written = 0,
    Failed =
        3, ///< nothing written: no settings, no separators, a text the encoding cannot hold, a failed write
};

/// Whether a byte-order mark of UTF-16 began the file last loaded.
enum class DetectedFormat : uint32 {
    NoMark = 0,
    UTF16 = 2,
};

/// Whether a dialog works on a new data source or on an existing one.
enum class DialogMode : uint32 {
    New = 0,
    Modify = 1,
};

class IQVTextfeedProcessor : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeed::kTextfeedProcessorIID;

    virtual void SetDialogMode(DialogMode mode) = 0;
    virtual DialogMode GetDialogMode() const = 0;

    /// Loads the file the settings name.
    virtual bool LoadTextSourceFile() = 0;
    /// Reads the whole file into memory; a big-endian UTF-16 file is held little-endian.
    virtual bool LoadTextFile(const IDFile& file) = 0;
    virtual DetectedFormat GetDetectedFormat() const = 0;
    /// Lets go of the bytes held, once their records are made.
    virtual void UnloadTextFile() = 0;

    /// Parses the first 40 records into the boss's own record set and field list, quietly. True when
    /// the parse ran, whatever it found.
    virtual bool PreviewTextFile() = 0;
    /// Parses every record of the bytes held. A failure's message, when asked for, names the position.
    virtual ParseResult ParseTextFile(IQVRecordSet& records, IQVFieldList* fields, OpenMode mode,
                                      PMString* message = nullptr) = 0;
    /// Chooses the separators of the bytes held and stores them in the settings.
    virtual bool DetectSeparators() = 0;

    /// Gives the definitions of the target the options of the source's definitions of the same name.
    virtual void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const = 0;
    virtual void ClearKeyFlags(IQVFieldList& fields) const = 0;

    /// Opens the settings' file for a new data source: format, separators, preview and name.
    virtual OpenResult OpenTextSource() = 0;
    /// Opens the file of an existing data source, given by its boss, keeping its fields' options;
    /// when the file cannot be previewed, the preview shows the data source's own fields and records.
    virtual OpenResult ReopenTextSource(const IPMUnknown& dataSource) = 0;
    virtual bool IsNewSource() const = 0;

    /// Writes records as a delimited text file in the settings' separators and encoding, replacing the
    /// file whole or not at all; the fields written lose their changed marks.
    virtual WriteResult WriteTextFile(const IDFile& file, const IQVRecordSet& records, WriteOptions options,
                                      PMString* message = nullptr) = 0;
};
