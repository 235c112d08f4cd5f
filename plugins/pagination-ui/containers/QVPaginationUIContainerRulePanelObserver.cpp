// Writes each field of the container-rule panel as soon as its widget changes, and shows the panel again:
// the rule drop-downs with their warnings, the threading modes, and the record counts, which only
// records that fill and repeat and may split use.
#include "containers/ContainerPanelWidgets.h"
#include "containers/ContainerRulePanelParts.h"
#include "containers/RuleNames.h"
#include "core/api/IQVFormattingRules.h"
#include "host/api/ActiveContext.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"

#include <algorithm>
#include <cmath>

namespace paginationui {
namespace {

using namespace containerrulepanel;

// Keeps the container-rule panel and the stored rule settings in step. A change in an observed
// widget reaches Update, which copies the settings, changes the field that belongs to that widget,
// stores the whole copy and then refreshes the panel. The refresh reads the stored settings again,
// so what the panel shows is what was saved and not what was typed. Rule names and their warnings
// are looked up in the context document on each refresh, and that document may be null.
IDataBase* FrontDocument() {
    IActiveContext* context = GetActiveContext();
    return context ? context->GetContextDocument() : nullptr;
}

/// Whether the document's rule of the name is locked against being applied, and so cannot follow or
/// split a rule.
bool RuleIsIncompatible(IDataBase* document, const PMString& name) {
    // A name that yields no rule data counts as compatible here; the refresh tests for missing
    // names separately and shows a different warning for them.
    const auto rule = Instantiate<IQVRulePropertyData>(FindRule(document, name));
    return rule && rule->IsLocked();
}

// Attaching and detaching both use this one list, so the two stay matched. A widget whose number
// is not listed here does not get observed through it, even if Update has a branch for it.
const uint32 kObserved[] = {0xDA14D, 0xDA187, 0xDA14F, 0xDA151, 0xDA153,
                            0xDA155, 0xDA177, 0xDA196, 0xDA19B, 0xDA1B3};

class QVPaginationUIContainerRulePanelObserver final : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;

    void AutoAttach() override {
        // Observing alone shows nothing, so the refresh that follows fills the widgets from the
        // stored settings for the first time.
        ObservePanelWidgets(*this, Boss(), kObserved, true);
        RefreshContainerRulePanel();
    }
    void AutoDetach() override { ObservePanelWidgets(*this, Boss(), kObserved, false); }

    void Update(ClassID, ISubject* subject, PMIID, void*) override {
        const InterfacePtr<IWidget> widget{subject};
        const auto settings = FindRuleSettings(Boss());
        if (!widget || !settings)
            return;
        // This is a copy, so the fields that belong to other widgets go back unchanged when the
        // whole set is stored below.
        RuleContainerSettings values = settings->GetSettings();
        const uint32 id = widget->GetWidgetID().value;
        // Text that is no number counts as 0, and a negative number keeps its sign, so -3.7
        // becomes -3. The clamp has to come before the cast, because converting a double outside
        // the range of int32 is undefined; 3000000000 becomes 2147483647.
        const auto count = [&] {
            // A typed 2.9 is 2 records; counts beyond int32 are clamped.
            const double typed = std::trunc(widget->GetText().ToDouble().value_or(0));
            return static_cast<int32>(std::clamp(typed, -2147483648.0, 2147483647.0));
        };
        // With no entry selected the index is negative and the typed text is taken, which lets a
        // user name a rule that the list does not hold.
        const auto choice = [&] {
            const int32 index = widget->GetSelectedIndex();
            return index >= 0 ? widget->GetEntry(index) : widget->GetText();
        };
        if (id == kCanSplit.value) {
            values.canSplit = widget->GetState() == CheckState::On;
        } else if (id == kKeepTogether.value) {
            values.keepTogether = widget->GetState() == CheckState::On;
        } else if (id == kMinimumRecords.value) {
            values.minimumRecords = count();
        } else if (id == kMaximumRecords.value) {
            values.maximumRecords = count();
        } else if (id == kSplitOption.value &&
                   (widget->GetSelectedIndex() == 0 || widget->GetSelectedIndex() == 1)) {
            // Only 0 and 1 are stored. With no selection the index is -1, the condition fails and
            // the stored option stays as it was.
            values.splitOption = widget->GetSelectedIndex();
        } else if (id == kThreading.value && widget->GetSelectedIndex() >= 0 &&
                   widget->GetSelectedIndex() <= 2) {
            // The index is cast straight to the mode, so the order of the entries set in the
            // refresh must stay the order of the enum's values.
            values.threading = static_cast<pagination::ThreadingMode>(widget->GetSelectedIndex());
        } else {
            // Each rule drop-down is paired with its settings field through a member pointer, so a
            // new rule needs a row in kRuleChoices and its number in kObserved, but no new branch
            // here.
            for (const RuleChoice& rule : kRuleChoices) {
                if (id == rule.list.value)
                    values.*rule.field = choice();
            }
        }
        settings->SetSettings(values);
        RefreshContainerRulePanel();
    }

private:
    void Show(WidgetID id, bool show) const {
        if (IWidget* widget = Find(id))
            widget->SetShown(show);
    }

