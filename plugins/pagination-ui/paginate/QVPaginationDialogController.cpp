// The paginate dialog: filling its widgets from the settings of the data source and collecting them
// back, both through the one table of pairs.
#include "paginate/QVPaginationDialogController.h"

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldDefinition.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "paginate/IQVPaginateDialogData.h"
#include "paginate/PaginateWidgets.h"
#include "rules/RuleSelection.h"
#include "rules/WhiteSpace.h"
#include "shared/api/StringHelpers.h"

namespace paginationui {

using namespace paginate;
using enum SettingKind;

namespace {

// Options are kept as text. The wide parameter takes both the iterator differences and the
// unsigned class IDs passed to it without narrowing them.
PMString Number(int64 value) {
    return PMString::FromNumber(value);
}

// The counterpart of the Check case in Fill, which ticks a box for any number other than 0.
PMString Flag(bool on) {
    return PMString(on ? "1" : "0");
}

// Text that holds no integer counts as 0, so a setting that cannot be read falls back to the first
// entry or an unticked box instead of failing.
int32 ToNumber(const PMString& text) {
    const auto number = text.ToInteger();
    return number ? static_cast<int32>(*number) : 0;
}

// For names that come from data, such as fields, rules and presets: they must appear as written
// even if one happens to equal a string key. The parameter is a copy, so the caller's string keeps
// its flag.
PMString Untranslated(PMString text) {
    text.SetTranslatable(false);
    return text;
}

// Reads the option itself and not its check box, so the answer does not depend on which rows have
// been filled already.
bool IsSet(const QVPaginationSettings& settings, const char* name) {
    return settings.GetNumberOption(name) != 0;
}

/// Keeps a list's first entries and appends the names after them, not translated; answers the index of
/// the last entry equal to the stored name, or none.
std::optional<int32> RefillList(IQVWidgetUtils& widgets, WidgetID list, int32 kept,
                                const std::vector<PMString>& names, const PMString& stored) {
    // The kept entries are the ones that stand before the names, such as "no field". Trimming to
    // them removes the names of an earlier filling, so filling twice does not list a name twice.
    if (kept > 0) {
        widgets.TrimList(list, kept);
    } else {
        widgets.ClearList(list);
    }
    // Stays empty when nothing is stored or the stored name is missing. Each caller decides what
    // to select then.
    std::optional<int32> chosen;
    for (const PMString& name : names) {
        // The index is read from the list's count after the insertion and not from the loop,
        // because the kept entries shift it: with 2 kept, the third name gets index 4.
        widgets.InsertListItem(list, Untranslated(name));
        if (!stored.empty() && name == stored)
            chosen = widgets.GetListItemCount(list) - 1;
    }
    return chosen;
}

/// The keys of a group of the workspace settings, in the order they were set.
std::vector<PMString> WorkspaceNames(const char* group) {
    // Only the keys are wanted, as they are the preset names; the values are ignored. Without
    // workspace settings the loop runs over an empty vector and the answer is empty.
    std::vector<PMString> names;
    const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    for (const auto& [key, value] :
         settings ? settings->GetEntries(PMString(group)) : std::vector<std::pair<PMString, PMString>>())
        names.push_back(key);
    return names;
}

/// The named class of a stored class ID; none for a text that names none.
std::optional<int32> ClassIndexOf(const PMString& stored) {
    // The loop's condition tests the ID first, so text that is no number ends in the empty answer
    // without any comparison. The index found is also the entry's index in a class list, since
    // FillClass adds the classes in the same order.
    const auto id = stored.ToInteger();
    for (std::size_t index = 0; id && index < std::size(kNamedPageItemClasses); ++index) {
        if (kNamedPageItemClasses[index].id.value == static_cast<uint32>(*id))
            return static_cast<int32>(index);
    }
    return std::nullopt;
}

} // namespace

// May be null, either because the dialog carries no data interface or because no view was set.
// Every caller here tests for it.
InterfacePtr<IQVDataSourceViewData> QVPaginationDialogController::View() const {
    const InterfacePtr<IQVPaginateDialogData> data(Boss());
    return data ? data->GetView() : InterfacePtr<IQVDataSourceViewData>();
}

// Goes from the view to its data source and on to the source's field list. A missing link anywhere
// gives an empty list, so the field widgets then offer just their kept entries.
std::vector<PMString> QVPaginationDialogController::FieldNames() const {
    std::vector<PMString> names;
    const auto view = View();
    const auto source = view ? view->QueryDataSource() : InterfacePtr<IQVDataSourceState>();
    const InterfacePtr<IQVFieldList> fields(source.get());
    if (!fields)
        return names;
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        // Missing definitions are skipped, so a position in the result need not be the field's
        // index in the source. Use the names, not the positions.
        if (const IQVFieldDefinition* field = fields->GetFieldDefinition(index))
            names.push_back(field->GetName());
    }
    return names;
}

