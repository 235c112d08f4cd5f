// Records paginated into containers fill them in link order, one record each.
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "host/api/Actions.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Script.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationEngine.h"
#include "support/PlugInTest.h"

namespace {

// The id column is registered as the key in SetUp, so the tests name records by "1" and "2". Four
// rows are on offer, but the view's selection hands only two to the engine.
const char* kProducts = "id,name\n1,Chair\n2,Table\n3,Lamp\n4,Desk\n";

// Each test starts from a fresh document with a card to copy and an engine bound to a two-record
// view. A test builds its containers with Container, links them through utils_, runs Paginate,
// then checks both sides of the result: the record keys a container stores, and the frames that
// really lie on the spread, counted by CopiesIn.
class ContainerPagination : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // The card is 50 wide and 50 high, and the fit and overset checks rely on that size. It
        // starts at x 500, to the right of the containers, which end at 450 at most, so CopiesIn
        // does not count the card itself as a placed copy.
        const ScriptResult made = RunScriptText(
            "app.quorvel.createTextDataSource('Products', '" + Write("products.csv", kProducts) +
                "', ',', 'LF', 'id');\n"
                "var doc = app.documents.add('Catalogue');\n"
                "var card = doc.pages[0].textFrames.add([500, 50, 550, 100], 'Card');\n"
                "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"
                "app.dataSources.item('Products').views.add('All').makeSelection(1, 2);\n",
            "setup.js", std::vector<PMString>{});
        // A fatal failure here leaves SetUp before document_ is read and keeps the test body from
        // running.
        ASSERT_TRUE(made.succeeded) << made.error;
        document_ = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
        page_ = {document_, DocumentUtils::QueryDocument(document_)->GetPageUIDs()[0]};
        // The view must already exist under the name the script gave it, since the engine is built
        // from that view's data.
        engine_ = InterfacePtr<IQVPaginationEngine>(Instantiate<IQVDataSourceViewData>(
            QueryWorkspaceInterface<IQVDataSourceViewList>()->FindView(PMString("All"))));
        ASSERT_TRUE(engine_);
        utils_ = QueryUtils<IQVPaginationContainerUtils>();
    }
    void TearDown() override {
        // Both interfaces are released before the base class tears down the environment they came
        // from.
        engine_ = {};
        utils_ = {};
        PlugInTest::TearDown();
    }

    // Bounds run left, top, right, bottom. The checks are EXPECT because ASSERT can only be used
    // in a function that returns void, so the frame is returned even if it could not be made a
    // container.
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
            // The comparison adds 0 or 1. Only left and top are compared, so a copy still counts
            // when it is larger or smaller than its container, or after the container's height has
            // changed. The container is in the list too and must be skipped by its UID.
            count += uid != container.uid && other.left == box.left && other.top == box.top;
        }
        return count;
    }
    // On failure the message receives the engine's text, which one test compares word for word and
    // the others print.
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
    EXPECT_EQ(content(c).records, std::vector<PMString>{"1"});
    EXPECT_EQ(content(a).records, std::vector<PMString>{"2"});
    EXPECT_EQ(content(a).frames.size(), 1U);
    EXPECT_TRUE(content(b).records.empty());

    // One undo takes back the whole pagination but not the links made before it, which is why a
    // and b can still be unlinked below.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_TRUE(content(c).records.empty());
    ASSERT_EQ(utils_->Unlink(a, b).code, kSuccess);
    // With b cut off and then b and c detached, a is the only container left for records 1 and 2.
    ASSERT_EQ(utils_->Detach({document_, {b.uid, c.uid}}), kSuccess);
    // One container left for two records: a clear error, and nothing placed.
    EXPECT_EQ(Paginate(message), pagination::kNotContainerError);
    EXPECT_EQ(message, PMString("There are more records than containers to hold them."));
    EXPECT_EQ(CopiesIn(a), 0);
}

TEST_F(ContainerPagination, ARecordThatReachesBeyondItsContainerMarksItUntilTheContainerIsEmptied) {
    namespace State = pagination::ContainerItemState;
    // This container is 30 by 30, so the 50 by 50 card reaches 20 beyond it on two sides. The
    // roomy one is 100 by 100 and holds the card whole.
    const UIDRef small = Container({50, 50, 80, 80});
    const UIDRef roomy = Container({200, 50, 300, 150});
    ASSERT_EQ(utils_->LinkPorts(small, roomy).code, kSuccess);
    PMString message;
    ASSERT_EQ(Paginate(message), kSuccess) << message.ToUTF8();
    EXPECT_TRUE(utils_->GetItemState(small) & State::kOverset);
    EXPECT_FALSE(utils_->GetItemState(roomy) & State::kOverset);
    // Emptying must clear the overset mark together with the stored record.
    ASSERT_EQ(utils_->Empty({document_, {small.uid}}), kSuccess);
    EXPECT_FALSE(utils_->GetItemState(small) & State::kOverset);
    EXPECT_TRUE(Instantiate<IQVPaginationContainerData>(small)->GetContent().records.empty());
}

