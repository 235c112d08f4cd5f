// The formatting-rule panel inside the rule editor: the rule's attributes, without those the pagination
// keeps for itself, and a double click that sets a value in the rule.
#include "host/api/Palettes.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"
#include "widgets/api/IQVProductUIUtils.h"

namespace {

constexpr ClassID kRuleEditorBoss{0x7E300};
constexpr WidgetID kAttributeText{0xDA102};

class FormattingRulePanel : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        host_.reset();
        const std::filesystem::path built(QUORVEL_BINARY_DIR);
        host_ = std::make_unique<HostApplication>(
            environment_,
            HostOptions{{built / "plugins", built / "test-plugins" / "pagination-ui"}, std::nullopt});
    }
};

TEST_F(FormattingRulePanel, ShowsTheRulesAttributesAndADoubleClickSetsAValueInTheRule) {
    const auto editor = QueryUtils<IQVProductUIUtils>()->CreateRuleEditor(kRuleEditorBoss, "Rule");
    ASSERT_TRUE(editor);
    const InterfacePtr<IQVPaginationRuleActionList> rule(editor.get());
    ASSERT_TRUE(rule);
    rule->Append(QVPaginationRuleAction::Attribute("rule", "Card"));
    rule->Append(QVPaginationRuleAction::Attribute("0x92100kTypeAttributeStringKey", "text"));
    rule->Append({4, "price", "0x53500kQVPaginationIsEmptyKey", ""});

    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        IWidget* holder = dialog.Find(kRuleFormattingPanelWidgetID);
        ASSERT_TRUE(holder && holder->GetChildCount() == 1);
        IWidget* tableWidget = holder->GetChild(0)->FindWidget(kQVTableWidgetID);
        const InterfacePtr<IQVTableView> table(tableWidget);
        ASSERT_TRUE(table);
        // Only the rule's own attribute: neither the type nor the action.
        ASSERT_EQ(table->GetRowCount(), 1);
        const InterfacePtr<IQVTableEventHandler> clicks(tableWidget);
        EXPECT_EQ(clicks->ClickRow(0, TableClick::Double), InputResult::Done);
        EXPECT_EQ(table->GetRowCount(), 1);
        EXPECT_TRUE(dialog.PressOK());
    });
    // One value to choose from: the attribute dialog takes a typed value.
    driver.Then([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Type(kAttributeText, "Label"), InputResult::Done);
        EXPECT_TRUE(dialog.PressOK());
    });
    EXPECT_EQ(editor->RunModal(), DialogOutcome::Confirmed);
    EXPECT_EQ(rule->GetAttribute("rule"), PMString("Label"));
    EXPECT_EQ(rule->GetCount(), 3);
}

} // namespace
