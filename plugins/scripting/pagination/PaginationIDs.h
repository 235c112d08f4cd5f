/*
 * Gives the handlers of the pagination methods one shared set of numbers and parameter rows. A row
 * fixes a parameter's script ID, its help text, whether it may be left out and how a missing or
 * wrong value is answered; a handler then reads the value by passing that same row to the request.
 * Some script IDs recur, as pQVD does for a document and for a target, so two rows with one ID
 * cannot serve the same method.
 */
#pragma once
// The numbers of the pagination methods within the scripting block: their providers, error codes and
// parameters.

#include "frame/ParameterReaders.h"
#include "frame/ScriptParameter.h"
#include "host/api/HostIDs.h"
#include "host/api/Script.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {

inline constexpr ImplementationID kViewPaginationProviderImpl{0xA4240};
inline constexpr ImplementationID kProductPaginationProviderImpl{0xA4241};
inline constexpr ImplementationID kSourcePaginationProviderImpl{0xA4242};
inline constexpr ImplementationID kPaginationErrorStringServiceImpl{0xA4243};
inline constexpr ImplementationID kPaginationErrorStringProviderImpl{0xA4244};
// The class numbers repeat the implementation numbers, 0xA4240 standing for the view provider in
// both, so a number has to be unique only among IDs of its own type.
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

/// Whether the object is a page item of a document, for the rows of page-item parameters.
bool HasHierarchy(const IScript& object);

// A value that the script gives as null counts as not given.
inline constexpr ScriptParameter kRulesParameter =
    ScriptParameter("pPat", "rules", false,
                    "A rule's name, a rule set's name or a rules file (whose name names the rule).")
        .EmptyAsAbsent();
// Shares the ID pPat with the required row above; the third argument is what lets this one be
// absent.
inline constexpr ScriptParameter kOptionalRulesParameter =
    ScriptParameter("pPat", "rules", true,
                    "A rules file (whose name names the rule) in place of the stored one.")
        .EmptyAsAbsent();
// Has no Accepting filter, so the row lets objects of other kinds through and the handler has to
// sort them out.
inline constexpr ScriptParameter kTargetParameter =
    ObjectParameter("STof", "target", {}, nullptr,
                    "The document, or the page of a document, to paginate into.")
        .ReportedMissing(kParameterUnreadableError);
inline constexpr ScriptParameter kPaginationDocumentParameter =
    ObjectParameter("pQVD", "document", {}, "document", "A document.")
        .Accepting(IsDocumentItself)
        .IfWrong(kNotADocumentError)
        .EmptyAsAbsent();
// Same ID and checks as the required row: an object that is no document still answers
// kNotADocumentError and does not fall back to the front document.
inline constexpr ScriptParameter kOptionalDocumentParameter =
    ObjectParameter("pQVD", "document", {}, "document", "A document; the one in front without it.")
        .Accepting(IsDocumentItself)
        .IfWrong(kNotADocumentError)
        .EmptyAsAbsent()
        .Optional();
// Not an ObjectParameter, because the value may be a number or a page. ReadPageIndex gives none
// both for an absent page and for a wrong one, so code that adds a page for the absent case has to
// test for absence separately.
inline constexpr ScriptParameter kPageParameter =
    ScriptParameter(
        "DVPN", "page", true,
        "The page to start on: a page, or its number from 1. Without it a new page after the last.")
        .EmptyAsAbsent();
inline constexpr ScriptParameter kRequiredPageParameter =
    ScriptParameter("DVPN", "page", false, "A page, or its number from 1.").EmptyAsAbsent();
// The row checks only that a text is given, not which word it is.
inline constexpr ScriptParameter kPageKindParameter =
    TextParameter("pEPT", "kind", "page or pages: each record on a page; spread or spreads: on a spread.");
inline constexpr ScriptParameter kBreakFieldParameter =
    TextParameter("pBFC", "breakField", "Kept with the pagination settings.").Optional("");
inline constexpr ScriptParameter kMasterParameter =
    TextParameter("pAMf", "master", "Kept with the pagination settings.").Optional("");
