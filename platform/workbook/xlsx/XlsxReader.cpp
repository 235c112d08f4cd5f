/*
 * Builds a book from an XML workbook package. The workbook part is parsed first into plain lists
 * of sheets and names, and the other parts are then read in an order that matters: the theme
 * before the styles that use it, the shared strings before the cells that refer to them by index,
 * and the date system before cells that hold dates. Names come last, because sheets whose parts
 * are missing are left out and the indexes of the rest shift.
 */
#include "xlsx/XlsxReader.h"

#include "container/ZipArchive.h"
#include "model/Builder.h"
#include "model/CellReference.h"
#include "model/ReadError.h"
#include "xlsx/XlsxPackage.h"
#include "xlsx/XlsxSheet.h"
#include "xlsx/XlsxStyles.h"
#include "xml/XmlParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <unordered_map>

namespace workbook {

namespace {
struct SheetEntry {
    std::string name;
    std::string relationship;
    SheetVisibility visibility = SheetVisibility::Visible;
};

// A defined name as it is written. The scope is first an index into the workbook's own list of
// sheets; ReadXlsx replaces it with one into the sheets that were kept. No scope means the whole
// book.
struct NameEntry {
    std::string name;
    std::string reference;
    std::optional<uint16_t> scope;
    bool hidden = false;
};

// A missing attribute (null) counts as false, as does any spelling other than these two.
bool IsTrue(const char* value) {
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

// Collects sheets and names in document order, without resolving anything: the relationships and
// the kept sheets are matched up in ReadXlsx.
class WorkbookPartReader : public XmlHandler {
public:
    explicit WorkbookPartReader(const ReadLimits& limits) : limits_(limits) {}

    void Start(std::string_view name, const XmlAttributes& attributes) override {
        if (sheets.size() > limits_.maxSheets || names.size() > limits_.maxNames)
            throw ReadError("The workbook has more sheets or names than can be read");
        if (name == "sheet") {
            SheetEntry& sheet = sheets.emplace_back();
            const char* sheetName = attributes.Find("name");
            const char* id = attributes.Find("id");
            const char* state = attributes.Find("state");
            sheet.name = sheetName ? sheetName : "";
            sheet.relationship = id ? id : "";
            // Any other state, or none, leaves the sheet visible.
            if (state && std::strcmp(state, "hidden") == 0) {
                sheet.visibility = SheetVisibility::Hidden;
            } else if (state && std::strcmp(state, "veryHidden") == 0) {
                sheet.visibility = SheetVisibility::VeryHidden;
            }
        } else if (name == "workbookPr") {
            dates1904 = IsTrue(attributes.Find("date1904"));
        } else if (name == "definedName") {
            NameEntry& entry = names.emplace_back();
            const char* nameText = attributes.Find("name");
            entry.name = nameText ? nameText : "";
            entry.hidden = IsTrue(attributes.Find("hidden"));
            if (const char* local = attributes.Find("localSheetId")) {
                uint16_t scope = 0;
                const char* end = local + std::strlen(local);
                if (std::from_chars(local, end, scope).ptr == end)
                    entry.scope = scope;
            }
            inName_ = true;
        }
    }
    void End(std::string_view name) override {
        if (name == "definedName")
            inName_ = false;
    }
    bool Capturing() const override { return inName_; }
    // The text may come in several pieces, hence the append. names.back() exists because capturing
    // starts only once Start has added a name.
    void Text(std::string_view text) override { names.back().reference.append(text); }

    std::vector<SheetEntry> sheets;
    std::vector<NameEntry> names;
    bool dates1904 = false;

private:
    const ReadLimits& limits_;
    bool inName_ = false;
};

// The first match, or null. The pointer leads into the vector, which must outlive it unchanged.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view kind) {
    for (const Relationship& relationship : relationships) {
        if (IsRelationship(relationship, kind))
            return &relationship;
    }
    return nullptr;
}

// Folds byte by byte. The lambda takes an unsigned char because std::tolower is undefined for
// negative values, which the bytes of UTF-8 text can be as plain char.
std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Adds the names that refer to one area of a kept sheet. The sheets must be the kept ones in book
// order, since a position in this list is stored as the range's sheet.
void AddNames(const std::vector<NameEntry>& names, const std::vector<SheetEntry>& sheets, BookBuilder& book) {
    std::unordered_map<std::string, uint16_t> sheetByName;
    for (size_t i = sheets.size(); i-- > 0;)
        sheetByName[Folded(sheets[i].name)] = static_cast<uint16_t>(i); // the first of equal names stands
    for (const NameEntry& entry : names) {
        const auto target = ParseSheetArea(entry.reference);
        if (!target)
            continue; // a constant, a formula or several areas: no range of cells
        // A name may spell its sheet in another case than the sheet's own, so both sides are
        // folded.
        const auto sheet = sheetByName.find(Folded(target->sheet));
        if (sheet == sheetByName.end())
            continue;
        NamedRange range;
        range.sheet = sheet->second;
        range.name = entry.name;
        range.area = target->area;
        range.scope = entry.scope;
        range.hidden = entry.hidden;
        // The prefix marks names that the format reserves, such as "_xlnm.Print_Area".
        range.builtIn = entry.name.starts_with("_xlnm.");
        book.AddName(std::move(range));
    }
}
} // namespace

std::unique_ptr<Book> ReadXlsx(std::span<const std::byte> bytes, const ReadLimits& limits) {
    ZipArchive archive(bytes, limits);
    const std::string workbookPart = WorkbookPart(archive);
    // The relationship that named the workbook part may lead to a part that is not there.
    if (!archive.Has(workbookPart))
        throw ReadError("The workbook lacks its part " + workbookPart);
    const auto relationships = ReadRelationships(archive, workbookPart);

    WorkbookPartReader workbook(limits);
    ParseXmlPart(archive, workbookPart, workbook);
    BookBuilder book(BookFormat::Xml, limits);
    // Must come before the sheets: WorksheetReader asks the book for its date system when it turns
    // ISO dates into numbers.
    book.SetDates(workbook.dates1904 ? DateSystem::From1904 : DateSystem::From1900);

    // A few programs leave out the relationships of the styles and the strings but write the parts
    // where they usually are.
    const std::string folder = workbookPart.substr(0, workbookPart.find_last_of('/') + 1);
    // With the workbook at "xl/workbook.xml", the usual place of the styles is "xl/styles.xml".
    // The guess is made only when there is no relationship of the kind; one that leads to a
    // missing part gives nothing.
    auto partOf = [&](std::string_view kind, const char* usual) -> std::optional<std::string> {
        if (const Relationship* part = FindRelationship(relationships, kind))
            return archive.Has(part->target) ? std::optional(part->target) : std::nullopt;
        const std::string guess = folder + usual;
        return archive.Has(guess) ? std::optional(guess) : std::nullopt;
    };
    ThemeColours theme = DefaultThemeColours();
    if (const auto part = partOf("theme", "theme/theme1.xml"))
        theme = ReadTheme(archive, *part);
    if (const auto part = partOf("styles", "styles.xml"))
        ReadStyles(archive, *part, theme, book);
    if (const auto part = partOf("sharedStrings", "sharedStrings.xml"))
        ReadSharedStrings(archive, *part, book);
    // Taken before any sheet is read, because inline strings and formula texts add to the same
    // table. Checked against a later count, a bad shared index could hit one of those.
    const size_t sharedCount = book.StringCount();

    // The keys are views of the ids in relationships, so that vector must stay as it is. emplace
    // keeps the first of equal ids.
    std::unordered_map<std::string_view, const Relationship*> byId;
    for (const Relationship& relationship : relationships)
        byId.emplace(relationship.id, &relationship);
    // A sheet that the book lists but whose part is missing is left out; the others are read.
    std::vector<SheetEntry> read;
    // For each listed sheet its index in the book, or nothing if it is left out. With sheets A, B
    // and C and B's part missing, this holds 0, nothing, 1, and read holds A and C.
    std::vector<std::optional<uint16_t>> indexOf;
    for (const SheetEntry& entry : workbook.sheets) {
        const auto found = byId.find(entry.relationship);
        const Relationship* part = found == byId.end() ? nullptr : found->second;
        if (!part || !archive.Has(part->target)) {
            indexOf.emplace_back();
            continue;
        }
        indexOf.emplace_back(static_cast<uint16_t>(read.size()));
        // Grows together with the book's sheets, so that positions in read and in the book agree.
        read.push_back(entry);
        SheetBuilder sheet = book.AddSheet(entry.name, entry.visibility);
        if (IsRelationship(*part, "worksheet")) {
            ReadWorksheet(archive, part->target, book, sheet, sharedCount);
        } else {
            sheet.Finish(); // a chart or dialog sheet: no cells
        }
    }
    for (NameEntry& name : workbook.names) {
        if (!name.scope)
            continue;
        // In the example above, scope 2 becomes 1 and scope 1 becomes none. A scope past the end
        // of the list is treated like a sheet that was left out. The reference has to be cleared
        // then, since a name without a scope would otherwise count as one of the whole book.
        const auto kept = *name.scope < indexOf.size() ? indexOf[*name.scope] : std::nullopt;
        if (!kept)
            name.reference.clear(); // local to a sheet that is left out
        name.scope = kept;
    }
    AddNames(workbook.names, read, book);
    return book.Finish();
}

} // namespace workbook
