/*
 * Builds a delimited text file as one string in memory and hands it over in a single write. Each
 * text is first quoted as UTF-16 and then encoded, so the quoting rules are the same for every
 * format. Empty separators, a file its owner may not write, or a character the encoding lacks end
 * the job before that write. The records lose their changed marks only after it has succeeded, so
 * a failed attempt leaves them marked for the next one.
 */
#include "text/TextWriter.h"

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "shared/api/StringHelpers.h"
#include "text/PlatformText.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace textfeed {
namespace {

constexpr char kUTF8Mark[] = "\xEF\xBB\xBF";

/// Whether the file being replaced begins with a UTF-8 mark, which the new one keeps.
bool StartsWithUTF8Mark(const IDFile& file) {
    // A missing file or one shorter than three bytes yields a smaller gcount, so it counts as
    // having no mark.
    std::ifstream in(file.path(), std::ios::binary);
    char start[3] = {};
    in.read(start, sizeof start);
    return in.gcount() == 3 && std::memcmp(start, kUTF8Mark, 3) == 0;
}

/// Why a file must not be replaced: its owner may not write it. Empty when it may be replaced.
PMString Unwritable(const IDFile& file) {
    struct stat status {};
    // A path that stat cannot look up, such as a file not made yet, is let through, and any
    // trouble with it is left to the write itself. Only the owner's bit counts: mode 0444 is
    // refused, 0644 passes.
    if (::stat(file.path().c_str(), &status) != 0 || (status.st_mode & S_IWUSR) != 0)
        return PMString();
    return PMString("The file \"") + file.GetPath() +
           PMString("\" is not written: its owner may not write it (it is read-only).");
}

bool NeedsQuotes(std::u16string_view text, std::u16string_view fieldSeparator,
                 std::u16string_view recordSeparator) {
    // An empty text must leave here, since front() needs at least one character. It is written as
    // nothing between two separators.
    if (text.empty())
        return false;
    // White space matters only at the front, where the parser would skip it. With ";" as
    // separator, "a;b" needs quotes and "a,b" does not. An empty separator would be found in every
    // text, but WriteRecords turns those away first.
    return IsUnicodeWhiteSpace(text.front()) || text.find_first_of(u"\r\n'\"") != std::u16string_view::npos ||
           text.find(fieldSeparator) != std::u16string_view::npos ||
           text.find(recordSeparator) != std::u16string_view::npos;
}

/// Appends text in the settings' encoding; false when the encoding cannot hold it.
class Encoder {
public:
    Encoder(TextFormat format, ByteOrder order) : format_(format), order_(order) {}

    /// A UTF-16 file always has its mark; a UTF-8 one when the file it replaces had one.
    void WriteMark(std::string& out, bool utf8Mark) const {
        if (format_ == TextFormat::UTF16)
            out += order_ == ByteOrder::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
        if (format_ == TextFormat::UTF8 && utf8Mark)
            out += kUTF8Mark;
    }

    // After a failure the Platform case leaves the characters before the bad one in the string,
    // while UTF-8 cuts back to the old length. The callers give up the whole output on false, so
    // neither remainder is written.
    bool Append(std::string& out, std::u16string_view text) const {
        switch (format_) {
        case TextFormat::UTF8: {
            const std::size_t start = out.size();
            // Three bytes for each UTF-16 unit is the upper bound: a single unit takes up to
            // three, and a surrogate pair takes four for its two units. The resize comes before
            // the pointers are taken because it may move the buffer.
            out.resize(start + text.size() * 3);
            const char16_t* source = text.data();
            char* target = out.data() + start;
            const bool converted = ConvertUTF16toUTF8(source, text.data() + text.size(), target,
                                                      out.data() + out.size()) == ConversionResult::OK;
            out.resize(converted ? static_cast<std::size_t>(target - out.data()) : start);
            return converted;
        }
        case TextFormat::UTF16:
            // Units go out one by one, surrogates included, so nothing can fail here. U+20AC
            // becomes AC 20 in little-endian order and 20 AC in big-endian order.
            for (const char16_t unit : text) {
                const auto low = static_cast<char>(unit & 0xFF);
                const auto high = static_cast<char>(unit >> 8);
                out += order_ == ByteOrder::LittleEndian ? std::string{low, high} : std::string{high, low};
            }
            return true;
        case TextFormat::Platform:
            for (const char16_t unit : text) {
                const auto byte = ToPlatformByte(unit);
                if (!byte)
                    return false;
                out.push_back(static_cast<char>(*byte));
            }
            return true;
        }
        return false;
    }

private:
    TextFormat format_;
    ByteOrder order_;
};

void SetMessage(PMString* message, PMString text) {
    if (message)
        *message = std::move(text);
}

} // namespace

