// Changes of cells written into a copy of an XML workbook: the changed sheets' parts are edited where
// their cells stand and every other part is copied as it is.
#include "container/ZipArchive.h"
#include "model/CellReference.h"
#include "model/ReadError.h"
#include "writer/Update.h"
#include "xlsx/XlsxPackage.h"
#include "xml/XmlParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <zip.h>

namespace workbook {

namespace {

struct SheetEntry {
    std::string name;
    std::string relationship;
};

class SheetListReader : public XmlHandler {
public:
    void Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name != "sheet")
            return;
        const char* sheetName = attributes.Find("name");
        const char* id = attributes.Find("id");
        sheets.push_back({sheetName ? sheetName : "", id ? id : ""});
    }
    void End(std::string_view) override {}

    std::vector<SheetEntry> sheets;
};

bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

/// A start tag in a part: where it starts and ends (one past its ">"), and whether it closes itself.
struct Tag {
    size_t start = std::string::npos;
    size_t end = 0;
    bool empty = false;
    explicit operator bool() const { return start != std::string::npos; }
};

/// The next start tag of an element of that (prefixed) name from a place, before limit.
Tag FindTag(std::string_view xml, std::string_view name, size_t from, size_t limit) {
    Tag tag;
    for (size_t at = xml.find(name, from); at != std::string_view::npos && at < limit;
         at = xml.find(name, at + 1)) {
        if (at == 0 || xml[at - 1] != '<' || at + name.size() >= xml.size() ||
            !IsNameEnd(xml[at + name.size()]))
            continue;
        // The tag ends at the first ">" outside quoted values.
        char quote = 0;
        size_t end = at + name.size();
        for (; end < xml.size(); ++end) {
            const char c = xml[end];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (end >= xml.size())
            throw ReadError("A sheet of the workbook is damaged");
        tag.start = at - 1;
        tag.end = end + 1;
        tag.empty = xml[end - 1] == '/';
        return tag;
    }
    return tag;
}

/// The value of an attribute of a start tag, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (!(tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r'))
            continue;
        size_t next = at + name.size();
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t'))
            ++next;
        if (next >= tag.size() || tag[next] != '=')
            continue;
        ++next;
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t'))
            ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\''))
            continue;
        const size_t close = tag.find(tag[next], next + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return tag.substr(next + 1, close - next - 1);
    }
    return std::nullopt;
}

/// The tag without the attribute (and the blank before it).
std::string WithoutAttribute(std::string_view tag, std::string_view name) {
    const auto value = Attribute(tag, name);
    if (!value)
        return std::string(tag);
    const size_t valueStart = static_cast<size_t>(value->data() - tag.data());
    size_t start = tag.rfind(name, valueStart);
    while (start > 0 && (tag[start - 1] == ' ' || tag[start - 1] == '\t'))
        --start;
    const size_t end = valueStart + value->size() + 1;
    return std::string(tag.substr(0, start)) + std::string(tag.substr(end));
}

std::string ColumnName(uint16_t column) {
    std::string letters;
    for (uint32_t value = column + 1U; value > 0; value = (value - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (value - 1) % 26));
    return letters;
}

std::string Reference(uint32_t row, uint16_t column) {
    return ColumnName(column) + std::to_string(row + 1);
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Text as the content of an element: markup characters as entities, characters that XML cannot carry
/// (and a carriage return, which it would turn into a line feed) as "_xHHHH_" escapes, and text that
/// reads as such an escape kept by escaping its underscore.
std::string ElementText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "_x%04X_", c);
            out += escape;
        } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
                   IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
            out += "_x005F_";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string NumberText(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\';
}