// Filling.

void QVPaginationDialogController::FillFieldList(WidgetID widget, const PMString& stored) {
    // Two entries are kept, so the field names begin at index 2: with the fields A, B and C, a
    // stored C selects index 4. An empty or unknown name selects entry 0, the one for no field.
    const auto widgets = Widgets();
    widgets->SelectListIndex(widget, RefillList(*widgets, widget, 2, FieldNames(), stored).value_or(0));
}

// Unpacks what CollectedGuideFlow packs: the corner in the second byte, direction and wrap in the
// lowest. For 258, 258 >> 8 is corner 1 and the low byte is 2, which selects direction 0 and
// allows the wrap box to be ticked.
void QVPaginationDialogController::FillGuideFlow(const PaginateSetting& row, int32 packed, bool wrap) {
    const auto widgets = Widgets();
    widgets->SelectListIndex(row.widget, (packed >> 8) & 0xFF);
    // The corner must be selected before this line, as its text decides which two directions are
    // offered. The direction can be selected only after they are in the list.
    widgets->SetListItems(row.second, GuideDirectionsForCorner(widgets->GetSelectedListText(row.widget)));
    const int32 low = packed & 0xFF;
    // A low byte of 0 means the second direction; 1 and 2 both mean the first, without and with
    // wrapping.
    widgets->SelectListIndex(row.second, low == 0 ? 1 : 0);
    // Wrapping shows only if it was stored and the spacing option is on as well.
    widgets->SetCheckBoxState(row.third, low == 2 && wrap);
}

void QVPaginationDialogController::FillBreak(WidgetID widget, const PMString& value) {
    const auto widgets = Widgets();
    // A stored index outside the keys chooses the first entry.
    const int32 index = ToNumber(value);
    const auto keys = BreakKeys();
    if (index <= 0 || index >= static_cast<int32>(keys.size()) ||
        !widgets->SelectListText(widget, view::Key(keys[static_cast<std::size_t>(index)])))
        widgets->SelectListIndex(widget, 0);
}

// The list shows a translated phrase around each position name, from which the bare name could not
// be read back. The names are therefore kept in positions_, one vector for each widget, and
// CollectedPosition finds them by index.
void QVPaginationDialogController::FillPosition(WidgetID widget, const PMString& value,
                                                const PMString& rule) {
    const auto widgets = Widgets();
    // The positions of the rule the settings name; a stored one shows even when the rule lost it.
    auto& names = positions_[widget];
    // Replaces the names of an earlier filling. The vector must stay in step with the list's
    // entries, so change neither without the other.
    names = RulePositionNames(QuerySessionInterface<IDocumentList>()->GetFrontDocument(), rule);
    if (!value.empty() && std::find(names.begin(), names.end(), value) == names.end())
        names.push_back(value);
    std::vector<PMString> entries;
    for (const PMString& name : names) {
        // The translated phrase holds the mark ~1 where the name goes. It is translated first, so
        // that the name is put into the wording the user sees.
        PMString entry = view::Key("0x92100kQVPaginationPositionsAreGroupKey").Translate();
        ReplaceAllInString(entry, PMString("~1"), name);
        entries.push_back(entry);
    }
    // No stored name is passed, since the entries carry the phrase and would not equal a bare
    // name. The selection is worked out from names instead.
    RefillList(*widgets, widget, 2, entries, {});
    const auto stored = std::find(names.begin(), names.end(), value);
    // A value that is not empty is sure to be found, as it was appended above if missing. With the
    // names A and B, a stored B gives 2 + 1 = 3.
    widgets->SelectListIndex(widget, value.empty() ? 0 : 2 + static_cast<int32>(stored - names.begin()));
}

