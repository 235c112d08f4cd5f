/*
 * Sets down, as compile-time constants, what the product object's methods take and how a bad
 * argument is answered, and declares the handlers that read those arguments. A row of the class
 * table lists the constants, and its handler passes the same ones to request.Text, Flag, Value or
 * Object, so row and handler have to agree. One script ID, such as kText1ID, can serve several
 * methods, with a separate constant for each use. A handler gives its result through
 * request.Answer and its outcome as the returned ErrorCode.
 */
#pragma once
// The handlers of the product object, one per row of its table.

#include "frame/ScriptIDs.h"
#include "frame/ScriptRequest.h"
#include "host/api/HostIDs.h"
#include "product/DocumentReaders.h"
#include "product/ProductIDs.h"

namespace scripting {

inline constexpr ScriptParameter kSourceNameParameter =
    TextParameter(kNameProperty, "name", "The name of the data source.");
inline constexpr ScriptParameter kPathParameter =
    TextParameter(kPathID, "path", "The path of the text file.");
inline constexpr ScriptParameter kFieldSeparatorParameter =
    TextParameter(kFieldSeparatorID, "fieldSeparator", "The text between two fields.");
inline constexpr ScriptParameter kRecordSeparatorParameter =
    TextParameter(kRecordSeparatorID, "recordSeparator", "CR, LF, CR/LF or the text between two records.");
inline constexpr ScriptParameter kKeyFieldsParameter =
    TextParameter(kKeyFieldsID, "keyFields", "Key field names joined by ||; empty for row numbers.");
// Optional without a default text: no encoding name stands in for a missing one, so whoever reads
// this parameter has to handle its absence.
inline constexpr ScriptParameter kEncodingParameter =
    TextParameter(kEncodingID, "encoding", "UTF-8 or UTF-16; else the one found in the file.").Optional();

// A document's own settings. Its document is refused with the code of no document; a text that is
// missing or no text, with kValueMissingOrWrongError.
inline constexpr ScriptParameter kSettingsDocumentParameter =
    ObjectParameter(kDocumentID, "document", {}, "document", "A document.")
        .Accepting(IsDocumentItself)
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError);
// Gives the settings texts one common error code. It is constexpr because the constants below are
// initialised from it at compile time.
constexpr ScriptParameter SettingText(ScriptID id, const char* name, const char* description) {
    return TextParameter(id, name, description).ReportedAs(kValueMissingOrWrongError);
}
inline constexpr ScriptParameter kFirstAxisParameter =
    SettingText(kText1ID, "firstAxis", "The label key that names a page item's version on the first axis.");
// SetDocumentVersions splits this at the commas through CommaList: "S,M,L" becomes the three
// values S, M and L.
inline constexpr ScriptParameter kFirstValuesParameter =
    SettingText(kText2ID, "firstValues", "The values of the first axis, joined by commas.");
inline constexpr ScriptParameter kSecondAxisParameter =
    SettingText(kText3ID, "secondAxis", "The label key of the second axis.");
inline constexpr ScriptParameter kSecondValuesParameter =
    SettingText(kText4ID, "secondValues", "The values of the second axis, joined by commas.");
// The fallback is stored like a given value: a call without this text, or with something that is
// no text, sets the choice to "DEFAULT" instead of keeping the earlier one.
inline constexpr ScriptParameter kFirstVersionParameter =
    TextParameter(kText5ID, "firstVersion", "The chosen value of the first axis, or \"DEFAULT\".")
        .Optional("DEFAULT")
        .WrongAsAbsent();
inline constexpr ScriptParameter kSecondVersionParameter =
    TextParameter(kText6ID, "secondVersion", "The chosen value of the second axis, or \"DEFAULT\".")
        .Optional("DEFAULT")
        .WrongAsAbsent();
// Having no default, it can come back empty from request.OptionalText, and SetDocumentVersions
// then leaves settings.description alone. A default here would overwrite the description whenever
// the argument is left out.
inline constexpr ScriptParameter kVersionsDescriptionParameter =
    TextParameter(kText7ID, "description", "A description of the versions; kept as it was when absent.")
        .Optional()
        .WrongAsAbsent();
// Absence means false, not unchanged: SetDocumentVersions assigns the flag at every call, so
// leaving it out switches the versions off.
inline constexpr ScriptParameter kVersionsOnParameter =
    BooleanParameter(kText8ID, "versionsOn", "Whether the versions are in use.")
        .Optional("false")
        .WrongAsAbsent();
// Takes a text or an object, so neither TextParameter nor ObjectParameter fits.
// SetDocumentDataSource tells the two apart and refuses an object that is not of kDataSourceClass.
inline constexpr ScriptParameter kDocumentSourceParameter =
    ScriptParameter(kDataSourceNameID, "dataSource", false,
                    "A data source, or the name of one in the workspace.")
        .ReportedMissing(kFailure);
inline constexpr ScriptParameter kFirstValueParameter =
    SettingText(kText1ID, "first", "The value of the first axis.");
inline constexpr ScriptParameter kSecondValueParameter =
    SettingText(kText2ID, "second", "The value of the second axis.");
inline constexpr ScriptParameter kFirstTextParameter = TextParameter(kText1ID, "first", "The first text.");
inline constexpr ScriptParameter kSecondTextParameter = TextParameter(kText2ID, "second", "The second text.");

