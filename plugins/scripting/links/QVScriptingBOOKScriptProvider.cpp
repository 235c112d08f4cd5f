/*
 * Gives the host's book objects an updateLinks method. The static table in BookMethods names
 * UpdateBook as its handler, which turns the scripted object into an IBook and passes it with the
 * core's utilities to UpdateBookDocuments, whose code becomes the method's result.
 */
#include "links/QVScriptingBOOKScriptProvider.h"

#include "core/api/IQVCoreUtils.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"
#include "product/DocumentReaders.h"

namespace scripting {
namespace {

/// 'eBSf': brings the links of every document of the book up to date. Each must be open.
ErrorCode UpdateBook(ScriptRequest& request) {
    const auto book = Instantiate<IBook>(::GetUIDRef(&request.Object()));
    const auto core = QueryUtils<IQVCoreUtils>();
    // Without the book's interface or the core's utilities the request fails before any document
    // is reached.
    if (!book || !core)
        return kFailure;
    return UpdateBookDocuments(*book, *core);
}

} // namespace

const ScriptClass& BookMethods() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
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
