/*
 * Describes the parameters of the document methods and declares the handlers that read them. A
 * constant ties a script id to a name and a description and, where given, to a condition on the
 * value and to the error or fallback for a missing or wrong one. Handlers pass these constants to
 * the request, so much of the checking is settled here and not in their bodies. Loosening a
 * condition can therefore break a handler that relies on it.
 */
#pragma once
// The product object's handlers of document methods, one per row of its table.

#include "frame/ScriptIDs.h"
#include "frame/ScriptRequest.h"
#include "host/api/HostIDs.h"
#include "product/DocumentReaders.h"
#include "product/ProductIDs.h"

namespace scripting {

// Declared without a fixed type because a number and a page object are both allowed;
// UpdatePageLinks tells them apart by the value's type and checks the range.
inline constexpr ScriptParameter kPagePositionParameter =
    ScriptParameter(kPagePositionID, "page", false, "A page number from 1, or a page of the document.")
        .MissingAsInvalid();
/// A document, a book, a story or a text range.
inline constexpr ScriptParameter kUpdateTargetParameter =
    ObjectParameter(kDocumentID, "object", {}, nullptr, "A document, a book, a story or a text range.")
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError);
// The condition here is wider than what gets updated: an object with geometry passes, but for a
// point inside its box PageItemsOf goes on to accept only text frames and groups.
inline constexpr ScriptParameter kPointItemParameter =
    ObjectParameter(kPageItemsID, "pageItems", {}, "page item", "A page item.")
        .Accepting(HasGeometry)
        .IfWrong(kNotAnObjectError);
inline constexpr ScriptParameter kPointXParameter =
    NumberParameter(kPointXID, "x", "The point's horizontal position on the pasteboard.")
        .IfMissingOrWrong(kValueMissingOrWrongError);
inline constexpr ScriptParameter kPointYParameter =
    NumberParameter(kPointYID, "y", "The point's vertical position on the pasteboard.")
        .IfMissingOrWrong(kValueMissingOrWrongError);
// An object that lies in a document is enough, since UpdatePagesLinks uses only the database of
// its reference.
inline constexpr ScriptParameter kPagesDocumentParameter =
    ObjectParameter(kDocumentID, "document", {}, "document", "A document.")
        .Accepting(IsInDocument)
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError);
inline constexpr ScriptParameter kPagesParameter =
    TextParameter(kText1ID, "pages", "Pages by number from 1: \"3\", \"1-4\", \"2, 5-6\"; all when empty.")
        .Optional("")
        .WrongAsAbsent();
// ListTextTags needs both ends in one story; without such a pair it turns to the front document's
// selection, which is why neither end is required.
inline constexpr ScriptParameter kRangeStartParameter =
    ObjectParameter(kRangeStartID, "start", {}, nullptr, "The insertion point where the range starts.")
        .Optional()
        .WrongAsAbsent();
inline constexpr ScriptParameter kRangeEndParameter =
    ObjectParameter(kRangeEndID, "end", {}, nullptr, "The insertion point where it ends, in the same story.")
        .Optional()
        .WrongAsAbsent();
// Gives the texts that name a tag the same error for a missing and for a wrong value.
constexpr ScriptParameter TagName(ScriptID id, const char* name, const char* description) {
    return TextParameter(id, name, description).IfMissingOrWrong(kValueMissingOrWrongError);
}
inline constexpr ScriptParameter kTagSourceParameter =
    TagName(kDataSourceNameID, "dataSource", "The data source's name.");
inline constexpr ScriptParameter kTagFieldParameter = TagName(kFieldNameID, "field", "The field's name.");
inline constexpr ScriptParameter kTagKeyParameter = TagName(kKeyID, "key", "The record's key.");
// TagText dereferences the place it gets from this object without a test, so the IsTextPlace
// condition must stay.
inline constexpr ScriptParameter kTextStartParameter =
    ObjectParameter(kTextStartID, "start", {}, nullptr, "The insertion point where the text starts.")
        .Accepting(IsTextPlace)
        .ReportedMissing(kValueMissingOrWrongError);
inline constexpr ScriptParameter kTextLengthParameter =
    IntegerParameter(kTextLengthID, "length", "The length of the text.")
        .IfMissingOrWrong(kFailure)
        .WithMessage("The length of the text must be given as a whole number.");
// This and the key below share their ids with kTagFieldParameter and kTagKeyParameter but not the
// error set by TagName; TagText uses these two, TagPageItems the others.
inline constexpr ScriptParameter kTextFieldParameter =
    TextParameter(kFieldNameID, "field", "The field's name.");
inline constexpr ScriptParameter kTextKeyParameter = TextParameter(kKeyID, "key", "The record's key.");
inline constexpr ScriptParameter kExportItemsFileParameter =
    FileParameter(kFilePathID, "file", "The file to write, replaced when it exists.")
        .IfMissingOrWrong(kFailure);
inline constexpr ScriptParameter kRunScriptParameter =
    ScriptParameter(kPathID, "path", false, "The script file, or its path.").IfMissing(kFailure);
inline constexpr ScriptParameter kMessageParameter = TextParameter(kNameProperty, "text", "The message.");
inline constexpr ScriptParameter kCheckedSourceParameter =
    TextParameter(kNameProperty, "name", "The data source's name.").IfMissingOrWrong(kFailure);

// The return code tells the outcome. Values for the script go through the request's answer, as in
// the two listing methods and ExportPageItems.
ErrorCode UpdatePageLinks(ScriptRequest& request);
ErrorCode UpdateAllLinks(ScriptRequest& request);
ErrorCode UpdateDocumentLinks(ScriptRequest& request);
ErrorCode UpdateItemLinks(ScriptRequest& request);
ErrorCode UpdateLinksAtPoint(ScriptRequest& request);
ErrorCode UpdatePagesLinks(ScriptRequest& request);
ErrorCode ListPageItemTags(ScriptRequest& request);
ErrorCode ListTextTags(ScriptRequest& request);
ErrorCode TagPageItems(ScriptRequest& request);
ErrorCode TagText(ScriptRequest& request);
ErrorCode ExportPageItems(ScriptRequest& request);
ErrorCode RunScript(ScriptRequest& request);
ErrorCode WriteMessage(ScriptRequest& request);
ErrorCode StoreDataSources(ScriptRequest& request);
ErrorCode UpdateFrontDocument(ScriptRequest& request);
ErrorCode CheckDataSourceFile(ScriptRequest& request);

} // namespace scripting
