// The core's text and frame tags: made, found again after edits, filled and updated from the records.
#include "LinksHost.h"
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVTextTagUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"

namespace {

using core::TagKind;

class CoreTags : public LinksHost {
protected:
    void SetUp() override {
        LinksHost::SetUp();
        if (IsSkipped())
            return;
        utils_ = QueryUtils<IQVCoreUtils>();
        tags_ = QueryUtils<IQVTextTagUtils>();
        ASSERT_TRUE(utils_ && tags_);
    }

    void SetPrice(const char* key, const char* price) {
        Run(std::string("app.dataSources.item('Prices').records.item('") + key +
            "').fields.item('price').content = '" + price + "';");
    }

    InterfacePtr<IQVCoreUtils> utils_;
    InterfacePtr<IQVTextTagUtils> tags_;
};

TEST_F(CoreTags, AnInsertedFieldIsUpdatedFromTheRecordAfterEditsMovedIt) {
    const UIDRef frame = NewFrame("Price: ");
    const UIDRef story = StoryOf(frame);
    TextRange inserted;
    ASSERT_EQ(utils_->InsertFieldTag(story, 7, "Prices", "1", "price", TagKind::FieldStart, &inserted),
              kSuccess);
    EXPECT_EQ(inserted, (TextRange{7, 12}));
    EXPECT_EQ(TextOf(story), PMString("Price: 12.00"));
    const auto tag = tags_->FindTag(story, 7);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetFieldName(), PMString("price"));

    // Text typed before the tag moves it; the tag held from before is found again where it went.
    ASSERT_EQ(Instantiate<ITextModel>(story)->Replace({0, 0}, "Chair. "), kSuccess);
    const auto moved = tags_->RefreshTag(*tag);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->GetRange(), (TextRange{14, 19}));

    SetPrice("1", "15.50 EUR");
    core::UpdateCount count;
    ASSERT_EQ(utils_->UpdatePageItems({frame.database, {frame.uid}}, &count), kSuccess);
    EXPECT_EQ(count.updated, 1);
    EXPECT_EQ(TextOf(story), PMString("Chair. Price: 15.50 EUR"));
    EXPECT_EQ(tags_->RefreshTag(*tag)->GetRange(), (TextRange{14, 23}));
    // A second update finds nothing to change.
    ASSERT_EQ(utils_->UpdateDocument(frame.database, &count), kSuccess);
    EXPECT_EQ(count.updated, 0);
}

TEST_F(CoreTags, AdjacentTagsKeepTheirOwnTextWhenEitherIsUpdated) {
    const UIDRef story = StoryOf(NewFrame(""));
    ASSERT_EQ(utils_->InsertFieldTag(story, 0, "Prices", "2", "name", TagKind::FieldStart), kSuccess);
    ASSERT_EQ(utils_->InsertFieldTag(story, 5, "Prices", "2", "price", TagKind::FieldStart), kSuccess);
    EXPECT_EQ(TextOf(story), PMString("Table80.00"));
    Run("var r = app.dataSources.item('Prices').records.item('2');"
        "r.fields.item('name').content = 'Big table'; r.fields.item('price').content = '';");
    ASSERT_EQ(utils_->UpdateText(story, {0, 10}), kSuccess);
    EXPECT_EQ(TextOf(story), PMString("Big table"));
    // The emptied tag is still there, and takes the price again.
    SetPrice("2", "99.00");
    ASSERT_EQ(utils_->UpdateText(story, {0, 9}), kSuccess);
    EXPECT_EQ(TextOf(story), PMString("Big table99.00"));
    const auto tags = tags_->GetTags(story);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0]->GetRange(), (TextRange{0, 9}));
    EXPECT_EQ(tags[1]->GetRange(), (TextRange{9, 14}));
}

TEST_F(CoreTags, FillingACopyPointsItsTagsAtTheRecordAndUndoTakesItBack) {
    const UIDRef frame = NewFrame("Name: ");
    ASSERT_EQ(utils_->InsertFieldTag(StoryOf(frame), 6, "Prices", "1", "name", TagKind::FieldStart),
              kSuccess);
    ASSERT_EQ(utils_->TagPageItems({frame.database, {frame.uid}}, "Other", "name", "1"), kSuccess);
    const UIDRef page{frame.database, Instantiate<IHierarchy>(frame)->GetParentUID()};
    const UIDRef copy = PageItemUtils::CopyPageItem(frame, page, 0, 120);
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(PageItemUtils::GetPasteboardBounds(copy).top, 120);
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    const auto records = InterfacePtr<IQVRecordSet>(sources->FindDataSource("Prices").get());
    IQVRecord* lamp = records->GetRecord(2);
    ASSERT_TRUE(lamp);
    const std::size_t depth = CmdUtils::UndoDepth();
    ASSERT_EQ(utils_->FillTags({copy.database, {copy.uid}}, "Prices", *lamp), kSuccess);
    EXPECT_EQ(TextOf(StoryOf(copy)), PMString("Name: Lamp"));
    EXPECT_EQ(tags_->GetTags(StoryOf(copy)).front()->GetKey(), PMString("3"));
    EXPECT_EQ(TextOf(StoryOf(frame)), PMString("Name: Chair"));
    // The frame's own tag, copied with it, names another data source and stays.
    EXPECT_EQ(Instantiate<IQVFrameTagData>(copy)->GetKey(), PMString("1"));
    EXPECT_EQ(CmdUtils::UndoDepth(), depth + 1);
    CmdUtils::UndoLast();
    EXPECT_EQ(TextOf(StoryOf(copy)), PMString("Name: Chair"));
    EXPECT_EQ(tags_->GetTags(StoryOf(copy)).front()->GetKey(), PMString("1"));
}