/// A formula with its relative references moved by rows and columns, as filling it into another cell
/// moves them. Texts, quoted sheet names and bracketed parts are left as they are.
std::string ShiftReferences(std::string_view formula, int64_t rows, int64_t columns) {
    std::string out;
    for (size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        if (c == '"' || c == '\'' || c == '[') {
            const char close = c == '[' ? ']' : c;
            size_t end = formula.find(close, i + 1);
            end = end == std::string_view::npos ? formula.size() : end + 1;
            out.append(formula.substr(i, end - i));
            i = end;
            continue;
        }
        const bool starts = (c == '$' || std::isalpha(static_cast<unsigned char>(c))) &&
                            (i == 0 || !IsNamePart(formula[i - 1]));
        if (!starts) {
            out += c;
            ++i;
            continue;
        }
        size_t j = i;
        const bool columnFixed = formula[j] == '$';
        j += columnFixed ? 1 : 0;
        const size_t letters = j;
        while (j < formula.size() && std::isalpha(static_cast<unsigned char>(formula[j])) && j - letters < 4)
            ++j;
        const size_t letterCount = j - letters;
        const bool rowFixed = j < formula.size() && formula[j] == '$';
        j += rowFixed ? 1 : 0;
        const size_t digits = j;
        while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j])))
            ++j;
        const bool reference = letterCount >= 1 && letterCount <= 3 && j > digits && j - digits <= 7 &&
                               (j == formula.size() || (!IsNamePart(formula[j]) && formula[j] != '('));
        if (!reference) {
            // A name or a function: copied whole, so that nothing inside it reads as a reference.
            size_t end = i + 1;
            while (end < formula.size() && IsNamePart(formula[end]))
                ++end;
            out.append(formula.substr(i, end - i));
            i = end;
            continue;
        }
        int64_t column = 0;
        for (size_t k = letters; k < letters + letterCount; ++k)
            column = column * 26 + (std::toupper(static_cast<unsigned char>(formula[k])) - 'A' + 1);
        int64_t row = 0;
        std::from_chars(formula.data() + digits, formula.data() + j, row);
        column += columnFixed ? 0 : columns;
        row += rowFixed ? 0 : rows;
        if (column < 1 || column > kMaxColumns || row < 1 || row > kMaxRows) {
            out += "#REF!";
        } else {
            out += (columnFixed ? "$" : "") + ColumnName(static_cast<uint16_t>(column - 1)) +
                   (rowFixed ? "$" : "") + std::to_string(row);
        }
        i = j;
    }
    return out;
}

std::string XmlUnescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        const std::string_view entity =
            end == std::string_view::npos ? std::string_view() : text.substr(i, end - i + 1);
        const char* plain = entity == "&amp;"    ? "&"
                            : entity == "&lt;"   ? "<"
                            : entity == "&gt;"   ? ">"
                            : entity == "&quot;" ? "\""
                            : entity == "&apos;" ? "'"
                                                 : nullptr;
        if (!plain) {
            out += text[i];
            continue;
        }
        out += plain;
        i = end;
    }
    return out;
}

/// The first cell of a shared formula, replaced by a value: the formula lives on in the others.
struct SharedFormula {
    std::string index; ///< its "si"
    std::string formula;
    uint32_t row;
    uint16_t column;
};

/// What a cell of the sheet is now, as far as a change of it needs to know.
struct LiveCell {
    std::optional<std::string> style; ///< its "s" attribute
    bool number = false;              ///< holds a number, or a formula's numeric result
};

/// Reads a cell element (tag and content) of the sheet.
LiveCell ReadLiveCell(std::string_view tag, std::string_view content, const std::string& prefix,
                      bool& formula) {
    LiveCell cell;
    if (const auto style = Attribute(tag, "s"))
        cell.style = std::string(*style);
    const auto type = Attribute(tag, "t");
    formula = FindTag(content, prefix + "f", 0, content.size()).operator bool();
    if (!type || *type == "n") {
        // A formula whose result is not stored yet gives a number unless it says otherwise.
        const Tag value = FindTag(content, prefix + "v", 0, content.size());
        cell.number = formula || (value && !value.empty && content.find('<', value.end) > value.end);
    }
    return cell;
}

