// A view's records to and from files: exported as a workbook or as tab-separated text, and content
// (tab-separated lines, or records in XML) taken in as new records of the view's data source.
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVViewItemList.h"
#include "core/api/QVTable.h"
#include "source/Merge.h"
#include "utils/ProviderClasses.h"
#include "views/DataSourceView.h"

#include <pugixml.hpp>
#include <sstream>

namespace core {
namespace {

/// The names of a file that choose its format, compared without letter case.
bool HasExtension(const IDFile& file, const char* extension) {
    // The extension comes with its dot, so callers pass ".xml" and not "xml"; "Report.XML" then
    // matches too.
    return PMString(file.path().extension().generic_string()).EqualsIgnoringCase(PMString(extension));
}

/// One field of tab-separated text: quoted when it holds a tab, a quote or a line end.
std::string TextField(const PMString& text) {
    // The search runs on UTF-8 bytes. The four characters sought are ASCII, and no byte of a
    // longer UTF-8 sequence lies in the ASCII range, so other letters cannot cause quoting.
    std::string bytes = text.ToUTF8();
    if (bytes.find_first_of("\t\"\r\n") == std::string::npos)
        return bytes;
    // Tabs and line ends stay as they are between the quotes, and a quote is doubled: a"b is
    // written as "a""b".
    std::string quoted = "\"";
    for (const char c : bytes) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

/// The shown columns: their names and their indexes in the data source's records.
struct Columns {
    // Both lists run in step: the name and the index at one position belong to the same column.
    std::vector<PMString> names;
    std::vector<int32> indexes;
};

// The order of the view's shown fields becomes the column order of each export format.
Columns ShownColumns(const IQVDataSourceViewData& view, const IQVFieldList& fields) {
    Columns columns;
    for (const PMString& name : view.GetShownFieldNames()) {
        columns.indexes.push_back(fields.IndexOfField(name));
        columns.names.push_back(name);
    }
    return columns;
}

ErrorCode ExportWorkbook(const IDFile& file, const QVTable& table, PMString& message) {
    // The provider is looked up at the time of the export. Having none is a plain failure with its
    // own message; a provider that fails gives a write error, and the message is left to it.
    const InterfacePtr<IQVDataProvider> excel(NewProviderBoss("Excel"));
    if (!excel) {
        message = PMString("No data provider writes Excel workbooks.");
        return kFailure;
    }
    return excel->ExportToExcel(file, &table, message) ? kSuccess : kWriteFailedError;
}

/// Content as records: a row of field names, then rows of texts in the same order.
struct Content {
    // A row may be shorter or longer than the names. AddRecords leaves the missing fields empty
    // and ignores the surplus texts.
    std::vector<PMString> names;
    std::vector<std::vector<PMString>> rows;
};

/// Tab-separated lines, ended by CR, LF or CR LF; empty lines are passed over.
Content ParseLines(const PMString& text) {
    // The first line that is not empty gives the names, so blank lines above it do no harm. Text
    // without such a line leaves the names empty, which MatchFields refuses.
    Content content;
    const std::u16string_view units = text.view();
    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t end = units.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = units.size();
        const std::u16string_view line = units.substr(start, end - start);
        // CR LF counts as one line end: in "a\r\nb" the line ends at 1 and the next starts at 3. A
        // last line without an end sets the start past the size, which stops the loop.
        start = end + (units.substr(end).starts_with(u"\r\n") ? 2 : 1);
        if (line.empty())
            continue;
        std::vector<PMString> texts;
        // The loop leaves only after taking the text behind the last tab, so empty fields keep
        // their place: "a\t\tb" gives "a", "" and "b", and a line ending in a tab ends with an
        // empty text.
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find(u'\t', from);
            texts.emplace_back(line.substr(from, tab == std::u16string_view::npos ? line.npos : tab - from));
            if (tab == std::u16string_view::npos)
                break;
            from = tab + 1;
        }
        // A line that is not empty yields at least one text, so the names are filled once and
        // later lines can only be rows.
        if (content.names.empty()) {
            content.names = std::move(texts);
        } else {
            content.rows.push_back(std::move(texts));
        }
    }
    return content;
}

// Comments and the text between the tags are nodes too and are passed over here. A null parent
// gives an empty list.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            elements.push_back(child);
    }
    return elements;
}

