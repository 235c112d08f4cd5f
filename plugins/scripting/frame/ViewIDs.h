#pragma once
// The numbers of the view class within the scripting block: its provider and proxy, its error codes and
// the parameters of its methods.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kViewClass("QVDV");

inline constexpr ImplementationID kViewProviderImpl{0xA4204};
inline constexpr ImplementationID kViewErrorStringServiceImpl{0xA4230};
inline constexpr ImplementationID kViewErrorStringProviderImpl{0xA4231};

inline constexpr ClassID kViewProviderBoss{0xA4204};
inline constexpr ClassID kViewScriptBoss{0xA4205};
inline constexpr ClassID kViewErrorStringServiceBoss{0xA4230};

inline constexpr ErrorCode kUnknownFilterError = 0xA4202;     ///< no stored or advanced filter of that name
inline constexpr ErrorCode kViewNameNotUsableError = 0xA4209; ///< a view of that name exists
inline constexpr ErrorCode kNothingSelectedError = 0xA420E;   ///< the view has no selected items
inline constexpr ErrorCode kUnknownOperatorError = 0xA4210;   ///< no condition operator of that text
inline constexpr ErrorCode kNoItemError = 0xA4211;            ///< no item at that position
inline constexpr ErrorCode kGroupingRefusedError = 0xA4215;   ///< the view cannot be grouped that way
inline constexpr ErrorCode kRangeRefusedError = 0xA4201;      ///< the view refuses the range

inline constexpr ScriptParameterInfo kSelectionHolderParameter{
    "STof", "document", false, "A document, whose selection names the records."};
inline constexpr ScriptParameterInfo kViewNameParameter{
    "pnam", "name", true, "The view's name; a new name is proposed without one."};
inline constexpr ScriptParameterInfo kFieldParameter{"DVfn", "field", false, "The name of a field."};
inline constexpr ScriptParameterInfo kOperatorParameter{
    "DVop", "operator", false,
    "A condition operator in any letter case: GREATER THAN (>), GREATER THAN EQUALS (>=), LESS THAN (<), "
    "LESS "
    "THAN EQUALS (<=), EQUALS (IS, =, ==), NOT EQUALS (IS NOT, <>, !=, ~=), CONTAINS, DOES NOT CONTAIN, "
    "REGULAR EXPRESSION (REGEX), IS EMPTY, IS NOT EMPTY."};
inline constexpr ScriptParameterInfo kValueParameter{"DVva", "value", false,
                                                     "The text to compare with; numbers compare as numbers."};
inline constexpr ScriptParameterInfo kReplaceParameter{
    "DVen", "replace", false,
    "True: the condition replaces the view's conditions; false: it is added to them."};
inline constexpr ScriptParameterInfo kEnabledParameter{"DVen", "enabled", false,
                                                       "Whether the view filters by the conditions."};
inline constexpr ScriptParameterInfo kMatchAnyParameter{
    "DVeg", "matchAny", true,
    "True: a record needs to meet one condition; false (the default): all of them."};
inline constexpr ScriptParameterInfo kMatchCaseParameter{
    "DVfC", "matchCase", true, "Whether texts compare with their letter case (the default)."};
inline constexpr ScriptParameterInfo kConditionsParameter{
    "DVfB", "conditions", false, "A list of conditions, each a list of field name, operator and value."};
inline constexpr ScriptParameterInfo kAscendingParameter{"DVsa", "ascending", false,
                                                         "True for ascending order, false for descending."};
inline constexpr ScriptParameterInfo kFirstParameter{"pDRs", "first", false, "The first item of the range."};
inline constexpr ScriptParameterInfo kLastParameter{"pDRe", "last", false, "The last item of the range."};
inline constexpr ScriptParameterInfo kRangeFieldParameter{
    "DVfn", "field", true, "A field the selection stands for; checked to exist."};
inline constexpr ScriptParameterInfo kPositionParameter{"QVP1", "position", false,
                                                        "The item's position, counting from 1."};
inline constexpr ScriptParameterInfo kFilterNameParameter{
    "DVfn", "filter", false,
    "A stored filter's name, or advanced placed only, advanced unplaced only or advanced reset."};
inline constexpr ScriptParameterInfo kSortFieldParameter{
    "DVsF", "sortField", true, "A field that orders the records inside each group."};
inline constexpr ScriptParameterInfo kTitleParameter{"DVst", "title", true,
                                                     "A text shown before the value on each group item."};
