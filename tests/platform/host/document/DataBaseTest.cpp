// The database, commands on it and subjects, where scripts do not reach.
#include "DocumentHost.h"
#include "host/api/Books.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Subject.h"
#include "host/api/Text.h"

namespace {

class DataBaseTest : public DocumentHost {
protected:
    void SetUp() override {
        DocumentHost::SetUp();
        document_ = DocumentUtils::NewDocument("Test");
        ASSERT_TRUE(document_);
        page_ = {document_, DocumentUtils::QueryDocument(document_)->GetPageUIDs().front()};
    }

    IDataBase* document_ = nullptr;
    UIDRef page_;
};

TEST_F(DataBaseTest, AnAbortedSequenceTakesBackWhatItMadeAndDeleted) {
    const UIDRef kept = PageItemUtils::CreateTextFrame(page_, {10, 10, 110, 60}, "kept");
    ASSERT_FALSE(kept.IsNull());
    const std::size_t depth = CmdUtils::UndoDepth();
    UIDRef made;
    {
        AbortableSequence sequence("Try");
        made = PageItemUtils::CreateTextFrame(page_, {0, 0, 10, 10}, "made");
        ASSERT_EQ(PageItemUtils::DeletePageItem(kept), kSuccess);
        EXPECT_FALSE(Instantiate<IGeometry>(kept));
        EXPECT_TRUE(Instantiate<IGeometry>(made));
    }
    EXPECT_EQ(CmdUtils::UndoDepth(), depth);
    EXPECT_FALSE(document_->IsValidUID(made.uid));
    EXPECT_FALSE(document_->Instantiate(made.uid, IPMUnknown::kIID));
    const auto text = Instantiate<ITextModel>({document_, Instantiate<ITextFrame>(kept)->GetStoryUID()});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), PMString("kept"));
    EXPECT_EQ(Instantiate<IHierarchy>(page_)->GetChildCount(), 1);
    EXPECT_EQ(DocumentUtils::QueryDocument(document_)->GetStoryCount(), 1);
}

TEST_F(DataBaseTest, UndoingADeletionBringsBackTheSameBoss) {
    const UIDRef frame = PageItemUtils::CreateTextFrame(page_, {0, 0, 50, 50}, "text");
    const InterfacePtr<IPMUnknown> before(kAdopt, document_->Instantiate(frame.uid, IPMUnknown::kIID));
    ASSERT_EQ(PageItemUtils::DeletePageItem(frame), kSuccess);
    EXPECT_EQ(document_->GetClass(frame.uid), ClassID());
    ASSERT_TRUE(CmdUtils::UndoLast());
    const InterfacePtr<IPMUnknown> after(kAdopt, document_->Instantiate(frame.uid, IPMUnknown::kIID));
    EXPECT_EQ(after.get(), before.get());
    EXPECT_EQ(document_->GetClass(frame.uid), kTextFrameBoss);
    EXPECT_EQ(Instantiate<IHierarchy>(page_)->GetChildIndex(frame.uid), 0);
}

TEST_F(DataBaseTest, StepsOfAClosedDocumentUndoNothing) {
    const UIDRef frame = PageItemUtils::CreateTextFrame(page_, {0, 0, 50, 50}, "text");
    const InterfacePtr<IScript> script = Instantiate<IScript>(frame);
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->HasBeenDeleted());
    ASSERT_EQ(DocumentUtils::CloseDocument(document_), kSuccess);
    EXPECT_TRUE(script->HasBeenDeleted());
    EXPECT_TRUE(GetUIDRef(script.get()).IsNull());
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(QuerySessionInterface<IDocumentList>()->GetDocCount(), 0);
}

TEST_F(DataBaseTest, TextEditsMoveTheTablesAfterThemAndALockedStoryRefusesThem) {
    const UIDRef frame = PageItemUtils::CreateTextFrame(page_, {0, 0, 50, 50}, "one two");
    const UIDRef story{document_, Instantiate<ITextFrame>(frame)->GetStoryUID()};
    const UID table = TextUtils::CreateTable(story, 4, 2, 3);
    ASSERT_TRUE(table);
    const auto text = Instantiate<ITextModel>(story);
    ASSERT_EQ(text->Replace({0, 3}, "three"), kSuccess);
    EXPECT_EQ(text->GetText(), PMString("three two"));
    EXPECT_EQ(Instantiate<ITableModel>({document_, table})->GetAnchor(), 6);
    EXPECT_EQ(text->Replace({8, 20}, "x"), kInvalidParameterError);
    ASSERT_EQ(Instantiate<IItemLock>(story)->SetLocked(true), kSuccess);
    EXPECT_EQ(text->Replace({0, 0}, "x"), kItemLockedError);
    EXPECT_EQ(Instantiate<ITableModel>({document_, table})->SetCellText(0, 0, "x"), kItemLockedError);
    EXPECT_EQ(text->GetText(), PMString("three two"));
}

