// The rule records that page items carry, changed by undoable commands, and the settings of data sources
// with their text form.
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "pagination/api/QVPaginationSettings.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class Stores : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostApplication>(environment_,
                                                  HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, std::nullopt});
        document_ = DocumentUtils::NewDocument("D");
        const UID page = DocumentUtils::QueryDocument(document_)->GetPageUIDs().front();
        frame_ = PageItemUtils::CreateTextFrame({document_, page}, {0, 0, 10, 10}, "x");
    }

    std::vector<QVPaginationRuleAction> Records() const {
        return Instantiate<IQVPaginationRuleActionList>(frame_)->GetAll();
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> host_;
    IDataBase* document_ = nullptr;
    UIDRef frame_;
};

TEST_F(Stores, AttributesReplaceActionsAppendAndRemovalMatchesAllFields) {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    ASSERT_TRUE(commands);
    const UIDList items{document_, {frame_.uid}};
    const QVPaginationRuleAction hide{4, "price", RuleConditions::kIsEmpty, ""};
    const QVPaginationRuleAction hideOther{4, "price", RuleConditions::kIsEmpty, "other"};
    EXPECT_EQ(commands->AddRecord(items, hide), kSuccess);
    EXPECT_EQ(commands->AddRecord(items, QVPaginationRuleAction::Attribute("rule", "A")), kSuccess);
    EXPECT_EQ(commands->AddRecord(items, QVPaginationRuleAction::Attribute("RULE", "B")), kSuccess);
    EXPECT_EQ(commands->AddRecord(items, hide), kSuccess);
    // The attribute came before the actions and kept its first name; the action is there twice.
    EXPECT_EQ(Records(), (std::vector<QVPaginationRuleAction>{QVPaginationRuleAction::Attribute("rule", "B"),
                                                              hide, hide}));
    EXPECT_EQ(commands->RemoveRecord(items, hideOther), kSuccess);
    EXPECT_EQ(Records().size(), 3u);
    EXPECT_EQ(commands->RemoveRecord(items, hide), kSuccess);
    EXPECT_EQ(Records().size(), 1u);

    // Each change is one step of the history.
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Records().size(), 3u);
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Instantiate<IQVPaginationRuleActionList>(frame_)->GetAttribute("Rule"), PMString("B"));
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Instantiate<IQVPaginationRuleActionList>(frame_)->GetAttribute("rule"), PMString("A"));

    // A filter is handed out as a copy; a change of it goes back by command, and undo takes it away.
    const auto list = Instantiate<IQVPaginationRuleActionList>(frame_);
    EXPECT_FALSE(list->GetFilter());
    ViewFilter filter{true, ConditionMatch::All, true, {{"price", ConditionOperator::IsEmpty, ""}}};
    EXPECT_EQ(commands->SetFilter(items, filter), kSuccess);
    auto copy = *list->GetFilter();
    copy.conditions.clear();
    EXPECT_EQ(list->GetFilter(), filter);
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_FALSE(list->GetFilter());

    // A page carries no records: nothing is changed, on the frame either.
    const UIDList mixed{document_,
                        {frame_.uid, DocumentUtils::QueryDocument(document_)->GetPageUIDs().front()}};
    EXPECT_EQ(commands->AddRecord(mixed, hideOther), pagination::kNoItemError);
    EXPECT_EQ(Records().size(), 2u);
}

TEST_F(Stores, SettingsAreCopiesStoredByCommandAndReadBackFromTheirText) {
    const auto store = QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    ASSERT_TRUE(store);
    QVPaginationSettings settings = store->Get("Products");
    EXPECT_EQ(settings, QVPaginationSettings());
    settings.rulePath = "rules/Card.rules";
    settings.pageKind = PageKind::Spread;
    settings.masterText = "A: Master";
    EXPECT_EQ(store->Get("Products").rulePath, PMString());
    EXPECT_EQ(store->Set("Products", settings), kSuccess);
    EXPECT_EQ(store->Get("PRODUCTS"), settings);
    EXPECT_EQ(settings.GetRuleName(), PMString("Card"));
    // Storing them again leaves no second step: one undo takes them back.
    EXPECT_EQ(store->Set("Products", settings), kSuccess);
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(store->Get("Products"), QVPaginationSettings());

    // The text form reads back whole; a colon inside a value stays in it.
    EXPECT_EQ(QVPaginationSettings::FromText(settings.ToText()), settings);
    for (const char* bad : {"rules", "colour: red", "source: 3", "check file: yes"})
        EXPECT_FALSE(QVPaginationSettings::FromText(bad)) << bad;
}

TEST_F(Stores, SettingsLastFromOneRunToTheNext) {
    const std::filesystem::path workspace =
        std::filesystem::temp_directory_path() / ("pagination-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(workspace);
    const auto start = [&] {
        host_.reset();
        host_ = std::make_unique<HostApplication>(environment_,
                                                  HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, workspace});
        return QueryWorkspaceInterface<IQVPaginationSettingsStore>();
    };
    QVPaginationSettings settings;
    settings.rulePath = "rules/Card.rules";
    settings.options["output folder"] = "out";
    EXPECT_EQ(start()->Set("Products", settings), kSuccess);
    EXPECT_EQ(start()->Get("products"), settings);
    std::filesystem::remove_all(workspace);
}

} // namespace
