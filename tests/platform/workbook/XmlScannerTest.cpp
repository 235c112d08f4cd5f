/*
 * Runs the same XML samples through a general reader and a fitting one and demands that they
 * agree: equal events for well-formed text, a refusal from both for the rest. In the first two
 * tests the general reader is the yardstick, so it judges each sample first. The fitting reader
 * then gets the sample once per entry of kFeeds, because a token may be cut between two pieces.
 * The last test fixes the wording and the position of errors.
 */
#include "XmlEvents.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace workbook::test {
namespace {

// The sample that uses this three times passes 15,000 bytes, in an attribute value and in text on
// both sides of an entity.
const std::string kLong(5000, 'x');

// XML that both readers must read alike, and XML that both must refuse.
const std::vector<std::string> kWellFormed = {
    "<a/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<x:a xmlns:x=\"u\" xmlns=\"v\" "
    "x:b=\"1\" "
    "c='2'><b>t&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F600;</b></x:a>",
    "<a>l1\r\nl2\rl3\n</a>",
    "<a b=\"x\ty\r\nz\nw\rv\" c=\"&#10;&#9;&#13;\" d='\"' e=\"'&lt;\"/>",
    "<a><![CDATA[<not a tag> & \r\n]]></a>",
    "<a>x<![CDATA[y]]>z<![CDATA[]]></a>",
    "<!-- c --><?pi data?>\n<a><!-- in - side --><?p?>t<?q  r ?></a><!-- after -->\n<?after x?>\n",
    "\xEF\xBB\xBF<?xml version='1.0'?><a/>",
    "\xEF\xBB\xBF<a/>",
    "<a \xC3\xA9=\"\xC3\xBC\">\xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBF\xBD</a>",
    "<a  b = \"1\"\n c\t=\t'2' ></a >",
    "<a>]] ] >] ]]</a>",
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c/><c r=\"B1\"><f>1+1</f>"
    "<v>2</v></c></row></sheetData><mergeCells><mergeCell ref=\"A1:B2\"/></mergeCells></worksheet>",
    "<a:b:c d:e:f=\"1\"></a:b:c>",
    "<a b=\"" + kLong + "\">" + kLong + "&amp;" + kLong + "</a>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xE9</a>",
    std::string("\xFF\xFE<\0a\0/\0>\0", 10),
    "<?xml version=\"1.0\"?>\n\n<a/>\n",
};

// Some samples fail by their bytes alone: C0 80 is an overlong U+0000, ED A0 80 the surrogate
// U+D800, EF BF BF the forbidden U+FFFF, and F4 90 80 80 lies past U+10FFFF. A new sample must
// fail in the general reader too, or the test stops at it.
const std::vector<std::string> kMalformed = {
    "",
    "   ",
    "<a>",
    "<a></b>",
    "<a><b></a></b>",
    "<x:a></y:a>",
    "<a>&unknown;</a>",
    "<a>&#0;</a>",
    "<a>&#xD800;</a>",
    "<a>&#x110000;</a>",
    "<a>&#;</a>",
    "<a>&#x1G;</a>",
    "<a>& </a>",
    "<a>&amp</a>",
    "<a b=1/>",
    "<a b/>",
    "<a b=\"1\" b=\"2\"/>",
    "<a b=\"<\"/>",
    "<a b=\"&c;\"/>",
    "<a b=\"1\"c=\"2\"/>",
    "<a b=\"1/>",
    "<a/><b/>",
    "<a/>text",
    "text<a/>",
    "</a>",
    "<a>\xC3</a>",
    "<a>\xC0\x80</a>",
    "<a>\xED\xA0\x80</a>",
    "<a>\xEF\xBF\xBF</a>",
    "<a>\xF4\x90\x80\x80</a>",
    "<a b=\"\xFF\"/>",
    "<a\xC3/>",
    "<a>\x01</a>",
    "<a b=\"\x01\"/>",
    "<a>]]></a>",
    "<a><!-- x -- y --></a>",
    "<a><!-- x ---></a>",
    "<a><![CDATA[x</a>",
    "<![CDATA[x]]><a/>",
    "<1a/>",
    "<a",
    "<a b=\"1\"",
    "<a><",
    "<a></",
    "<a></a",
    "<a/ >",
    "<a><!a></a>",
    "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
    " <?xml version=\"1.0\"?><a/>",
    "<?xml encoding=\"UTF-8\"?><a/>",
    "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>",
    "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>",
    "<?xml?><a/>",
    "<a><?xml version=\"1.0\"?></a>",
    "<?pi<a/>",
    "<a><?pi x</a>",
    "<a/><!-- after",
    "<a/>\xFF",
};

struct Feed {
    size_t step;
    size_t piece;
};
// Whole, and cut into pieces that split every token at every place and outgrow the buffer.
constexpr Feed kFeeds[] = {{size_t{1} << 20, size_t{1} << 16}, {1, 16}, {3, 8}, {7, 5}};

TEST(XmlScannerTest, ReadsWhatTheGeneralParserReads) {
    for (const std::string& xml : kWellFormed) {
        const XmlReading expected = ReadXml(xml, XmlReader::General);
        // Without the general reader's events there is nothing to compare with, so a refusal here
        // ends the test.
        ASSERT_FALSE(expected.Refused()) << xml << ": " << expected.error;
        for (const Feed feed : kFeeds) {
            const XmlReading scanned = ReadXml(xml, XmlReader::Fitting, feed.step, feed.piece);
            EXPECT_EQ(scanned.error, "") << xml;
            EXPECT_EQ(scanned.events, expected.events) << xml << " in pieces of " << feed.step;
        }
    }
}

TEST(XmlScannerTest, RefusesWhatTheGeneralParserRefuses) {
    for (const std::string& xml : kMalformed) {
        ASSERT_TRUE(ReadXml(xml, XmlReader::General).Refused()) << xml;
        for (const Feed feed : kFeeds) {
            const XmlReading scanned = ReadXml(xml, XmlReader::Fitting, feed.step, feed.piece);
            // Looking for this phrase, not just for some error, keeps a failure of another kind
            // from passing as a refusal.
            EXPECT_NE(scanned.error.find("is not well-formed XML"), std::string::npos)
                << xml << " in pieces of " << feed.step << ": " << scanned.error;
        }
    }
}

TEST(XmlScannerTest, ErrorsSayWhereAndWhat) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"<a>\n<b>\n</a>", "(line 3, column 1: the end tag </a> does not match <b>)"},
        {"<a>\r\n  &nope;</a>", "(line 2, column 3: the unknown entity &nope;)"},
        {"<a b=\"1\" b=\"2\"/>", "(line 1, column 10: the attribute b is given twice)"},
        {"<a/>\n<b/>", "(line 2, column 1: an element after the root element)"},
        {"<a>\n<b>", "the element <b> is not closed"},
    };
    std::string many = "<a";
    // With "<a" (2 characters), n0 to n9 (6 each) and n10 to n39 (7 each), 272 characters come
    // first. The blank is column 273 and the repeated n7 starts at 274.
    for (int index = 0; index < 40; ++index)
        many += " n" + std::to_string(index) + "=\"\"";
    many += " n7=\"\"/>";
    cases.emplace_back(many, "(line 1, column 274: the attribute n7 is given twice)");
    for (const auto& [xml, message] : cases) {
        for (const Feed feed : kFeeds)
            EXPECT_NE(ReadXml(xml, XmlReader::Fitting, feed.step, feed.piece).error.find(message),
                      std::string::npos)
                << xml << " in pieces of " << feed.step << ": "
                << ReadXml(xml, XmlReader::Fitting, feed.step, feed.piece).error;
    }
    // Both readers have to name the document type as the reason, so the entity it declares is
    // never read as text.
    for (const XmlReader reader : {XmlReader::Fitting, XmlReader::General}) {
        EXPECT_NE(ReadXml("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", reader).error.find("document type"),
                  std::string::npos);
    }
}

} // namespace
} // namespace workbook::test
