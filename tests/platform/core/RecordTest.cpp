/*
 * Exercises single records and the memory that holds their texts. Records are made from one run of
 * text and a list of field ends, then edited, copied and released, and their fields are compared
 * with what they should hold. The cases aim at moments when text has to move: a field outgrowing
 * its place, a text taken from the record itself, neighbours being freed. Changed marks and states
 * have to follow their fields through all of this.
 */
#include "core/api/CoreIDs.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <array>
#include <gtest/gtest.h>

namespace {

class RecordTest : public testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, {}});
        utils_ = QueryUtils<IQVDataUtils>();
    }

    /// A record as a file read gives it: "alpha", "", "gamma", made at its exact size.
    InterfacePtr<IQVRecord> Read() const {
        // Each number is the end of a field in the joined text, and a field starts where the one
        // before ends. So 0 to 5 is "alpha", 5 to 5 is empty and 5 to 10 is "gamma".
        const std::array<uint32, 3> ends{5, 5, 10};
        return utils_->NewFilledRecord(u"alphagamma", ends);
    }

    // Joins the fields with "|", which makes empty ones visible: the record from Read gives
    // "alpha||gamma".
    static std::u16string Fields(const IQVRecord& record) {
        std::u16string all;
        for (int32 index = 0; index < record.GetFieldCount(); ++index)
            all += (index ? u"|" : u"") + std::u16string(record.GetFieldText(index));
        return all;
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> host_;
    // Declared after the host, so it is released before the host is destroyed.
    InterfacePtr<IQVDataUtils> utils_;
};

TEST_F(RecordTest, ARecordAsReadTakesEditsThatOutgrowItsSize) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and work only on
        // the record they are given.
        void (*edit)(IQVRecord&);
        std::u16string fields;
    };
    const Case cases[] = {
        {"a longer middle field",
         [](IQVRecord& r) { r.SetFieldText(1, u"a much longer beta", FieldChange::Edit); },
         u"alpha|a much longer beta|gamma"},
        {"a shorter first field", [](IQVRecord& r) { r.SetFieldText(0, u"a", FieldChange::Edit); },
         u"a||gamma"},
        {"a field appended", [](IQVRecord& r) { r.AppendField(u"delta"); }, u"alpha||gamma|delta"},
        {"an empty field appended", [](IQVRecord& r) { r.AddField(); }, u"alpha||gamma|"},
        {"the first field removed", [](IQVRecord& r) { r.RemoveField(0); }, u"|gamma"},
        {"the last field removed", [](IQVRecord& r) { r.RemoveField(2); }, u"alpha|"},
        // The record's own texts, which a change may move while it copies them.
        {"a field set to another's text",
         [](IQVRecord& r) { r.SetFieldText(1, r.GetFieldText(2), FieldChange::Edit); }, u"alpha|gamma|gamma"},
        {"a field set to its own text twice",
         [](IQVRecord& r) {
             // The new text is a view into the record that is being changed.
             r.SetFieldText(0, r.GetFieldText(0), FieldChange::Edit);
             // Makes a string of its own first, then sets a text one character longer than the
             // field had.
             r.SetFieldText(0, std::u16string(r.GetFieldText(0)) + u"!", FieldChange::Edit);
         },
         u"alpha!||gamma"},
        {"a field appended from its own text", [](IQVRecord& r) { r.AppendField(r.GetFieldText(0)); },
         u"alpha||gamma|alpha"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh record for each case, so no edit builds on the one before.
        const InterfacePtr<IQVRecord> record = Read();
        test.edit(*record);
        EXPECT_EQ(Fields(*record), test.fields);
    }
}

