#pragma once
// The product object's document parameters (page items, a document, a point) and their readers, and the
// running of a script file. A reader ends the handler with the code to answer when it cannot give its
// value.

#include "core/api/IQVCoreUtils.h"
#include "frame/ParameterReaders.h"
#include "frame/ScriptIDs.h"
#include "frame/ScriptRequest.h"
#include "host/api/Books.h"
#include "host/api/Database.h"
#include "host/api/Text.h"
#include "scripting/api/ScriptingIDs.h"

#include <optional>

namespace scripting {

/// The core's utilities; without them, kFailure.
InterfacePtr<IQVCoreUtils> RequireCoreUtils();
/// Brings every document of a book up to date, in one step that a failure takes back; each must be open.
ErrorCode UpdateBookDocuments(const IBook& book, IQVCoreUtils& core);

/// Whether the object is a text frame or a group.
bool IsPageItem(const IScript& object);
/// Whether the object is a page item of any kind, with a place on the pasteboard.
bool HasGeometry(const IScript& object);
/// Whether the object is an insertion point or a text of a story.
bool IsTextPlace(const IScript& object);
/// Whether the object stands for something in a document.
bool IsInDocument(const IScript& object);

inline constexpr ScriptParameter kPageItemsParameter =
    ListParameter(ScriptParameterKind::Object, kPageItemsID, "pageItems",
                  "A page item, or a list of page items of one document.", {}, "page item")
        .OrSingle()
        .Accepting(IsPageItem)
        .IfWrong(kNotAnObjectError);
inline constexpr ScriptParameter kDocumentParameter =
    ObjectParameter(kDocumentID, "document", {}, "document", "A document.")
        .Accepting(IsDocumentItself)
        .IfWrong(kNotADocumentError);

inline constexpr ScriptParameter kReportOnlyParameter =
    BooleanParameter(kReportOnlyID, "reportOnly", "Accepted for older scripts; it changes nothing.")
        .Optional("false")
        .WrongAsAbsent();

/// The page items of kPageItemsParameter; kNotAnObjectError when they lie in more than one document.
UIDList ReadPageItems(const ScriptRequest& request);
/// The root of the document that a document parameter gives.
UIDRef ReadDocument(const ScriptRequest& request, const ScriptParameter& parameter = kDocumentParameter);
/// The page items that one page item stands for: itself when it is a text frame or a group, else
/// kNotAnObjectError.
UIDList PageItemsOf(const IScript* item);
/// Runs the script file of the parameter with alerts on. A failed script's message reaches the script
/// through the error channel.
ErrorCode RunScriptFile(const ScriptRequest& request, const ScriptParameter& script);
/// The story and index of an insertion-point or text object, or none.
std::optional<std::pair<UIDRef, TextRange>> TextPlaceOf(const IScript* object);

} // namespace scripting