void QVPaginationDialogController::FillClass(WidgetID widget, const PMString& value) {
    const auto widgets = Widgets();
    std::vector<PMString> names;
    for (const NamedClass& named : kNamedPageItemClasses)
        names.emplace_back(named.name);
    // Keeps no entry, so that an index in the list is directly an index in kNamedPageItemClasses.
    RefillList(*widgets, widget, 0, names, {});
    // An ID that no named class has selects -1, not the first entry. CollectedClass answers
    // nothing for a negative index, so the stored ID outlives the dialog instead of being replaced
    // by some class.
    widgets->SelectListIndex(widget, ClassIndexOf(value).value_or(-1));
}

void QVPaginationDialogController::FillSpacing(const PaginateSetting& row, const PMString& value) {
    const auto widgets = Widgets();
    const std::size_t semicolon = value.IndexOf(u";");
    // A part that is no number, an empty one included, shows as 0.
    const auto part = [&](const PMString& text) { return PMReal(text.ToDouble().value_or(0)); };
    widgets->SetWidgetValue(
        row.widget, semicolon == PMString::kNotFound ? PMReal(0) : part(value.Substring(0, semicolon)));
    widgets->SetWidgetValue(
        row.second, semicolon == PMString::kNotFound ? PMReal(0) : part(value.Substring(semicolon + 1)));
}

void QVPaginationDialogController::FillImageExport(const PaginateSetting& row, const PMString& value) {
    const auto widgets = Widgets();
    // Any other text, the empty one included, means no image export: the box is unticked and the
    // format list disabled, with JPEG selected for when the export is switched on.
    const bool known = value == PMString("JPEG") || value == PMString("PNG");
    widgets->SelectListIndex(row.second, value == PMString("PNG") ? 1 : 0);
    widgets->EnableWidget(row.second, known);
    widgets->SetCheckBoxState(row.widget, known);
}

void QVPaginationDialogController::FillType(WidgetID widget, const PMString& value) {
    const auto widgets = Widgets();
    const auto values = TypeValues();
    // Searches for the value and answers its position: a stored "4" selects entry 3. Text that is
    // no number reads as 0 and so selects entry 0.
    const auto found = std::find(values.begin(), values.end(), ToNumber(value));
    // A type without an entry shows the last one.
    widgets->SelectListIndex(widget, found == values.end() ? static_cast<int32>(values.size()) - 1
                                                           : static_cast<int32>(found - values.begin()));
}

void QVPaginationDialogController::FillRuleSet(WidgetID widget, const PMString& stored) {
    const auto widgets = Widgets();
    // The rules of the front document; a stored one it lacks is listed after them.
    auto names = DocumentRuleNames(QuerySessionInterface<IDocumentList>()->GetFrontDocument());
    // Appending the missing rule keeps it selected, so opening the dialog with another document in
    // front does not switch the settings to a different rule.
    if (!stored.empty() && std::find(names.begin(), names.end(), stored) == names.end())
        names.push_back(stored);
    const auto chosen = RefillList(*widgets, widget, 0, names, stored);
    // With no stored name the first rule is selected. If there are no rules at all the index is
    // -1, because the list has no entry to choose.
    widgets->SelectListIndex(widget, chosen.value_or(names.empty() ? -1 : 0));
}

