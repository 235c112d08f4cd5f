// The pagination panel: its view, its display mode, and the observer that fills the table from the
// selection and answers the buttons and the clicks on rows.
#include "rules/PaginationPanel.h"

#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/AttributeRow.h"
#include "rules/PageItemFilter.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"

#include <algorithm>

namespace paginationui {

// Keeps the panel's table and buttons in step with the selected page items. The observer rebuilds
// the rows when the selection or its attributes change, and after the New and Remove buttons have
// done their work. Code outside the observer asks for the same by sending a change on the table's
// subject, which Update turns into a rebuild or a refresh of the button states. The display mode
// is kept in PanelMode and read again at each rebuild, so a new mode shows only after the next
// one.
IQVTableView* FindPanelTable(IWidget* widget) {
    IWidget* table = widget ? WidgetUtils::FindWidgetInPanel(*widget, kQVTableWidgetID) : nullptr;
    const InterfacePtr<IQVTableView> view(table);
    return view.get();
}

void SelectRecordRow(IWidget* widget, const QVPaginationRuleAction& record) {
    IWidget* table = widget ? WidgetUtils::FindWidgetInPanel(*widget, kQVTableWidgetID) : nullptr;
    const InterfacePtr<IQVTableView> rows(table);
    if (!rows)
        return;
    // The index passed to SelectRow counts the shown rows, header included: with two attributes,
    // the header and two actions shown, the second action is row 4.
    const auto shown = rows->GetShownRows();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const QVPaginationUIAttributeRow* row = AsAttributeRow(shown[index].get());
        // The header is passed over because it carries a record too, which must not be taken for a
        // match. If several rows have an equal record, the first one is selected.
        if (row && !row->IsHeader() && row->GetRecord() == record) {
            rows->SelectRow(static_cast<int32>(index));
            break;
        }
    }
    // The redraw and the click change follow even when no row matched. The change reaches the last
    // branch of QVPaginationObserver::Update, which sets the button states for the row now
    // selected.
    if (const InterfacePtr<IQVTableWidgetData> data{table})
        data->RefreshTable();
    if (const InterfacePtr<ISubject> subject{table})
        subject->Change(kQVTableClickChange, kQVTableChangeProtocol);
}

void RefreshPanelTable(IWidget* widget) {
    IWidget* table = widget ? WidgetUtils::FindWidgetInPanel(*widget, kQVTableWidgetID) : nullptr;
    // The rows are not rebuilt here. The change reaches QVPaginationObserver::Update, so the table
    // is rebuilt only while that observer is attached to it.
    if (const InterfacePtr<ISubject> subject{table})
        subject->Change(kRebuildTableChange, kQVTableChangeProtocol);
}

namespace {

/// The selected row when exactly one is selected and it is no header; null otherwise.
QVPaginationUIAttributeRow* SingleSelectedRow(const IQVTableView& table, bool headerToo) {
    // With no row or several rows selected the result is null, so callers treat both cases as
    // nothing to act on. A header counts only when headerToo is true.
    const auto rows = table.GetSelectedRows();
    if (rows.size() != 1)
        return nullptr;
    QVPaginationUIAttributeRow* row = AsAttributeRow(rows.front().get());
    return row && (headerToo || !row->IsHeader()) ? row : nullptr;
}

} // namespace

void PopUpRowMenu(IWidget& table, const PMPoint& position) {
    const InterfacePtr<IQVTableView> rows(&table);
    const QVPaginationUIAttributeRow* row = rows ? SingleSelectedRow(*rows, true) : nullptr;
    const InterfacePtr<IQVPaginationRuleActionList> list(&table);
    const auto actions = QuerySessionInterface<IActionManager>();
    if (!row || !list || !actions)
        return;
    // The header stands for no record: its menu adds and copies nothing.
    list->Clear();
    // The list was cleared first, so it holds at most the record of this row and nothing left from
    // an earlier menu. It has to be filled before the menu opens, because the menu's commands may
    // read it.
    if (!row->IsHeader())
        list->Append(row->GetRecord());
    actions->PopUpMenu(PMString(kRightClickPanelMenu), position, &table);
    // A command chosen from the menu may have changed the rule, so the rows are rebuilt
    // afterwards. The row pointer taken above must not be used from here on.
    RefreshPanelTable(&table);
}

