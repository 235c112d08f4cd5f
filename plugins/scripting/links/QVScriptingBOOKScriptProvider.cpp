#include "links/QVScriptingBOOKScriptProvider.h"

#include "core/api/IQVCoreUtils.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"

namespace scripting {
namespace {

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

} // namespace

const ScriptClass& BookMethods() {
    static const ScriptClass table{
        kHostBookClass,
        "",
        nullptr,
        {},
        kBookProviderBoss,
        {{kUpdateLinksMethod,
          "updateLinks",
          ScriptMemberKind::Method,
          {},
          UpdateBook,
          "Brings the links of every document of the book up to date; each document must be open."}},
        "Links of a book's documents."};
    return table;
}

} // namespace scripting

using scripting::QVScriptingBOOKScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingBOOKScriptProvider, IScriptProvider, scripting::kBookProviderImpl)