// Methods whose work this host has no part to do: their parameters are checked as their callers rely on.
inline constexpr ScriptParameter kRulesDocumentParameter =
    ObjectParameter(kDocumentID, "document", {}, nullptr, "A document.").IfMissingOrWrong(kNotADocumentError);
inline constexpr ScriptParameter kRulesFileParameter =
    FileParameter(kFilePathID, "file", "The rules file.").Exactly().IfMissingOrWrong(kFailure);
// One object, under the ID that kPageItemsParameter uses for a list. MakeRecordFilter starts from
// it and climbs from parent to parent until it meets a rule or runs out of parents.
inline constexpr ScriptParameter kFilterItemParameter =
    ObjectParameter(kPageItemsID, "pageItems", {}, "page item", "A page item.")
        .ReportedMissing(kValueMissingOrWrongError);
inline constexpr ScriptParameter kFilterFirstParameter =
    SettingText(kText1ID, "first", "The first text of the filter.");
inline constexpr ScriptParameter kFilterSecondParameter =
    SettingText(kText2ID, "second", "The second text of the filter.");
constexpr ScriptParameter CoreText(ScriptID id, const char* name, const char* description) {
    return TextParameter(id, name, description).IfMissingOrWrong(kFailure);
}
inline constexpr ScriptParameter kCoreNameParameter = CoreText(kNameProperty, "name", "A text for the core.");
inline constexpr ScriptParameter kCorePathParameter = CoreText(kPathID, "path", "A text for the core.");
inline constexpr ScriptParameter kObjectNameParameter =
    CoreText(kObjectNameID, "objectName", "The name of the data-source object.");
inline constexpr ScriptParameter kImportPathParameter =
    TextParameter(kPathID, "path", "The path of the file.").ReportedAs(kFileParameterError);
inline constexpr ScriptParameter kImportFlagParameter =
    BooleanParameter(kImportFlagID, "flag", "A flag for the core.").Optional("false").WrongAsAbsent();
// ImportDocumentFiles also answers kFileParameterError when no file exists at this path, so a
// caller sees one code for a bad text and for an absent file.
inline constexpr ScriptParameter kFirstImportPathParameter =
    TextParameter(kPathID, "path", "The path of the first file, which must exist.")
        .ReportedAs(kFileParameterError);
// Only its row checks this one: ImportDocumentFiles tests the existence of the first file alone.
inline constexpr ScriptParameter kSecondImportPathParameter =
    TextParameter(kSecondPathID, "secondPath", "The path of the second file.")
        .ReportedAs(kFileParameterError);
inline constexpr ScriptParameter kTextDocumentParameter =
    ObjectParameter(kDocumentID, "document", {}, "document", "A document.")
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError);
inline constexpr ScriptParameter kDocumentTextParameter =
    SettingText(kText1ID, "text", "A text for the core.");
inline constexpr ScriptParameter kFromParagraphParameter =
    BooleanParameter(kFromParagraphID, "fromParagraph", "A flag.").Optional("false").WrongAsAbsent();
inline constexpr ScriptParameter kFrameFlagParameter =
    BooleanParameter(kFrameFlagID, "flag", "A flag.").Optional("false").WrongAsAbsent();

// The five version handlers answer from constants and do not look at request.IsWrite(); they rely
// on their rows being ReadOnlyProperty.
ErrorCode GetVersionText(ScriptRequest& request);
ErrorCode GetVersionMajor(ScriptRequest& request);
ErrorCode GetVersionMinor(ScriptRequest& request);
ErrorCode GetVersionPatch(ScriptRequest& request);
ErrorCode GetVersionBuild(ScriptRequest& request);
// From here to AccessMessageFile one handler serves both directions of a property and branches on
// request.IsWrite().
ErrorCode AccessLogging(ScriptRequest& request);
ErrorCode AccessWorkspacePath(ScriptRequest& request);
ErrorCode AccessWorkspaceFlag(ScriptRequest& request);
ErrorCode AccessOwnerFlag(ScriptRequest& request);
ErrorCode AccessMessageFile(ScriptRequest& request);

ErrorCode CreateTextDataSource(ScriptRequest& request);

ErrorCode SetDocumentVersions(ScriptRequest& request);
ErrorCode SetDocumentDataSource(ScriptRequest& request);
ErrorCode FindDocumentVersion(ScriptRequest& request);
ErrorCode SetProductTextPair(ScriptRequest& request);
ErrorCode ImportRulesFile(ScriptRequest& request);
ErrorCode CreateDataSourceFromTexts(ScriptRequest& request);
ErrorCode ImportDocumentFile(ScriptRequest& request);
ErrorCode ImportDocumentFiles(ScriptRequest& request);
ErrorCode AddDocumentText(ScriptRequest& request);
ErrorCode SendFrameText(ScriptRequest& request);
// Answers kSuccess when neither the item nor a group around it has a rule, and kNotSupportedError
// as soon as one does.
ErrorCode MakeRecordFilter(ScriptRequest& request);

// What the user has selected.
ErrorCode GetSelectedView(ScriptRequest& request);
ErrorCode UpdateSelectionFromRecords(ScriptRequest& request);

} // namespace scripting
