/*
 * Declares the IDs, error codes and parameter rows through which scripts reach a data source view.
 * Each parameter constant joins an ID, a name and a description with the rules that
 * ScriptRequest::Convert applies to it, and a handler passes the same constant to the readers to
 * get the value back. Lookup goes by ID, so constants may share an ID as long as they do not meet
 * in one method's row.
 */
#pragma once
// The numbers of the view class within the scripting block: its provider and proxy, its error codes and
// the parameters of its methods.

#include "frame/ParameterReaders.h"
#include "frame/ScriptParameter.h"
#include "host/api/HostIDs.h"

namespace scripting {

// MakeViewObject gives its proxies this type, and GetViewOf accepts an object only if it has it.
inline constexpr ScriptID kViewClass("QVDV");

// The same numbers occur again among the class IDs below, such as 0xA4204; the two groups are told
// apart by their ID type, not by their value.
inline constexpr ImplementationID kViewProviderImpl{0xA4204};
inline constexpr ImplementationID kViewErrorStringServiceImpl{0xA4230};
inline constexpr ImplementationID kViewErrorStringProviderImpl{0xA4231};

inline constexpr ClassID kViewProviderBoss{0xA4204};
inline constexpr ClassID kViewScriptBoss{0xA4205};
inline constexpr ClassID kViewErrorStringServiceBoss{0xA4230};

// These codes are not in ascending order (0xA4201 comes last), so compare a new one with the whole
// group before choosing its number.
inline constexpr ErrorCode kUnknownFilterError = 0xA4202;     ///< no stored or advanced filter of that name
inline constexpr ErrorCode kViewNameNotUsableError = 0xA4209; ///< a view of that name exists
inline constexpr ErrorCode kNothingSelectedError = 0xA420E;   ///< the view has no selected items
inline constexpr ErrorCode kUnknownOperatorError = 0xA4210;   ///< no condition operator of that text
inline constexpr ErrorCode kNoItemError = 0xA4211;            ///< no item at that position
inline constexpr ErrorCode kGroupingRefusedError = 0xA4215;   ///< the view cannot be grouped that way
inline constexpr ErrorCode kRangeRefusedError = 0xA4201;      ///< the view refuses the range

inline constexpr ScriptParameter kSelectionHolderParameter =
    ObjectParameter("STof", "document", {}, "document", "A document, whose selection names the records.")
        .ReportedMissing(kValueMissingOrWrongError);
// A name of the wrong kind is treated as no name at all instead of ending the call, so the view
// then gets a proposed name too.
inline constexpr ScriptParameter kViewNameParameter =
    TextParameter("pnam", "name", "The view's name; a new name is proposed without one.")
        .Optional()
        .WrongAsAbsent();
// The ID "DVfn" also serves kRangeFieldParameter and kFilterNameParameter; these constants belong
// in rows of different methods.
inline constexpr ScriptParameter kFieldParameter = TextParameter("DVfn", "field", "The name of a field.");
// This is plain text, not an enumeration, so Convert lets an unknown operator through and
// FindConditionOperator has to turn it down. The spellings listed here are those of that
// function's table; change both together.
inline constexpr ScriptParameter kOperatorParameter = TextParameter(
    "DVop", "operator",
    "A condition operator in any letter case: GREATER THAN (>), GREATER THAN EQUALS (>=), LESS THAN (<), "
    "LESS "
    "THAN EQUALS (<=), EQUALS (IS, =, ==), NOT EQUALS (IS NOT, <>, !=, ~=), CONTAINS, DOES NOT CONTAIN, "
    "REGULAR EXPRESSION (REGEX), IS EMPTY, IS NOT EMPTY.");
inline constexpr ScriptParameter kValueParameter =
    TextParameter("DVva", "value", "The text to compare with; numbers compare as numbers.");
// Shares the ID "DVen" with kEnabledParameter. In a row that held both, each would read the value
// that was stored first.
inline constexpr ScriptParameter kReplaceParameter = BooleanParameter(
    "DVen", "replace", "True: the condition replaces the view's conditions; false: it is added to them.");
inline constexpr ScriptParameter kEnabledParameter =
    BooleanParameter("DVen", "enabled", "Whether the view filters by the conditions.");
// The default is given as text and read by DefaultOf, where "true" alone means true. A value that
// cannot be read as a Boolean also ends up as this default, so all conditions must then be met.
inline constexpr ScriptParameter kMatchAnyParameter =
    BooleanParameter("DVeg", "matchAny", "True: a record needs to meet one condition; false: all of them.")
        .Optional("false")
        .WrongAsAbsent();
// Left out or unreadable, this reads as true, so letter case counts unless the script turns it
// off.
inline constexpr ScriptParameter kMatchCaseParameter =
    BooleanParameter("DVfC", "matchCase", "Whether texts compare with their letter case.")
        .Optional("true")
        .WrongAsAbsent();
// The element kind Any passes each item on unchanged. Convert checks that there is an outer list,
// but not that an item is itself a list of three; that is left to the handler.
inline constexpr ScriptParameter kConditionsParameter =
    ListParameter(ScriptParameterKind::Any, "DVfB", "conditions",
                  "A list of conditions, each a list of field name, operator and value.");
inline constexpr ScriptParameter kAscendingParameter =
    BooleanParameter("DVsa", "ascending", "True for ascending order, false for descending.");
// Convert checks the kind of the two ends separately and does not compare them, so a first item
// beyond the last gets past it.
inline constexpr ScriptParameter kFirstParameter =
    IntegerParameter("pDRs", "first", "The first item of the range.");
inline constexpr ScriptParameter kLastParameter =
    IntegerParameter("pDRe", "last", "The last item of the range.");
// Optional without a default: OptionalText gives none when it is left out, while Text gives an
// empty text. The same holds for the other optional texts below.
inline constexpr ScriptParameter kRangeFieldParameter =
    TextParameter("DVfn", "field", "A field the selection stands for; checked to exist.").Optional();
inline constexpr ScriptParameter kPositionParameter =
    IntegerParameter("QVP1", "position", "The item's position, counting from 1.");
inline constexpr ScriptParameter kFilterNameParameter = TextParameter(
    "DVfn", "filter",
    "A stored filter's name, or advanced placed only, advanced unplaced only or advanced reset.");
inline constexpr ScriptParameter kSortFieldParameter =
    TextParameter("DVsF", "sortField", "A field that orders the records inside each group.").Optional();
inline constexpr ScriptParameter kTitleParameter =
    TextParameter("DVst", "title", "A text shown before the value on each group item.").Optional();
// Uses the same ID as kVisibleProperty, "pDVv". The visible parameter for a new view has the same
// name in scripts but the ID "DVsp", so the two constants cannot be swapped.
inline constexpr ScriptParameter kVisibleParameter =
    BooleanParameter("pDVv", "visible", "Whether the view is listed for a person.")
        .Optional("true")
        .WrongAsAbsent();
inline constexpr ScriptParameter kNewViewVisibleParameter =
    BooleanParameter("DVsp", "visible", "Whether the new view is listed for a person.")
        .Optional("true")
        .WrongAsAbsent();
// Takes a File as well as a text, so no helper for a single kind builds it and the handler has to
// look at the type of the value.
inline constexpr ScriptParameter kContentParameter =
    ScriptParameter(
        "DVcn", "content", false,
        "A File or the path of a file, or the content itself: lines of tab-separated texts, the first naming "
        "fields of the data source. A file named .xml holds records in XML: each element under the root a "
        "record, each element under a record a field, named by its name attribute or its own name.")
        .IfMissing(kFailure);
// The same ID as kContentParameter but read as text, so a handler that uses it need not tell a
// File from a text itself.
inline constexpr ScriptParameter kContentTextParameter =
    TextParameter("DVcn", "content", "The path of a file, or the content itself, as addContent takes them.")
        .IfMissingOrWrong(kFailure);
// The two failures answer with different codes: a missing file with the host's code for an invalid
// parameter, a value that is no file with kFailure. Both carry the message below.
inline constexpr ScriptParameter kExportFileParameter =
    FileParameter(
        "pPat", "file",
        "A File or a path. A file named .xlsx becomes a workbook; any other tab-separated UTF-8 text.")
        .MissingAsInvalid()
        .IfWrong(kFailure)
        .WithReportedMessage("Invalid parameter, expects File or String");
// The ID "pPat" is shared with kExportFileParameter and kReportParameter, which follow other rules
// for a missing or wrong value, so pick the constant by the method it serves.
inline constexpr ScriptParameter kWriteFileParameter =
    FileParameter("pPat", "file", "A File or a path.").IfMissingOrWrong(kFailure);
inline constexpr ScriptParameter kFileTypeParameter =
    TextParameter("pFty", "type",
                  "xml for records in XML; otherwise the file's name chooses, as for exportRecords.")
        .Optional();
inline constexpr ScriptParameter kGroupNameParameter =
    TextParameter("pEGn", "group", "The text of a group item, its title and value, in any letter case.");
// Convert does not look into the keys, since their kind is Any. The message also accompanies a
// list that is missing, but kFailure is the code only for a value that is no list.
inline constexpr ScriptParameter kKeysParameter =
    ListParameter(ScriptParameterKind::Any, "pDkl", "keys",
                  "A list of record keys; unknown and repeated keys are skipped.")
        .IfWrong(kFailure)
        .WithReportedMessage("The keys must be given as a list.");
// ConvertTo calls the predicate on the object, and an object that it turns down counts as a value
// of the wrong kind, which here answers kFailure.
inline constexpr ScriptParameter kReportDocumentParameter =
    ObjectParameter("pQVD", "document", {}, "document", "The document to report into.")
        .Accepting(IsDocumentItself)
        .IfMissingOrWrong(kFailure);
inline constexpr ScriptParameter kReportParameter =
    ScriptParameter(
        "pPat", "report", false,
        "A report file, or the name of one in the workspace's \"Custom Reports\" folder of the data "
        "source.")
        .IfMissing(kFailure);

// Members of the classes' tables.
inline constexpr ScriptID kViewNameProperty("pDSV");
inline constexpr ScriptID kItemCountProperty("pDVc");
inline constexpr ScriptID kVisibleProperty("pDVv");
// The four characters do not always follow the constant's name, as with "DVcz" here or "DVwt" for
// kApplyFilterMethod, so search by constant and check the whole list before adding an ID.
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
// Letter case matters in these IDs: "DVse" enables the filter, while "DVSe" further down makes a
// selection.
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