/// Records in XML: each element under the root is a record, each element under a record a field, named
/// by its "name" attribute or else by its own name. A field's text is the text it holds.
std::optional<Content> ParseXml(const std::string& bytes, PMString& message) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        message = PMString("The records cannot be read as XML: ") + PMString(parsed.description()) +
                  PMString(" at byte ") + PMString::FromNumber(int64{parsed.offset}) + PMString(".");
        return std::nullopt;
    }
    Content content;
    // Maps a field name to its column, in order of first appearance over all records. Records may
    // therefore order their fields differently or bring new ones: A, B in the first and B, C in
    // the second give the columns A, B, C.
    std::map<PMString, std::size_t> columns;
    for (const pugi::xml_node record : Elements(document.document_element())) {
        std::vector<std::pair<std::size_t, PMString>> texts;
        for (const pugi::xml_node field : Elements(record)) {
            const pugi::xml_attribute attribute = field.attribute("name");
            const PMString name(attribute ? attribute.value() : field.name());
            // A name already known keeps its column, since emplace changes nothing then. A new one
            // gets the count of names before it is appended, which is its position.
            const auto [found, added] = columns.emplace(name, content.names.size());
            if (added)
                content.names.push_back(name);
            texts.emplace_back(found->second, PMString(field.child_value()));
        }
        std::vector<PMString> row;
        // The row grows only as far as its highest column, and the gaps hold empty texts: a record
        // with only C in column 2 becomes "", "", C. When a record repeats a field, the last one
        // stays.
        for (auto& [column, text] : texts) {
            if (row.size() <= column)
                row.resize(column + 1);
            row[column] = std::move(text);
        }
        content.rows.push_back(std::move(row));
    }
    return content;
}

std::optional<Content> ReadContentFile(const IDFile& file, PMString& message) {
    FileError error;
    const auto bytes = FileUtils::ReadFile(file, &error);
    if (!bytes) {
        message = PMString("The file \"") + file.GetPath() + PMString("\" cannot be read: ") +
                  PMString(error.message);
        return std::nullopt;
    }
    // The XML bytes go to the parser as they are, since it works out their encoding itself; the
    // UTF-8 check below is for tab-separated text only.
    if (HasExtension(file, ".xml"))
        return ParseXml(*bytes, message);
    const auto text = PMString::FromUTF8(*bytes);
    if (!text) {
        message = PMString("The file \"") + file.GetPath() + PMString("\" is not UTF-8 text.");
        return std::nullopt;
    }
    return ParseLines(*text);
}

/// The content's columns as field indexes of the data source; none, with the reason, when a name is
/// not a field or there is no name.
std::optional<std::vector<int32>> MatchFields(const Content& content, const IQVFieldList& fields,
                                              PMString& message) {
    if (content.names.empty()) {
        message = PMString("The content names no fields.");
        return std::nullopt;
    }
    std::vector<int32> indexes;
    for (const PMString& name : content.names) {
        // One unknown name refuses the whole content. AddRecords calls this before it makes any
        // record, so such content leaves the data source as it was.
        const int32 index = fields.IndexOfField(name);
        if (index < 0) {
            message = PMString("The data source has no field \"") + name + PMString("\".");
            return std::nullopt;
        }
        indexes.push_back(index);
    }
    return indexes;
}

/// The data source and its lists, read when it is not open yet.
struct OpenSource {
    InterfacePtr<IQVDataSourceState> state;
    InterfacePtr<IQVRecordSet> records;
    InterfacePtr<IQVFieldList> fields;
};

std::optional<OpenSource> Open(const IQVDataSourceViewData& view, PMString& message) {
    // The record set and field list start empty and are asked of the state only after it has been
    // opened.
    OpenSource source{view.QueryDataSource(), {}, {}};
    if (!source.state) {
        message = PMString("The data source \"") + view.GetDataSourceName() + PMString("\" has gone.");
        return std::nullopt;
    }
    if (source.state->OpenDataSource(OpenMode::Read, message) != kSuccess)
        return std::nullopt;
    source.records = InterfacePtr<IQVRecordSet>(source.state.get());
    source.fields = InterfacePtr<IQVFieldList>(source.state.get());
    if (!source.records || !source.fields) {
        message = PMString("The data source has no records.");
        return std::nullopt;
    }
    return source;
}

ErrorCode AddRecords(const OpenSource& source, const Content& content, PMString& message) {
    const auto columns = MatchFields(content, *source.fields, message);
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!columns || !utilities)
        return kFailure;
    // The full field count of the data source, not the number of columns in the content: each new
    // record gets all the fields.
    const int32 width = source.fields->GetCount();
    std::vector<IQVFieldDefinition*> definitions;
    definitions.reserve(static_cast<std::size_t>(width));
    for (int32 index = 0; index < width; ++index)
        definitions.push_back(source.fields->GetFieldDefinition(index));
    const std::vector<int32> keyFields = source.fields->GetKeyFieldIndexes();
    // Numbering goes on from the present count: with 5 records the first new one gets 6. The new
    // records join the set only after the loop, so the count read here stays right throughout.
    int32 rowNumber = source.records->GetCount();
    std::vector<InterfacePtr<IQVRecord>> added;
    for (const std::vector<PMString>& row : content.rows) {
        // Texts by field index, null where the content has no text. With the fields A, B and
        // content headed B, A, the columns are 1, 0, so the row's first text lands at index 1. The
        // pointers refer to the content's rows, which must outlive the loop.
        std::vector<const PMString*> texts(static_cast<std::size_t>(width), nullptr);
        for (std::size_t column = 0; column < row.size() && column < columns->size(); ++column)
            texts[static_cast<std::size_t>((*columns)[column])] = &row[column];
        InterfacePtr<IQVRecord> record = utilities->NewRecord(width);
        // Fields are appended in index order, empty ones included, so that each position agrees
        // with the definitions bound next. The key comes after them because it is made from the
        // record.
        for (const PMString* text : texts)
            record->AppendField(text ? text->view() : std::u16string_view());
        record->BindDefinitions(definitions);
        record->SetKey(MakeRecordKey(*record, keyFields, ++rowNumber));
        record->SetState(RecordState::Inserted);
        added.push_back(std::move(record));
    }
    // Adding waits until every row has become a record; the changes are then applied once for all
    // of them.
    for (InterfacePtr<IQVRecord>& record : added)
        source.records->AddRecord(std::move(record));
    return source.state->ApplyChanges(ChangeKind::Records, message);
}

} // namespace

