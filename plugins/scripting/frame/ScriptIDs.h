/*
 * Gives the four-character IDs and the ready-made parameter rows from which class tables are put
 * together. A factory such as TextParameter sets ID, name, kind and description, and each chained
 * call returns a changed copy, so a row can be refined without touching another. The rows are
 * constants of compile time, so a table that is built during start-up can copy them whatever the
 * order in which source files are initialized. An ID has its meaning only within one method:
 * several rows share an ID under different names, and such rows cannot stand together in one
 * parameter list.
 */
#pragma once
// The script IDs of the plug-in's classes and of the parameters that several of them share.

#include "frame/ScriptParameter.h"
#include "host/api/HostIDs.h"
#include "host/api/Script.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

inline constexpr ScriptID kProductClass("QVQV");
/// The preference property of the application through which scripts reach the product's object.
inline constexpr ScriptID kProductPreferenceProperty("sprf");
inline constexpr ScriptID kDataSourceClass("QVDS");
inline constexpr ScriptID kRecordClass("RECa");
inline constexpr ScriptID kFieldClass("FLDa");

// kNameParameter spells the same ID as a literal, so a change here does not reach it.
inline constexpr ScriptID kNameProperty("pnam");
inline constexpr ScriptID kContentProperty("FLDc");

// Members that several classes have.
inline constexpr ScriptID kUpdateFrontDocumentMethod("DSUs");
inline constexpr ScriptID kRemoveMethod("delo");
inline constexpr ScriptID kAddMethod("crel");

// The IDs of parameters that methods of several classes take, each naming it as it needs.
inline constexpr ScriptID kPathID("path");
// The rows for the ODBC name, the sort fields, the custom field, the related field and the match
// field repeat this ID as a literal; they have to be changed along with it.
inline constexpr ScriptID kFieldID("DVfn");
// Also the ID of kOtherSourceParameter and kReplaceTargetParameter, where the object may be a data
// source.
inline constexpr ScriptID kDocumentID("pQVD");
inline constexpr ScriptID kPageItemsID("pEIp");
inline constexpr ScriptID kDataSourceNameID("pDSX");
inline constexpr ScriptID kFieldNameID("pFLD");
inline constexpr ScriptID kKeyID("pKey");
inline constexpr ScriptID kFilePathID("pPat");
inline constexpr ScriptID kReportOnlyID("pROF");
inline constexpr ScriptID kPointXID("DVxx");
inline constexpr ScriptID kPointYID("DVyy");
/// An insertion point, or an object whose selection is meant.
inline constexpr ScriptID kTextStartID("STof");
/// The numbered texts of methods that take a few texts of no name of their own.
inline constexpr ScriptID kText1ID("QVp1");
inline constexpr ScriptID kText2ID("QVp2");
inline constexpr ScriptID kText3ID("QVp3");
inline constexpr ScriptID kText4ID("QVp4");
inline constexpr ScriptID kText5ID("QVp5");
inline constexpr ScriptID kText6ID("QVp6");
inline constexpr ScriptID kText7ID("QVp7");
inline constexpr ScriptID kText8ID("QVp8");

// A row without codes, like this one, leaves a missing or ill-typed value to the host's own
// report.
inline constexpr ScriptParameter kNameParameter =
    TextParameter("pnam", "name", "The name of the data source.");
inline constexpr ScriptParameter kProviderParameter =
    TextParameter("pKey", "provider", "The key of the data provider: File, Excel, ...");
inline constexpr ScriptParameter kODBCNameParameter =
    TextParameter("DVfn", "name", "The ODBC data-source name.");
inline constexpr ScriptParameter kOptionKeyParameter =
    TextParameter("DOpn", "key", "The option's key, in any letter case.");
inline constexpr ScriptParameter kOptionValueParameter =
    TextParameter("DOpv", "value", "The option's new value.");
/// A value that is no list fails once the data source is found.
inline constexpr ScriptParameter kPropertyListParameter =
    ListParameter(ScriptParameterKind::Any, "pDPL", "properties", "A list of [key, value] lists.")
        .IfMissing(kFailure);
// Shares its ID with kFieldNamesParameter, which takes a list as well. This one is of the text
// kind, so its handler reads a single name.
inline constexpr ScriptParameter kFieldNameParameter = TextParameter("DOcn", "field", "The name of a field.");
/// One field name, or a list of them that ends at the first item that is no text.
inline constexpr ScriptParameter kFieldNamesParameter =
    ScriptParameter("DOcn", "field", false, "The name of a field, or a list of names.").IfMissing(kFailure);