TEST_F(DataBaseTest, ANestedItemKnowsItsPageSpreadAndLayerAndTheMatricesAboveIt) {
    const UID second = DocumentUtils::CreatePage(document_);
    ASSERT_TRUE(second);
    const UIDRef page{document_, second};
    const UIDRef frame = PageItemUtils::CreateTextFrame(page, {100, 200, 150, 260}, "x");
    UIDRef group;
    ASSERT_EQ(PageItemUtils::CreateGroup({document_, {frame.uid}}, group), kSuccess);
    ASSERT_EQ(PageItemUtils::Move(group, 10, 0), kSuccess);
    const auto hierarchy = Instantiate<IHierarchy>(frame);
    EXPECT_EQ(hierarchy->GetParentUID(), group.uid);
    EXPECT_EQ(hierarchy->GetPageUID(), second);
    EXPECT_EQ(hierarchy->GetSpreadUID(), DocumentUtils::QueryDocument(document_)->GetNthSpreadUID(1));
    EXPECT_EQ(hierarchy->GetLayerUID(), DocumentUtils::QueryDocument(document_)->GetNthLayerUID(0));
    EXPECT_EQ(Instantiate<IGeometry>(frame)->GetBounds(), (PMRect{0, 0, 50, 60}));
    // Inner (0, 0) is the frame's left-top: 100, 200 where it was made, then moved with its group.
    EXPECT_EQ(PageItemUtils::InnerToArbitraryParentMatrix(frame, group.uid).Transform(PMPoint{0, 0}),
              (PMPoint{0, 0}));
    const UID spread = hierarchy->GetSpreadUID();
    EXPECT_EQ(PageItemUtils::InnerToArbitraryParentMatrix(frame, spread).Transform(PMPoint{0, 0}),
              (PMPoint{110, 200}));
    // The second spread lies under the first on the pasteboard, the first page's height and a gap below.
    EXPECT_EQ(PageItemUtils::InnerToPasteboardMatrix(frame).Transform(PMPoint{0, 0}),
              (PMPoint{110, 200 + 864}));
    EXPECT_EQ(PageItemUtils::GetPasteboardBounds(group), (PMRect{110, 200 + 864, 160, 260 + 864}));
}

TEST_F(DataBaseTest, ThePageListNamesPagesByNumberAndRange) {
    std::vector<UID> pages = {page_.uid};
    for (int added = 0; added < 4; ++added)
        pages.push_back(DocumentUtils::CreatePage(document_));
    const auto list = Instantiate<IPageList>({document_, document_->GetRootUID()});
    ASSERT_EQ(list->GetPageCount(), 5);
    EXPECT_EQ(list->IndexOf(pages[3]), 3);
    EXPECT_EQ(list->IndexOf(document_->GetRootUID()), std::nullopt);
    const struct {
        const char* range;
        std::optional<std::vector<int>> numbers;
    } cases[] = {
        {"3", std::vector{3}}, {"1-3", std::vector{1, 2, 3}}, {" 2 , 5-4", std::vector{2, 5, 4}},
        {"0", std::nullopt},   {"6", std::nullopt},           {"1-x", std::nullopt},
        {"", std::nullopt},    {"1,", std::nullopt},          {"2 3", std::nullopt},
    };
    for (const auto& each : cases) {
        const auto named = list->PagesOfRange(each.range);
        ASSERT_EQ(named.has_value(), each.numbers.has_value()) << each.range;
        if (!named)
            continue;
        std::vector<UID> expected;
        for (const int number : *each.numbers)
            expected.push_back(pages[std::size_t(number - 1)]);
        EXPECT_EQ(*named, expected) << each.range;
    }
}

TEST_F(DataBaseTest, TheWorkspaceDataBaseHoldsTheBooks) {
    IDataBase* workspace = GetWorkspaceDataBase();
    ASSERT_TRUE(workspace);
    EXPECT_EQ(GetWorkspaceDataBase(), workspace);
    const UID book = BookUtils::CreateBook("Catalogue");
    ASSERT_TRUE(book);
    const auto list = Instantiate<IBookList>({workspace, workspace->GetRootUID()});
    ASSERT_EQ(list->GetBookCount(), 1);
    EXPECT_EQ(list->GetNthBookUID(0), book);
    EXPECT_EQ(Instantiate<IBook>({workspace, book})->GetName(), PMString("Catalogue"));
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(list->GetBookCount(), 0);
    EXPECT_FALSE(Instantiate<IBook>({workspace, book}));
}

/// Counts what it is told; may detach itself when told.
class CountingObserver final : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(ClassID, ISubject* subject, PMIID protocol, void*) override {
        told.push_back(protocol);
        if (detachWhenTold)
            subject->DetachObserver(detachWhenTold, protocol);
    }

    std::vector<PMIID> told;
    IObserver* detachWhenTold = nullptr;
};

TEST_F(DataBaseTest, EachChangeReachesEachObserverOfItsProtocolOnce) {
    const auto subject = Instantiate<ISubject>({document_, document_->GetRootUID()});
    ASSERT_TRUE(subject);
    CountingObserver text, layout, second;
    subject->AttachObserver(&text, kTextProtocol);
    subject->AttachObserver(&text, kTextProtocol);
    subject->AttachObserver(&layout, kPageItemProtocol);
    subject->AttachObserver(&second, kTextProtocol);
    // The first observer takes the second off during the round: the second is not told after it went.
    text.detachWhenTold = &second;

    const UIDRef frame = PageItemUtils::CreateTextFrame(page_, {0, 0, 50, 50}, "text");
    EXPECT_EQ(text.told, std::vector<PMIID>{kTextProtocol});
    EXPECT_TRUE(second.told.empty());
    EXPECT_FALSE(subject->IsAttached(&second, kTextProtocol));
    EXPECT_TRUE(layout.told.empty());

    ASSERT_EQ(PageItemUtils::Move(frame, 5, 5), kSuccess);
    EXPECT_EQ(layout.told.size(), 1U);
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(layout.told.size(), 2U);
    EXPECT_EQ(text.told.size(), 1U);
    subject->DetachObserver(&text, kTextProtocol);
    subject->DetachObserver(&layout, kPageItemProtocol);
}

} // namespace
