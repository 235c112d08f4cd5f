// The container-rule panel of the rule editor: how a rule's records go through its containers, whether
// and how they split, the rule that follows, a label and minimum sizes. It edits the settings that the
// editor's dialog carries; the label and the sizes are applied with the dialog, every other field as
// soon as its widget changes.
#include "core/api/IQVFormattingRules.h"
#include "host/api/ActiveContext.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "widgets/api/WidgetsIDs.h"

#include <algorithm>
#include <cmath>

namespace paginationui {
namespace {

// Three cooperating classes make up the panel: one declares its widgets, one moves the label and
// minimum sizes in and out, and one listens to the remaining inputs. They hold no copy of the
// rule's settings but find the shared settings object through the parents of their boss. A change
// copies the whole settings value, alters some fields and writes the whole value back, so fields
// set by another part survive. After each change it handles, the observer fills its widgets again
// from what is stored.
constexpr WidgetID kCanSplit{0xDA14D};
constexpr WidgetID kKeepTogether{0xDA187};
constexpr WidgetID kMinimumRecordsLabel{0xDA14E};
constexpr WidgetID kMinimumRecords{0xDA14F};
constexpr WidgetID kMaximumRecordsLabel{0xDA150};
constexpr WidgetID kMaximumRecords{0xDA151};
constexpr WidgetID kLastSplitRule{0xDA153};
constexpr WidgetID kLastSplitLabel{0xDA154};
constexpr WidgetID kFirstSplitRule{0xDA155};
constexpr WidgetID kFirstSplitLabel{0xDA156};
constexpr WidgetID kRegularSplitLabel{0xDA176};
constexpr WidgetID kRegularSplitRule{0xDA177};
constexpr WidgetID kNextRule{0xDA196};
constexpr WidgetID kSplitOptionPart{0xDA19A};
constexpr WidgetID kSplitOption{0xDA19B};
constexpr WidgetID kThreadingPart{0xDA1B2};
constexpr WidgetID kThreading{0xDA1B3};
constexpr WidgetID kLabelText{0xDA185};
constexpr WidgetID kMinimumWidth{0xDA141};
constexpr WidgetID kMinimumHeight{0xDA147};

/// A rule field, its drop-down and its not-found warning.
struct RuleChoice {
    WidgetID list;
    WidgetID missing;
    PMString RuleContainerSettings::*field;
};
// Both the refresh and Update walk this table, so a rule field added here is shown and stored
// without further code there, provided its list is also in kObserved and has a row in the panel.
// The panel creator picks entries by index, so the order counts too.
const RuleChoice kRuleChoices[] = {
    {kNextRule, WidgetID(0xDA197), &RuleContainerSettings::nextRule},
    {kFirstSplitRule, WidgetID(0xDA16C), &RuleContainerSettings::firstSplitRule},
    {kRegularSplitRule, WidgetID(0xDA178), &RuleContainerSettings::regularSplitRule},
    {kLastSplitRule, WidgetID(0xDA16D), &RuleContainerSettings::lastSplitRule},
};

WidgetDeclaration Tipped(WidgetDeclaration declaration) {
    return view::OfClass(std::move(declaration), kContainerWidgetBoss);
}

// Gives null when no parent carries the settings; the callers then return without doing anything.
InterfacePtr<IQVPaginationRuleContainerSettings> FindSettings(const IPMUnknown* boss) {
    return WidgetUtils::QueryParentFor<IQVPaginationRuleContainerSettings>(boss);
}

// The form in which two rule names are compared: spaces at both ends are cut and the rest is
// lower-cased, so "  Big Rule " and "big rule" are the same rule. Spaces inside the name count,
// and a name of nothing but spaces gives an empty key.
PMString NameKey(const PMString& name) {
    std::u16string units = name.units();
    const auto first = units.find_first_not_of(u' ');
    const auto last = units.find_last_not_of(u' ');
    return first == std::u16string::npos ? PMString()
                                         : PMString(units.substr(first, last - first + 1)).ToLower();
}

/// The rule names of the front document, each once.
std::vector<PMString> RuleNames() {
    // Names keep the order in which the spreads and their items yield them, and the spelling met
    // first is the one listed. Without a context, a document or its interface the list is empty.
    std::vector<PMString> names;
    IActiveContext* context = GetActiveContext();
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const auto doc = document ? DocumentUtils::QueryDocument(document) : InterfacePtr<IDocument>();
    for (int32 i = 0; doc && i < doc->GetSpreadCount(); ++i) {
        // Items without rule data, or with an empty rule name, add nothing.
        for (const UID uid : LayoutUtils::GetSpreadPageItems({document, doc->GetNthSpreadUID(i)}).uids) {
            const auto rule = Instantiate<IQVRulePropertyData>({document, uid});
            const PMString name = rule ? rule->GetRuleName() : PMString();
            if (!name.empty() && std::none_of(names.begin(), names.end(), [&](const PMString& each) {
                    return NameKey(each) == NameKey(name);
                }))
                names.push_back(name);
        }
    }
    return names;
}

// Sizes up to 1e-8, zero and negative ones among them, show as an empty field rather than as a
// number.
PMString SizeText(PMReal value) {
    return value <= 1e-8 ? PMString() : PMString::FromNumber(value);
}

// Declares the rows from top to bottom. The drop-downs for threading and for rules get no entries
// here, since theirs depend on the front document and are set at each refresh.
class ContainerRulePanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;
    PanelDeclaration GetPanelDeclaration() const override {
        using namespace view;
        std::vector<WidgetDeclaration> rows;
        rows.push_back(Row({Tipped(StaticText(kThreadingPart, "0x92100kQVPaginationUIThreadingKey")),
                            Tipped(DropDownList(kThreading, ""))}));
        rows.push_back(
            Row({Tipped(StaticText(WidgetID(0xDA195), "0x92100kQVPaginationUINextRuleKey")),
                 Tipped(DropDownList(kNextRule, "")),
                 Hidden(Tipped(StaticText(WidgetID(0xDA197), "0x92100kQVPaginationUIRuleMissingKey")))}));
        rows.push_back(Row({Tipped(CheckBox(kCanSplit, "0x92100kQVPaginationUICanSplitKey")),
                            Tipped(CheckBox(kKeepTogether, "0x92100kQVPaginationUIKeepTogetherKey"))}));
        // The order of the two entries is the stored value: by record is 0, by group is 1. Update
        // saves the selected index as it is.
        rows.push_back(Row({Tipped(StaticText(kSplitOptionPart, "")),
                            Tipped(DropDownList(kSplitOption, "",
                                                {Key("0x92100kQVPaginationUISplitByRecordKey"),
                                                 Key("0x92100kQVPaginationUISplitByGroupKey")}))}));
        rows.push_back(Row({Tipped(StaticText(kMinimumRecordsLabel, "0x92100MinimumRecordsTip")),
                            Tipped(TextEdit(kMinimumRecords, "")),
                            Tipped(StaticText(kMaximumRecordsLabel, "0x92100MaximumRecordsTip")),
                            Tipped(TextEdit(kMaximumRecords, ""))}));
        const std::pair<WidgetID, const char*> labels[] = {{kFirstSplitLabel, "0x92100FirstSplitRule"},
                                                           {kRegularSplitLabel, "0x92100RegularSplitRule"},
                                                           {kLastSplitLabel, "0x92100LastSplitRule"}};
        // Entries 1 to 3 of the table are the first, regular and last split rule, in step with the
        // labels above. Entry 0, the next rule, has its own row. Reordering either array would put
        // a label beside the wrong list.
        const RuleChoice* splits[] = {&kRuleChoices[1], &kRuleChoices[2], &kRuleChoices[3]};
        for (int32 i = 0; i < 3; ++i)
            rows.push_back(Row(
                {Tipped(StaticText(labels[i].first, labels[i].second)),
                 Tipped(DropDownList(splits[i]->list, "")),
                 Hidden(Tipped(StaticText(splits[i]->missing, "0x92100kQVPaginationUIRuleMissingKey")))}));
        // These three inputs are not in kObserved; the dialog controller reads them when the
        // dialog is applied.
        rows.push_back(Row({Tipped(TextEdit(kLabelText, "0x92100kQVPaginationUILabelKey")),
                            Tipped(TextEdit(kMinimumWidth, "0x92100MinimumWidth")),
                            Tipped(TextEdit(kMinimumHeight, "0x92100MinimumHeight"))}));
        return {Key("0x92100kQVPaginationUIContainerRuleTitleKey"),
                Column(std::move(rows)),
                {},
                {350, 270},
                kContainerRulePanelResource};
    }
};

/// Moves the label and the sizes when the editor opens and when it is confirmed.
class ContainerRulePanelController final : public CPMUnknown<IDialogController> {
public:
    using CPMUnknown::CPMUnknown;