inline constexpr ScriptParameter kFieldOptionParameter = TextParameter(
    "DOan", "option",
    "decimalSeparator, thousandsSeparator, dateInputFormat or dateOutputFormat, in any letter case.");
inline constexpr ScriptParameter kFieldValueParameter =
    TextParameter("DOcv", "value", "The option's new value.");
inline constexpr ScriptParameter kOtherSourceParameter =
    ObjectParameter("pQVD", "dataSource", kDataSourceClass, "data source",
                    "Another data source of the workspace.")
        .IfWrong(kNotADocumentError);
/// By default the data source's own flag.
inline constexpr ScriptParameter kAddRecordsParameter =
    BooleanParameter("pUar", "addRecords",
                     "Whether records that this data source lacks are added; by default its flag.")
        .Optional()
        .WrongAsAbsent();
// The default is written as text. Unlike addRecords, a value that is no boolean does not count as
// absent here.
inline constexpr ScriptParameter kOnlyNewKeysParameter =
    BooleanParameter("AdUK", "onlyNewKeys",
                     "Whether records whose key the data source holds already are left out.")
        .Optional("false");
inline constexpr ScriptParameter kComparisonFileParameter =
    TextParameter("path", "path", "The text file the comparison is written to.");
inline constexpr ScriptParameter kOnlyCommonKeysParameter =
    BooleanParameter(
        "DVOB", "onlyCommonKeys",
        "Whether only the keys that both data sources hold are written, leaving out those of one alone.")
        .Optional("false");
// Of no one kind, as a text and a list are both taken. The missing code keeps LeftToHandler false,
// so absence is dealt with before the handler runs: the host hears of it and the script gets
// kMissingParameterError.
inline constexpr ScriptParameter kSortFieldsParameter =
    ScriptParameter("DVfn", "fields", false,
                    "A field name, or a list of field names each followed by an optional direction.")
        .ReportedMissing(kMissingParameterError);
/// Read only beside a single field name, where a value that is no boolean counts as missing.
inline constexpr ScriptParameter kSortAscendingParameter = ScriptParameter(
    "DVsa", "ascending", true, "The direction for a single field name: true (the default) ascending.");
// The items are of kind Any, so the row asks for a list but does not say that its items are
// records; that is left to the handler.
inline constexpr ScriptParameter kSortRecordsParameter =
    ListParameter(ScriptParameterKind::Any, "eLRa", "records", "A list of records of the data source.")
        .ReportedMissing(kMissingParameterError);
inline constexpr ScriptParameter kCustomFieldNameParameter =
    TextParameter("DOcn", "name", "The name of the field.");
inline constexpr ScriptParameter kCustomFieldValueParameter = TextParameter(
    "DOcv", "value",
    "The value text: FIELDSTR('name') stands for the text of the field of that name, which comes before; "
    "with _numeric anywhere in it the field is a number field.");
inline constexpr ScriptParameter kAdoptParameter =
    BooleanParameter("Adpt", "adopt", "Handed to providers that add fields.").Optional("false");
// Has the ID of kOnlyNewKeysParameter under another name and meaning, so a method can take only
// one of the two.
inline constexpr ScriptParameter kUniqueKeysParameter =
    BooleanParameter("AdUK", "uniqueKeys", "Handed to providers that add fields.").Optional("false");
// Absent and ill-typed values end with the same code, so the script cannot tell the two cases
// apart by it.
inline constexpr ScriptParameter kCustomFieldParameter =
    TextParameter("DVfn", "field", "The name of a custom field.")
        .Exactly()
        .IfMissingOrWrong(kValueMissingOrWrongError);
inline constexpr ScriptParameter kConnectionParameter =
    TextParameter("DOcf", "source", "The new source: the path the provider reads.");
/// A File, or a text taken as a path; absent, the host's report.
constexpr ScriptParameter FileOrPathParameter(ScriptID id, const char* name, const char* description) {
    // The kind stays Any, and the handler tells a File from a text. MustBeGiven makes
    // LeftToHandler false; without it an absent value would be the handler's to notice.
    return ScriptParameter(id, name, false, description).MustBeGiven();
}
inline constexpr ScriptParameter kScriptPathParameter = FileOrPathParameter(
    "path", "path",
    "The script: a File, or a path; a relative path is taken in the data source's scripts folder.");
inline constexpr ScriptParameter kFieldDataFileParameter =
    FileOrPathParameter("path", "file", "The field-data file: a File or a path.");
