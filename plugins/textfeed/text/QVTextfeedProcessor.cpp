// The worker of the delimited-text provider: the file's bytes, separator detection, parsing and writing.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVUtilities.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/FieldOptions.h"
#include "shared/api/QVCBossPart.h"
#include "shared/api/SourceFiles.h"
#include "text/TextParser.h"
#include "text/TextWriter.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

#include <utility>

namespace textfeed {
namespace {

/// A preview and each detection pass read at most this many lines.
constexpr uint32 kPreviewRecords = 40;

// Both members point at string literals, which live as long as the program, so a pair can be
// copied and returned by value freely.
struct SeparatorPair {
    const char* field;
    const char* record;
};

/// The pairs tried on a new file, in the order that decides ties.
constexpr SeparatorPair kCandidatePairs[] = {
    {",", "\r\n"}, {"\t", "\r\n"}, {",", "\r"}, {",", "\n"},   {"\t", "\n"},
    {"\t", "\r"},  {";", "\r"},    {";", "\n"}, {";", "\r\n"},
};
// Used only when Detect gives no pair at all. When every try fails to parse, Detect still answers
// the first candidate, a comma with "\r\n", and not this one.
constexpr SeparatorPair kDefaultPair{",", "\r"};

// Works on one file at a time: a load fills bytes_, and detection, preview and the full parse all
// read from there, so a load has to come first. Settings, records and fields are fetched through
// Own at each call and may be absent, which is why each method tests them before use.
class QVTextfeedProcessor final : public QVCBossPart<IQVTextfeedProcessor> {
public:
    using QVCBossPart::QVCBossPart;

    void SetDialogMode(DialogMode mode) override { dialogMode_ = mode; }
    DialogMode GetDialogMode() const override { return dialogMode_; }

    // Without settings nothing is loaded and the bytes of an earlier load stay as they were; a
    // file that cannot be read empties them.
    bool LoadTextSourceFile() override {
        const auto settings = Own<IQVTextfeedData>();
        return settings && LoadTextFile(SourceFile(settings->GetFile()));
    }

    bool LoadTextFile(const IDFile& file) override {
        auto content = FileUtils::ReadFile(file);
        if (!content) {
            // The former file's bytes are dropped, so that a later parse cannot show them as if
            // they belonged to this file.
            bytes_.clear();
            return false;
        }
        bytes_ = std::move(*content);
        // The same object may load one file after another, so both findings go back to their
        // values for an unmarked file before the mark is looked at.
        littleEndian_ = true;
        detectedFormat_ = DetectedFormat::NoMark;
        if (bytes_.starts_with("\xFF\xFE")) {
            detectedFormat_ = DetectedFormat::UTF16;
        } else if (bytes_.starts_with("\xFE\xFF")) {
            // Held little-endian from here on, the mark included; an odd last byte stays.
            for (std::size_t index = 0; index + 1 < bytes_.size(); index += 2)
                std::swap(bytes_[index], bytes_[index + 1]);
            // The swap has destroyed the only trace of the original order, so it is remembered
            // here for saving. For example, FE FF 00 41 is now held as FF FE 41 00.
            littleEndian_ = false;
            detectedFormat_ = DetectedFormat::UTF16;
        }
        return true;
    }

    DetectedFormat GetDetectedFormat() const override { return detectedFormat_; }

    // Swapping with an empty string gives the memory back, where clear() could keep the capacity
    // of a large file. The detected format and byte order remain readable.
    void UnloadTextFile() override { std::string().swap(bytes_); }

    // False means that settings, records or fields are absent. A parse that fails still answers
    // true, and the settings then keep their format and byte order.
    bool PreviewTextFile() override {
        const auto settings = Own<IQVTextfeedData>();
        const auto records = Own<IQVRecordSet>();
        if (!settings || !records)
            return false;
        records->Clear();
        const auto fields = Own<IQVFieldList>();
        if (!fields)
            return false;
        ParseRequest request = Request(*settings);
        request.recordLimit = kPreviewRecords;
        request.analyseTypes = settings->GetAutoDetermineTypes();
        request.fields = fields.get();
        if (ParseText(settings->GetFormat(), *records, request, nullptr) == ParseResult::Done)
            StoreByteOrder(*settings);
        return true;
    }

