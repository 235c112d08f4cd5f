// The data-source methods that bring its values into page items, frames and the selection: each fills
// the tags of this data source that the content holds from the records, through the core.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"
#include "frame/DataSourceLookup.h"
#include "frame/ParameterReaders.h"
#include "host/api/Alerts.h"
#include "host/api/Document.h"
#include "host/api/HostIDs.h"
#include "host/api/ObjectModel.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"
#include "pagination/PaginationReaders.h"
#include "scripting/api/ScriptingIDs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace scripting {
namespace {

/// The fill options, in the order they are compared; any other text is mode 0.
constexpr std::array<std::pair<const char*, int32>, 8> kFillModes{{{"specified by the header", 0},
                                                                   {"each row as specified by the header", 0},
                                                                   {"entire row", 1},
                                                                   {"entire column", 2},
                                                                   {"adjacent cells", 3},
                                                                   {"columns on right", 4},
                                                                   {"bottom of column", 5},
                                                                   {"cell below", 6}}};

int32 FillMode(const PMString& text) {
    for (const auto& [word, mode] : kFillModes) {
        if (text.EqualsIgnoringCase(word))
            return mode;
    }
    return 0;
}

InterfacePtr<IQVCoreUtils> RequireCoreUtils() {
    auto utils = QueryUtils<IQVCoreUtils>();
    if (!utils)
        Fail(kFailure);
    return utils;
}

/// The order that the script asks for: a key for each field named, none when no field is.
std::vector<SortKey> OrderOf(const IQVDataSourceState& source, const PMString& first, const PMString& then,
                             bool descending) {
    std::vector<SortKey> keys;
    const InterfacePtr<IQVFieldList> fields(&source);
    for (const PMString* name : {&first, &then}) {
        if (name->empty())
            continue;
        const int32 column = fields ? fields->IndexOfField(*name) : -1;
        if (column < 0)
            FailNoSuchField(*name, source);
        keys.push_back(SortKey{column, *name, !descending});
    }
    return keys;
}

/// The data source's records in an order, in a set of their own: the data source's order stays.
InterfacePtr<IQVRecordSet> OrderedRecords(const IQVDataSourceState& source, std::span<const SortKey> keys) {
    InterfacePtr<IQVRecordSet> records(&source);
    if (!records || keys.empty())
        return records;
    auto ordered = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    const InterfacePtr<IQVRecordSorter> sorter(ordered.get());
    const InterfacePtr<IQVFieldList> fields(&source);
    if (!sorter || !fields)
        Fail(kFailure);
    for (const InterfacePtr<IQVRecord>& record : records->Records())
        ordered->AddRecord(InterfacePtr<IQVRecord>::Share(record.get()));
    if (!sorter->Sort(keys, *fields))
        Fail(kFailure);
    return ordered;
}

/// The first record in the order whose field holds the value; null when none does.
InterfacePtr<IQVRecord> FindRecord(const IQVDataSourceState& source, const PMString& field,
                                   const PMString& value, std::span<const SortKey> order) {
    const auto records = OrderedRecords(source, order);
    if (!records)
        return {};
    for (int32 index = 0; index < records->GetCount(); ++index) {
        IQVRecord* record = records->GetRecord(index);
        const int32 column = record ? record->GetFieldIndex(field) : -1;
        if (column >= 0 && PMString(record->GetFieldText(column)) == value)
            return InterfacePtr<IQVRecord>::Share(record);
    }
    return {};
}

/// Which records one field is applied for.
enum class RecordChoice { All = 0, First = 1, Last = 2, OtherDataSource = 3 };

/// The selection word, in any letter case, with white space anywhere; any other word is All.
RecordChoice ChoiceOf(const PMString& word) {
    PMString compact;
    const PMString lower = word.ToLower();
    for (const char16_t unit : lower.units()) {
        if (unit != u' ' && unit != u'\t' && unit != u'\r' && unit != u'\n')
            compact.Append(unit);
    }
    if (compact == PMString("first"))
        return RecordChoice::First;
    if (compact == PMString("last"))
        return RecordChoice::Last;
    if (compact == PMString("aps"))
        return RecordChoice::OtherDataSource;
    return RecordChoice::All;
}

std::vector<IQVRecord*> ChosenRecords(const IQVDataSourceState& source, RecordChoice choice) {
    const InterfacePtr<IQVRecordSet> records(&source);
    std::vector<IQVRecord*> chosen;
    const int32 count = records ? records->GetCount() : 0;
    for (int32 index = 0; index < count; ++index) {
        if (choice == RecordChoice::All || (choice == RecordChoice::First && index == 0) ||
            (choice == RecordChoice::Last && index == count - 1))
            chosen.push_back(records->GetRecord(index));
    }
    return chosen;
}

/// Inserts one tag of the field per record at a text position, the tags parted by the separator.
ErrorCode InsertFieldTags(const ITextRangeData& at, const IQVDataSourceState& source, const PMString& field,
                          const std::vector<IQVRecord*>& records, const PMString& separator) {
    const auto utils = RequireCoreUtils();
    const UIDRef story = at.GetStory();
    int32 position = at.GetRange().start;
    AbortableSequence sequence("Apply field");
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (index > 0) {
            const auto text = Instantiate<ITextModel>(story);
            if (const ErrorCode code = text ? text->Replace({position, position}, separator) : kFailure)
                return code;
            position += static_cast<int32>(separator.size());
        }
        TextRange inserted;
        if (const ErrorCode code =
                utils->InsertFieldTag(story, position, source.GetName(), records[index]->GetKey(), field,
                                      core::TagKind::FieldStart, &inserted))
            return code;
        position = inserted.end;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

} // namespace

ErrorCode ApplyField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString field = request.Text(kApplyFieldParameter);
    const RecordChoice choice = ChoiceOf(request.Text(kRecordChoiceParameter));
    if (choice == RecordChoice::OtherDataSource)
        return kNotSupportedError;
    const PMString separator = request.OptionalText(kSeparatorParameter).value_or(PMString("\r"));
    const auto target = request.Object(kApplyTargetParameter);
    const InterfacePtr<IQVFieldList> fields(source.get());
    if (!fields || fields->IndexOfField(field) < 0)
        FailNoSuchField(field, *source);
    const auto records = ChosenRecords(*source, choice);
    if (const InterfacePtr<ITextRangeData> at(target.get()); at)
        return InsertFieldTags(*at, *source, field, records, separator);
    // A whole document, and so each document of a book, would take the field in the core's own choice of
    // places, which this host lacks.
    const UIDRef item = ::GetUIDRef(target.get());
    if (!item.IsNull() &&
        (item.uid == item.database->GetRootUID() || item.database->GetClass(item.uid) == kBookBoss))
        return kNotSupportedError;
    // Frames take the field of one record: the first chosen. Anything else cannot show a field.
    if (!Instantiate<IQVFrameTagData>(item))
        return kNotAnObjectError;
    if (records.empty())
        return kSuccess;
    const auto utils = RequireCoreUtils();
    const UIDList items{item.database, {item.uid}};
    if (const ErrorCode code =
            utils->TagPageItems(items, source->GetName(), field, records.front()->GetKey()))
        return code;
    return utils->UpdatePageItems(items);
}