    /// The document's rules and, when it names none of them, the current name, which is selected.
    void FillRuleChoiceList(WidgetID id, std::vector<PMString> entries, const PMString& current) const {
        IWidget* list = Find(id);
        if (!list)
            return;
        // The search is a lambda because it runs again after the push_back, which may move the
        // entries and invalidate an earlier iterator.
        const auto at = [&] {
            return std::find_if(entries.begin(), entries.end(),
                                [&](const PMString& each) { return SameRuleName(each, current); });
        };
        // With the document's rules A and B and a current name C, the list becomes A, B, C and
        // entry 2 is selected, so a missing rule stays visible instead of seeming to be unset.
        if (!current.empty() && at() == entries.end())
            entries.push_back(current);
        list->SetEntries(entries);
        list->SetEnabled(true);
        if (!current.empty())
            list->Select(static_cast<int32>(at() - entries.begin()));
    }

    // Returns null when there is no panel or the panel lacks the widget. The callers test for
    // that, so a panel without some of these widgets still refreshes the rest.
    IWidget* Find(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel{Boss()};
        return panel ? panel->FindWidget(id) : nullptr;
    }

    void RefreshContainerRulePanel() {
        const auto settings = FindRuleSettings(Boss());
        if (!settings)
            return;
        const RuleContainerSettings& values = settings->GetSettings();
        IDataBase* document = FrontDocument();
        const std::vector<PMString> names = ContainerRuleNames(document);
        for (const RuleChoice& rule : kRuleChoices) {
            const PMString current = values.*rule.field;
            FillRuleChoiceList(rule.list, names, current);
            // An empty name means that no rule is chosen, so it raises neither warning.
            const bool missing = !current.empty() && !HasRuleOrRuleSet(document, current);
            // A regular split rule matters only while the records may split.
            const bool applies = rule.list != kRegularSplitRule || values.canSplit;
            // Both warnings are set on every pass, also to hidden, so one left from an earlier
            // choice disappears. They exclude each other: a missing rule is not reported as
            // incompatible as well.
            Show(rule.missing, missing);
            Show(rule.incompatible,
                 !missing && !current.empty() && applies && RuleIsIncompatible(document, current));
        }
        if (IWidget* canSplit = Find(kCanSplit)) {
            canSplit->SetState(values.canSplit ? CheckState::On : CheckState::Off);
            canSplit->SetEnabled(true);
        }
        if (IWidget* keep = Find(kKeepTogether))
            keep->SetState(values.keepTogether ? CheckState::On : CheckState::Off);
        if (IWidget* threading = Find(kThreading)) {
            // Without a document the first entry is blank but still takes place 0, so the other
            // two modes keep the indexes 1 and 2 that Update casts.
            threading->SetEntries({document ? view::Key("0x92100TextThreading") : PMString(),
                                   view::Key("0x92100FillAndRepeat"),
                                   view::Key("0x92100ContainerThreading")});
            threading->Select(static_cast<int32>(values.threading));
            threading->SetEnabled(true);
        }
        if (IWidget* option = Find(kSplitOption))
            option->Select(values.splitOption == 1 ? 1 : 0);
        // The record counts matter only when records fill and repeat and may split.
        const bool counts = values.canSplit && values.threading == pagination::ThreadingMode::FillAndRepeat;
        for (const WidgetID id : {kSplitOptionPart, kSplitOption, kMinimumRecordsLabel, kMinimumRecords,
                                  kMaximumRecordsLabel, kMaximumRecords}) {
            if (IWidget* widget = Find(id))
                widget->SetEnabled(counts);
        }
        // Writing the stored number back corrects the box after typing: 2.9 is stored as 2 and
        // then shown as 2.
        if (IWidget* minimum = Find(kMinimumRecords))
            minimum->SetText(PMString::FromNumber(static_cast<int64>(values.minimumRecords)));
        if (IWidget* maximum = Find(kMaximumRecords))
            maximum->SetText(PMString::FromNumber(static_cast<int64>(values.maximumRecords)));
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerRulePanelObserver, IObserver,
                           kContainerRulePanelObserverImpl)

} // namespace
} // namespace paginationui