    // Reads without the preview's line limit, into the caller's record set, which is not cleared
    // here. The settings are updated only after a complete parse, so a cancelled or failed one
    // leaves them alone.
    ParseResult ParseTextFile(IQVRecordSet& records, IQVFieldList* fields, OpenMode mode,
                              PMString* message) override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return ParseResult::Failed;
        ParseRequest request = Request(*settings);
        request.analyseTypes =
            settings->GetAutoDetermineTypes() && mode != OpenMode::Preview && mode != OpenMode::Quiet;
        request.showErrors = true;
        request.fields = fields;
        const ParseResult result = ParseText(settings->GetFormat(), records, request, message);
        if (result == ParseResult::Done)
            StoreByteOrder(*settings);
        return result;
    }

    // Parses in the format held by the settings, so that must be set beforehand. The tries run in
    // the same record set that the preview fills; PreviewTextFile clears what the last one left.
    bool DetectSeparators() override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return false;
        const SeparatorPair chosen = Detect(*settings).value_or(kDefaultPair);
        settings->SetFieldSeparator(PMString(chosen.field));
        settings->SetRecordSeparator(PMString(chosen.record));
        return true;
    }

    void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const override {
        CopyFieldOptionsByName(target, source);
    }

    void ClearKeyFlags(IQVFieldList& fields) const override { ClearAllKeyFlags(fields); }

    // The order matters: loading finds the mark, the mark decides the format, detection parses in
    // that format, and the preview uses the separators detected.
    OpenResult OpenTextSource() override {
        const auto settings = Own<IQVTextfeedData>();
        if (!settings)
            return OpenResult::NoSettings;
        if (!LoadTextSourceFile())
            return OpenResult::NotLoaded;
        // A file without a UTF-16 mark starts in the platform's code page until the person says otherwise.
        settings->SetFormat(detectedFormat_ == DetectedFormat::UTF16 ? TextFormat::UTF16
                                                                     : TextFormat::Platform);
        if (!DetectSeparators() || !PreviewTextFile())
            return OpenResult::PreviewFailed;
        const auto fileUtils = QueryUtils<IQVFileUtils>();
        settings->SetName(fileUtils ? fileUtils->GetFileName(settings->GetFile())
                                    : SourceFile(settings->GetFile()).GetFileName());
        // Set only once everything before it has worked; an early return leaves the flag as it
        // was.
        newSource_ = true;
        return OpenResult::Opened;
    }

    // Keeps the separators already in the settings instead of detecting them again. A file that
    // cannot be loaded is no failure here: the answer is still Opened, with the data source's own
    // fields and records shown.
    OpenResult ReopenTextSource(const IPMUnknown& dataSource) override {
        newSource_ = false;
        const InterfacePtr<IQVFieldList> sourceFields(&dataSource);
        const InterfacePtr<IQVRecordSet> sourceRecords(&dataSource);
        const InterfacePtr<IQVDataSourceState> state(&dataSource);
        const auto fields = Own<IQVFieldList>();
        const auto records = Own<IQVRecordSet>();
        const auto settings = Own<IQVTextfeedData>();
        if (!fields || !records || !settings)
            return OpenResult::NoSettings;
        if (LoadTextSourceFile() && PreviewTextFile()) {
            // Flags that the preview guessed must go before the source's options are copied;
            // clearing afterwards would also wipe any flag that the copy brought.
            ClearKeyFlags(*fields);
            if (sourceFields)
                CopyFieldOptions(*fields, *sourceFields);
            return OpenResult::Opened;
        }
        // The file is gone or unreadable: the preview shows what the data source holds.
        if (sourceFields)
            fields->CopyFrom(*sourceFields);
        if (sourceRecords)
            records->CopyRecords(*sourceRecords, false);
        if (state)
            settings->SetName(state->GetName());
        return OpenResult::Opened;
    }