namespace {

// Holds the mode for as long as the panel object lives. It starts at 0, the same value that Mode()
// falls back to when the interface is not found.
class PanelMode final : public CPMUnknown<IQVPaginationPanelMode> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetPanelMode() const override { return mode_; }
    // Stores the value without a range check and tells nobody. The caller has to ask for a
    // rebuild, as the panel's menu does with RefreshPanelTable.
    void SetPanelMode(int32 mode) override { mode_ = mode; }

private:
    int32 mode_ = 0;
};

class PanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;

    // The widget IDs given here are the ones QVPaginationObserver looks up, attaches to and
    // compares in Update. A button added here does nothing until it is also listed in Attach and
    // has a branch in Update.
    PanelDeclaration GetPanelDeclaration() const override {
        using namespace view;
        return {Key("0x92100kQVPaginationUIPanelTitleKey"),
                Column({Custom(kQVTableWidgetID, kPageItemTableBoss),
                        Row({Button(kNewActionButtonWidgetID, "0x92100kQVPaginationUINewActionKey"),
                             Button(kRemoveActionButtonWidgetID, "0x92100kQVPaginationUIRemoveActionKey"),
                             Button(kPageItemFilterButtonWidgetID, "0x92100kQVPaginationUIFilterKey")})}),
                kPaginationPanelMenu,
                {350, 270},
                1};
    }
};

/// The panel is dragged no narrower than its buttons and no shorter than a few rows, and to no more than
/// 1000 points either way.
class QVPaginationPanelView final : public CPMUnknown<IPanelSizeConstraint> {
public:
    using CPMUnknown::CPMUnknown;

    // Width and height are limited separately: a wish for 200 by 1200 becomes 350 by 1000, and one
    // for 500 by 300 stays as it is.
    PMPoint ConstrainDimensions(const PMPoint& desired) const override {
        return {std::clamp(desired.x, PMReal(350), PMReal(1000)),
                std::clamp(desired.y, PMReal(96), PMReal(1000))};
    }
};

// Rows are thrown away and built anew rather than patched, so no row pointer may be kept across
// RebuildAttributeTable. The observer has no fields of its own: the table, the mode and the
// selection are looked up whenever they are needed.
class QVPaginationObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        // The renderer is set before the first rows are built, and the table is filled before the
        // observer starts listening to it.
        if (IQVTableView* table = Table())
            table->SetRenderer(CreateObject<IQVUITableRenderer>(kTableRendererBoss).get());
        RebuildAttributeTable();
        Attach(true);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        Attach(false);
    }

    // The widget behind the subject and the kind of change together choose the branch. A subject
    // that is no widget gets an empty ID and so ends in the last branch.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        const InterfacePtr<IWidget> widget(subject);
        const WidgetID id = widget ? widget->GetWidgetID() : WidgetID();
        if (id == kNewActionButtonWidgetID && change == kPressedOrOnChange) {
            // An action of kind BringToFront with its other values empty is what the dialog starts
            // from. The rebuild follows whether or not the person confirmed.
            OpenActionDialog({static_cast<int16>(RuleActionKind::BringToFront), {}, {}, {}}, ActionEdit::New);
            RebuildAttributeTable();
        } else if (id == kRemoveActionButtonWidgetID && change == kPressedOrOnChange) {
            RemoveSelectedAction();
        } else if (id == kPageItemFilterButtonWidgetID && change == kPressedOrOnChange) {
            EditPageItemFilter();
            UpdateButtonStates();
        } else if (id == kQVTableWidgetID && change == kRebuildTableChange) {
            RebuildAttributeTable();
        } else if (id == kQVTableWidgetID && change == kQVTableDoubleClickChange) {
            EditSelectedRow();
        } else if (id == kQVTableWidgetID && change == kQVTableRightClickChange) {
            // This change brings no pointer position, so the menu opens at the table's origin.
            PopUpRowMenu(*widget, {0, 0});
        } else {
            // Plain clicks on the table land here, since a newly selected row can change whether
            // Remove is available.
            UpdateButtonStates();
        }
    }

protected:
    void HandleSelectionChanged() override { RebuildAttributeTable(); }
    void HandleSelectionAttributeChanged(const SelectionAttributeChange&) override {
        RebuildAttributeTable();
    }

