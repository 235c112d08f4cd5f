/*
 * Describes to scripts the pagination methods of views, of the product object and of data sources,
 * and registers a provider for each of the three. A row ties a method's ID and script name to its
 * parameters, its handler and its help text; no pagination is done here. Each table is a static
 * local, built on the first call and then returned by reference, so all callers share one copy.
 * The providers take the table functions as template arguments, which keeps the methods they
 * answer and the descriptions in a single place.
 */
#include "pagination/PaginationClasses.h"

#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "host/api/Registration.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"

namespace scripting {

// The view's methods, which work with its selected records. Several parameters come in two forms:
// paginate lists the optional rules and document, while paginateByRules and paginateUsingGuides
// list the plain ones, so a row must name the form its handler reads. Going by the help texts, the
// calls also share state: the rule given to paginateByRules becomes the stored rule, and
// placeRuleOnItems then makes frames of that rule. The view class has a second table,
// ViewDocumentMethods, under another provider boss, so a new row needs an ID and name that neither
// table uses.
const ScriptClass& ViewPaginationClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kViewClass, "", nullptr, {}, kViewPaginationProviderBoss,
        {
            {kPaginateByRulesMethod, "paginateByRules", Method, {kRulesParameter, kTargetParameter}, PaginateByRules,
             "Puts the selected records onto pages by a rule, which becomes the stored rule: its frames are "
             "copied once per record, one record below the other."},
            {kPaginateMethod, "paginate", Method, {kOptionalRulesParameter, kOptionalDocumentParameter, kPageParameter},
             PaginateStored, "Puts the selected records onto pages with the stored pagination settings."},
            {kPaginateUsingGuidesMethod, "paginateUsingGuides", Method, {kPaginationDocumentParameter, kRulesParameter, kRequiredPageParameter},
             PaginateUsingGuides,
             "Puts the selected records onto pages from a page, within the page's margins, by a rules file or "
             "(when the settings name rule sets) a rule set of the document."},
            {kPaginateByPageMethod, "paginateByPage", Method,
             {kPaginationDocumentParameter, kPageKindParameter, kBreakFieldParameter, kMasterParameter,
              kRequiredPageParameter},
             PaginateByPage, "Puts each selected record onto a page (or spread) of its own, from a page."},
            {kPlaceRuleMethod, "placeRule", Method, {kRequiredPageParameter, kRuleNameParameter, kXParameter, kYParameter},
             PlaceRule,
             "Places a copy of a rule's frames for the first selected record at a point of a page, and answers "
             "it (a group when the rule has several frames)."},
            {kPlaceRuleOnItemsMethod, "placeRuleOnItems", Method, {kPaginationPageItemsParameter}, PlaceOnPageItems,
             "Makes page items frames of the view's stored rule."},
            {kPlaceAsTextMethod, "placeAsText", Method, {kStartParameter, kEndParameter}, PlaceAsText,
             "Replaces the text between two insertion points by the selected records, one paragraph each, "
             "their shown fields separated by tabs."},
        },
        nullptr};
    // clang-format on
    return table;
}

// The product object's methods take their page items or document as parameters. In
// setPaginationProperty a condition changes the meaning of the value: it becomes an action, by
// name in any letter case or by number, so "hide" and "4" both give action 4 and "8" is refused,
// there being seven. The compared value must then be given, though it may be empty. Rule names are
// matched without regard to case, so makeFormattingRule refuses "Header" when the document has
// "header". setPaginationProperties has key and value parameters of its own, which its handler
// reads.
const ScriptClass& ProductPaginationClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kProductClass, "", nullptr, {}, kProductPaginationProviderBoss,
        {
            {kGetPaginationPropertyMethod, "getPaginationProperty", Method, {kPageItemParameter, kPropertyKeyParameter},
             GetPaginationProperty,
             "A pagination property of a page item; empty when it has none. The property rule names the rule "
             "a frame belongs to."},
            {kSetPaginationPropertyMethod, "setPaginationProperty", Method,
             {kPageItemParameter, kPropertyKeyParameter, kPropertyValueParameter, kConditionParameter,
              kComparedParameter},
             SetPaginationProperty,
             "Sets a pagination property of a page item, replacing its value; with a condition, adds an "
             "action of the page item's rule. Undoable."},
            {kSetPaginationPropertiesMethod, "setPaginationProperties", Method,
             {kPaginationPageItemsParameter, kItemsKeyParameter, kItemsValueParameter}, SetPaginationPropertyOfItems,
             "Sets a pagination property of page items in turn; one that has none ends the call with an error, "
             "the items before it changed."},
            {kMakeFormattingRuleMethod, "makeFormattingRule", Method, {kPaginationPageItemsParameter, kRuleNameParameterOfItem},
             MakeFormattingRule, "Makes the first page item a formatting rule of its document under a new name."},
            {kSetFormattingRulePropertyMethod, "setFormattingRuleProperty", Method,
             {kPaginationDocumentParameter, kRuleOfDocumentParameter, kPropertyKeyParameter, kPropertyValueParameter},
             SetFormattingRuleProperty,
             "Sets an attribute of the document's first formatting rule of a name, replacing its value; the "
             "rule's page item then answers it as a pagination property. Undoable."},
        },
        nullptr};
    // clang-format on
    return table;
}