// The export has an ID of its own, not the "path" of kFieldDataFileParameter.
inline constexpr ScriptParameter kFieldDataExportParameter =
    FileOrPathParameter("pPat", "file", "The field-data file to write: a File or a path.");
// Required even when no field is meant: an empty text says "none", while leaving the parameter out
// is an error.
inline constexpr ScriptParameter kRelatedFieldParameter =
    TextParameter("DVfn", "field", "A field of this data source; empty for none.");
// Optional without a default text, because the default depends on the other data source and is
// known only when the method runs. The description tells it to the reader, and the handler has to
// supply it.
inline constexpr ScriptParameter kOtherKeyFieldParameter =
    TextParameter("DVPe", "otherKeyField",
                  "The other data source's field that is matched; by default its key.")
        .Optional();
inline constexpr ScriptParameter kOtherFieldParameter =
    TextParameter("DVPf", "otherField",
                  "The other data source's field that is taken; by default the field of the same name.")
        .Optional();
// The ID differs from that of kText1ID, "QVp1", only in the case of one letter; keep the spelling
// exact.
inline constexpr ScriptParameter kBeforeTextParameter =
    TextParameter("QVP1", "before", "A text put before the related text.").Optional();
inline constexpr ScriptParameter kAfterTextParameter =
    TextParameter("QVP2", "after", "A text put after the related text.").Optional();
// This row and the next reuse the IDs of kOptionKeyParameter and kOptionValueParameter for another
// set of options.
inline constexpr ScriptParameter kPaginationKeyParameter =
    TextParameter("DOpn", "key", "The pagination option's key.");
inline constexpr ScriptParameter kPaginationValueParameter =
    TextParameter("DOpv", "value", "The option's new value.");
inline constexpr ScriptParameter kFieldGroupFileParameter =
    TextParameter("path", "path", "The path of a field-group file.");
inline constexpr ScriptParameter kPackageFolderParameter =
    TextParameter("path", "folder", "The folder the package is written to.");
// Left out, this means true, unlike the other booleans here that have a default text, which is
// "false".
inline constexpr ScriptParameter kIncludeSourceParameter =
    BooleanParameter("DOii", "includeSource", "Whether a copy of the source file goes into the package.")
        .Optional("true");
// An empty text chooses the keys, but the parameter itself must still be given.
inline constexpr ScriptParameter kMatchFieldParameter =
    TextParameter("DVfn", "matchField",
                  "The field whose texts match the records of the two data sources; empty: their keys.");
// None of the four is optional. In a method that lists them all, a script that takes over one
// field passes its name and three empty texts.
inline constexpr ScriptParameter kUpdateFieldParameters[] = {
    TextParameter("DVf1", "field1", "A field taken from the other data source; empty for none."),
    TextParameter("DVf2", "field2", "A field taken from the other data source; empty for none."),
    TextParameter("DVf3", "field3", "A field taken from the other data source; empty for none."),
    TextParameter("DVf4", "field4", "A field taken from the other data source; empty for none."),
};
// One text and not a list, so the handler has to split it at the commas.
inline constexpr ScriptParameter kCommonKeyFieldsParameter =
    TextParameter("QVok", "keyFields", "The names of the key fields, separated by commas.");
inline constexpr ScriptParameter kSearchNameParameter =
    TextParameter("eSea", "search", "The field or field group whose references are replaced.");
inline constexpr ScriptParameter kReplaceNameParameter =
    TextParameter("eReW", "replacement", "The field or field group that takes their place.");
// The object class is empty, so the row accepts an object of any class and the handler tells a
// data source from a document or a page item. A value that is no object gets kNotADocumentError,
// while an absent one has no code here and gets the host's report.
inline constexpr ScriptParameter kReplaceTargetParameter =
    ObjectParameter(
        "pQVD", "target", {}, nullptr,
        "A data source, whose custom fields' value texts are rewritten; or a document or a page item, "
        "whose tags of this data source are made to name the new fields.")
        .IfWrong(kNotADocumentError);
// An absent column is reported to the host as invalid, not as missing. Counting from 0 makes the
// third column 2. The row sets the kind alone and no range.
inline constexpr ScriptParameter kCellColumnParameter =
    IntegerParameter("DVxx", "column", "The cell's column, counting from 0.").MissingAsInvalid();
inline constexpr ScriptParameter kCellRowParameter =
    IntegerParameter("DVyy", "row", "The cell's row, counting from 0.").MissingAsInvalid();

} // namespace scripting