inline constexpr ScriptParameter kRuleNameParameter = TextParameter("DVrn", "rule", "The name of a rule.");
// With null counted as absent, a null coordinate is a missing parameter and is not taken as 0, the
// page's left edge.
inline constexpr ScriptParameter kXParameter =
    NumberParameter("DVxx", "x", "From the page's left, in points.").EmptyAsAbsent();
inline constexpr ScriptParameter kYParameter =
    NumberParameter("DVyy", "y", "From the page's top, in points.").EmptyAsAbsent();
inline constexpr ScriptParameter kStartParameter =
    ObjectParameter("DVSO", "start", {}, nullptr, "An insertion point.")
        .ReportedMissing(kParameterUnreadableError);
// The row does not compare it with start; that both lie in one story, in this order, is left to
// the handler.
inline constexpr ScriptParameter kEndParameter =
    ObjectParameter("DVEO", "end", {}, nullptr, "An insertion point after start in the same story.")
        .ReportedMissing(kParameterUnreadableError);
inline constexpr ScriptParameter kPageItemParameter =
    ObjectParameter("pEIp", "pageItem", {}, "page item", "A page item.")
        .Accepting(HasHierarchy)
        .EmptyAsAbsent();
// The value may arrive as one object or as a list, so its reader has to take both forms, as
// RequiredPageItems does.
inline constexpr ScriptParameter kPaginationPageItemsParameter =
    ListParameter(ScriptParameterKind::Object, "pEIp", "pageItems", "A page item or a list of them.", {},
                  "page item")
        .OrSingle()
        .Accepting(HasHierarchy)
        .EmptyAsAbsent();
/// A text that is missing or no text is reported, and answers kParameterUnreadableError.
constexpr ScriptParameter RuleText(ScriptID id, const char* name, const char* description) {
    // Being constexpr, the function can initialise the constexpr rows below.
    return TextParameter(id, name, description).ReportedAs(kParameterUnreadableError);
}
// What the key means depends on the condition: without one it names a property, with one the field
// that is tested.
inline constexpr ScriptParameter kPropertyKeyParameter =
    RuleText("QVPK", "key", "A property's name, or an action's field.");
inline constexpr ScriptParameter kPropertyValueParameter =
    RuleText("QVPV", "value",
             "The property's value, or the action: Bring To Front, Delete, Ignore, Hide, Show, Send To Back, "
             "Keep With "
             "Next.");
// Optional without a default, so that an absent condition stays distinct from a given one.
inline constexpr ScriptParameter kConditionParameter =
    TextParameter(
        "QVPO", "condition",
        "With it the value names an action taken when the key's field meets the condition: a condition "
        "key such as 0x53500kQVPaginationIsEmptyKey.")
        .Optional();
/// Needed with a condition, where one that is missing or no text answers kParameterUnreadableError.
inline constexpr ScriptParameter kComparedParameter =
    TextParameter("QVPA", "compared", "What the condition compares with; needed with it.")
        .Optional()
        .WrongAsAbsent();
inline constexpr ScriptParameter kItemsKeyParameter = TextParameter("pnam", "key", "A property's name.");
// The ID differs from QVPV of the single-item row only in letter case; the two are separate
// parameters.
inline constexpr ScriptParameter kItemsValueParameter =
    TextParameter("QVpv", "value", "The property's value.");

// Read before the data source is opened, so a bad page item is reported ahead of a bad data
// source.
inline constexpr ScriptParameter kFillItemParameter =
    ObjectParameter("pIEp", "pageItem", {}, "page item", "A page item.")
        .Accepting(HasHierarchy)
        .EmptyAsAbsent();
// An object that is no text frame passes the row; PlaceIntoFrame then changes nothing and answers
// kSuccess.
inline constexpr ScriptParameter kFrameParameter =
    ObjectParameter("pIEp", "frame", {}, nullptr, "A text frame.").ReportedMissing(kFailure);
// A field that the records lack matches none of them, and FillPageItem then answers kSuccess
// without filling. An unknown sort field, by contrast, ends the call.
inline constexpr ScriptParameter kFillFieldParameter =
    TextParameter("DVsf", "field", "The field that finds the record.");
