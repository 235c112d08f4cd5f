// Records paginated into containers fill them in link order, one record each.
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "support/PlugInTest.h"

namespace {

const char* kProducts = "id,name\n1,Chair\n2,Table\n3,Lamp\n4,Desk\n";

class ContainerPagination : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        const ScriptResult made = RunScriptText(
            "app.quorvel.createTextDataSource('Products', '" + Write("products.csv", kProducts) +
                "', ',', 'LF', 'id');\n"
                "var doc = app.documents.add('Catalogue');\n"
                "var card = doc.pages[0].textFrames.add([500, 50, 550, 100], 'Card');\n"
                "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"
                "app.dataSources.item('Products').views.add('All').makeSelection(1, 2);\n",
            "setup.js", std::vector<PMString>{});
        ASSERT_TRUE(made.succeeded) << made.error;
        document_ = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
        page_ = {document_, DocumentUtils::QueryDocument(document_)->GetPageUIDs()[0]};
        engine_ = InterfacePtr<IQVPaginationEngine>(Instantiate<IQVDataSourceViewData>(
            QueryWorkspaceInterface<IQVDataSourceViewList>()->FindView(PMString("All"))));
        ASSERT_TRUE(engine_);
        utils_ = QueryUtils<IQVPaginationContainerUtils>();
    }
    void TearDown() override {
        engine_ = {};
        utils_ = {};
        PlugInTest::TearDown();
    }

    UIDRef Container(PMRect bounds) {
        const UIDRef frame = PageItemUtils::CreateTextFrame(page_, bounds, "");
        EXPECT_EQ(utils_->MakeContainer(frame).code, kSuccess);
        return frame;
    }
    /// How many frames other than the container have their left-top at the container's.
    int32 CopiesIn(const UIDRef& container) {
        const PMRect box = PageItemUtils::GetPasteboardBounds(container);
        int32 count = 0;
        for (const UID uid :
             LayoutUtils::GetSpreadPageItems({document_, Instantiate<IHierarchy>(container)->GetSpreadUID()})
                 .uids) {
            const PMRect other = PageItemUtils::GetPasteboardBounds({document_, uid});
            count += uid != container.uid && other.left == box.left && other.top == box.top;
        }
        return count;
    }
    ErrorCode Paginate(PMString& message) {
        QVPaginationSettings settings;
        settings.ruleSource = RuleSource::RuleSet;
        settings.ruleSetName = "Card";
        settings.options = {{"pagination type", "5"}};
        return engine_->Paginate(settings, {document_, 0}, message);
    }

    IDataBase* document_ = nullptr;
    UIDRef page_;
    InterfacePtr<IQVPaginationEngine> engine_;
    InterfacePtr<IQVPaginationContainerUtils> utils_;
};

TEST_F(ContainerPagination, TwoRecordsFillTheFirstTwoContainersOfTheChainAndTooManyRecordsLeaveNothing) {
    const UIDRef a = Container({50, 50, 150, 150});
    const UIDRef b = Container({200, 50, 300, 150});
    const UIDRef c = Container({350, 50, 450, 150});
    // The chain runs c, a, b: against the page order.
    ASSERT_EQ(utils_->LinkPorts(c, a).code, kSuccess);
    ASSERT_EQ(utils_->LinkPorts(a, b).code, kSuccess);
    PMString message;
    ASSERT_EQ(Paginate(message), kSuccess) << message.ToUTF8();
    EXPECT_EQ(CopiesIn(c), 1);
    EXPECT_EQ(CopiesIn(a), 1);
    EXPECT_EQ(CopiesIn(b), 0);
    // Each container knows the key of the record it holds, which fits in it.
    const auto content = [](const UIDRef& container) {
        return Instantiate<IQVPaginationContainerData>(container)->GetContent();
    };
    EXPECT_EQ(content(c), (ContainerContent{{"1"}, false}));
    EXPECT_EQ(content(a), (ContainerContent{{"2"}, false}));
    EXPECT_TRUE(content(b).records.empty());

    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_TRUE(content(c).records.empty());
    ASSERT_EQ(utils_->Unlink(a, b).code, kSuccess);
    ASSERT_EQ(utils_->Detach({document_, {b.uid, c.uid}}), kSuccess);
    // One container left for two records: a clear error, and nothing placed.
    EXPECT_EQ(Paginate(message), pagination::kNotContainerError);
    EXPECT_EQ(message, PMString("There are more records than containers to hold them."));
    EXPECT_EQ(CopiesIn(a), 0);
}

TEST_F(ContainerPagination, ARecordThatReachesBeyondItsContainerMarksItUntilTheContainerIsEmptied) {
    namespace State = pagination::ContainerItemState;
    const UIDRef small = Container({50, 50, 80, 80});
    const UIDRef roomy = Container({200, 50, 300, 150});
    ASSERT_EQ(utils_->LinkPorts(small, roomy).code, kSuccess);
    PMString message;
    ASSERT_EQ(Paginate(message), kSuccess) << message.ToUTF8();
    EXPECT_TRUE(utils_->GetItemState(small) & State::kOverset);
    EXPECT_FALSE(utils_->GetItemState(roomy) & State::kOverset);
    ASSERT_EQ(utils_->Empty({document_, {small.uid}}), kSuccess);
    EXPECT_FALSE(utils_->GetItemState(small) & State::kOverset);
    EXPECT_TRUE(Instantiate<IQVPaginationContainerData>(small)->GetContent().records.empty());
}

} // namespace