std::u16string QuoteFieldForWriting(std::u16string_view text, std::u16string_view fieldSeparator,
                                    std::u16string_view recordSeparator) {
    if (!NeedsQuotes(text, fieldSeparator, recordSeparator))
        return std::u16string(text);
    // Doubling keeps an inner quote from ending the field: 5" pipe becomes "5"" pipe".
    std::u16string quoted = u"\"";
    for (const char16_t unit : text) {
        quoted.push_back(unit);
        if (unit == u'"')
            quoted.push_back(unit);
    }
    quoted.push_back(u'"');
    return quoted;
}

WriteResult WriteRecords(const IDFile& file, const IQVRecordSet& records, const IQVFieldList& fields,
                         const IQVTextfeedData& settings, WriteOptions options, PMString* message) {
    const std::u16string_view fieldSeparator = settings.GetFieldSeparator().view();
    const std::u16string_view recordSeparator = settings.GetRecordSeparator().view();
    if (fieldSeparator.empty() || recordSeparator.empty()) {
        SetMessage(message, PMString("The field and record separators must not be empty."));
        return WriteResult::Failed;
    }
    const bool withCustom =
        (static_cast<uint32>(options) & static_cast<uint32>(WriteOptions::IncludeCustomFields)) != 0;
    // One list of indexes serves the header, the records and the clearing of marks, so the three
    // cannot disagree. An index counts in the field list and in each record alike. Null
    // definitions are dropped here, which lets the header line use its definitions unchecked.
    std::vector<int32> columns;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        if (definition && (withCustom || !definition->IsCustom()))
            columns.push_back(index);
    }

    const Encoder encoder(settings.GetFormat(), settings.GetByteOrder());
    std::string encodedField;
    std::string encodedRecord;
    if (!encoder.Append(encodedField, fieldSeparator) || !encoder.Append(encodedRecord, recordSeparator)) {
        SetMessage(message, PMString("The separators cannot be written in the file's encoding."));
        return WriteResult::Failed;
    }
    if (PMString refusal = Unwritable(file); !refusal.empty()) {
        SetMessage(message, std::move(refusal));
        return WriteResult::Failed;
    }
    std::string out;
    // The old file's mark has to be read now, before the write replaces that file.
    encoder.WriteMark(out, StartsWithUTF8Mark(file));
    // Separators go between columns, and the record separator ends each line, the last one
    // included. With columns 0 and 2 kept, a header may read id;price and then the line end.
    const auto writeLine = [&](auto textOf) {
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (index > 0)
                out += encodedField;
            const std::u16string_view text = textOf(columns[index]);
            if (!encoder.Append(out, QuoteFieldForWriting(text, fieldSeparator, recordSeparator))) {
                SetMessage(message, PMString("The text \"") + PMString(text) +
                                        PMString("\" cannot be written in the file's encoding."));
                return false;
            }
        }
        out += encodedRecord;
        return true;
    };
    if (settings.GetHeader() &&
        !writeLine([&fields](int32 column) { return fields.GetFieldDefinition(column)->GetName().view(); }))
        return WriteResult::Failed;
    for (const auto& record : records.Records()) {
        if (record->GetState() != RecordState::Deleted &&
            !writeLine([&record](int32 column) { return record->GetFieldText(column); }))
            return WriteResult::Failed;
    }
    FileError error;
    if (!FileUtils::WriteFileAtomically(file, out, &error)) {
        SetMessage(message, PMString(error.message));
        return WriteResult::Failed;
    }
    // Deleted records were not written, so their marks stay. Columns left out, such as custom
    // fields not asked for, keep theirs too.
    for (const auto& record : records.Records()) {
        if (record->GetState() == RecordState::Deleted)
            continue;
        for (const int32 column : columns)
            record->SetFieldChanged(column, false);
    }
    return WriteResult::Written;
}

} // namespace textfeed
