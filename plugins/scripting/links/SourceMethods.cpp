// What data sources and their views do to the documents that show their records: bring those documents'
// links of the data source up to date.
#include "core/api/IQVCoreUtils.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkClasses.h"
#include "links/LinkCollection.h"
#include "links/LinkIDs.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceLookup.h"
#include "views/ViewIDs.h"
#include "views/ViewObjects.h"

namespace scripting {
namespace {

InterfacePtr<IQVCoreUtils> Core() {
    auto core = QueryUtils<IQVCoreUtils>();
    if (!core)
        Fail(kFailure);
    return core;
}

/// 'DSUs' on a data source: the document in front.
ErrorCode UpdateFrontDocumentOfSource(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto documents = QuerySessionInterface<IDocumentList>();
    IDataBase* front = documents ? documents->GetFrontDocument() : nullptr;
    if (!front)
        return kFailure;
    return Core()->UpdateDocumentFromSource(front, source->GetName());
}

PMString ViewSourceName(const ScriptRequest& request) {
    ErrorCode error = kFailure;
    const auto source = FindViewDataSource(&request.Object(), error);
    if (!source)
        Fail(error);
    return source->GetName();
}

/// 'DVUD' on a view: a document.
ErrorCode UpdateDocumentFromView(ScriptRequest& request) {
    const PMString source = ViewSourceName(request);
    const UIDRef document = ReadDocument(request);
    return Core()->UpdateDocumentFromSource(document.database, source);
}

/// 'eEUF' on a view: a document or a text.
ErrorCode UpdateFieldsFromView(ScriptRequest& request) {
    const PMString source = ViewSourceName(request);
    const auto core = Core();
    ScriptData value;
    if (request.Data().ReadRequestParameter(kDocumentParameter.id, value) != kSuccess)
        return kFailure;
    const auto object = value.QueryObject();
    if (!object)
        return kNotADocumentError;
    const UIDRef ref = ::GetUIDRef(object.get());
    if (!ref.IsNull() && ref.uid == ref.database->GetRootUID() && DocumentUtils::QueryDocument(ref.database))
        return core->UpdateDocumentFromSource(ref.database, source);
    if (const auto text = TextOfObject(object.get()))
        return core->UpdateTextFromSource(text->story, text->range, source);
    return kFailure;
}

const ScriptClass& SourceDocumentMethods() {
    static const ScriptClass table{
        kDataSourceClass,
        "",
        nullptr,
        {},
        kSourceDocumentProviderBoss,
        {{"DSUs",
          "updateDocument",
          ScriptMemberKind::Method,
          {},
          UpdateFrontDocumentOfSource,
          "Brings the links of this data source in the document in front up to date."}},
        "Documents that show a data source's records."};
    return table;
}

const ScriptClass& ViewDocumentMethods() {
    using enum ScriptMemberKind;
    static const ScriptClass table{
        kViewClass,
        "",
        nullptr,
        {},
        kViewDocumentProviderBoss,
        {{"DVUD",
          "updateDocument",
          Method,
          {kDocumentParameter},
          UpdateDocumentFromView,
          "Brings the links of the view's data source in a document up to date."},
         {"eEUF",
          "updateFields",
          Method,
          {{"pQVD", "object", false, "A document, a story or a text range."},
           {"pROF", "reportOnly", true, "Accepted for older scripts; it changes nothing."}},
          UpdateFieldsFromView,
          "Brings the links of the view's data source in a document or a text up to date."}},
        "Documents that show a view's records."};
    return table;
}

using SourceDocumentProvider = TableScriptProvider<SourceDocumentMethods>;
using ViewDocumentProvider = TableScriptProvider<ViewDocumentMethods>;

} // namespace

std::vector<ScriptClassInfo> SourceDocumentClassInfos() {
    return {SourceDocumentMethods().Info(), ViewDocumentMethods().Info()};
}

} // namespace scripting

using scripting::SourceDocumentProvider;
using scripting::ViewDocumentProvider;
QV_REGISTER_IMPLEMENTATION(SourceDocumentProvider, IScriptProvider, scripting::kSourceDocumentProviderImpl)
QV_REGISTER_IMPLEMENTATION(ViewDocumentProvider, IScriptProvider, scripting::kViewDocumentProviderImpl)