TEST_F(CoreTags, BadInputIsRefusedAndChangesNothing) {
    const UIDRef story = StoryOf(NewFrame("abc"));
    const auto insert = [&](const char* source, const char* key, const char* field, int32 at) {
        return utils_->InsertFieldTag(story, at, source, key, field, TagKind::FieldStart);
    };
    EXPECT_EQ(insert("Missing", "1", "price", 0), core::kDataSourceNotFoundError);
    EXPECT_EQ(insert("Prices", "9", "price", 0), core::kRecordNotFoundError);
    EXPECT_EQ(insert("Prices", "1", "weight", 0), core::kFieldNotFoundError);
    EXPECT_EQ(insert("Prices", "1", "price", 4), kInvalidParameterError);
    EXPECT_EQ(TextOf(story), PMString("abc"));
    ASSERT_EQ(utils_->CreateTextTag(story, 0, 2, "Prices", "name", "1"), kSuccess);
    EXPECT_EQ(utils_->CreateTextTag(story, 1, 2, "Prices", "name", "1"), core::kTagOverlapError);
    EXPECT_EQ(tags_->GetTags(story).size(), 1u);
    EXPECT_EQ(utils_->UpdateTextFromField(story, 1, 0), core::kTagNotFoundError);
}

} // namespace

namespace {

TEST_F(CoreTags, ATaggedCellTravelsWithItsFrameAndTheRangeItIsAnchoredIn) {
    const UIDRef frame = NewFrame("Price list");
    const UIDRef story = StoryOf(frame);
    const UID table = TextUtils::CreateTable(story, 5, 1, 2);
    ASSERT_TRUE(table);
    const UIDRef cell{frame.database, Instantiate<ITableModel>({frame.database, table})->GetCellUID(0, 1)};
    ASSERT_EQ(utils_->InsertFieldTag(cell, 0, "Prices", "3", "price", TagKind::FieldStart), kSuccess);
    EXPECT_EQ(TextOf(cell), PMString("9.50"));

    // The copy's cell holds a tag of its own, which the update of the document reaches with the first.
    const UIDRef page{frame.database, Instantiate<IHierarchy>(frame)->GetParentUID()};
    const UIDRef copy = PageItemUtils::CopyPageItem(frame, page, 0, 300);
    ASSERT_FALSE(copy.IsNull());
    const UIDRef copiedStory = StoryOf(copy);
    const auto copiedTable =
        Instantiate<ITableModel>({copy.database, Instantiate<ITextModel>(copiedStory)->GetNthTableUID(0)});
    ASSERT_TRUE(copiedTable);
    const UIDRef copiedCell{copy.database, copiedTable->GetCellUID(0, 1)};
    EXPECT_NE(copiedCell.uid, cell.uid);
    SetPrice("3", "11.00");
    core::UpdateCount count;
    ASSERT_EQ(utils_->UpdateDocument(frame.database, &count), kSuccess);
    EXPECT_EQ(count.updated, 2);
    EXPECT_EQ(TextOf(cell), PMString("11.00"));
    EXPECT_EQ(TextOf(copiedCell), PMString("11.00"));

    // A range of the story holds its tables' cells only when it holds their anchor.
    SetPrice("3", "12.00");
    ASSERT_EQ(utils_->UpdateText(story, {0, 5}, &count), kSuccess);
    EXPECT_EQ(TextOf(cell), PMString("11.00"));
    ASSERT_EQ(utils_->UpdateText(story, {5, 10}, &count), kSuccess);
    EXPECT_EQ(TextOf(cell), PMString("12.00"));

    // Undoing the update, then the copy, leaves the first cell as it was and the copy's gone.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(TextOf(cell), PMString("11.00"));
    ASSERT_TRUE(CmdUtils::UndoLast());
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_FALSE(copy.database->IsValidUID(copiedCell.uid));
    EXPECT_TRUE(copy.database->IsValidUID(cell.uid));
}

} // namespace