// The records come from the view's item list, while the data source serves to turn column names
// into field indexes. The name chooses a workbook only under FromName; Xml is written whatever the
// file is called, and the rest becomes tab-separated text.
ErrorCode DataSourceViewData::ExportRecords(const IDFile& file, ViewFileFormat format,
                                            PMString& message) const {
    const auto source = Open(*this, message);
    const InterfacePtr<IQVViewItemList> items(Boss());
    if (!source || !items)
        return kFailure;
    const Columns columns = ShownColumns(*this, *source->fields);
    const auto textAt = [&](int32 row, std::size_t column) {
        return PMString(items->GetRecord(row)->GetFieldText(columns.indexes[column]));
    };
    const int32 count = items->GetRecordCount();
    if (format == ViewFileFormat::FromName && HasExtension(file, ".xlsx")) {
        QVTable table;
        // Row 0 of the table holds the names, so record 0 goes to row 1.
        for (std::size_t column = 0; column < columns.names.size(); ++column)
            table.CellAt(0, static_cast<int32>(column)).text = columns.names[column];
        for (int32 row = 0; row < count; ++row) {
            for (std::size_t column = 0; column < columns.indexes.size(); ++column)
                table.CellAt(row + 1, static_cast<int32>(column)).text = textAt(row, column);
        }
        return ExportWorkbook(file, table, message);
    }
    std::string text;
    if (format == ViewFileFormat::Xml) {
        pugi::xml_document document;
        // ParseXml can read this layout back. The field name is an attribute because it may hold
        // characters, such as a space, that an element name cannot.
        pugi::xml_node root = document.append_child("records");
        for (int32 row = 0; row < count; ++row) {
            pugi::xml_node record = root.append_child("record");
            for (std::size_t column = 0; column < columns.indexes.size(); ++column) {
                pugi::xml_node field = record.append_child("field");
                field.append_attribute("name").set_value(columns.names[column].ToUTF8().c_str());
                field.text().set(textAt(row, column).ToUTF8().c_str());
            }
        }
        std::ostringstream stream;
        document.save(stream, "  ");
        text = stream.str();
    } else {
        // The tab goes before each field but the first, so no line ends with a spare one.
        for (std::size_t column = 0; column < columns.names.size(); ++column)
            text += (column ? "\t" : "") + TextField(columns.names[column]);
        text += "\n";
        for (int32 row = 0; row < count; ++row) {
            for (std::size_t column = 0; column < columns.indexes.size(); ++column)
                text += (column ? "\t" : "") + TextField(textAt(row, column));
            text += "\n";
        }
    }
    FileError error;
    // The text is complete before the file is touched, and the atomic write keeps a failure from
    // leaving half a file under that name.
    if (!FileUtils::WriteFileAtomically(file, text, &error)) {
        message = PMString("The view cannot be written to \"") + file.GetPath() + PMString("\": ") +
                  PMString(error.message);
        return kWriteFailedError;
    }
    return kSuccess;
}

// A trial of the content that adds nothing and drops the reason for a refusal. It still opens the
// data source, as the field names are needed.
bool DataSourceViewData::CanAddContent(const PMString& content) const {
    PMString message;
    const auto source = Open(*this, message);
    if (!source)
        return false;
    const IDFile file(content);
    // Content that is the path of an existing file is judged by what that file holds, and
    // otherwise as tab-separated lines itself. Empty content is not tried as a path.
    const auto parsed = !content.empty() && file.Exists() ? ReadContentFile(file, message)
                                                          : std::optional<Content>(ParseLines(content));
    // Only the names are checked, so content with valid names and no rows passes.
    return parsed && MatchFields(*parsed, *source->fields, message).has_value();
}

// Unlike CanAddContent, this takes the content as lines even if it is a path; files go through
// AddContentFile.
ErrorCode DataSourceViewData::AddContent(const PMString& content, PMString& message) {
    const auto source = Open(*this, message);
    return source ? AddRecords(*source, ParseLines(content), message) : kFailure;
}

ErrorCode DataSourceViewData::AddContentFile(const IDFile& file, PMString& message) {
    // The source is opened before the file is read, so a source that has gone is reported first
    // and the file stays unread.
    const auto source = Open(*this, message);
    if (!source)
        return kFailure;
    const auto content = ReadContentFile(file, message);
    return content ? AddRecords(*source, *content, message) : kFailure;
}

} // namespace core
