#pragma once
// The script IDs of the plug-in's classes and of the parameters that several of them share.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kProductClass("QVQV");
/// The preference property of the application through which scripts reach the product's object.
inline constexpr ScriptID kProductPreferenceProperty("sprf");
inline constexpr ScriptID kDataSourceClass("QVDS");
inline constexpr ScriptID kRecordClass("RECa");
inline constexpr ScriptID kFieldClass("FLDa");

inline constexpr ScriptID kNameProperty("pnam");
inline constexpr ScriptID kContentProperty("FLDc");

// Members that several classes have.
inline constexpr ScriptID kUpdateFrontDocumentMethod("DSUs");
inline constexpr ScriptID kRemoveMethod("delo");
inline constexpr ScriptID kAddMethod("crel");

// The IDs of parameters that methods of several classes take, each naming it as it needs.
inline constexpr ScriptID kPathID("path");
inline constexpr ScriptID kFieldID("DVfn");
inline constexpr ScriptID kDocumentID("pQVD");
inline constexpr ScriptID kPageItemsID("pEIp");
inline constexpr ScriptID kDataSourceNameID("pDSX");
inline constexpr ScriptID kFieldNameID("pFLD");
inline constexpr ScriptID kKeyID("pKey");
inline constexpr ScriptID kFilePathID("pPat");
inline constexpr ScriptID kReportOnlyID("pROF");
inline constexpr ScriptID kPointXID("DVxx");
inline constexpr ScriptID kPointYID("DVyy");
/// The numbered texts of methods that take a few texts of no name of their own.
inline constexpr ScriptID kText1ID("QVp1");
inline constexpr ScriptID kText2ID("QVp2");
inline constexpr ScriptID kText3ID("QVp3");
inline constexpr ScriptID kText4ID("QVp4");
inline constexpr ScriptID kText5ID("QVp5");
inline constexpr ScriptID kText6ID("QVp6");
inline constexpr ScriptID kText7ID("QVp7");
inline constexpr ScriptID kText8ID("QVp8");

inline constexpr ScriptParameterInfo kNameParameter{"pnam", "name", false, "The name of the data source."};
inline constexpr ScriptParameterInfo kProviderParameter{"pKey", "provider", false,
                                                        "The key of the data provider: File, Excel, ..."};
inline constexpr ScriptParameterInfo kODBCNameParameter{"DVfn", "name", false, "The ODBC data-source name."};
inline constexpr ScriptParameterInfo kOptionKeyParameter{"DOpn", "key", false,
                                                         "The option's key, in any letter case."};
inline constexpr ScriptParameterInfo kOptionValueParameter{"DOpv", "value", false, "The option's new value."};
inline constexpr ScriptParameterInfo kPropertyListParameter{"pDPL", "properties", false,
                                                            "A list of [key, value] lists."};
inline constexpr ScriptParameterInfo kFieldNameParameter{"DOcn", "field", false, "The name of a field."};
inline constexpr ScriptParameterInfo kFieldOptionParameter{
    "DOan", "option", false,
    "decimalSeparator, thousandsSeparator, dateInputFormat or dateOutputFormat, in any letter case."};
inline constexpr ScriptParameterInfo kFieldValueParameter{"DOcv", "value", false, "The option's new value."};
inline constexpr ScriptParameterInfo kOtherSourceParameter{"pQVD", "dataSource", false,
                                                           "Another data source of the workspace."};
inline constexpr ScriptParameterInfo kAddRecordsParameter{
    "pUar", "addRecords", true,
    "Whether records that this data source lacks are added; by default its flag."};
inline constexpr ScriptParameterInfo kOnlyNewKeysParameter{
    "AdUK", "onlyNewKeys", true,
    "Whether records whose key the data source holds already are left out; false by default."};
inline constexpr ScriptParameterInfo kComparisonFileParameter{"path", "path", false,
                                                              "The text file the comparison is written to."};
inline constexpr ScriptParameterInfo kOnlyCommonKeysParameter{
    "DVOB", "onlyCommonKeys", true,
    "Whether only the keys that both data sources hold are written, leaving out those of one alone; false "
    "by default."};
inline constexpr ScriptParameterInfo kSortFieldsParameter{
    "DVfn", "fields", false,
    "A field name, or a list of field names each followed by an optional direction."};
inline constexpr ScriptParameterInfo kSortAscendingParameter{
    "DVsa", "ascending", true, "The direction for a single field name: true (the default) ascending."};
inline constexpr ScriptParameterInfo kSortRecordsParameter{"eLRa", "records", false,
                                                           "A list of records of the data source."};