    // Fills the three fields that the observer's refresh leaves alone. A widget that is not found
    // is skipped.
    void InitializeDialogFields() override {
        const auto settings = FindSettings(Boss());
        const InterfacePtr<IPanelControlData> panel{Boss()};
        if (!settings || !panel)
            return;
        const RuleContainerSettings& values = settings->GetSettings();
        const auto set = [&](WidgetID id, const PMString& text) {
            if (IWidget* widget = panel->FindWidget(id))
                widget->SetText(text);
        };
        set(kLabelText, values.labelText);
        set(kMinimumHeight, SizeText(values.minimumHeight));
        set(kMinimumWidth, SizeText(values.minimumWidth));
    }
    // Checks nothing and returns a default ID whatever the fields hold; ApplyDialogFields copes
    // with text that is not a number.
    WidgetID ValidateDialogFields() override { return {}; }
    void ApplyDialogFields(WidgetID) override {
        const auto settings = FindSettings(Boss());
        const InterfacePtr<IPanelControlData> panel{Boss()};
        if (!settings || !panel)
            return;
        // Starts from a copy of the current settings, so that everything the observer has stored
        // since the dialog opened is kept when the copy is written back.
        RuleContainerSettings values = settings->GetSettings();
        const auto text = [&](WidgetID id) {
            IWidget* widget = panel->FindWidget(id);
            return widget ? widget->GetText() : PMString();
        };
        values.labelText = text(kLabelText);
        // Text that does not convert to a number is stored as 0, which SizeText shows as an empty
        // field next time.
        values.minimumHeight = text(kMinimumHeight).ToDouble().value_or(0);
        values.minimumWidth = text(kMinimumWidth).ToDouble().value_or(0);
        settings->SetSettings(values);
    }
};

// The inputs that Update handles, as raw IDs that repeat the constants above; an ID changed there
// must be changed here as well. A widget left out of this list is never attached, so its changes
// would not be stored.
const uint32 kObserved[] = {0xDA14D, 0xDA187, 0xDA14F, 0xDA151, 0xDA153,
                            0xDA155, 0xDA177, 0xDA196, 0xDA19B, 0xDA1B3};

// Stores each change of an observed widget at once and keeps the panel in step with the settings.
class ContainerRulePanelObserver final : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;