void QVPaginationDialogController::FillChoice(WidgetID widget, const PMString& value) {
    // With three entries a stored 5 becomes 2. The inner max covers an empty list: its upper bound
    // would be -1, and std::clamp must not be given an upper bound below the lower one.
    const auto widgets = Widgets();
    // A stored index past the entries chooses the last.
    widgets->SelectListIndex(
        widget, std::clamp(ToNumber(value), 0, std::max(0, widgets->GetListItemCount(widget) - 1)));
}

void QVPaginationDialogController::FillNameList(const PaginateSetting& row, const PMString& value) {
    const auto widgets = Widgets();
    // Refills only the part after the fixed entries. Nothing stored, or a preset that no longer
    // exists, selects entry 0.
    const auto chosen = RefillList(*widgets, row.widget, row.fixedEntries, WorkspaceNames(row.names), value);
    widgets->SelectListIndex(row.widget, chosen.value_or(0));
}

void QVPaginationDialogController::FillSource(WidgetID widget, RuleSource source) {
    // The reverse of CollectSource. The numbers are positions in the source row's entries, so the
    // three must be changed together.
    Widgets()->SelectListIndex(widget, source == RuleSource::File            ? 0
                                       : source == RuleSource::SnippetFolder ? 2
                                                                             : 1);
}

// Fills one row. Every kind has a case, so a kind added to the enum needs one here and one in
// Collect.
void QVPaginationDialogController::Fill(const PaginateSetting& row, const QVPaginationSettings& settings) {
    const auto widgets = Widgets();
    // Rows with an empty name are kept in members of the settings and not among the options, so no
    // option is asked for.
    const PMString value = row.name[0] ? settings.GetOption(row.name) : PMString();
    switch (row.kind) {
    case Field:
        FillFieldList(row.widget, value);
        break;
    case Break:
        FillBreak(row.widget, value);
        break;
    case Position:
        // Takes the rule's name from the settings and not from the rule list, so the row does not
        // depend on that list being filled.
        FillPosition(row.widget, value, settings.GetRuleName());
        break;
    case Class:
        FillClass(row.widget, value);
        break;
    case Choice:
        FillChoice(row.widget, value);
        break;
    case Check:
        widgets->SetCheckBoxState(row.widget, ToNumber(value) != 0);
        break;
    case Text:
        widgets->SetWidgetText(row.widget, value);
        break;
    case NameList:
        FillNameList(row, value);
        break;
    case Spacing:
        FillSpacing(row, value);
        break;
    case ImageExport:
        FillImageExport(row, value);
        break;
    case Type:
        FillType(row.widget, value);
        break;
    case GuideFlow:
        // An option never stored counts as 1: corner 0, first direction, no wrapping.
        // CollectedGuideFlow falls back to the same value.
        FillGuideFlow(row, value.empty() ? 1 : ToNumber(value), IsSet(settings, "guide spacing"));
        break;
    case Source:
        FillSource(row.widget, settings.ruleSource);
        break;
    case RuleSet:
        FillRuleSet(row.widget, settings.ruleSetName);
        break;
    case LibraryPath:
        widgets->SetWidgetText(row.widget, settings.rulePath);
        break;
    case SnippetFolder:
        widgets->SetWidgetText(row.widget, settings.snippetFolder);
        break;
    case StoredField:
        // The list still needs the source's fields to choose from; the empty name leaves entry 0
        // selected.
        FillFieldList(row.widget, {});
        break;
    // Nothing is written to these widgets, so they keep the state they have when the dialog opens.
    case StoredCheck:
    case StoredText:
    case StoredEntryText:
        break;
    }
}