/// Edits one sheet part.
class SheetEditor {
public:
    SheetEditor(std::string_view xml, const std::vector<CellChange>& changes) : xml_(xml), changes_(changes) {
        std::sort(changes_.begin(), changes_.end(), [](const CellChange& a, const CellChange& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const CellChange& change : changes_) {
            if (change.likeRow)
                likeRows_[*change.likeRow];
        }
    }

    bool ReplacedFormula() const { return replacedFormula_; }

    std::string Edit() {
        const size_t data = FindSheetData();
        const Tag open = FindTag(xml_, prefix_ + "sheetData", data, xml_.size());
        std::string out;
        out.reserve(xml_.size() + changes_.size() * 64);
        size_t contentEnd = open.end;
        if (open.empty) {
            out.append(xml_.substr(0, open.end - 2));
            out += ">";
        } else {
            contentEnd = xml_.find("</" + prefix_ + "sheetData", open.end);
            if (contentEnd == std::string_view::npos)
                throw ReadError("A sheet of the workbook is damaged");
            out.append(xml_.substr(0, open.end));
        }
        size_t cursor = open.end;
        int64_t rowNumber = -1;
        for (Tag row = FindTag(xml_, prefix_ + "row", open.end, contentEnd); row && !open.empty;
             row = FindTag(xml_, prefix_ + "row", cursor, contentEnd)) {
            const std::string_view tag = xml_.substr(row.start, row.end - row.start);
            rowNumber = RowNumber(tag, rowNumber);
            size_t rowEnd = row.end;
            size_t rowContentEnd = row.end;
            if (!row.empty) {
                rowContentEnd = xml_.find("</" + prefix_ + "row", row.end);
                if (rowContentEnd == std::string_view::npos)
                    throw ReadError("A sheet of the workbook is damaged");
                rowEnd = xml_.find('>', rowContentEnd) + 1;
            }
            out.append(xml_.substr(cursor, row.start - cursor));
            PutNewRowsBefore(static_cast<uint32_t>(rowNumber), out);
            const auto row32 = static_cast<uint32_t>(rowNumber);
            if (likeRows_.contains(row32))
                NoteLikeRow(row32,
                            row.empty ? std::string_view() : xml_.substr(row.end, rowContentEnd - row.end));
            if (next_ < changes_.size() && changes_[next_].row == row32) {
                EditRow(row32, tag,
                        row.empty ? std::string_view() : xml_.substr(row.end, rowContentEnd - row.end),
                        row.empty, out);
            } else {
                out.append(xml_.substr(row.start, rowEnd - row.start));
            }
            cursor = rowEnd;
        }
        out.append(xml_.substr(cursor, contentEnd - cursor));
        PutNewRowsBefore(std::numeric_limits<uint32_t>::max(), out);
        if (open.empty) {
            out += "</" + prefix_ + "sheetData>";
            out.append(xml_.substr(open.end));
        } else {
            out.append(xml_.substr(contentEnd));
        }
        for (const SharedFormula& shared : shared_)
            HandOn(shared, out);
        return Redimensioned(out);
    }

private:
    void NoteSharedFormula(std::string_view content, uint32_t row, uint16_t column) {
        const Tag tag = FindTag(content, prefix_ + "f", 0, content.size());
        const std::string_view text = content.substr(tag.start, tag.end - tag.start);
        const auto type = Attribute(text, "t");
        const auto index = Attribute(text, "si");
        if (tag.empty || !type || *type != "shared" || !index || !Attribute(text, "ref"))
            return;
        const size_t close = content.find("</" + prefix_ + "f>", tag.end);
        if (close == std::string_view::npos)
            return;
        shared_.push_back(
            {std::string(*index), XmlUnescaped(content.substr(tag.end, close - tag.end)), row, column});
    }

    /// Makes the first of the other cells of a shared formula its first cell, with the formula moved
    /// to it and an area that holds them all.
    void HandOn(const SharedFormula& shared, std::string& xml) const {
        struct Member {
            size_t start, end;
            uint32_t row;
            uint16_t column;
        };
        std::vector<Member> members;
        const std::string name = prefix_ + "f";
        for (Tag tag = FindTag(xml, name, 0, xml.size()); tag;
             tag = FindTag(xml, name, tag.end, xml.size())) {
            const std::string_view text(xml.data() + tag.start, tag.end - tag.start);
            const auto index = Attribute(text, "si");
            const auto type = Attribute(text, "t");
            if (!index || *index != shared.index || !type || *type != "shared")
                continue;
            size_t end = tag.end;
            if (!tag.empty) {
                const size_t close = xml.find("</" + name + ">", tag.end);
                end = close == std::string::npos ? tag.end : close + name.size() + 3;
            }
            const size_t cell = xml.rfind("<" + prefix_ + "c ", tag.start);
            const auto r = cell == std::string::npos
                               ? std::nullopt
                               : Attribute(std::string_view(xml).substr(cell, tag.start - cell), "r");
            const auto place = r ? ParseCellPlace(*r) : std::nullopt;
            if (!place || !place->row || !place->column)
                return; // cells without references: the formula's cells cannot be told
            members.push_back({tag.start, end, *place->row, *place->column});
        }
        if (members.empty())
            return;
        CellArea area{members[0].row, members[0].row, members[0].column, members[0].column};
        for (const Member& member : members) {
            area.firstRow = std::min(area.firstRow, member.row);
            area.lastRow = std::max(area.lastRow, member.row);
            area.firstColumn = std::min(area.firstColumn, member.column);
            area.lastColumn = std::max(area.lastColumn, member.column);
        }
        const Member& first = members[0];
        const std::string moved = ShiftReferences(shared.formula, int64_t{first.row} - shared.row,
                                                  int64_t{first.column} - shared.column);
        const std::string ref = Reference(area.firstRow, area.firstColumn) +
                                (area.firstRow == area.lastRow && area.firstColumn == area.lastColumn
                                     ? std::string()
                                     : ":" + Reference(area.lastRow, area.lastColumn));
        xml.replace(first.start, first.end - first.start,
                    "<" + name + " t=\"shared\" ref=\"" + ref + "\" si=\"" + shared.index + "\">" +
                        ElementText(moved) + "</" + name + ">");
    }

    size_t FindSheetData() {
        for (size_t at = xml_.find("sheetData"); at != std::string_view::npos;
             at = xml_.find("sheetData", at + 1)) {
            const size_t open = xml_.rfind('<', at);
            if (open == std::string_view::npos)
                break;
            const std::string_view between = xml_.substr(open + 1, at - open - 1);
            if (between.find_first_of(" \t\r\n/>") == std::string_view::npos) {
                prefix_ = std::string(between);
                return open;
            }
        }
        throw ReadError("A sheet of the workbook has no cell table");
    }

    static int64_t RowNumber(std::string_view tag, int64_t previous) {
        if (const auto r = Attribute(tag, "r")) {
            uint32_t value = 0;
            if (std::from_chars(r->data(), r->data() + r->size(), value).ptr == r->data() + r->size() &&
                value > 0)
                return value - 1;
        }
        return previous + 1;
    }

    static std::optional<uint16_t> ColumnOf(std::string_view tag) {
        const auto r = Attribute(tag, "r");
        if (!r)
            return std::nullopt;
        const auto place = ParseCellPlace(*r);
        return place ? place->column : std::nullopt;
    }

    struct CellElement {
        size_t start, end; ///< within the row's content
        std::string_view tag, content;
    };

    std::vector<CellElement> Cells(std::string_view row) const {
        std::vector<CellElement> cells;
        const std::string name = prefix_ + "c";
        size_t at = 0;
        for (Tag cell = FindTag(row, name, at, row.size()); cell; cell = FindTag(row, name, at, row.size())) {
            CellElement element{cell.start, cell.end, row.substr(cell.start, cell.end - cell.start), {}};
            if (!cell.empty) {
                const size_t close = row.find("</" + name + ">", cell.end);
                if (close == std::string_view::npos)
                    throw ReadError("A sheet of the workbook is damaged");
                element.content = row.substr(cell.end, close - cell.end);
                element.end = close + name.size() + 3;
            }
            cells.push_back(element);
            at = element.end;
        }
        return cells;
    }

    void NoteLikeRow(uint32_t row, std::string_view content) {
        auto& columns = likeRows_[row];
        int64_t column = -1;
        for (const CellElement& cell : Cells(content)) {
            const auto given = ColumnOf(cell.tag);
            column = given ? *given : column + 1;
            bool formula = false;
            columns[static_cast<uint16_t>(column)] = ReadLiveCell(cell.tag, cell.content, prefix_, formula);
        }
    }

    void PutCell(const CellChange& change, const LiveCell& live, std::string& out) {
        const std::string style = live.style ? " s=\"" + *live.style + "\"" : std::string();
        const std::string start =
            "<" + prefix_ + "c r=\"" + Reference(change.row, change.column) + "\"" + style;
        if (change.clear) {
            if (live.style)
                out += start + "/>";
            return;
        }
        if (change.number && live.number) {
            out += start + "><" + prefix_ + "v>" + NumberText(*change.number) + "</" + prefix_ + "v></" +
                   prefix_ + "c>";
            return;
        }
        out += start + " t=\"inlineStr\"><" + prefix_ + "is><" + prefix_ + "t xml:space=\"preserve\">" +
               ElementText(change.text) + "</" + prefix_ + "t></" + prefix_ + "is></" + prefix_ + "c>";
    }

    /// A new cell, formatted like the cell of its like row.
    void PutNewCell(const CellChange& change, std::string& out) {
        LiveCell like;
        if (change.likeRow) {
            const auto& columns = likeRows_[*change.likeRow];
            if (const auto found = columns.find(change.column); found != columns.end())
                like = found->second;
        }
        PutCell(change, like, out);
    }

    void PutNewRowsBefore(uint32_t row, std::string& out) {
        while (next_ < changes_.size() && changes_[next_].row < row) {
            const uint32_t newRow = changes_[next_].row;
            const size_t mark = out.size();
            out += "<" + prefix_ + "row r=\"" + std::to_string(newRow + 1) + "\">";
            const size_t cells = out.size();
            for (; next_ < changes_.size() && changes_[next_].row == newRow; ++next_)
                PutNewCell(changes_[next_], out);
            if (out.size() == cells) {
                out.resize(mark); // only emptied places: no row
            } else {
                out += "</" + prefix_ + "row>";
            }
        }
    }

    void EditRow(uint32_t row, std::string_view tag, std::string_view content, bool empty, std::string& out) {
        std::string body;
        size_t cursor = 0;
        int64_t column = -1;
        bool added = false;
        for (const CellElement& cell : Cells(content)) {
            const auto given = ColumnOf(cell.tag);
            column = given ? *given : column + 1;
            body.append(content.substr(cursor, cell.start - cursor));
            cursor = cell.end;
            for (; next_ < changes_.size() && changes_[next_].row == row && changes_[next_].column < column;
                 ++next_) {
                PutNewCell(changes_[next_], body);
                added = true;
            }
            if (next_ < changes_.size() && changes_[next_].row == row && changes_[next_].column == column) {
                bool formula = false;
                const LiveCell live = ReadLiveCell(cell.tag, cell.content, prefix_, formula);
                replacedFormula_ = replacedFormula_ || formula;
                if (formula)
                    NoteSharedFormula(cell.content, row, static_cast<uint16_t>(column));
                // A cell without a reference keeps its place only while the cells before it stay.
                CellChange change = changes_[next_++];
                PutCell(change, live, body);
                if (!given)
                    added = true;
            } else {
                body.append(content.substr(cell.start, cell.end - cell.start));
            }
        }
        const size_t tail = body.size();
        for (; next_ < changes_.size() && changes_[next_].row == row; ++next_) {
            PutNewCell(changes_[next_], body);
            added = added || body.size() > tail;
        }
        body.append(content.substr(cursor));
        // The columns that a row says it spans are a hint that new cells could contradict.
        std::string start = added ? WithoutAttribute(tag, "spans") : std::string(tag);
        if (empty) {
            start.erase(start.size() - 2);
            start += ">";
        }
        out += start;
        out += body;
        out += "</" + prefix_ + "row>";
    }

    /// The used area that the sheet states, grown to hold the new cells.
    std::string Redimensioned(std::string& xml) const {
        uint32_t lastRow = 0;
        uint16_t lastColumn = 0;
        bool any = false;
        for (const CellChange& change : changes_) {
            if (change.clear)
                continue;
            any = true;
            lastRow = std::max(lastRow, change.row);
            lastColumn = std::max(lastColumn, change.column);
        }
        const Tag tag = any ? FindTag(xml, prefix_ + "dimension", 0, xml.size()) : Tag{};
        if (!tag)
            return std::move(xml);
        const std::string_view text(xml.data() + tag.start, tag.end - tag.start);
        const auto ref = Attribute(text, "ref");
        const auto area = ref ? ParseCellArea(*ref) : std::nullopt;
        if (!area || (area->lastRow >= lastRow && area->lastColumn >= lastColumn))
            return std::move(xml);
        const std::string grown =
            Reference(area->firstRow, area->firstColumn) + ":" +
            Reference(std::max(area->lastRow, lastRow), std::max(area->lastColumn, lastColumn));
        const size_t at = static_cast<size_t>(ref->data() - xml.data());
        xml.replace(at, ref->size(), grown);
        return std::move(xml);
    }

    std::string_view xml_;
    std::vector<CellChange> changes_;
    size_t next_ = 0;
    std::string prefix_;
    bool replacedFormula_ = false;
    std::vector<SharedFormula> shared_;
    std::map<uint32_t, std::map<uint16_t, LiveCell>> likeRows_;
};

/// The workbook part with its formulas marked to be calculated again when the book is next opened.
std::string RecalculateOnLoad(std::string xml) {
    const size_t root = xml.find("workbook");
    const size_t open = root == std::string::npos ? std::string::npos : xml.rfind('<', root);
    const std::string prefix =
        open == std::string::npos ? std::string() : xml.substr(open + 1, root - open - 1);
    if (const Tag calc = FindTag(xml, prefix + "calcPr", 0, xml.size())) {
        const std::string tag = xml.substr(calc.start, calc.end - calc.start);
        std::string changed = WithoutAttribute(tag, "fullCalcOnLoad");
        changed.insert(changed.size() - (calc.empty ? 2 : 1), " fullCalcOnLoad=\"1\"");
        xml.replace(calc.start, calc.end - calc.start, changed);
        return xml;
    }
    // The element comes after the names and before everything that the format puts later.
    size_t at = xml.rfind("</" + prefix + "workbook");
    for (const char* later : {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                              "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"}) {
        if (const Tag tag = FindTag(xml, prefix + later, 0, xml.size()); tag && tag.start < at)
            at = tag.start;
    }
    if (at != std::string::npos)
        xml.insert(at, "<" + prefix + "calcPr fullCalcOnLoad=\"1\"/>");
    return xml;
}

/// The text without the first element (one that closes itself) whose attribute has that value.
std::string WithoutElement(std::string xml, std::string_view name, std::string_view attribute,
                           std::string_view value) {
    for (Tag tag = FindTag(xml, name, 0, xml.size()); tag; tag = FindTag(xml, name, tag.end, xml.size())) {
        const auto found = Attribute(std::string_view(xml).substr(tag.start, tag.end - tag.start), attribute);
        if (tag.empty && found && *found == value) {
            xml.erase(tag.start, tag.end - tag.start);
            break;
        }
    }
    return xml;
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

WriteStatus UpdateXlsx(const std::filesystem::path& file, const std::vector<SheetChanges>& changes,
                       const std::string& copy) {
    const std::string bytes = ReadWholeFile(file);
    const ReadLimits limits;
    ZipArchive archive(std::as_bytes(std::span(bytes.data(), bytes.size())), limits);
    const std::string workbookPart = WorkbookPart(archive);
    SheetListReader list;
    ParseXmlPart(archive, workbookPart, list);
    const auto relationships = ReadRelationships(archive, workbookPart);

    std::map<std::string, std::string> parts; // name in the package → new content
    bool replacedFormula = false;
    for (const SheetChanges& sheet : changes) {
        if (sheet.cells.empty())
            continue;
        const auto entry = std::find_if(list.sheets.begin(), list.sheets.end(),
                                        [&](const SheetEntry& e) { return e.name == sheet.sheet; });
        if (entry == list.sheets.end())
            return {"The workbook has no sheet \"" + sheet.sheet + "\""};
        const auto part =
            std::find_if(relationships.begin(), relationships.end(), [&](const Relationship& r) {
                return r.id == entry->relationship && IsRelationship(r, "worksheet");
            });
        if (part == relationships.end() || !archive.Has(part->target))
            return {"The workbook's sheet \"" + sheet.sheet + "\" has no cells to change"};
        const std::string xml = archive.Read(part->target);
        SheetEditor editor(xml, sheet.cells);
        parts[part->target] = editor.Edit();
        replacedFormula = replacedFormula || editor.ReplacedFormula();
    }
    parts[workbookPart] = RecalculateOnLoad(archive.Read(workbookPart));
    // The list of formula cells in calculation order would name cells that hold none now: it goes, and
    // the next program to calculate the book makes it anew.
    std::optional<std::string> dropped;
    if (replacedFormula) {
        for (const Relationship& relationship : relationships) {
            if (!IsRelationship(relationship, "calcChain") || !archive.Has(relationship.target))
                continue;
            dropped = relationship.target;
            const size_t slash = workbookPart.find_last_of('/');
            const std::string rels =
                (slash == std::string::npos ? std::string() : workbookPart.substr(0, slash + 1)) + "_rels/" +
                workbookPart.substr(slash + 1) + ".rels";
            parts[rels] = WithoutElement(archive.Read(rels), "Relationship", "Id", relationship.id);
            parts["[Content_Types].xml"] = WithoutElement(archive.Read("[Content_Types].xml"), "Override",
                                                          "PartName", "/" + relationship.target);
        }
    }

    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return {"cannot write the new workbook", SaveFailure::Incomplete};
    }
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(copy.c_str(), 0, &code));
    if (!zip)
        return {"cannot open the new workbook"};
    auto locate = [&](const std::string& name) {
        zip_int64_t index = zip_name_locate(zip.get(), name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) {
            std::string backslashed = name;
            std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
            index = zip_name_locate(zip.get(), backslashed.c_str(), ZIP_FL_NOCASE);
        }
        return index;
    };
    for (const auto& [name, content] : parts) {
        const zip_int64_t index = locate(name);
        if (index < 0)
            return {"the workbook lacks its part " + name};
        auto* data = static_cast<char*>(malloc(std::max<size_t>(content.size(), 1)));
        if (!data)
            return {"out of memory"};
        std::memcpy(data, content.data(), content.size());
        zip_source_t* source = zip_source_buffer(zip.get(), data, content.size(), 1);
        if (!source) {
            free(data);
            return {"out of memory"};
        }
        // A part that keeps its place keeps the zip library's slowest compression too: the new one
        // takes a place of its own, at the fastest.
        const char* stored = zip_get_name(zip.get(), static_cast<zip_uint64_t>(index), 0);
        const std::string storedName = stored ? stored : name;
        zip_delete(zip.get(), static_cast<zip_uint64_t>(index));
        const zip_int64_t added = zip_file_add(zip.get(), storedName.c_str(), source, 0);
        if (added < 0) {
            zip_source_free(source);
            return {"cannot replace the part " + name};
        }
        zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, 1);
    }
    if (dropped) {
        const zip_int64_t index = locate(*dropped);
        if (index >= 0)
            zip_delete(zip.get(), static_cast<zip_uint64_t>(index));
    }
    if (zip_close(zip.get()) != 0)
        return {std::string("cannot write the new workbook: ") + zip_strerror(zip.get()),
                SaveFailure::Incomplete};
    zip.release();
    return {};
}

} // namespace workbook
