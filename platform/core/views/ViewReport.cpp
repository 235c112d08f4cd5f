// A view's custom report run into a document. A report is a UTF-8 text file: its text is written once
// for every record the view shows, in the view's order, with each {{field}} replaced by the record's
// text of that field, the copies parted by paragraph ends. They go into one text frame on a new page at
// the end of the document, as one undoable step.
#include "core/api/IQVViewItemList.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "views/DataSourceView.h"

namespace core {
namespace {

/// The report's text split into literal parts and the fields between them.
struct ReportTemplate {
    std::vector<std::u16string> literals; ///< one more than the fields
    std::vector<PMString> fields;
};

ReportTemplate Parse(const PMString& text) {
    ReportTemplate parsed;
    const std::u16string_view units = text.units();
    std::size_t from = 0;
    while (true) {
        const std::size_t open = units.find(u"{{", from);
        const std::size_t close = open == std::u16string_view::npos ? open : units.find(u"}}", open + 2);
        if (close == std::u16string_view::npos) {
            parsed.literals.emplace_back(units.substr(from));
            return parsed;
        }
        parsed.literals.emplace_back(units.substr(from, open - from));
        parsed.fields.emplace_back(std::u16string(units.substr(open + 2, close - open - 2)));
        from = close + 2;
    }
}

} // namespace

ErrorCode DataSourceViewData::RunReport(IDataBase* document, const IDFile& report, PMString& message) const {
    FileError error;
    const auto bytes = FileUtils::ReadFile(report, &error);
    if (!bytes) {
        message = PMString("The report cannot be read: ") + PMString(error.message);
        return kFailure;
    }
    const auto source = QueryDataSource();
    const InterfacePtr<IQVFieldList> fields(source.get());
    const InterfacePtr<IQVViewItemList> items(Boss());
    if (!fields || !items || !DocumentUtils::QueryDocument(document)) {
        message = "The report needs the view's data source and a document.";
        return kFailure;
    }
    const ReportTemplate parsed = Parse(PMString(*bytes));
    std::vector<int32> columns;
    for (const PMString& field : parsed.fields) {
        columns.push_back(fields->IndexOfField(field));
        if (columns.back() < 0) {
            message = PMString("The report names a field that the data source lacks: ") + field;
            return kFieldNotFoundError;
        }
    }
    std::u16string text;
    for (int32 index = 0; index < items->GetRecordCount(); ++index) {
        const IQVRecord* record = items->GetRecord(index);
        if (index > 0)
            text += u'\r';
        for (std::size_t part = 0; part < parsed.fields.size(); ++part) {
            text += parsed.literals[part];
            text += record->GetFieldText(columns[part]);
        }
        text += parsed.literals.back();
    }
    AbortableSequence sequence("Run report");
    const UID page = DocumentUtils::CreatePage(document);
    const UIDRef frame =
        page ? PageItemUtils::CreateTextFrame({document, page}, {36, 36, 576, 756}, PMString(std::move(text)))
             : UIDRef::gNull;
    if (frame.IsNull()) {
        message = "The report's page could not be made.";
        return kFailure;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

} // namespace core