// Runs in a fixed order: clear the run flag, read the settings, fill every row, supply the default
// file name, and only then enable and show widgets.
void QVPaginationDialogController::InitializeFields() {
    const InterfacePtr<IQVPaginateDialogData> data(Boss());
    if (data)
        data->SetRunAfterClose(false);
    const auto view = View();
    const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    // Without a view, a settings store or widgets there is nothing to fill. The run flag has been
    // cleared by then in any case.
    if (!view || !store || !Widgets())
        return;
    // Settings are kept under the data source's name, so each source opens the dialog with its
    // own.
    const QVPaginationSettings settings = store->Get(view->GetDataSourceName());
    for (const PaginateSetting& row : PaginateSettings())
        Fill(row, settings);
    // Comes after the loop, which writes the stored name into this widget and would overwrite a
    // default set earlier. A name of nothing but white space counts as missing.
    const auto widgets = Widgets();
    if (StripWhiteSpace(widgets->GetWidgetText(kOutputNameText)).empty())
        widgets->SetWidgetText(kOutputNameText, DefaultOutputName());
    // Must come last: it reads the widgets, not the settings, and would otherwise judge them
    // before they are filled.
    UpdateDependentStates();
}

/// The output name that joins the key fields of the view's data source.
PMString QVPaginationDialogController::DefaultOutputName() const {
    const auto view = View();
    const auto source = view ? view->QueryDataSource() : InterfacePtr<IQVDataSourceState>();
    const InterfacePtr<IQVFieldList> fields(source.get());
    PMString name;
    for (int32 index = 0; fields && index < fields->GetCount(); ++index) {
        const IQVFieldDefinition* field = fields->GetFieldDefinition(index);
        if (!field || !field->GetKeyFlag())
            continue;
        // The hyphen goes before each part but the first, so skipped fields leave no stray hyphen.
        if (!name.empty())
            name += PMString("-");
        name += PMString("FIELDSTR('") + field->GetName() + PMString("')");
    }
    return name;
}

/// Enables and shows what the choices made so far call for.
void QVPaginationDialogController::UpdateDependentStates() {
    const auto widgets = Widgets();
    ShowTypeGroup(widgets->GetSelectedListIndex(kTypeList));
    ShowSourceWidgets();
    // Entry 0 stands for no field and a negative index for no choice, so neither enables a
    // dependent widget.
    const auto above0 = [&](WidgetID list) { return widgets->GetSelectedListIndex(list) > 0; };
    widgets->EnableWidget(kSubgroupBreakList, above0(kSubgroupField));
    widgets->EnableWidget(kSectionBreakList, above0(kSectionField));
    const bool detail = above0(kDetailField);
    for (const WidgetID widget : {kDetailKeyField, kDetailOrderList})
        widgets->EnableWidget(widget, detail);
    // Goes with the NameList case in Collect, which leaves the stored PDF preset alone while this
    // box is off.
    widgets->EnableWidget(kPDFPresetList, widgets->GetCheckBoxState(kExportPDFBox));
    widgets->EnableWidget(kPrintPresetList, widgets->GetCheckBoxState(kPrintBox));
    widgets->EnableWidget(kCloseDocumentBox, widgets->GetCheckBoxState(kSaveDocumentBox));
    const bool containers = widgets->GetCheckBoxState(kCheckContainersBox);
    for (const WidgetID widget : {kContainerPositionList, kContainerNameText})
        widgets->EnableWidget(widget, containers);
    const bool spacing = widgets->GetCheckBoxState(kGuideSpacingBox);
    widgets->EnableWidget(kGuideHorizontalSpacing, spacing);
    widgets->EnableWidget(kGuideVerticalSpacing, spacing);
    UpdateGuideWrapState();
    const bool oneAfterAnother = widgets->GetSelectedListIndex(kTextLayoutList) == 0;
    widgets->EnableWidget(kDetailField, oneAfterAnother);
    // Needs two conditions: records set one after another and a field whose change causes the
    // break. As a table, the records leave the list disabled whatever the field is.
    widgets->EnableWidget(kTextBreakList, oneAfterAnother && above0(kTextBreakField));
}

// Collecting.

