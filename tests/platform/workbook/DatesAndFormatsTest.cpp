/*
 * Checks three kinds of conversion in the workbook API: serial numbers to dates and back, number
 * formats to their kind, and file names to the format for reading or writing. The first two run a
 * table of cases through one loop and print the input of a failing case, while the file names are
 * checked one by one.
 */
#include "workbook/api/Book.h"
#include "workbook/api/BookWriter.h"
#include "workbook/api/DateTime.h"
#include "workbook/api/NumberFormat.h"

#include <gtest/gtest.h>

namespace workbook {
namespace {

// A serial below 1 has a time but no date, so its date parts are zero: 0.54524305556 of 86400
// seconds is 47109, or 13:05:09. Serials out of range, here -1 and 3e6, give nullopt.
TEST(DatesTest, UnpacksSerialsOfBothSystems) {
    struct Case {
        double serial;
        DateSystem system;
        std::optional<DateTimeParts> parts;
    };
    const Case cases[] = {
        {1, DateSystem::From1900, DateTimeParts{1900, 1, 1, 0, 0, 0}},
        {59, DateSystem::From1900, DateTimeParts{1900, 2, 28, 0, 0, 0}},
        {60, DateSystem::From1900, DateTimeParts{1900, 2, 29, 0, 0, 0}}, // the day the system counts wrongly
        {61, DateSystem::From1900, DateTimeParts{1900, 3, 1, 0, 0, 0}},
        {45322.54524305556, DateSystem::From1900, DateTimeParts{2024, 1, 31, 13, 5, 9}},
        {0.54524305556, DateSystem::From1900, DateTimeParts{0, 0, 0, 13, 5, 9}},
        {0, DateSystem::From1904, DateTimeParts{0, 0, 0, 0, 0, 0}},
        {1, DateSystem::From1904, DateTimeParts{1904, 1, 2, 0, 0, 0}},
        {43860, DateSystem::From1904, DateTimeParts{2024, 1, 31, 0, 0, 0}},
        {0.999999999, DateSystem::From1900, DateTimeParts{1900, 1, 1, 0, 0, 0}}, // rounds to midnight
        {-1, DateSystem::From1900, std::nullopt},
        {3e6, DateSystem::From1900, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnpackDate(c.serial, c.system), c.parts) << c.serial;
        // Only dates after 1900 are packed again, which leaves out the times without a date and
        // the days around the false leap day. The tolerance of 1e-5 days is just under a second.
        if (c.parts && c.parts->year > 1900) {
            EXPECT_NEAR(PackDate(*c.parts, c.system), c.serial, 1e-5) << c.serial;
        }
    }
}

// With an empty code the id alone decides; id 164 is the first custom one, so there the code does.
// Letters that look like date parts must not count when they are quoted, escaped or in a colour:
// "days", \h and [Red] all stay numbers.
TEST(NumberFormatTest, OneClassifierTellsDatesForBothFormats) {
    struct Case {
        uint16_t id;
        std::string_view code;
        NumberFormatKind kind;
    };
    const Case cases[] = {
        {0, "", NumberFormatKind::General},
        {2, "", NumberFormatKind::Number},
        {10, "", NumberFormatKind::Percent},
        {14, "", NumberFormatKind::Date},
        {22, "", NumberFormatKind::Date},
        {46, "", NumberFormatKind::Date},
        {49, "", NumberFormatKind::Text},
        {31, "", NumberFormatKind::Date}, // an East Asian date without a stored code
        {164, "dd/mm/yyyy", NumberFormatKind::Date},
        {164, "[$-409]d\\-mmm\\-yy;@", NumberFormatKind::Date},
        {164, "[h]:mm:ss", NumberFormatKind::Date},
        {164, "yyyy\"年\"m\"月\"", NumberFormatKind::Date},
        {164, "0.0 \"kg\"", NumberFormatKind::Number},
        {164, "#,##0.00 \"days\"", NumberFormatKind::Number},
        {164, "[Red]0.00;[Blue]-0.00", NumberFormatKind::Number},
        {164, "0.00\\h", NumberFormatKind::Number},
        {164, "_(* #,##0_);_(* (#,##0)", NumberFormatKind::Number},
        {164, "0.00E+00", NumberFormatKind::Number},
        {164, "@", NumberFormatKind::Text},
        {164, "General", NumberFormatKind::General},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyNumberFormat(NumberFormatId{c.id}, c.code), c.kind) << c.id << " " << c.code;
}

// Case does not matter, and "report.xlsx.old" still counts as xlsx. Reading treats xlsm like xlsx
// while writing tells them apart, and an unknown ending such as csv is read as binary.
TEST(FormatForPathTest, TheNameChoosesTheFormat) {
    EXPECT_EQ(FormatForPath("a/report.xlsx"), BookFormat::Xml);
    EXPECT_EQ(FormatForPath("REPORT.XLSM"), BookFormat::Xml);
    EXPECT_EQ(FormatForPath("report.xls"), BookFormat::Binary);
    EXPECT_EQ(FormatForPath("report.csv"), BookFormat::Binary);
    EXPECT_EQ(WriteFormatForPath("report.xlsm"), WriteFormat::XmlMacroEnabled);
    EXPECT_EQ(WriteFormatForPath("report.XLSX"), WriteFormat::Xml);
    EXPECT_EQ(WriteFormatForPath("report.xls"), WriteFormat::Binary);
    EXPECT_EQ(WriteFormatForPath("report.xlsx.old"), WriteFormat::Xml);
    EXPECT_EQ(FormatForPath("report.xlsx.old"), BookFormat::Xml);
}

} // namespace
} // namespace workbook