inline constexpr ScriptParameterInfo kCustomFieldNameParameter{"DOcn", "name", false,
                                                               "The name of the field."};
inline constexpr ScriptParameterInfo kCustomFieldValueParameter{
    "DOcv", "value", false,
    "The value text: FIELDSTR('name') stands for the text of the field of that name, which comes before; "
    "with _numeric anywhere in it the field is a number field."};
inline constexpr ScriptParameterInfo kAdoptParameter{
    "Adpt", "adopt", true, "Handed to providers that add fields; false by default."};
inline constexpr ScriptParameterInfo kUniqueKeysParameter{
    "AdUK", "uniqueKeys", true, "Handed to providers that add fields; false by default."};
inline constexpr ScriptParameterInfo kCustomFieldParameter{"DVfn", "field", false,
                                                           "The name of a custom field."};
inline constexpr ScriptParameterInfo kConnectionParameter{"DOcf", "source", false,
                                                          "The new source: the path the provider reads."};
inline constexpr ScriptParameterInfo kScriptPathParameter{
    "path", "path", false,
    "The script: a File, or a path; a relative path is taken in the data source's scripts folder."};
inline constexpr ScriptParameterInfo kFieldDataFileParameter{"path", "file", false,
                                                             "The field-data file: a File or a path."};
inline constexpr ScriptParameterInfo kFieldDataExportParameter{
    "pPat", "file", false, "The field-data file to write: a File or a path."};
inline constexpr ScriptParameterInfo kRelatedFieldParameter{"DVfn", "field", false,
                                                            "A field of this data source; empty for none."};
inline constexpr ScriptParameterInfo kOtherKeyFieldParameter{
    "DVPe", "otherKeyField", true, "The other data source's field that is matched; by default its key."};
inline constexpr ScriptParameterInfo kOtherFieldParameter{
    "DVPf", "otherField", true,
    "The other data source's field that is taken; by default the field of the same name."};
inline constexpr ScriptParameterInfo kBeforeTextParameter{"QVP1", "before", true,
                                                          "A text put before the related text."};
inline constexpr ScriptParameterInfo kAfterTextParameter{"QVP2", "after", true,
                                                         "A text put after the related text."};
inline constexpr ScriptParameterInfo kPaginationKeyParameter{"DOpn", "key", false,
                                                             "The pagination option's key."};
inline constexpr ScriptParameterInfo kPaginationValueParameter{"DOpv", "value", false,
                                                               "The option's new value."};
inline constexpr ScriptParameterInfo kFieldGroupFileParameter{"path", "path", false,
                                                              "The path of a field-group file."};
inline constexpr ScriptParameterInfo kPackageFolderParameter{"path", "folder", false,
                                                             "The folder the package is written to."};
inline constexpr ScriptParameterInfo kIncludeSourceParameter{
    "DOii", "includeSource", true,
    "Whether a copy of the source file goes into the package; true by default."};
inline constexpr ScriptParameterInfo kMatchFieldParameter{
    "DVfn", "matchField", false,
    "The field whose texts match the records of the two data sources; empty: their keys."};
inline constexpr ScriptParameterInfo kUpdateFieldParameters[] = {
    {"DVf1", "field1", false, "A field taken from the other data source; empty for none."},
    {"DVf2", "field2", false, "A field taken from the other data source; empty for none."},
    {"DVf3", "field3", false, "A field taken from the other data source; empty for none."},
    {"DVf4", "field4", false, "A field taken from the other data source; empty for none."},
};
inline constexpr ScriptParameterInfo kCommonKeyFieldsParameter{
    "QVok", "keyFields", false, "The names of the key fields, separated by commas."};
inline constexpr ScriptParameterInfo kSearchNameParameter{
    "eSea", "search", false, "The field or field group whose references are replaced."};
inline constexpr ScriptParameterInfo kReplaceNameParameter{
    "eReW", "replacement", false, "The field or field group that takes their place."};
inline constexpr ScriptParameterInfo kReplaceTargetParameter{
    "pQVD", "target", false,
    "A data source, whose custom fields' value texts are rewritten; or a document or a page item, whose tags "
    "of this data source are made to name the new fields."};
inline constexpr ScriptParameterInfo kCellColumnParameter{"DVxx", "column", false,
                                                          "The cell's column, counting from 0."};
inline constexpr ScriptParameterInfo kCellRowParameter{"DVyy", "row", false,
                                                       "The cell's row, counting from 0."};

} // namespace scripting
