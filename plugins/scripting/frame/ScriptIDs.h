#pragma once
// The script IDs of the plug-in's classes and of the parameters that several of them share.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kProductClass("QVQV");
inline constexpr ScriptID kDataSourceClass("QVDS");
inline constexpr ScriptID kRecordClass("RECa");
inline constexpr ScriptID kFieldClass("FLDa");

inline constexpr ScriptID kNameProperty("pnam");
inline constexpr ScriptID kContentProperty("FLDc");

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
inline constexpr ScriptParameterInfo kSortFieldsParameter{
    "DVfn", "fields", false,
    "A field name, or a list of field names each followed by an optional direction."};
inline constexpr ScriptParameterInfo kSortAscendingParameter{
    "DVsa", "ascending", true, "The direction for a single field name: true (the default) ascending."};
inline constexpr ScriptParameterInfo kSortRecordsParameter{"eLRa", "records", false,
                                                           "A list of records of the data source."};

} // namespace scripting