    bool IsNewSource() const override { return newSource_; }

    // The records come from the caller, but the fields and settings are this object's own. The
    // message is optional, hence the test before it is filled.
    WriteResult WriteTextFile(const IDFile& file, const IQVRecordSet& records, WriteOptions options,
                              PMString* message) override {
        const auto settings = Own<IQVTextfeedData>();
        const auto fields = Own<IQVFieldList>();
        if (!settings || !fields) {
            if (message)
                *message = PMString("The data source has no settings or no fields to write.");
            return WriteResult::Failed;
        }
        return WriteRecords(file, records, *fields, *settings, options, message);
    }

private:
    // The common start of every parse. Line limit, type analysis, error display and field list
    // keep their defaults until the caller sets them.
    ParseRequest Request(const IQVTextfeedData& settings) const {
        ParseRequest request;
        request.data = bytes_;
        request.recordSeparator = settings.GetRecordSeparator();
        request.fieldSeparator = settings.GetFieldSeparator();
        request.header = settings.GetHeader();
        return request;
    }

    /// What the file was found to be: its byte order, and the encoding that its mark says, so that a
    /// save writes it as it was read.
    void StoreByteOrder(IQVTextfeedData& settings) const {
        // The order cannot be read from bytes_, which hold UTF-16 with a mark as little-endian
        // whatever the file had.
        settings.SetByteOrder(littleEndian_ ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
        settings.SetFormat(MarkedFormat(bytes_, settings.GetFormat()));
    }

    /// The pair whose preview gives the most fields (columns by records); the earlier pair on a tie,
    /// the first when nothing parses. None when cancelled or without the boss's record set.
    std::optional<SeparatorPair> Detect(const IQVTextfeedData& settings) const {
        const auto records = Own<IQVRecordSet>();
        if (!records)
            return std::nullopt;
        SeparatorPair best = kCandidatePairs[0];
        int64 bestScore = 0;
        for (const SeparatorPair& pair : kCandidatePairs) {
            // Each try starts empty, so that the counts scored below belong to this pair alone.
            records->Clear();
            ParseRequest request = Request(settings);
            // Only the request gets the trial separators; the settings stay untouched until
            // DetectSeparators stores the winner.
            request.recordSeparator = PMString(pair.record);
            request.fieldSeparator = PMString(pair.field);
            request.recordLimit = kPreviewRecords;
            request.analyseTypes = true;
            const ParseResult result = ParseText(settings.GetFormat(), *records, request, nullptr);
            // Cancelling gives up the whole search, even if an earlier pair had already scored.
            if (result == ParseResult::Cancelled)
                return std::nullopt;
            // The cast comes before the product, so that it is taken in 64 bits. Three columns in
            // 40 records score 120; a wrong separator that leaves one column in the same 40
            // records scores 40.
            const int64 score = result == ParseResult::Done
                                    ? static_cast<int64>(records->GetFieldCount()) * records->GetCount()
                                    : 0;
            // Strictly greater, so an equal score later in the list does not displace the earlier
            // pair, and a score of 0 never replaces the starting one.
            if (score > bestScore) {
                best = pair;
                bestScore = score;
            }
        }
        return best;
    }

    // The loaded file with its mark, if it has one; empty before a load, after a failed read and
    // after UnloadTextFile.
    std::string bytes_;
    DetectedFormat detectedFormat_ = DetectedFormat::NoMark;
    // Also true for a file without a mark; false only after a big-endian mark was found.
    bool littleEndian_ = true;
    bool newSource_ = false;
    DialogMode dialogMode_ = DialogMode::New;
};

} // namespace
} // namespace textfeed

using textfeed::QVTextfeedProcessor;
// The class sits in an unnamed namespace, so other source files cannot name it and reach it by its
// registered id and interface instead.
QV_REGISTER_IMPLEMENTATION(QVTextfeedProcessor, IQVTextfeedProcessor, textfeed::kQVTextfeedProcessorImpl)
