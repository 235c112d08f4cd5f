/*
 * Turns the theme and styles parts of a workbook into resolved cell formats in a BookBuilder. Work
 * happens in two stages: an XML handler first collects fills, borders, formats and palette entries
 * in raw form, linked by index, and ReadStyles then joins them and resolves their colours. The
 * split is needed because a colour can refer to a palette that stands later in the same part. The
 * theme colours must be ready before ReadStyles runs, since tinted theme references are worked out
 * there. Malformed attributes fall back to defaults, while malformed XML ends the reading with an
 * exception.
 */
#include "xlsx/XlsxStyles.h"

#include "xml/XmlParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace workbook {

namespace {
// Accepts a text only if all of it is a number that fits the type: "12 " fails because parsing
// stops before the end, and "70000" fails for uint16_t as out of range. Null, empty and, for
// unsigned types, negative texts give no value either.
template <typename Number> std::optional<Number> ParseNumber(const char* text) {
    if (!text)
        return std::nullopt;
    Number value{};
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<Rgb> ParseHexColour(const char* text) {
    if (!text)
        return std::nullopt;
    std::string_view hex(text);
    if (hex.size() == 8)
        hex.remove_prefix(2); // the alpha byte, which cells ignore
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The length is checked after the alpha byte is gone, so "FF1F497D" and "1F497D" give the same
    // colour while a three-digit form is refused. Comparing stop with the end rejects a text whose
    // later characters are not hex digits.
    if (hex.size() != 6 || error != std::errc() || stop != hex.data() + hex.size())
        return std::nullopt;
    return Rgb::FromHex(value);
}

// A colour as a styles part refers to it, resolved once the palette is known.
struct ColourReference {
    enum class Kind : uint8_t { None, Direct, Indexed, Theme } kind = Kind::None;
    Rgb rgb;
    uint32_t index = 0;
    double tint = 0;

    static ColourReference From(const XmlAttributes& attributes) {
        ColourReference colour;
        // An automatic colour wins over whatever else the element says and stays Kind::None, which
        // resolves to no colour.
        if (const char* automatic = attributes.Find("auto");
            automatic && (std::strcmp(automatic, "1") == 0 || std::strcmp(automatic, "true") == 0))
            return colour;
        colour.tint = ParseNumber<double>(attributes.Find("tint")).value_or(0.0);
        // The first attribute that parses decides, in the order rgb, theme, indexed. An unreadable
        // rgb value therefore falls through to the theme index instead of losing the colour.
        if (const auto rgb = ParseHexColour(attributes.Find("rgb"))) {
            colour.kind = Kind::Direct;
            colour.rgb = *rgb;
        } else if (const auto theme = ParseNumber<uint32_t>(attributes.Find("theme"))) {
            colour.kind = Kind::Theme;
            colour.index = *theme;
        } else if (const auto indexed = ParseNumber<uint32_t>(attributes.Find("indexed"))) {
            colour.kind = Kind::Indexed;
            colour.index = *indexed;
        }
        return colour;
    }
};

struct RawBorderSide {
    BorderStyle style = BorderStyle::None;
    ColourReference colour;
};

struct RawFill {
    FillPattern pattern = FillPattern::None;
    ColourReference foreground, background;
};

struct RawBorder {
    RawBorderSide left, right, top, bottom;
};

// One xf element as read. The fill and border members are positions in the reader's lists and are
// not checked until ReadStyles uses them. The initial values are what a format keeps when it has
// no alignment element.
struct RawCellFormat {
    uint16_t numberFormat = 0;
    uint32_t fill = 0, border = 0;
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    bool wrap = false;
};

// The position of the text in names becomes the enum value, so each table must list its names in
// the order of the enumerators. For example, "thick" stands at position 5 of kBorderStyles and
// gives the BorderStyle with value 5. Absent and unknown texts give the fallback.
template <typename Enum, size_t N>
Enum Lookup(const char* text, const std::array<std::string_view, N>& names, Enum fallback) {
    if (!text)
        return fallback;
    const auto at = std::find(names.begin(), names.end(), std::string_view(text));
    return at == names.end() ? fallback : static_cast<Enum>(at - names.begin());
}

constexpr std::array<std::string_view, 14> kBorderStyles{"none",
                                                         "thin",
                                                         "medium",
                                                         "dashed",
                                                         "dotted",
                                                         "thick",
                                                         "double",
                                                         "hair",
                                                         "mediumDashed",
                                                         "dashDot",
                                                         "mediumDashDot",
                                                         "dashDotDot",
                                                         "mediumDashDotDot",
                                                         "slantDashDot"};
constexpr std::array<std::string_view, 19> kPatterns{
    "none",           "solid",           "mediumGray",    "darkGray",  "lightGray",
    "darkHorizontal", "darkVertical",    "darkDown",      "darkUp",    "darkGrid",
    "darkTrellis",    "lightHorizontal", "lightVertical", "lightDown", "lightUp",
    "lightGrid",      "lightTrellis",    "gray125",       "gray0625"};
constexpr std::array<std::string_view, 8> kHorizontal{
    "general", "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"};
constexpr std::array<std::string_view, 5> kVertical{"top", "center", "bottom", "justify", "distributed"};

// Collects the raw lists while the part streams through. section_ says which list the current
// elements belong to, and side_ which border side a color element would apply to. The book is
// consulted for its limits but not changed here.
class StylesReader : public XmlHandler {
public:
    explicit StylesReader(const BookBuilder& book) : book_(book) {}

    void Start(std::string_view name, const XmlAttributes& attributes) override {
        // The limit applies to the five lists together. Checking before every element is enough,
        // as one element adds at most one entry.
        const size_t entries =
            numberFormats.size() + fills.size() + borders.size() + formats.size() + palette.size();
        book_.CheckCount(entries, book_.Limits().maxFormats, "formats");
        if (const Section section = SectionOf(name); section != Section::None) {
            section_ = section;
            return;
        }
        if (name == "dxfs" || name == "cellStyleXfs" || name == "extLst" || name == "mruColors")
            section_ = Section::None; // formats of styles and conditions, which no cell uses directly
        // The section decides what a name means: an xf counts as a cell format inside cellXfs but
        // is ignored inside cellStyleXfs. Taking those too would shift the positions by which
        // cells refer to their formats.
        if (section_ == Section::NumberFormats && name == "numFmt") {
            const auto id = ParseNumber<uint16_t>(attributes.Find("numFmtId"));
            const char* code = attributes.Find("formatCode");
            if (id && code)
                numberFormats.emplace_back(*id, code);
        } else if (section_ == Section::Fills) {
            if (name == "fill") {
                // Every fill takes a slot, even one without a patternFill child, so that fillId
                // keeps pointing at the right entry.
                fills.emplace_back();
            } else if (!fills.empty() && name == "patternFill") {
                fills.back().pattern = Lookup(attributes.Find("patternType"), kPatterns, FillPattern::None);
            } else if (!fills.empty() && name == "fgColor") {
                fills.back().foreground = ColourReference::From(attributes);
            } else if (!fills.empty() && name == "bgColor") {
                fills.back().background = ColourReference::From(attributes);
            }
        } else if (section_ == Section::Borders) {
            if (name == "border") {
                borders.emplace_back();
                // side_ points into an element of borders, and growing the vector may move its
                // elements, so the old pointer must not survive this step.
                side_ = nullptr;
            } else if (!borders.empty()) {
                if (RawBorderSide* side = Side(name)) {
                    side_ = side;
                    side->style = Lookup(attributes.Find("style"), kBorderStyles, BorderStyle::None);
                } else if (name == "color" && side_) {
                    side_->colour = ColourReference::From(attributes);
                } else if (name == "diagonal" || name == "vertical" || name == "horizontal") {
                    // These lines are not kept. With side_ null, the color element inside them is
                    // dropped instead of landing on one of the four sides.
                    side_ = nullptr;
                }
            }
        } else if (section_ == Section::CellFormats) {
            if (name == "xf") {
                RawCellFormat& format = formats.emplace_back();
                // A missing, malformed or too large id becomes 0, so the format is still added and
                // later formats keep their positions.
                format.numberFormat = ParseNumber<uint16_t>(attributes.Find("numFmtId")).value_or(0);
                format.fill = ParseNumber<uint32_t>(attributes.Find("fillId")).value_or(0);
                format.border = ParseNumber<uint32_t>(attributes.Find("borderId")).value_or(0);
            } else if (name == "alignment" && !formats.empty()) {
                RawCellFormat& format = formats.back();
                format.horizontal =
                    Lookup(attributes.Find("horizontal"), kHorizontal, HorizontalAlignment::General);
                format.vertical = Lookup(attributes.Find("vertical"), kVertical, VerticalAlignment::Bottom);
                const char* wrap = attributes.Find("wrapText");
                format.wrap = wrap && (std::strcmp(wrap, "1") == 0 || std::strcmp(wrap, "true") == 0);
            }
        } else if (section_ == Section::Palette && name == "rgbColor") {
            // An unreadable entry is still stored, as a default Rgb, because the position in the
            // palette is the index that colours use.
            palette.push_back(ParseHexColour(attributes.Find("rgb")).value_or(Rgb{}));
        }
    }

    void End(std::string_view name) override {
        // Only the closing tag of the section itself ends it; that of a single fill maps to
        // Section::None and leaves the section open.
        if (section_ != Section::None && SectionOf(name) == section_)
            section_ = Section::None;
        if (name == "left" || name == "right" || name == "top" || name == "bottom" || name == "start" ||
            name == "end")
            side_ = nullptr;
    }

    std::vector<std::pair<uint16_t, std::string>> numberFormats;
    // In fills, borders and formats, an entry's position is its id in the part, so entries must
    // stay in document order and none may be skipped.
    std::vector<RawFill> fills;
    std::vector<RawBorder> borders;
    std::vector<RawCellFormat> formats;
    std::vector<Rgb> palette; // the book's own palette, when it changes the default one

private:
    // Needs at least one border, which Start checks before calling. The names start and end are
    // treated as left and right. Null means that the name is not one of the four kept sides.
    RawBorderSide* Side(std::string_view name) {
        RawBorder& border = borders.back();
        if (name == "left" || name == "start")
            return &border.left;
        if (name == "right" || name == "end")
            return &border.right;
        if (name == "top")
            return &border.top;
        if (name == "bottom")
            return &border.bottom;
        return nullptr;
    }

    enum class Section : uint8_t { None, NumberFormats, Fills, Borders, CellFormats, Palette };
    static Section SectionOf(std::string_view name) {
        return name == "numFmts"         ? Section::NumberFormats
               : name == "fills"         ? Section::Fills
               : name == "borders"       ? Section::Borders
               : name == "cellXfs"       ? Section::CellFormats
               : name == "indexedColors" ? Section::Palette
                                         : Section::None;
    }

    const BookBuilder& book_;
    Section section_ = Section::None;
    RawBorderSide* side_ = nullptr;
};

// Overwrites the colours of the caller's array that the scheme defines and leaves the others as
// they were, so the array must be filled beforehand and outlive the reader. entry_ is the slot
// whose element is open, or -1 between slots.
class ThemeReader : public XmlHandler {
public:
    explicit ThemeReader(ThemeColours& colours) : colours_(colours) {}

    void Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "clrScheme") {
            inScheme_ = true;
        } else if (inScheme_ && entry_ < 0) {
            entry_ = Entry(name);
        } else if (inScheme_ && entry_ >= 0) {
            // The colour is a child of the slot's element. A system colour has a name in val, so
            // its hex value is taken from lastClr. Other children give null, which ParseHexColour
            // turns into no change.
            const char* value = name == "srgbClr"  ? attributes.Find("val")
                                : name == "sysClr" ? attributes.Find("lastClr")
                                                   : nullptr;
            if (const auto rgb = ParseHexColour(value))
                colours_[static_cast<size_t>(entry_)] = *rgb;
        }
    }