PMString QVPaginationDialogController::CollectedBreak(WidgetID widget) const {
    const auto widgets = Widgets();
    // A text that is no break key stores the first.
    const PMString chosen = widgets->GetSelectedListText(widget);
    const auto keys = BreakKeys();
    const auto found =
        std::find_if(keys.begin(), keys.end(), [&](const char* key) { return chosen == PMString(key); });
    return Number(found == keys.end() ? 0 : found - keys.begin());
}

PMString QVPaginationDialogController::CollectedPosition(WidgetID widget) const {
    const auto widgets = Widgets();
    // Uses find because this method is const and operator[] would insert. A list that FillPosition
    // never filled has no names and stores an empty one.
    const auto found = positions_.find(widget);
    // Takes off the two kept entries: index 3 is the name at 1, and entries 0 and 1 become
    // negative and store an empty name.
    const int32 index = widgets->GetSelectedListIndex(widget) - 2;
    return found != positions_.end() && index >= 0 && index < static_cast<int32>(found->second.size())
               ? found->second[static_cast<std::size_t>(index)]
               : PMString();
}

PMString QVPaginationDialogController::CollectedGuideFlow(const PaginateSetting& row) const {
    const auto widgets = Widgets();
    // The corner in the second byte; the direction and the wrap in the first.
    const int32 corner = std::max(0, widgets->GetSelectedListIndex(row.widget));
    const int32 direction = widgets->GetSelectedListIndex(row.second);
    // Direction 1 gives 0 whatever the wrap box says; direction 0 gives 2 with wrapping and 1
    // without. The -1 marks that no direction is chosen.
    const int32 low = direction == 1   ? 0
                      : direction == 0 ? (widgets->GetCheckBoxState(row.third) ? 2 : 1)
                                       : -1;
    // Corner 2 with direction 0 and wrapping gives (2 << 8) | 2 = 514. Without a direction the
    // corner is dropped too and the default 1 is stored.
    return Number(low < 0 ? 1 : (corner << 8) | low);
}

PMString QVPaginationDialogController::CollectedField(WidgetID widget) const {
    // The entries that name no field store an empty name.
    const PMString chosen = Widgets()->GetSelectedListText(widget);
    return IsNoFieldEntry(chosen) || chosen == PMString("-") ? PMString() : chosen;
}

// An empty answer tells Collect to leave the option untouched, which differs from storing an empty
// text.
std::optional<PMString> QVPaginationDialogController::CollectedClass(WidgetID widget) const {
    const int32 index = Widgets()->GetSelectedListIndex(widget);
    if (index < 0 || index >= static_cast<int32>(std::size(kNamedPageItemClasses)))
        return std::nullopt;
    return Number(kNamedPageItemClasses[static_cast<std::size_t>(index)].id.value);
}

PMString QVPaginationDialogController::CollectedName(const PaginateSetting& row) const {
    // The fixed entries before the names store an empty name.
    const auto widgets = Widgets();
    // Also covers a list without a selection: a negative index is below fixedEntries even when
    // that is 0, as for the printer presets.
    return widgets->GetSelectedListIndex(row.widget) >= row.fixedEntries
               ? widgets->GetSelectedListText(row.widget)
               : PMString();
}

std::optional<PMString> QVPaginationDialogController::CollectedType(WidgetID widget) const {
    const int32 index = Widgets()->GetSelectedListIndex(widget);
    const auto values = TypeValues();
    // No chosen type gives an empty answer, and Collect turns that into a failure of the whole
    // collecting.
    if (index < 0 || index >= static_cast<int32>(values.size()))
        return std::nullopt;
    return Number(values[static_cast<std::size_t>(index)]);
}

void QVPaginationDialogController::CollectSource(WidgetID widget, QVPaginationSettings& settings) const {
    const auto widgets = Widgets();
    const int32 index = widgets->GetSelectedListIndex(widget);
    settings.ruleSource = index == 1   ? RuleSource::RuleSet
                          : index == 2 ? RuleSource::SnippetFolder
                                       : RuleSource::File;
    // The rule's name is taken only when the rule comes from the document. With another source the
    // name stored before stays and is offered again later.
    if (settings.ruleSource == RuleSource::RuleSet)
        settings.ruleSetName = widgets->GetSelectedListText(kRuleSetList);
}