inline constexpr ScriptParameterInfo kVisibleParameter{
    "pDVv", "visible", true, "Whether the view is listed for a person; true when not given."};
inline constexpr ScriptParameterInfo kNewViewVisibleParameter{
    "DVsp", "visible", true, "Whether the new view is listed for a person; true when not given."};
inline constexpr ScriptParameterInfo kContentParameter{
    "DVcn", "content", false,
    "A File or the path of a file, or the content itself: lines of tab-separated texts, the first naming "
    "fields of the data source. A file named .xml holds records in XML: each element under the root a "
    "record, each element under a record a field, named by its name attribute or its own name."};
inline constexpr ScriptParameterInfo kContentTextParameter{
    "DVcn", "content", false,
    "The path of a file, or the content itself, as addContent takes them; a File object is no text."};
inline constexpr ScriptParameterInfo kExportFileParameter{
    "pPat", "file", false,
    "A File or a path. A file named .xlsx becomes a workbook; any other tab-separated UTF-8 text."};
inline constexpr ScriptParameterInfo kWriteFileParameter{"pPat", "file", false, "A File or a path."};
inline constexpr ScriptParameterInfo kFileTypeParameter{
    "pFty", "type", true, "xml for records in XML; otherwise the file's name chooses, as for exportRecords."};
inline constexpr ScriptParameterInfo kGroupNameParameter{
    "pEGn", "group", false, "The text of a group item, its title and value, in any letter case."};
inline constexpr ScriptParameterInfo kKeysParameter{
    "pDkl", "keys", false, "A list of record keys; unknown and repeated keys are skipped."};

// Members of the classes' tables.
inline constexpr ScriptID kViewNameProperty("pDSV");
inline constexpr ScriptID kItemCountProperty("pDVc");
inline constexpr ScriptID kVisibleProperty("pDVv");
inline constexpr ScriptID kDeleteMethod("DVcz");
inline constexpr ScriptID kGetFieldNamesMethod("DVgf");
inline constexpr ScriptID kGetSortFieldsMethod("DVgs");
inline constexpr ScriptID kRefreshMethod("DVrc");
inline constexpr ScriptID kSaveChangesMethod("DVsc");
inline constexpr ScriptID kAddContentMethod("DVac");
inline constexpr ScriptID kCanAddContentMethod("DVce");
inline constexpr ScriptID kExportRecordsMethod("DVec");
inline constexpr ScriptID kRunReportMethod("DVcr");
inline constexpr ScriptID kWriteFileMethod("DVrr");
inline constexpr ScriptID kFilterMethod("DVFs");
inline constexpr ScriptID kFilterByMethod("DVSM");
inline constexpr ScriptID kApplyFilterMethod("DVwt");
inline constexpr ScriptID kUseFilterMethod("DVFi");
inline constexpr ScriptID kEnableFilterMethod("DVse");
inline constexpr ScriptID kSortMethod("DVSS");
inline constexpr ScriptID kAddSortMethod("DVSo");
inline constexpr ScriptID kGroupMethod("DVGr");
inline constexpr ScriptID kAddGroupMethod("DVSg");
inline constexpr ScriptID kUngroupMethod("DVUg");
inline constexpr ScriptID kDrillDownMethod("DVdd");
inline constexpr ScriptID kLevelUpMethod("DVgu");
inline constexpr ScriptID kShowFieldMethod("DVSh");
inline constexpr ScriptID kHideFieldMethod("DVUd");
inline constexpr ScriptID kIsFieldShownMethod("DVfv");
inline constexpr ScriptID kMakeSelectionMethod("DVSe");
inline constexpr ScriptID kSelectRangeMethod("DVsl");
inline constexpr ScriptID kSelectAllMethod("DVSA");
inline constexpr ScriptID kRunPaginationMethod("DVcp");
inline constexpr ScriptID kClearSelectionMethod("DVEM");
inline constexpr ScriptID kSelectGroupMethod("DVRG");
inline constexpr ScriptID kRemoveItemMethod("DVRm");
inline constexpr ScriptID kRemoveEmptyGroupsMethod("DVhe");
inline constexpr ScriptID kShowRecordsMethod("pDke");
inline constexpr ScriptID kNewViewFromSelectionMethod("eCSr");
inline constexpr ScriptID kGetSelectedTextMethod("eCer");
inline constexpr ScriptID kSelectFromDocumentMethod("DVIs");

} // namespace scripting