    // Attaches first and then fills the widgets, so the panel shows the stored settings as soon as
    // it is observed.
    void AutoAttach() override {
        ForEachObserved([this](IWidget& widget, ISubject& subject) {
            subject.AttachObserver(this, widget.GetProtocol());
        });
        RefreshContainerRulePanel();
    }
    // Walks the same list with the same protocols as AutoAttach, so that each attachment is
    // matched by its removal.
    void AutoDetach() override {
        ForEachObserved([this](IWidget& widget, ISubject& subject) {
            subject.DetachObserver(this, widget.GetProtocol());
        });
    }

    // The subject that reports the change is also the widget, and its ID decides which field is
    // written. The new value is read from the widget itself; the other arguments are not used.
    void Update(ClassID, ISubject* subject, PMIID, void*) override {
        const InterfacePtr<IWidget> widget{subject};
        const auto settings = FindSettings(Boss());
        if (!widget || !settings)
            return;
        RuleContainerSettings values = settings->GetSettings();
        const uint32 id = widget->GetWidgetID().value;
        const auto count = [&] {
            // A typed 2.9 is 2 records; counts beyond int32 are clamped.
            const double typed = std::trunc(widget->GetText().ToDouble().value_or(0));
            // Clamping is done while the number is still a double, because converting one outside
            // the int32 range is undefined. A typed 3000000000 becomes 2147483647.
            return static_cast<int32>(std::clamp(typed, -2147483648.0, 2147483647.0));
        };
        // A selected entry wins; with no selection, index -1, the widget's own text is taken as
        // the rule name.
        const auto choice = [&] {
            const int32 index = widget->GetSelectedIndex();
            return index >= 0 ? widget->GetEntry(index) : widget->GetText();
        };
        if (id == kCanSplit.value)
            values.canSplit = widget->GetState() == CheckState::On;
        else if (id == kKeepTogether.value)
            values.keepTogether = widget->GetState() == CheckState::On;
        else if (id == kMinimumRecords.value)
            values.minimumRecords = count();
        else if (id == kMaximumRecords.value)
            values.maximumRecords = count();
        else if (id == kSplitOption.value &&
                 (widget->GetSelectedIndex() == 0 || widget->GetSelectedIndex() == 1))
            values.splitOption = widget->GetSelectedIndex();
        else if (id == kThreading.value && widget->GetSelectedIndex() >= 0 && widget->GetSelectedIndex() <= 2)
            values.threading = static_cast<pagination::ThreadingMode>(widget->GetSelectedIndex());
        else {
            // Also reached when the split or threading list reports an index outside its range. No
            // rule list has that ID, so the values stay as they were.
            for (const RuleChoice& rule : kRuleChoices) {
                if (id == rule.list.value)
                    values.*rule.field = choice();
            }
        }
        // Must come before the refresh, which reads the settings again and would otherwise put the
        // old value back into the widget.
        settings->SetSettings(values);
        RefreshContainerRulePanel();
    }

private:
    IWidget* Find(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel{Boss()};
        return panel ? panel->FindWidget(id) : nullptr;
    }
    // Visits the observed widgets that exist and have a subject. Attaching and detaching share it
    // so that both cover the same set.
    template <typename Visit> void ForEachObserved(Visit visit) {
        for (const uint32 id : kObserved) {
            IWidget* widget = Find(WidgetID(id));
            const InterfacePtr<ISubject> subject{widget};
            if (widget && subject)
                visit(*widget, *subject);
        }
    }