// Compared in any letter case by FillMode. "Entire row" gives mode 1 and so kNotSupportedError,
// while an unlisted text gives mode 0 and fills like the header option.
inline constexpr ScriptParameter kFillOptionParameter = TextParameter(
    "DVop", "option",
    "How to fill: specified by the header (the tags of the item); entire row, entire column, adjacent cells, "
    "columns on right, bottom of column and cell below fill table cells, which this host does not lay out.");
inline constexpr ScriptParameter kFillValueParameter =
    TextParameter("DVva", "value", "The value of the field in the record to fill with.");
/// Accepted for older scripts; a value that is no boolean fails the call.
inline constexpr ScriptParameter kFillReportOnlyParameter =
    BooleanParameter("pROF", "reportOnly", "Accepted for older scripts; it changes nothing.")
        .Optional("false")
        .IfWrong(kFailure);
// OrderOf skips an empty name, and without keys the search runs over the data source's own
// records. With a key they are first gathered in a separate set and sorted there.
inline constexpr ScriptParameter kOrderFieldParameter =
    TextParameter(
        "DVPe", "sortBy",
        "A field that orders the records first: where several records answer, the first in this order is "
        "taken. The data source keeps its own order.")
        .Optional("");
// If only this field is named, it becomes the first and sole key.
inline constexpr ScriptParameter kThenFieldParameter =
    TextParameter("DVPf", "thenBy", "A field that orders records equal by the first.").Optional("");
// One flag turns both keys round. FillPageItem does not read it and sorts ascending.
inline constexpr ScriptParameter kDescendingParameter =
    BooleanParameter("DVPg", "descending", "True: the order of the fields runs from the greatest value down.")
        .Optional("false")
        .WrongAsAbsent();
// ApplyToSelection holds an AlertsOn for the length of the work only when this is false.
inline constexpr ScriptParameter kQuietParameter =
    BooleanParameter("DVRk", "quiet", "True: no alert shows while the data is applied.")
        .Optional("false")
        .WrongAsAbsent();
inline constexpr ScriptParameter kApplyFieldParameter =
    TextParameter("DVfn", "field", "The name of a field.");
// ChoiceOf drops spaces, tabs and line ends and ignores case, so " First " is first. One word is
// an exception to "any other": "aps" answers kNotSupportedError.
inline constexpr ScriptParameter kRecordChoiceParameter = TextParameter(
    "puSl", "records", "first, last or all (any other word): the records whose field is applied.");
// ApplyField tries the target as text first, then as a frame. A whole document or a book answers
// kNotSupportedError, and anything else that cannot show a field kNotAnObjectError.
inline constexpr ScriptParameter kApplyTargetParameter =
    ObjectParameter(
        "pQVD", "target", {}, nullptr,
        "An insertion point or text range, which gets a tag of the field for each record, or a frame, "
        "which shows the field of the first.")
        .IfMissing(kFailure)
        .IfWrong(kNotADocumentError)
        .EmptyAsAbsent();
// Has no default here because ApplyField puts in the return itself. The separator goes before each
// tag but the first: three records give three tags and two separators.
inline constexpr ScriptParameter kSeparatorParameter =
    TextParameter("DVsf", "separator", "Parts the tags of several records; a return without it.").Optional();
inline constexpr ScriptParameter kRuleNameParameterOfItem = RuleText(
    "FRnm", "name", "The new rule's name, which no rule of the document may have (in any letter case).");
inline constexpr ScriptParameter kRuleOfDocumentParameter =
    RuleText("pnam", "rule", "The name of a formatting rule of the document.");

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
// Takes no field or value: the tags in the item already name their records by key. A data source
// without key fields leaves the item as it is and answers kSuccess.
inline constexpr ScriptID kFillPageItemByKeyMethod("DafT");
// Works on the frame's whole story, from 0 to its length, so text outside the given frame is
// updated too.
inline constexpr ScriptID kPlaceIntoFrameMethod("DapU");
// Acts on the selection of the front document; with no document or no selection it answers
// kSuccess and changes nothing.
inline constexpr ScriptID kApplyToSelectionMethod("eAJP");
inline constexpr ScriptID kApplyFieldMethod("puAp");

} // namespace scripting