private:
    IWidget* Widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(Boss());
        return panel ? panel->FindWidget(id) : nullptr;
    }
    IQVTableView* Table() const {
        const InterfacePtr<IQVTableView> table(Widget(kQVTableWidgetID));
        return table.get();
    }
    int32 Mode() const {
        const InterfacePtr<IQVPaginationPanelMode> mode(Boss());
        return mode ? mode->GetPanelMode() : 0;
    }

    void Attach(bool attach) {
        // Attaching and detaching share this helper. Asking IsAttached first makes a repeated call
        // harmless, and a widget that is not found is skipped.
        const auto change = [&](WidgetID id, PMIID protocol) {
            const InterfacePtr<ISubject> subject(Widget(id));
            if (!subject)
                return;
            if (attach && !subject->IsAttached(this, protocol)) {
                subject->AttachObserver(this, protocol);
            } else if (!attach && subject->IsAttached(this, protocol)) {
                subject->DetachObserver(this, protocol);
            }
        };
        change(kQVTableWidgetID, kQVTableChangeProtocol);
        for (const WidgetID button :
             {kNewActionButtonWidgetID, kRemoveActionButtonWidgetID, kPageItemFilterButtonWidgetID})
            change(button, kButtonProtocol);
    }

    void RebuildAttributeTable() {
        IQVTableView* table = Table();
        if (!table)
            return;
        // Attributes first, then the header, then the actions.
        RebuildRuleTable(*table, [this](IQVTableView& rows) {
            // The records are listed once and walked twice, so both groups come from the same
            // state. Records in the order attribute A, action X, attribute B give the rows A, B,
            // header, X.
            const std::vector<ListedRecord> records = RuleSelection().ListRecords(Mode());
            for (const ListedRecord& listed : records) {
                if (listed.record.IsAttribute())
                    rows.AddRow(new QVPaginationUIAttributeRow(listed.record, false, listed.level));
            }
            // The header is added even when there are no records, so a double click on it can
            // still start a new action.
            rows.AddRow(QVPaginationUIAttributeRow::MakeHeader());
            for (const ListedRecord& listed : records) {
                if (!listed.record.IsAttribute())
                    rows.AddRow(new QVPaginationUIAttributeRow(listed.record, false, 0));
            }
        });
        UpdateButtonStates();
    }

    void UpdateButtonStates() {
        IQVTableView* table = Table();
        if (!table)
            return;
        const bool editable = RuleSelection().CanEdit();
        // Headers are left out here, so Remove is off for the header, for an attribute, and when
        // no row or several rows are selected.
        const QVPaginationUIAttributeRow* row = SingleSelectedRow(*table, false);
        for (const WidgetID id : {kNewActionButtonWidgetID, kPageItemFilterButtonWidgetID}) {
            if (IWidget* button = Widget(id))
                button->SetEnabled(editable);
        }
        if (IWidget* button = Widget(kRemoveActionButtonWidgetID))
            button->SetEnabled(row && !row->GetRecord().IsAttribute());
    }

    void RemoveSelectedAction() {
        IQVTableView* table = Table();
        const QVPaginationUIAttributeRow* row = table ? SingleSelectedRow(*table, false) : nullptr;
        // Checks the row again instead of relying on the button having been disabled.
        if (!row || row->GetRecord().IsAttribute())
            return;
        RuleSelection().Remove(row->GetRecord());
        RebuildAttributeTable();
    }

    void EditSelectedRow() {
        IQVTableView* table = Table();
        const QVPaginationUIAttributeRow* row = table ? SingleSelectedRow(*table, true) : nullptr;
        if (!row)
            return;
        // The record is copied out of its row, so the dialogs work on the copy and not on the row
        // itself.
        QVPaginationRuleAction record = row->GetRecord();
        if (record.IsAttribute()) {
            OpenEditAttributeDialog(record, AttributeApply::Selection, Mode());
            RebuildAttributeTable();
        } else {
            // A double click on the header opens the dialog for a new action, and one on an action
            // row changes that action.
            const auto edited =
                OpenActionDialog(record, row->IsHeader() ? ActionEdit::New : ActionEdit::Change);
            // The rebuild must come before the selection, because SelectRecordRow searches the
            // rows that are shown and the edited record is not among them until then. Without a
            // result from the dialog no row is selected here.
            RebuildAttributeTable();
            if (edited)
                SelectRecordRow(Widget(kQVTableWidgetID), *edited);
        }
    }
};

QV_REGISTER_IMPLEMENTATION(PanelMode, IQVPaginationPanelMode, kPanelModeImpl)
QV_REGISTER_IMPLEMENTATION(PanelCreator, IPanelCreator, kPaginationPanelCreatorImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationPanelView, IPanelSizeConstraint, kPanelSizeConstraintImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationObserver, IObserver, kPaginationObserverImpl)

} // namespace
} // namespace paginationui