// Writes one row into the settings and answers false only for a missing pagination type. Other
// missing choices store a default or keep the old value.
bool QVPaginationDialogController::Collect(const PaginateSetting& row, QVPaginationSettings& settings) const {
    const auto widgets = Widgets();
    auto& options = settings.options;
    switch (row.kind) {
    case Field:
    case StoredField:
        options[row.name] = CollectedField(row.widget);
        break;
    case Break:
        options[row.name] = CollectedBreak(row.widget);
        break;
    case Position:
        options[row.name] = CollectedPosition(row.widget);
        break;
    case Choice:
        // A list without a selection answers a negative index, which is stored as 0, the first
        // entry.
        options[row.name] = Number(std::max(0, widgets->GetSelectedListIndex(row.widget)));
        break;
    case Class:
        // Without a chosen class the setting stays as it was.
        if (const auto chosen = CollectedClass(row.widget))
            options[row.name] = *chosen;
        break;
    case Check:
    case StoredCheck:
        options[row.name] = Flag(widgets->GetCheckBoxState(row.widget));
        break;
    case Text:
    case StoredText:
        options[row.name] = widgets->GetWidgetText(row.widget);
        break;
    case StoredEntryText:
        options[row.name] = widgets->GetSelectedListText(row.widget);
        break;
    case NameList:
        // The PDF preset is kept while the export is off: the list may not offer the stored one.
        if (row.widget != kPDFPresetList || widgets->GetCheckBoxState(kExportPDFBox))
            options[row.name] = CollectedName(row);
        break;
    case Spacing:
        // FillSpacing splits this text at the first semicolon, so the order of the two widgets
        // must be the same in both places.
        options[row.name] = PMString::FromNumber(widgets->GetWidgetValue(row.widget)) + PMString(";") +
                            PMString::FromNumber(widgets->GetWidgetValue(row.second));
        break;
    case ImageExport:
        // An unticked box stores the empty text whatever the format list shows; FillImageExport
        // reads that as no export.
        options[row.name] =
            widgets->GetCheckBoxState(row.widget) ? widgets->GetSelectedListText(row.second) : PMString();
        break;
    case Type: {
        const auto type = CollectedType(row.widget);
        if (!type)
            return false;
        options[row.name] = *type;
        break;
    }
    case GuideFlow:
        options[row.name] = CollectedGuideFlow(row);
        break;
    case Source:
        CollectSource(row.widget, settings);
        break;
    // Nothing to do here: CollectSource has the rule list's text stored, as that depends on the
    // chosen source.
    case RuleSet:
        break;
    case LibraryPath:
        settings.rulePath = widgets->GetWidgetText(row.widget);
        break;
    case SnippetFolder:
        settings.snippetFolder = widgets->GetWidgetText(row.widget);
        break;
    }
    return true;
}

// Writes over the settings passed in, so options that no row covers keep their values. A caller
// should use the settings only when the answer is true.
bool QVPaginationDialogController::CollectSettings(QVPaginationSettings& settings) const {
    if (!Widgets())
        return false;
    // The type row is the table's first, so if no type is chosen the loop ends before anything has
    // been written.
    for (const PaginateSetting& row : PaginateSettings()) {
        if (!Collect(row, settings))
            return false;
    }
    // This option has no row in the table, as its value comes from an interface of the dialog and
    // not from a widget. If the dialog lacks the interface, the option stays as it was.
    if (const InterfacePtr<IQVSeparateOutputValue> separate{Boss()})
        settings.options["separate documents"] = Flag(separate->Get());
    return true;
}

QV_REGISTER_IMPLEMENTATION(QVPaginationDialogController, IQVUIDialog, kPaginationDialogControllerImpl)

} // namespace paginationui