TEST_F(ContainerPagination, TheMenuFlagsKeepAHeldRecordAndFitTheHeightAndTheMenuFitsAndEmptiesContainers) {
    namespace Field = pagination::ContainerField;
    // Heights are 30, 150 and 100, so against the 50 high card each container shows a different
    // outcome: growing, shrinking and, with no flag, staying as it is.
    const UIDRef a = Container({50, 50, 150, 80});
    const UIDRef b = Container({200, 50, 300, 200});
    const UIDRef c = Container({350, 50, 450, 150});
    ASSERT_EQ(utils_->LinkPorts(a, b).code, kSuccess);
    ASSERT_EQ(utils_->LinkPorts(b, c).code, kSuccess);
    ContainerSettings flags;
    flags.growFlag = flags.singleFlag = true;
    ASSERT_EQ(utils_->WriteSettings({document_, {a.uid}}, flags, Field::kGrowFlag | Field::kSingleFlag),
              kSuccess);
    flags.shrinkFlag = true;
    // The mask decides which fields are written. The grow and single flags are still true in the
    // struct, but only the shrink flag reaches b, which therefore does not keep its record in the
    // next pagination.
    ASSERT_EQ(utils_->WriteSettings({document_, {b.uid}}, flags, Field::kShrinkFlag), kSuccess);
    const auto height = [](const UIDRef& item) { return PageItemUtils::GetPasteboardBounds(item).Height(); };
    const auto records = [](const UIDRef& item) {
        return Instantiate<IQVPaginationContainerData>(item)->GetContent().records;
    };

    // The card is 50 high: the short container grows to it, the tall one shrinks to it.
    PMString message;
    ASSERT_EQ(Paginate(message), kSuccess) << message.ToUTF8();
    EXPECT_EQ(height(a), 50);
    EXPECT_EQ(height(b), 50);
    EXPECT_EQ(height(c), 100);
    // The container for one record only keeps it: the next pagination starts after it.
    ASSERT_EQ(Paginate(message), kSuccess) << message.ToUTF8();
    // The first run put 1 in a and 2 in b. The second passes over a, so its two records go to b,
    // replacing the 2 there, and to c.
    EXPECT_EQ(records(a), std::vector<PMString>{"1"});
    EXPECT_EQ(records(b), std::vector<PMString>{"1"});
    EXPECT_EQ(records(c), std::vector<PMString>{"2"});

    const auto actions = QuerySessionInterface<IActionManager>();
    // The menu is rebuilt at each call so that the state reflects the current containers and
    // selection. An action that is not in the menu also reads as Disabled.
    const auto stateOf = [&](uint32 action) {
        for (const MenuItem& item : actions->BuildMenu("QVPaginationUIContainerPanelMenu", nullptr)) {
            if (item.action.value == action)
                return item.state;
        }
        return ActionState::Disabled;
    };
    // Every container that holds a record takes its height.
    EXPECT_EQ(stateOf(0xDA177), ActionState::Enabled);
    ASSERT_TRUE(actions->PerformAction(ActionID(0xDA177), nullptr));
    EXPECT_EQ(height(c), 50);
    const auto geometry = Instantiate<IGeometry>(c);
    PMRect tall = geometry->GetBounds();
    // The height is set to 120 so that the next fit has something to change, as c is already at
    // 50.
    tall.bottom = tall.top + 120;
    ASSERT_EQ(geometry->SetBounds(tall), kSuccess);
    // One container selected: it alone takes its record's height.
    EXPECT_EQ(stateOf(0xDA182), ActionState::Disabled);
    ASSERT_TRUE(Instantiate<ISelection>({document_, document_->GetRootUID()})->SelectPageItems({c.uid}));
    EXPECT_EQ(stateOf(0xDA182), ActionState::Enabled);
    ASSERT_TRUE(actions->PerformAction(ActionID(0xDA182), nullptr));
    EXPECT_EQ(height(c), 50);

    // Emptying with Shift held forgets the records and leaves their frames; without, they go too.
    EXPECT_EQ(stateOf(0xDA178), ActionState::Enabled);
    environment_.modifiers.shift = true;
    ASSERT_TRUE(actions->PerformAction(ActionID(0xDA178), nullptr));
    EXPECT_TRUE(records(c).empty());
    EXPECT_EQ(CopiesIn(c), 1);
    // With every record forgotten, no container is left whose height could be fitted, although the
    // frames are still there.
    EXPECT_EQ(stateOf(0xDA177), ActionState::Disabled);
    // The undo brings the records back, and the steps below need them: the frame to lock is looked
    // up in c's content.
    ASSERT_TRUE(CmdUtils::UndoLast());
    environment_.modifiers.shift = false;
    // A locked frame stops the emptying with a word, and nothing is lost.
    const UID locked = Instantiate<IQVPaginationContainerData>(c)->GetContent().frames.at(0);
    ASSERT_EQ(Instantiate<IItemLock>({document_, locked})->SetLocked(true), kSuccess);
    // The action still reports that it was performed; the refusal shows only in the alert.
    ASSERT_TRUE(actions->PerformAction(ActionID(0xDA178), nullptr));
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_EQ(environment_.alerts[0], "A frame of a container's record could not be deleted.");
    // The locked frame belongs to c, yet a keeps its record and frame as well: emptying is all or
    // nothing across the containers.
    EXPECT_EQ(records(a), std::vector<PMString>{"1"});
    EXPECT_EQ(CopiesIn(a), 1);
    ASSERT_EQ(Instantiate<IItemLock>({document_, locked})->SetLocked(false), kSuccess);
    environment_.alerts.clear();
    // Only c is selected, but this action empties a too, unlike the single fit above, which needs
    // the selection.
    ASSERT_TRUE(actions->PerformAction(ActionID(0xDA178), nullptr));
    EXPECT_TRUE(records(a).empty());
    EXPECT_EQ(CopiesIn(c), 0);
    EXPECT_EQ(CopiesIn(a), 0);
    EXPECT_TRUE(environment_.alerts.empty());
}

} // namespace