    void End(std::string_view name) override {
        if (name == "clrScheme") {
            // The slot closes on its own tag only: the end of the srgbClr inside accent1 gives -1
            // from Entry, which differs from the open slot.
            inScheme_ = false;
        } else if (entry_ >= 0 && Entry(name) == entry_) {
            entry_ = -1;
        }
    }

private:
    static int Entry(std::string_view name) {
        // The position here is the index in ThemeColours and the number in a theme attribute:
        // theme="4" means accent1. Matching by name makes the order of the elements in the part
        // irrelevant.
        static constexpr std::array<std::string_view, 12> kNames{"lt1",     "dk1",     "lt2",     "dk2",
                                                                 "accent1", "accent2", "accent3", "accent4",
                                                                 "accent5", "accent6", "hlink",   "folHlink"};
        const auto at = std::find(kNames.begin(), kNames.end(), name);
        return at == kNames.end() ? -1 : static_cast<int>(at - kNames.begin());
    }

    ThemeColours& colours_;
    bool inScheme_ = false;
    int entry_ = -1;
};

// All three members run from 0 to 1; hue is a fraction of the full circle, not degrees.
struct Hsl {
    double hue, saturation, lightness;
};

Hsl ToHsl(Rgb colour) {
    const double r = colour.red / 255.0, g = colour.green / 255.0, b = colour.blue / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    // A grey has no hue, and going on would divide zero by zero below.
    if (high == low)
        return {0, 0, lightness};
    const double delta = high - low;
    const double saturation = lightness > 0.5 ? delta / (2 - high - low) : delta / (high + low);
    // Comparing doubles for equality works because high is a copy of one of the three. Adding 6
    // where green is below blue keeps the hue from going negative. For 4F81BD blue is highest, so
    // the hue is (79 - 129) / 110 + 4, or 3.545, and 0.591 after the division by 6.
    double hue = high == r   ? (g - b) / delta + (g < b ? 6 : 0)
                 : high == g ? (b - r) / delta + 2
                             : (r - g) / delta + 4;
    return {hue / 6, saturation, lightness};
}

