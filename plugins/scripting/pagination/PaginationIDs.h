#pragma once
// The numbers of the pagination methods within the scripting block: their providers, error codes and
// parameters.

#include "frame/ScriptParameter.h"
#include "host/api/Script.h"

namespace scripting {

inline constexpr ImplementationID kViewPaginationProviderImpl{0xA4240};
inline constexpr ImplementationID kProductPaginationProviderImpl{0xA4241};
inline constexpr ImplementationID kSourcePaginationProviderImpl{0xA4242};
inline constexpr ImplementationID kPaginationErrorStringServiceImpl{0xA4243};
inline constexpr ImplementationID kPaginationErrorStringProviderImpl{0xA4244};
inline constexpr ClassID kViewPaginationProviderBoss{0xA4240};
inline constexpr ClassID kProductPaginationProviderBoss{0xA4241};
inline constexpr ClassID kSourcePaginationProviderBoss{0xA4242};
inline constexpr ClassID kPaginationErrorStringServiceBoss{0xA4243};

inline constexpr ErrorCode kNoValidPageError = 0xA4216;      ///< the page names no page of the document
inline constexpr ErrorCode kUnknownPageKindError = 0xA4217;  ///< neither page nor spread
inline constexpr ErrorCode kRuleNotFoundError = 0xA4219;     ///< no rule of that name
inline constexpr ErrorCode kRuleNameTakenError = 0xA421A;    ///< a rule of that name exists
inline constexpr ErrorCode kNoPaginationDataError = 0xA421C; ///< the page item has no pagination properties
/// A required parameter is missing or cannot be read (after the host was told which).
inline constexpr ErrorCode kParameterUnreadableError = 0x770F;
inline constexpr ErrorCode kNothingToPlaceError = 0xA420E; ///< the view has no rule or item to place

/// The message of a pagination of a view without selected items.
inline constexpr const char* kNoSelectionMessage =
    "DSV has no selection to paginate, use makeSelection to select items";

inline constexpr ScriptParameterInfo kRulesParameter{
    "pPat", "rules", false, "A rule's name, a rule set's name or a rules file (whose name names the rule)."};
inline constexpr ScriptParameterInfo kOptionalRulesParameter{
    "pPat", "rules", true, "A rules file (whose name names the rule) in place of the stored one."};
inline constexpr ScriptParameterInfo kTargetParameter{
    "STof", "target", false, "The document, or the page of a document, to paginate into."};
inline constexpr ScriptParameterInfo kDocumentParameter{"pQVD", "document", false, "A document."};
inline constexpr ScriptParameterInfo kOptionalDocumentParameter{"pQVD", "document", true,
                                                                "A document; the one in front without it."};
inline constexpr ScriptParameterInfo kPageParameter{
    "DVPN", "page", true,
    "The page to start on: a page, or its number from 1. Without it a new page after the last."};
inline constexpr ScriptParameterInfo kRequiredPageParameter{"DVPN", "page", false,
                                                            "A page, or its number from 1."};
inline constexpr ScriptParameterInfo kPageKindParameter{
    "pEPT", "kind", false, "page or pages: each record on a page; spread or spreads: on a spread."};
inline constexpr ScriptParameterInfo kBreakFieldParameter{"pBFC", "breakField", true,
                                                          "Kept with the pagination settings."};
inline constexpr ScriptParameterInfo kMasterParameter{"pAMf", "master", true,
                                                      "Kept with the pagination settings."};
inline constexpr ScriptParameterInfo kRuleNameParameter{"DVrn", "rule", false, "The name of a rule."};
inline constexpr ScriptParameterInfo kXParameter{"DVxx", "x", false, "From the page's left, in points."};
inline constexpr ScriptParameterInfo kYParameter{"DVyy", "y", false, "From the page's top, in points."};
inline constexpr ScriptParameterInfo kStartParameter{"DVSO", "start", false, "An insertion point."};
inline constexpr ScriptParameterInfo kEndParameter{"DVEO", "end", false,
                                                   "An insertion point after start in the same story."};
inline constexpr ScriptParameterInfo kPageItemParameter{"pEIp", "pageItem", false, "A page item."};
inline constexpr ScriptParameterInfo kPageItemsParameter{"pEIp", "pageItems", false,
                                                         "A page item or a list of them."};
inline constexpr ScriptParameterInfo kPropertyKeyParameter{"QVPK", "key", false,
                                                           "A property's name, or an action's field."};
inline constexpr ScriptParameterInfo kPropertyValueParameter{
    "QVPV", "value", false,
    "The property's value, or the action: Bring To Front, Delete, Ignore, Hide, Show, Send To Back, Keep "
    "With "
    "Next."};
inline constexpr ScriptParameterInfo kConditionParameter{
    "QVPO", "condition", true,
    "With it the value names an action taken when the key's field meets the condition: a condition key "
    "such as 0x53500kQVPaginationIsEmptyKey."};
inline constexpr ScriptParameterInfo kComparedParameter{"QVPA", "compared", true,
                                                        "What the condition compares with; needed with it."};
inline constexpr ScriptParameterInfo kItemsKeyParameter{"pnam", "key", false, "A property's name."};
inline constexpr ScriptParameterInfo kItemsValueParameter{"QVpv", "value", false, "The property's value."};

inline constexpr ScriptParameterInfo kFillItemParameter{"pIEp", "pageItem", false, "A page item."};
inline constexpr ScriptParameterInfo kFrameParameter{"pIEp", "frame", false, "A text frame."};
inline constexpr ScriptParameterInfo kFillFieldParameter{"DVsf", "field", false,
                                                         "The field that finds the record."};
inline constexpr ScriptParameterInfo kFillOptionParameter{
    "DVop", "option", false,
    "How to fill: specified by the header (the tags of the item); entire row, entire column, adjacent cells, "
    "columns on right, bottom of column and cell below fill table cells, which this host does not lay out."};
inline constexpr ScriptParameterInfo kFillValueParameter{
    "DVva", "value", false, "The value of the field in the record to fill with."};
inline constexpr ScriptParameterInfo kReportOnlyParameter{"pROF", "reportOnly", true,
                                                          "Accepted for older scripts; it changes nothing."};
inline constexpr ScriptParameterInfo kOrderFieldParameter{
    "DVPe", "sortBy", true,
    "A field that orders the records first: where several records answer, the first in this order is "
    "taken. The data source keeps its own order."};
inline constexpr ScriptParameterInfo kThenFieldParameter{"DVPf", "thenBy", true,
                                                         "A field that orders records equal by the first."};
inline constexpr ScriptParameter kDescendingParameter =
    BooleanParameter("DVPg", "descending", "True: the order of the fields runs from the greatest value down.")
        .Optional("false")
        .WrongAsAbsent();
inline constexpr ScriptParameter kQuietParameter =
    BooleanParameter("DVRk", "quiet", "True: no alert shows while the data is applied.")
        .Optional("false")
        .WrongAsAbsent();
inline constexpr ScriptParameterInfo kApplyFieldParameter{"DVfn", "field", false, "The name of a field."};
inline constexpr ScriptParameterInfo kRecordChoiceParameter{
    "puSl", "records", false, "first, last or all (any other word): the records whose field is applied."};
inline constexpr ScriptParameterInfo kApplyTargetParameter{
    "pQVD", "target", false,
    "An insertion point or text range, which gets a tag of the field for each record, or a frame, which "
    "shows the field of the first."};
inline constexpr ScriptParameterInfo kSeparatorParameter{
    "DVsf", "separator", true, "Parts the tags of several records; a return without it."};
inline constexpr ScriptParameterInfo kRuleNameParameterOfItem{
    "FRnm", "name", false,
    "The new rule's name, which no rule of the document may have (in any letter case)."};
inline constexpr ScriptParameterInfo kRuleOfDocumentParameter{
    "pnam", "rule", false, "The name of a formatting rule of the document."};

// Members of the classes' tables.
inline constexpr ScriptID kPaginateByRulesMethod("DVPa");
inline constexpr ScriptID kPaginateMethod("DVPO");
inline constexpr ScriptID kPaginateUsingGuidesMethod("DVGp");
inline constexpr ScriptID kPaginateByPageMethod("DVMp");
inline constexpr ScriptID kPlaceRuleMethod("DVpr");
inline constexpr ScriptID kPlaceRuleOnItemsMethod("DVPd");
inline constexpr ScriptID kPlaceAsTextMethod("DVpt");
inline constexpr ScriptID kGetPaginationPropertyMethod("QVgP");
inline constexpr ScriptID kSetPaginationPropertyMethod("QVSP");
inline constexpr ScriptID kSetPaginationPropertiesMethod("eSPO");
inline constexpr ScriptID kMakeFormattingRuleMethod("eUnf");
inline constexpr ScriptID kSetFormattingRulePropertyMethod("eCfr");
inline constexpr ScriptID kFillPageItemMethod("DcfI");
inline constexpr ScriptID kFillPageItemByKeyMethod("DafT");
inline constexpr ScriptID kPlaceIntoFrameMethod("DapU");
inline constexpr ScriptID kApplyToSelectionMethod("eAJP");
inline constexpr ScriptID kApplyFieldMethod("puAp");

} // namespace scripting