TEST_F(RecordTest, MarksStayWithTheirFieldsThroughEditsAndCopies) {
    const InterfacePtr<IQVRecord> record = Read();
    EXPECT_FALSE(record->IsChanged());
    record->SetFieldText(0, u"a first field that no longer fits", FieldChange::Edit);
    // Marking for update is kept apart from being changed: field 2 gets both marks set here, yet
    // its copy below does not count as changed.
    record->SetFieldMarkedForUpdate(2, true);
    record->SetFieldTextAnError(2, true);
    // Adding a field makes the record grow again after the marks were set, and they must not shift
    // to other fields.
    record->AppendField(u"delta");
    EXPECT_TRUE(record->IsFieldChanged(0));
    EXPECT_FALSE(record->IsFieldChanged(1));
    EXPECT_TRUE(record->IsFieldMarkedForUpdate(2));
    EXPECT_TRUE(record->HasMark(RecordMark::Update));
    EXPECT_EQ(record->GetState(), RecordState::Updated);

    // A copied record set holds records of their own, with the texts and changed marks as they were.
    const auto from = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    const auto to = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    from->AddRecord(record);
    to->CopyRecords(*from, false);
    // Edits the original after the copy was made; a copy that shared its text or marks would show
    // it in the checks below.
    record->SetFieldText(2, u"changed after the copy", FieldChange::Edit);
    IQVRecord* copy = to->GetRecord(0);
    ASSERT_NE(copy, record.get());
    EXPECT_EQ(Fields(*copy), u"a first field that no longer fits||gamma|delta");
    EXPECT_TRUE(copy->IsFieldChanged(0));
    EXPECT_FALSE(copy->IsFieldChanged(2));
    EXPECT_EQ(copy->GetState(), RecordState::Updated);
}

TEST_F(RecordTest, RecordsKeepTheirTextsWhileOthersMadeBesideThemComeAndGo) {
    // Enough records to fill several blocks of the memory records are made in, among them some too
    // large for a block; every hundredth is kept while the others go and new ones take their place.
    const auto text = [](int32 row) {
        return std::u16string(static_cast<std::size_t>(row % 7 == 0 ? 40000 : 40 + row % 50),
                              static_cast<char16_t>(u'a' + row % 26));
    };
    const auto make = [&](int32 row) {
        const std::u16string texts = text(row);
        // Splits the text in two halves; with 41 characters the ends are 20 and 41.
        const std::array<uint32, 2> ends{static_cast<uint32>(texts.size() / 2),
                                         static_cast<uint32>(texts.size())};
        return utils_->NewFilledRecord(texts, ends);
    };
    std::vector<std::pair<int32, InterfacePtr<IQVRecord>>> kept;
    for (int32 round = 0; round < 2; ++round) {
        for (int32 row = 0; row < 20000; ++row) {
            InterfacePtr<IQVRecord> record = make(row + round * 20000);
            // A record that is not kept is released at the end of this turn, which frees its
            // memory between records that stay.
            if (row % 100 == 0)
                kept.emplace_back(row + round * 20000, std::move(record));
        }
        // A kept record still grows, copies and shrinks as any other.
        kept.front().second->AppendField(u"more");
        kept.front().second->RemoveField(2);
    }
    const auto from = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    for (const auto& [row, record] : kept) {
        SCOPED_TRACE(row);
        ASSERT_EQ(record->GetFieldCount(), 2);
        EXPECT_EQ(std::u16string(record->GetFieldText(0)) + std::u16string(record->GetFieldText(1)),
                  text(row));
        from->AddRecord(record);
    }
    const auto copies = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
    copies->CopyRecords(*from, false);
    // Drops the originals, here and in the set they were copied from, so the copies must stand on
    // texts of their own.
    kept.clear();
    from->Clear();
    // Two rounds of 20000 rows with every hundredth kept make 200 records each.
    ASSERT_EQ(copies->GetCount(), 400);
    // Turns the index back into the row: index 250 is in the second round, 1 * 20000 + 50 * 100 =
    // 25000. The added 1 is the "|" that Fields puts between the two halves.
    for (int32 index = 0; index < copies->GetCount(); ++index)
        EXPECT_EQ(Fields(*copies->GetRecord(index)).size(),
                  text(index / 200 * 20000 + index % 200 * 100).size() + 1);
}

} // namespace
