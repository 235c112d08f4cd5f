// The formatting-rule panel: the attributes of one rule, whose records the rule editor around it holds;
// a double click edits an attribute's value there.
#include "host/api/Dialogs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/AttributeRow.h"
#include "rules/RuleDialogs.h"
#include "widgets/api/IQVTableView.h"

#include <algorithm>

namespace paginationui {
namespace {

/// Attributes that the pagination keeps for itself.
bool IsHiddenAttribute(const PMString& name) {
    // A hidden attribute is only left out of the table; its record stays in the rule.
    return name == PMString("0x92100kTypeAttributeStringKey") ||
           name == PMString("0x92100kGroupLabelAttributeStringKey");
}

// Declares the panel as a single column with the table widget in it. The observer finds the table
// by the same widget ID, so the two must agree.
class QVPaginationUIFormattingRulePanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;

    PanelDeclaration GetPanelDeclaration() const override {
        return {view::Key("0x92100kQVPaginationUIFormattingRuleKey"),
                view::Column({view::Custom(kQVTableWidgetID, kQVTableWidgetBoss)}),
                {},
                {350, 200},
                kFormattingRulePanelResource};
    }
};

// Shows the rule's attributes as table rows and edits one on a double click. Rows hold copies of
// the records, so an edit goes to a copy, from there into the rule, and reaches the table when
// Rebuild makes new rows.
class QVPaginationUIFormattingRulePanelObserver final : public CPMUnknown<IObserver> {
public:
    using CPMUnknown::CPMUnknown;

    void AutoAttach() override {
        // The renderer is set before Rebuild, which ends by redrawing the table.
        if (IQVTableView* table = Table())
            table->SetRenderer(CreateObject<IQVUITableRenderer>(kTableRendererBoss).get());
        Rebuild();
        // The IsAttached test keeps a repeated AutoAttach from attaching the observer twice.
        if (const InterfacePtr<ISubject> subject{TableWidget()};
            subject && !subject->IsAttached(this, kQVTableChangeProtocol))
            subject->AttachObserver(this, kQVTableChangeProtocol);
    }
    void AutoDetach() override {
        if (const InterfacePtr<ISubject> subject{TableWidget()};
            subject && subject->IsAttached(this, kQVTableChangeProtocol))
            subject->DetachObserver(this, kQVTableChangeProtocol);
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void*) override {
        const InterfacePtr<IWidget> widget(subject);
        if (widget && widget->GetWidgetID() == kQVTableWidgetID && change == kQVTableDoubleClickChange &&
            protocol == kQVTableChangeProtocol)
            EditAttribute();
    }

private:
    IWidget* TableWidget() const {
        const InterfacePtr<IPanelControlData> panel(Boss());
        return panel ? panel->FindWidget(kQVTableWidgetID) : nullptr;
    }
    IQVTableView* Table() const {
        const InterfacePtr<IQVTableView> table(TableWidget());
        return table.get();
    }
    // The rule list belongs to a parent of the panel, so it is looked up at each use and may be
    // null.
    InterfacePtr<IQVPaginationRuleActionList> Rule() const {
        return WidgetUtils::QueryParentFor<IQVPaginationRuleActionList>(Boss());
    }

    // Without a table or a rule the present rows stay as they are.
    void Rebuild() {
        IQVTableView* table = Table();
        const auto rule = Rule();
        if (!table || !rule)
            return;
        RebuildRuleTable(*table, [&rule](IQVTableView& rows) {
            for (const QVPaginationRuleAction& record : rule->GetAll()) {
                // Row and record indexes can differ: for a hidden attribute, a shown one, an
                // action and a shown one, rows 0 and 1 stand for records 1 and 3. An edit must
                // therefore start from the row's own record, not from its index.
                if (record.IsAttribute() && !IsHiddenAttribute(record.fieldName))
                    rows.AddRow(new QVPaginationUIAttributeRow(record, false, 0));
            }
        });
    }

    void EditAttribute() {
        IQVTableView* table = Table();
        // The row pointer below points into this list, which has to outlive it.
        const auto rows = table ? table->GetSelectedRows() : std::vector<TableRowPtr<>>();
        const QVPaginationUIAttributeRow* row =
            rows.size() == 1 ? AsAttributeRow(rows.front().get()) : nullptr;
        if (!row || !row->GetRecord().IsAttribute())
            return;
        // GetRecord gives a const reference, so the dialog gets a copy; the row keeps the old
        // value until the rebuild.
        QVPaginationRuleAction record = row->GetRecord();
        OpenEditAttributeDialog(record, AttributeApply::RecordOnly, 0);
        // The attribute's new value replaces the old in the rule.
        if (const auto rule = Rule())
            rule->Append(record);
        // The rebuild selects the same index again, so an edit of row 2 leaves row 2 selected.
        Rebuild();
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIFormattingRulePanelCreator, IPanelCreator,
                           kFormattingRulePanelCreatorImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIFormattingRulePanelObserver, IObserver,
                           kFormattingRulePanelObserverImpl)

// The panel's fields live in the rule itself: nothing to fill or apply.
class QVPaginationUIFormattingRulePanelController final : public CDialogController {
public:
    using CDialogController::CDialogController;
};
// With no overrides, the class behaves just as CDialogController does; edits reach the rule in
// EditAttribute instead.
QV_REGISTER_IMPLEMENTATION(QVPaginationUIFormattingRulePanelController, IDialogController,
                           kFormattingRulePanelControllerImpl)

} // namespace
} // namespace paginationui
