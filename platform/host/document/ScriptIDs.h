/*
 * Gives the four-character codes by which script classes, members and parameters are known, one
 * typed constant each. The class table in Scripts.cpp registers members under these codes, and the
 * request handlers there compare incoming codes with the same constants, so a code changed here
 * changes for both. The add methods have a code for each kind of object made, because several of
 * them arrive at one parent object and must be told apart there.
 */
#pragma once
// The script IDs of documents, page items, text and books.

#include "host/api/ScriptID.h"

namespace host::document {

// Classes.
inline constexpr ScriptID kDocumentClass("docu");
inline constexpr ScriptID kSpreadClass("sprd");
inline constexpr ScriptID kPageClass("page");
inline constexpr ScriptID kLayerClass("layr");
inline constexpr ScriptID kTextFrameClass("txtf");
inline constexpr ScriptID kGroupClass("grup");
inline constexpr ScriptID kStoryClass("cflo");
inline constexpr ScriptID kInsertionPointClass("cins");
inline constexpr ScriptID kTextRangeClass("ctxt");
inline constexpr ScriptID kTableClass("ctbl");
inline constexpr ScriptID kCellClass("ccel");
inline constexpr ScriptID kBookClass("Book");

// Members.
inline constexpr ScriptID kAdd("crel"); ///< documents.add
inline constexpr ScriptID kAddBook("crbk");
inline constexpr ScriptID kAddPage("crpg");
inline constexpr ScriptID kAddLayer("crly");
inline constexpr ScriptID kAddTextFrame("crtf");
inline constexpr ScriptID kAddGroup("crgr");
inline constexpr ScriptID kAddTable("crtb");
inline constexpr ScriptID kRemove("delo");
// Serves as a property and also as the name parameter when a document, layer or book is added.
inline constexpr ScriptID kName("pnam");
inline constexpr ScriptID kActiveDocument("actd");
inline constexpr ScriptID kUndo("undo");
inline constexpr ScriptID kClose("clos");
inline constexpr ScriptID kSelection("psel");
inline constexpr ScriptID kIndex("pidx");
// The two trailing spaces fill the code up to four characters and are part of it.
inline constexpr ScriptID kIdentifier("ID  ");
inline constexpr ScriptID kGeometricBounds("gbnd");
inline constexpr ScriptID kLabel("plbl");
inline constexpr ScriptID kInsertLabel("inlb");
inline constexpr ScriptID kExtractLabel("exlb");
inline constexpr ScriptID kLocked("lckd");
inline constexpr ScriptID kMove("move");
inline constexpr ScriptID kItemLayer("itly");
inline constexpr ScriptID kContents("pcnt");
inline constexpr ScriptID kParentStory("pstr");
inline constexpr ScriptID kLength("leng");
inline constexpr ScriptID kTextRange("txrg");
inline constexpr ScriptID kStart("strt");
inline constexpr ScriptID kEnd("endt");
// Read on a table, and passed as a parameter when a table is added.
inline constexpr ScriptID kRows("rows");
inline constexpr ScriptID kColumns("cols");
inline constexpr ScriptID kDocumentNames("docn");
inline constexpr ScriptID kAddDocument("adoc");

// Parameters.
inline constexpr ScriptID kItemsParameter("pitm");
inline constexpr ScriptID kKeyParameter("pkey");
inline constexpr ScriptID kValueParameter("pval");
inline constexpr ScriptID kByParameter("pby ");
inline constexpr ScriptID kAtParameter("pat ");
inline constexpr ScriptID kDocumentParameter("pdoc");

} // namespace host::document
