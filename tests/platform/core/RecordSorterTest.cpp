/*
 * Sorts a small set of records by one key and by two, and checks the order through the names
 * alone. The fixture builds fields and rows in memory through the core's utilities, without a data
 * source or a file. Record set, field list and sorter are reached from one object, so a sort
 * rearranges the very records that Names then reads.
 */
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class RecordSorterTest : public testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, {}});
        records_ = CreateObject<IQVRecordSet>(core::kRecordSetBoss);
        // Another interface of the same object, not a second list.
        fields_ = InterfacePtr<IQVFieldList>(records_);
        const auto utils = QueryUtils<IQVDataUtils>();
        for (const auto& [name, kind] :
             {std::pair{"name", FieldKind::Text}, std::pair{"price", FieldKind::Number}}) {
            auto definition = utils->NewFieldDefinition();
            definition->SetName(name);
            // The kind decides how a key compares: as text "10" would come before "9", as a number
            // it comes after.
            definition->SetKind(kind);
            fields_->AddFieldDefinition(definition);
        }
        // Rows of name and price; the row number tells the original order.
        for (const auto& [name, price] : std::vector<std::pair<std::string, std::string>>{
                 {"pear", "10"}, {"Apple", "9"}, {"fig", "n/a"}, {"apple", "10"}, {"Plum", "9.5"}}) {
            auto record = utils->NewRecord();
            record->AppendField(PMString(name).view());
            record->AppendField(PMString(price).view());
            records_->AddRecord(record);
        }
    }

    // Joins the first fields with blanks in the present order, so one string shows the whole
    // arrangement.
    std::string Names() const {
        std::string names;
        for (const auto& record : records_->Records())
            names += (names.empty() ? "" : " ") + PMString(record->GetFieldText(0)).ToUTF8();
        return names;
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> host_;
    InterfacePtr<IQVRecordSet> records_;
    InterfacePtr<IQVFieldList> fields_;
};

TEST_F(RecordSorterTest, SortsStablyByKeysWithNumbersAsNumbers) {
    InterfacePtr<IQVRecordSorter> sorter(records_);
    ASSERT_TRUE(sorter);
    // Field index, field name and ascending order; index and name must belong together.
    const SortKey byPrice{1, "price", true};
    ASSERT_TRUE(sorter->Sort(std::span(&byPrice, 1), *fields_));
    // 9 < 9.5 < 10 = 10 (pear before apple, as they were), and the text that is no number last.
    EXPECT_EQ(Names(), "Apple Plum pear apple fig");

    // This sort starts from the result of the first, where Apple stood before apple. Only the
    // second key, price descending, puts the one at 10 ahead of the one at 9.
    const SortKey byNameThenPrice[] = {{0, "name", true}, {1, "price", false}};
    ASSERT_TRUE(sorter->Sort(byNameThenPrice, *fields_));
    // Without regard to case: the two apples meet, the dearer first.
    EXPECT_EQ(Names(), "apple Apple fig pear Plum");
}

TEST_F(RecordSorterTest, AKeyThatNamesNoFieldChangesNothing) {
    InterfacePtr<IQVRecordSorter> sorter(records_);
    // Index 1 exists but is the field "price", so the pair does not match.
    const SortKey wrong{1, "name", true};
    EXPECT_FALSE(sorter->Sort(std::span(&wrong, 1), *fields_));
    // The name exists, but the index lies beyond the two fields; the sorter does not fall back on
    // the name.
    const SortKey outside{7, "price", true};
    EXPECT_FALSE(sorter->Sort(std::span(&outside, 1), *fields_));
    EXPECT_EQ(Names(), "pear Apple fig apple Plum");
}

} // namespace