// The data source's methods that fill tags or tie content to a field. The two order fields are the
// same parameters in fillPageItem, placeIntoFrame and applyToSelection, so a change to either
// reaches all three; the descending parameter belongs to the last two only. fillPageItem picks a
// record by a field's value, whereas fillPageItemByKey relies on the keys already in the tags and
// so takes nothing but the item. SourceDocumentMethods describes the same class under another
// provider boss.
const ScriptClass& SourcePlacingClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kDataSourceClass, "", nullptr, {}, kSourcePaginationProviderBoss,
        {
            {kFillPageItemMethod, "fillPageItem", Method, {kFillItemParameter, kFillFieldParameter, kFillOptionParameter,
              kFillValueParameter, kOrderFieldParameter, kThenFieldParameter, kFillReportOnlyParameter}, FillPageItem,
             "Points the page item's tags of this data source at the first record whose field holds the value, "
             "in the order of the fields given, and fills them from it. Nothing changes when no record does."},
            {kFillPageItemByKeyMethod, "fillPageItemByKey", Method, {kFillItemParameter}, FillPageItemByKey,
             "Fills the page item's tags from the records their keys name; nothing when the data source has no "
             "key field."},
            {kPlaceIntoFrameMethod, "placeIntoFrame", Method,
             {kFrameParameter, kOrderFieldParameter, kThenFieldParameter, kDescendingParameter}, PlaceIntoFrame,
             "Fills the tags in a text frame's text from the records they name, in the order of the fields "
             "given where several records share a key."},
            {kApplyToSelectionMethod, "applyToSelection", Method,
             {kOrderFieldParameter, kThenFieldParameter, kDescendingParameter, kQuietParameter}, ApplyToSelection,
             "Fills the tags of the selected page items or text of the front document from the records they "
             "name, in the order of the fields given where several records share a key; the core's alerts may "
             "show unless quiet."},
            {kApplyFieldMethod, "applyField", Method,
             {kApplyFieldParameter, kRecordChoiceParameter, kApplyTargetParameter, kSeparatorParameter},
             ApplyField,
             "Ties text or a frame to one field of the first, the last or all records, showing their texts."},
        },
        nullptr};
    // clang-format on
    return table;
}

namespace {

using SourcePlacingProvider = TableScriptProvider<SourcePlacingClass>;
using ViewPaginationProvider = TableScriptProvider<ViewPaginationClass>;
using ProductPaginationProvider = TableScriptProvider<ProductPaginationClass>;

// Each provider must stay paired with the implementation ID meant for its own table. Nothing in
// these lines checks the pairing, and a mix-up would have one class answered from the rows of
// another.
QV_REGISTER_IMPLEMENTATION(ViewPaginationProvider, IScriptProvider, kViewPaginationProviderImpl)
QV_REGISTER_IMPLEMENTATION(SourcePlacingProvider, IScriptProvider, kSourcePaginationProviderImpl)
QV_REGISTER_IMPLEMENTATION(ProductPaginationProvider, IScriptProvider, kProductPaginationProviderImpl)

} // namespace

} // namespace scripting