    // Writes from the settings to the widgets and never the other way. It also tidies what was
    // typed: after 2.9 in a record count, the field reads 2.
    void RefreshContainerRulePanel() {
        const auto settings = FindSettings(Boss());
        if (!settings)
            return;
        const RuleContainerSettings& values = settings->GetSettings();
        // Collected once for all four lists, because it goes through every spread of the document.
        const std::vector<PMString> names = RuleNames();
        for (const RuleChoice& rule : kRuleChoices) {
            IWidget* list = Find(rule.list);
            if (!list)
                continue;
            std::vector<PMString> entries = names;
            const PMString current = values.*rule.field;
            // Searches anew at each call instead of keeping an iterator, since appending the
            // current name below can invalidate one.
            const auto at = [&] {
                return std::find_if(entries.begin(), entries.end(),
                                    [&](const PMString& each) { return NameKey(each) == NameKey(current); });
            };
            const bool found = !current.empty() && at() != entries.end();
            // A rule the document does not have is added to its own list, so that it can still be
            // shown as the choice. With names A and B and a stored C, the entries are A, B, C,
            // index 2 is selected and the warning appears.
            if (!current.empty() && !found)
                entries.push_back(current);
            list->SetEntries(entries);
            list->SetEnabled(true);
            // The index is that of the matching entry, which may be spelled with other capitals or
            // outer spaces than the stored name. Selecting it here does not itself rewrite the
            // settings value.
            if (!current.empty())
                list->Select(static_cast<int32>(at() - entries.begin()));
            if (IWidget* missing = Find(rule.missing))
                missing->SetShown(!current.empty() && !found);
        }
        if (IWidget* canSplit = Find(kCanSplit)) {
            canSplit->SetState(values.canSplit ? CheckState::On : CheckState::Off);
            canSplit->SetEnabled(true);
        }
        if (IWidget* keep = Find(kKeepTogether))
            keep->SetState(values.keepTogether ? CheckState::On : CheckState::Off);
        if (IWidget* threading = Find(kThreading)) {
            IActiveContext* context = GetActiveContext();
            // There are three entries with or without a document, the first being blank without
            // one. The index must stay equal to the ThreadingMode value, which Update casts
            // straight from the selection.
            threading->SetEntries(
                {context && context->GetContextDocument() ? view::Key("0x92100TextThreading") : PMString(),
                 view::Key("0x92100FillAndRepeat"), view::Key("0x92100ContainerThreading")});
            threading->Select(static_cast<int32>(values.threading));
            threading->SetEnabled(true);
        }
        // Any stored value other than 1 is shown as the first entry.
        if (IWidget* option = Find(kSplitOption))
            option->Select(values.splitOption == 1 ? 1 : 0);
        // The record counts matter only when records fill and repeat and may split.
        const bool counts = values.canSplit && values.threading == pagination::ThreadingMode::FillAndRepeat;
        // This enables or disables the widgets and leaves the stored values alone, so the counts
        // and the split option are still there when splitting or fill-and-repeat is turned on
        // again.
        for (const WidgetID id : {kSplitOptionPart, kSplitOption, kMinimumRecordsLabel, kMinimumRecords,
                                  kMaximumRecordsLabel, kMaximumRecords}) {
            if (IWidget* widget = Find(id))
                widget->SetEnabled(counts);
        }
        // The counts are shown even while their fields are disabled.
        if (IWidget* minimum = Find(kMinimumRecords))
            minimum->SetText(PMString::FromNumber(static_cast<int64>(values.minimumRecords)));
        if (IWidget* maximum = Find(kMaximumRecords))
            maximum->SetText(PMString::FromNumber(static_cast<int64>(values.maximumRecords)));
    }
};

// Each class is registered under its own implementation ID, by which the host's bosses refer to
// it.
QV_REGISTER_IMPLEMENTATION(ContainerRulePanelCreator, IPanelCreator, kContainerRulePanelCreatorImpl)
QV_REGISTER_IMPLEMENTATION(ContainerRulePanelController, IDialogController, kContainerRulePanelControllerImpl)
QV_REGISTER_IMPLEMENTATION(ContainerRulePanelObserver, IObserver, kContainerRulePanelObserverImpl)

} // namespace
} // namespace paginationui
