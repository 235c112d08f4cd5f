// The methods that links add to the host's text, insertion points and books.
#include "core/api/IQVCoreUtils.h"
#include "frame/ScriptIDs.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "links/QVLINKTagProcessor.h"
#include "sources/RecordObjects.h"

namespace scripting {
namespace {

constexpr ScriptParameterInfo kInsertedFieldParameter{"pFLD", "field", false,
                                                      "A field of a record or of a view's record."};

/// 'eIiF': inserts a field's text at the insertion point, linked; answers the position after it.
ErrorCode InsertFieldText(ScriptRequest& request) {
    ScriptData value;
    const auto object = request.Data().ReadRequestParameter(kInsertedFieldParameter.id, value) == kSuccess
                            ? value.QueryObject()
                            : InterfacePtr<IScript>();
    if (!object)
        return kInvalidParameterError;
    const InterfacePtr<IScript> recordObject(kAdopt, object->QueryParent());
    const auto source = FindRecordDataSource(recordObject.get());
    if (!source)
        return kFieldSourceMissingError;
    const IQVRecordField field = GetFieldOf(object.get());
    if (!field)
        return kLinkFieldMissingError;
    const auto text = TextOfObject(&request.Object());
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!text || !core)
        return kFailure;
    TextRange inserted;
    if (const ErrorCode code = core->InsertFieldTag(text->story, text->range.start, source->GetName(),
                                                    field.GetRecord()->GetKey(), field.GetFieldName(),
                                                    core::TagKind::FieldStart, &inserted))
        return code;
    request.Answer(ScriptData::FromInt32(inserted.end));
    return kSuccess;
}

/// 'eBSf': brings the links of every document of the book up to date. Each must be open.
ErrorCode UpdateBook(ScriptRequest& request) {
    const auto book = Instantiate<IBook>(::GetUIDRef(&request.Object()));
    const auto core = QueryUtils<IQVCoreUtils>();
    const auto documents = QuerySessionInterface<IDocumentList>();
    if (!book || !core || !documents)
        return kFailure;
    AbortableSequence sequence("Update book");
    for (const PMString& name : book->GetDocumentNames()) {
        IDataBase* found = nullptr;
        for (int32 i = 0; i < documents->GetDocCount() && !found; ++i) {
            if (documents->GetNthDoc(i)->GetName() == name)
                found = documents->GetNthDoc(i);
        }
        if (!found)
            return ReportError(kFailure, "The book's document \"" + name + "\" is not open.");
        if (const ErrorCode code = core->UpdateDocument(found))
            return code;
    }
    sequence.MarkSucceeded();
    return kSuccess;
}

const ScriptMember kInsertFieldLinkRow{
    "eLif",
    "insertFieldLink",
    ScriptMemberKind::Method,
    {kLinkFieldParameter},
    InsertFieldLink,
    "Replaces the text with a record field's text, linked, and answers the insertion point after it."};

const ScriptClass& TextRangeMethods() {
    static const ScriptClass table{
        kHostTextRangeClass, "", nullptr, {}, kLinkTextProviderBoss, {kInsertFieldLinkRow}, "Links in text."};
    return table;
}

const ScriptClass& StoryMethods() {
    static const ScriptClass table{
        kHostStoryClass, "", nullptr, {}, kLinkStoryProviderBoss, {kInsertFieldLinkRow}, "Links in a story."};
    return table;
}

const ScriptClass& InsertionPointMethods() {
    static const ScriptClass table{
        kHostInsertionPointClass,
        "",
        nullptr,
        {},
        kInsertionProviderBoss,
        {kInsertFieldLinkRow,
         {"eIiF",
          "insertField",
          ScriptMemberKind::Method,
          {kInsertedFieldParameter},
          InsertFieldText,
          "Inserts a field's text at the point, linked, and answers the position after it."}},
        "Links at an insertion point."};
    return table;
}

const ScriptClass& BookMethods() {
    static const ScriptClass table{
        kHostBookClass,
        "",
        nullptr,
        {},
        kBookProviderBoss,
        {{"eBSf",
          "updateLinks",
          ScriptMemberKind::Method,
          {},
          UpdateBook,
          "Brings the links of every document of the book up to date; each document must be open."}},
        "Links of a book's documents."};
    return table;
}

using TextRangeProvider = TableScriptProvider<TextRangeMethods>;
using StoryProvider = TableScriptProvider<StoryMethods>;
/// Leaves the host's alerts as they are: the core may ask while it inserts.
using InsertionProvider = TableScriptProvider<InsertionPointMethods>;
using BookProvider = TableScriptProvider<BookMethods>;

} // namespace

std::vector<ScriptClassInfo> LinkClassInfos() {
    std::vector<ScriptClassInfo> classes{LinkClass().Info(), TextRangeMethods().Info(), StoryMethods().Info(),
                                         InsertionPointMethods().Info(), BookMethods().Info()};
    for (ScriptClassInfo& rules : RuleClassInfos())
        classes.push_back(std::move(rules));
    for (ScriptClassInfo& methods : SourceDocumentClassInfos())
        classes.push_back(std::move(methods));
    return classes;
}

} // namespace scripting

using scripting::BookProvider;
using scripting::InsertionProvider;
using scripting::StoryProvider;
using scripting::TextRangeProvider;
QV_REGISTER_IMPLEMENTATION(TextRangeProvider, IScriptProvider, scripting::kLinkTextProviderImpl)
QV_REGISTER_IMPLEMENTATION(StoryProvider, IScriptProvider, scripting::kLinkStoryProviderImpl)
QV_REGISTER_IMPLEMENTATION(InsertionProvider, IScriptProvider, scripting::kInsertionProviderImpl)
QV_REGISTER_IMPLEMENTATION(BookProvider, IScriptProvider, scripting::kBookProviderImpl)