Rgb FromHsl(const Hsl& hsl) {
    auto channel = [](double p, double q, double t) {
        // The hue is shifted by at most a third, so a single wrap brings it back into 0 to 1.
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    auto byte = [](double value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    if (hsl.saturation == 0)
        return {byte(hsl.lightness), byte(hsl.lightness), byte(hsl.lightness)};
    // q becomes the highest channel and p the lowest, with the lightness midway between them.
    const double q = hsl.lightness < 0.5 ? hsl.lightness * (1 + hsl.saturation)
                                         : hsl.lightness + hsl.saturation - hsl.lightness * hsl.saturation;
    const double p = 2 * hsl.lightness - q;
    return {byte(channel(p, q, hsl.hue + 1.0 / 3)), byte(channel(p, q, hsl.hue)),
            byte(channel(p, q, hsl.hue - 1.0 / 3))};
}
} // namespace

Rgb ApplyTint(Rgb colour, double tint) {
    // ParseNumber<double> accepts "inf" and "nan", and a NaN would pass through clamp and reach
    // the rounding to bytes. Returning early for 0 also skips a needless conversion there and
    // back.
    if (tint == 0 || !std::isfinite(tint))
        return colour;
    tint = std::clamp(tint, -1.0, 1.0);
    Hsl hsl = ToHsl(colour);
    // A negative tint scales the lightness towards black, a positive one moves it towards white.
    // For 4F81BD with tint 0.4, lightness 0.525 becomes 0.525 * 0.6 + 0.4 = 0.715 and the result
    // is 95B3D7. White with tint -0.25 gets lightness 0.75, which is BFBFBF.
    hsl.lightness = tint < 0 ? hsl.lightness * (1 + tint) : hsl.lightness * (1 - tint) + tint;
    return FromHsl(hsl);
}

ThemeColours DefaultThemeColours() {
    return {Rgb::FromHex(0xFFFFFF), Rgb::FromHex(0x000000), Rgb::FromHex(0xEEECE1), Rgb::FromHex(0x1F497D),
            Rgb::FromHex(0x4F81BD), Rgb::FromHex(0xC0504D), Rgb::FromHex(0x9BBB59), Rgb::FromHex(0x8064A2),
            Rgb::FromHex(0x4BACC6), Rgb::FromHex(0xF79646), Rgb::FromHex(0x0000FF), Rgb::FromHex(0x800080)};
}

ThemeColours ReadTheme(ZipArchive& archive, const std::string& part) {
    // Starting from the standard colours gives a value to each slot that the part omits or writes
    // unreadably.
    ThemeColours colours = DefaultThemeColours();
    ThemeReader reader(colours);
    ParseXmlPart(archive, part, reader);
    return colours;
}

// The book is changed only after the whole part has parsed, so malformed XML adds no formats.
// Formats are added in document order, one for each xf of the cell formats, which keeps the
// numbering that cells use.
void ReadStyles(ZipArchive& archive, const std::string& part, const ThemeColours& theme, BookBuilder& book) {
    StylesReader styles(book);
    ParseXmlPart(archive, part, styles);
    for (auto& [id, code] : styles.numberFormats)
        book.SetNumberFormat(NumberFormatId{id}, std::move(code));

    // Gives no value for an automatic or absent colour and for a theme index beyond the twelve
    // slots.
    auto resolve = [&](const ColourReference& colour) -> std::optional<Rgb> {
        switch (colour.kind) {
        case ColourReference::Kind::None:
            return std::nullopt;
        case ColourReference::Kind::Direct:
            return colour.rgb;
        case ColourReference::Kind::Theme:
            if (colour.index >= theme.size())
                return std::nullopt;
            return ApplyTint(theme[colour.index], colour.tint);
        case ColourReference::Kind::Indexed:
            // The book's own palette may be shorter than the default one. With 8 entries, index 3
            // comes from the book and index 20 from the default palette.
            if (colour.index < styles.palette.size() && colour.index < 64)
                return styles.palette[colour.index];
            // Without the cap, the cast to a byte would wrap: index 256 would turn into 0 and pick
            // an unrelated colour.
            return DefaultPaletteColour(PaletteIndex{static_cast<uint8_t>(std::min(colour.index, 255u))});
        }
        return std::nullopt;
    };
    auto side = [&](const RawBorderSide& raw) { return Border{raw.style, resolve(raw.colour)}; };

    // Stand in for a fill or border id outside its list, so such a format gets no pattern, no
    // lines and no colours instead of reading past the end.
    const RawFill noFill;
    const RawBorder noBorder;
    for (const RawCellFormat& raw : styles.formats) {
        CellFormat format;
        // The id is passed on even if the part defines no code for it, since built-in number
        // formats have no numFmt element.
        format.numberFormat = NumberFormatId{raw.numberFormat};
        const RawFill& fill = raw.fill < styles.fills.size() ? styles.fills[raw.fill] : noFill;
        format.fillPattern = fill.pattern;
        format.fillForeground = resolve(fill.foreground);
        format.fillBackground = resolve(fill.background);
        const RawBorder& border = raw.border < styles.borders.size() ? styles.borders[raw.border] : noBorder;
        format.left = side(border.left);
        format.right = side(border.right);
        format.top = side(border.top);
        format.bottom = side(border.bottom);
        format.horizontal = raw.horizontal;
        format.vertical = raw.vertical;
        format.wrapText = raw.wrap;
        book.AddFormat(format);
    }
}

} // namespace workbook