ErrorCode FillPageItem(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kFillItemParameter);
    const auto source = OpenOrFail(request.Object());
    const PMString field = request.Text(kFillFieldParameter);
    const PMString option = request.Text(kFillOptionParameter);
    const PMString value = request.Text(kFillValueParameter);
    const auto order =
        OrderOf(*source, request.Text(kOrderFieldParameter), request.Text(kThenFieldParameter), false);
    // Modes other than the header's place values into table cells around the item, which this host
    // does not lay out.
    if (FillMode(option) != 0)
        return kNotSupportedError;
    const auto record = FindRecord(*source, field, value, order);
    if (!record)
        return kSuccess;
    const ErrorCode code = RequireCoreUtils()->FillTags(items, source->GetName(), *record);
    return code == kSuccess ? kSuccess : ReportError(code, PMString());
}

ErrorCode FillPageItemByKey(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kFillItemParameter);
    const auto source = OpenOrFail(request.Object());
    const InterfacePtr<IQVFieldList> fields(source.get());
    if (!fields || fields->GetKeyFieldIndexes().empty())
        return kSuccess;
    // The item's tags name their records by key: they are filled from those records as they are now.
    return RequireCoreUtils()->UpdatePageItems(items);
}

namespace {

/// The order of the records that the script asks for with the order parameters.
core::RecordOrder RequestedOrder(const ScriptRequest& request, const IQVDataSourceState& source) {
    const PMString first = request.Text(kOrderFieldParameter);
    const PMString then = request.Text(kThenFieldParameter);
    const bool descending = request.Flag(kDescendingParameter);
    return {source.GetName(), OrderOf(source, first, then, descending)};
}

} // namespace

ErrorCode PlaceIntoFrame(ScriptRequest& request) {
    const auto object = request.Object(kFrameParameter);
    const UIDRef frame = ::GetUIDRef(object.get());
    const auto source = OpenOrFail(request.Object());
    const core::RecordOrder order = RequestedOrder(request, *source);
    const auto text = Instantiate<ITextFrame>(frame);
    const auto story =
        text ? Instantiate<ITextModel>({frame.database, text->GetStoryUID()}) : InterfacePtr<ITextModel>();
    if (!story)
        return kSuccess;
    return RequireCoreUtils()->UpdateTextInOrder({frame.database, text->GetStoryUID()},
                                                 {0, story->GetLength()}, order);
}

ErrorCode ApplyToSelection(ScriptRequest& request) {
    const bool quiet = request.Flag(kQuietParameter);
    const auto source = OpenOrFail(request.Object());
    const core::RecordOrder order = RequestedOrder(request, *source);
    const auto documents = QuerySessionInterface<IDocumentList>();
    IDataBase* document = documents ? documents->GetFrontDocument() : nullptr;
    const auto selection =
        document ? Instantiate<ISelection>({document, document->GetRootUID()}) : InterfacePtr<ISelection>();
    if (!selection)
        return kSuccess;
    // The core's alerts may show while it works, unless the script asks for silence.
    std::optional<AlertsOn> alerts;
    if (!quiet)
        alerts.emplace();
    const auto utils = RequireCoreUtils();
    if (selection->GetKind() == SelectionKind::PageItems) {
        utils->UpdatePageItemsInOrder({document, selection->GetPageItems()}, order);
    } else if (selection->GetKind() == SelectionKind::Text) {
        utils->UpdateTextInOrder({document, selection->GetTextStory()}, selection->GetTextRange(), order);
    }
    return kSuccess;
}

} // namespace scripting
