// The cells of a worksheet part changed where they stand, everything around them copied as it is.
#include "writer/XlsxSheetEdit.h"

#include "model/CellReference.h"
#include "model/ReadError.h"
#include "writer/XmlEdit.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

namespace workbook {

namespace {

// Remembered when a change replaces the cell that holds a shared formula's text, because the other
// cells of the group refer to it only by index. Row and column count from zero; HandOn subtracts
// them from the new first cell's place to learn how far the formula has to shift.
struct SharedFormula {
    std::string index; ///< its "si"
    std::string formula;
    uint32_t row;
    uint16_t column;
};

/// What a cell of the sheet is now, as far as a change of it needs to know.
struct LiveCell {
    std::optional<std::string> style; ///< its "s" attribute
    // Decides in PutCell whether a new number may be stored as a number; without it the value goes
    // in as inline text.
    bool number = false;              ///< holds a number, or a formula's numeric result
};

/// Reads a cell element (tag and content) of the sheet.
LiveCell ReadLiveCell(std::string_view tag, std::string_view content, const std::string& prefix,
                      bool& formula) {
    LiveCell cell;
    if (const auto style = Attribute(tag, "s"))
        cell.style = std::string(*style);
    const auto type = Attribute(tag, "t");
    // Any formula element counts, even one that closes itself, so the dependent cells of a shared
    // formula are recognised as well as its first cell.
    formula = FindTag(content, prefix + "f", 0, content.size()).operator bool();
    // A missing "t" means the same as "n" in this format. Text, boolean and error cells leave
    // number false, even when a formula produced the value.
    if (!type || *type == "n") {
        // A formula whose result is not stored yet gives a number unless it says otherwise.
        const Tag value = FindTag(content, prefix + "v", 0, content.size());
        // A value element counts only if some text stands between its tag and the next "<", so a
        // present but blank value does not make the cell numeric.
        cell.number = formula || (value && !value.empty && content.find('<', value.end) > value.end);
    }
    return cell;
}

/// Edits one sheet part.
class SheetEditor {
public:
    // The sheet text is viewed, not copied, so it must outlive the editor. The changes are copied
    // because they are sorted here: the edit is one forward pass over rows and cells, and it takes
    // the changes strictly in this order.
    SheetEditor(std::string_view xml, const std::vector<CellChange>& changes) : xml_(xml), changes_(changes) {
        std::sort(changes_.begin(), changes_.end(), [](const CellChange& a, const CellChange& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        // Creates an empty entry for each row that new cells are modelled on, so that Edit reads
        // the cells of those rows only.
        for (const CellChange& change : changes_) {
            if (change.likeRow)
                likeRows_[*change.likeRow];
        }
    }

    // Has its final value only after Edit has run.
    bool ReplacedFormula() const { return replacedFormula_; }

    // Walks the rows once, copying untouched text and merging in the sorted changes, then repairs
    // shared formulas and the stated dimension in the finished text. It uses up next_ and adds to
    // shared_, so an editor serves for a single call.
    std::string Edit() {
        // Has to come first: it also sets prefix_, which every later tag search and every written
        // element uses.
        const size_t data = FindSheetData();
        const Tag open = FindTag(xml_, prefix_ + "sheetData", data, xml_.size());
        std::string out;
        out.reserve(xml_.size() + changes_.size() * 64);
        size_t contentEnd = open.end;
        // A table that closes itself has no rows to walk. Its "/>" is cut to ">" here, all changes
        // become new rows, and the closing tag is added after them.
        if (open.empty) {
            out.append(xml_.substr(0, open.end - 2));
            out += ">";
        } else {
            contentEnd = xml_.find("</" + prefix_ + "sheetData", open.end);
            if (contentEnd == std::string_view::npos)
                throw ReadError("A sheet of the workbook is damaged");
            out.append(xml_.substr(0, open.end));
        }
        // Everything in the sheet before cursor has already been written to out or replaced there,
        // which is what keeps the text between rows intact.
        size_t cursor = open.end;
        // Starts at -1 so that a first row without a number of its own becomes row 0.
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
            // Rows missing from the sheet are written before the next existing one, which keeps
            // row numbers ascending as long as they were ascending before.
            PutNewRowsBefore(static_cast<uint32_t>(rowNumber), out);
            const auto row32 = static_cast<uint32_t>(rowNumber);
            // Reads the row's original cells before EditRow, so that new cells in this same row
            // can be modelled on them. Cells written earlier in the pass find nothing noted for
            // this row and get no style from it.
            if (likeRows_.contains(row32)) {
                NoteLikeRow(row32,
                            row.empty ? std::string_view() : xml_.substr(row.end, rowContentEnd - row.end));
            }
            // PutNewRowsBefore has used up all changes for smaller rows, so looking at the next
            // change alone tells whether this row is affected.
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
        // The largest possible row number serves as an end mark: the changes still left go into
        // new rows below the last existing one.
        PutNewRowsBefore(std::numeric_limits<uint32_t>::max(), out);
        if (open.empty) {
            out += "</" + prefix_ + "sheetData>";
            out.append(xml_.substr(open.end));
        } else {
            out.append(xml_.substr(contentEnd));
        }
        // Waits for the complete output, because the remaining cells of a shared formula can stand
        // in rows below the replaced one and are searched for in their edited state.
        for (const SharedFormula& shared : shared_)
            HandOn(shared, out);
        return Redimensioned(out);
    }

private:
    // Takes note only of the cell that carries the formula text and its area ("ref"). Replacing a
    // dependent cell needs no repair, since the text stays where it was.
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
        // Unescaped because ShiftReferences works on plain formula text; HandOn escapes the result
        // again when it writes it.
        shared_.push_back(
            {std::string(*index), XmlUnescaped(content.substr(tag.end, close - tag.end)), row, column});
    }

    /// Makes the first of the other cells of a shared formula its first cell, with the formula moved
    /// to it and an area that holds them all.
    void HandOn(const SharedFormula& shared, std::string& xml) const {
        // Offsets into the edited text, valid only until the replacement at the end of HandOn.
        struct Member {
            size_t start, end;
            uint32_t row;
            uint16_t column;
        };
        std::vector<Member> members;
        const std::string name = prefix_ + "f";
        // The replaced first cell has lost its formula element by now, so the matches are the
        // cells that still depend on the formula, in document order. If there are none, nothing
        // has to be moved.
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
                // Adds the length of the closing tag: the name plus "</" and ">", three
                // characters.
                end = close == std::string::npos ? tag.end : close + name.size() + 3;
            }
            // The nearest cell tag before the formula is the one that holds it; its "r" gives the
            // place.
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
        // If B2 held A2*2 for B2 to B5 and took a value, B3 is now first. The shift is one row and
        // no columns, so B3 gets A3*2 with ref "B3:B5", and B4 and B5 keep following it through
        // the unchanged index.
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
            // Only a namespace prefix may stand between "<" and the name. A slash, blank or ">"
            // there means a closing tag, an attribute or plain text, and the search goes on.
            if (between.find_first_of(" \t\r\n/>") == std::string_view::npos) {
                prefix_ = std::string(between);
                return open;
            }
        }
        throw ReadError("A sheet of the workbook has no cell table");
    }

    // Turns the sheet's row numbers, which count from one, into numbers from zero. A missing,
    // zero, malformed or too large number (from_chars then leaves value at 0) makes the row follow
    // the previous one.
    static int64_t RowNumber(std::string_view tag, int64_t previous) {
        if (const auto r = Attribute(tag, "r")) {
            uint32_t value = 0;
            if (std::from_chars(r->data(), r->data() + r->size(), value).ptr == r->data() + r->size() &&
                value > 0)
                return value - 1;
        }
        return previous + 1;
    }

    // Empty when the reference is missing or cannot be read; callers then count the cell as the
    // one right after its predecessor.
    static std::optional<uint16_t> ColumnOf(std::string_view tag) {
        const auto r = Attribute(tag, "r");
        if (!r)
            return std::nullopt;
        const auto place = ParseCellPlace(*r);
        return place ? place->column : std::nullopt;
    }

    // The views point into the sheet's text, so elements are cheap to copy but depend on that text
    // staying alive.
    struct CellElement {
        size_t start, end; ///< within the row's content
        std::string_view tag, content;
    };

    // Splits a row's content into its cells. The search resumes behind each cell's closing tag, so
    // nothing inside a cell is taken for another one.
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

    // Writes the cell anew, with only its reference and style carried over. Clearing a styled cell
    // leaves an empty cell that keeps its formatting; clearing an unstyled one writes nothing.
    void PutCell(const CellChange& change, const LiveCell& live, std::string& out) {
        const std::string style = live.style ? " s=\"" + *live.style + "\"" : std::string();
        const std::string start =
            "<" + prefix_ + "c r=\"" + Reference(change.row, change.column) + "\"" + style;
        if (change.clear) {
            if (live.style)
                out += start + "/>";
            return;
        }
        // Both sides must be numeric: a number meant for a text cell is written as change.text, so
        // the cell keeps holding text.
        if (change.number && live.number) {
            out += start + "><" + prefix_ + "v>" + NumberText(*change.number) + "</" + prefix_ + "v></" +
                   prefix_ + "c>";
            return;
        }
        // Inline text avoids touching the shared string part. Without xml:space, a reader could
        // drop leading and trailing blanks.
        out += start + " t=\"inlineStr\"><" + prefix_ + "is><" + prefix_ + "t xml:space=\"preserve\">" +
               ElementText(change.text) + "</" + prefix_ + "t></" + prefix_ + "is></" + prefix_ + "c>";
    }

    /// A new cell, formatted like the cell of its like row.
    void PutNewCell(const CellChange& change, std::string& out) {
        // Without a like row, or with no noted cell in that column, this stays unstyled and not
        // numeric, so the value is written as text.
        LiveCell like;
        if (change.likeRow) {
            const auto& columns = likeRows_[*change.likeRow];
            if (const auto found = columns.find(change.column); found != columns.end())
                like = found->second;
        }
        PutCell(change, like, out);
    }

    // Leaves next_ at the first change whose row is not below the given one in number.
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

    // Merges the row's cells with its changes by column and leaves next_ at the first change of a
    // later row. Text between cells is kept.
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
            // Changes for columns the row lacks go in front of the first cell with a higher
            // column, because cells have to stay in column order.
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
        // Clearing places past the last cell may write nothing; comparing sizes keeps the spans
        // hint in that case.
        const size_t tail = body.size();
        for (; next_ < changes_.size() && changes_[next_].row == row; ++next_) {
            PutNewCell(changes_[next_], body);
            added = added || body.size() > tail;
        }
        body.append(content.substr(cursor));
        // The columns that a row says it spans are a hint that new cells could contradict.
        std::string start = added ? WithoutAttribute(tag, "spans") : std::string(tag);
        // The row closed itself, but is now written with content and a closing tag, so its "/>"
        // becomes ">".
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
        // Left alone when the stated area cannot be read or already reaches far enough. Otherwise
        // A1:C10 with a value put into D12 becomes A1:D12.
        if (!area || (area->lastRow >= lastRow && area->lastColumn >= lastColumn))
            return std::move(xml);
        const std::string grown =
            Reference(area->firstRow, area->firstColumn) + ":" +
            Reference(std::max(area->lastRow, lastRow), std::max(area->lastColumn, lastColumn));
        // The attribute is a view into xml, so its offset has to be taken before the replacement
        // changes the text.
        const size_t at = static_cast<size_t>(ref->data() - xml.data());
        xml.replace(at, ref->size(), grown);
        return std::move(xml);
    }

    std::string_view xml_;
    std::vector<CellChange> changes_;
    // The first change not written yet, advanced by both PutNewRowsBefore and EditRow.
    size_t next_ = 0;
    // Includes the colon, as in "x:", or is empty when the sheet's elements have no prefix.
    std::string prefix_;
    bool replacedFormula_ = false;
    std::vector<SharedFormula> shared_;
    // Row, then column, both from zero, to the original cell that new cells copy their style and
    // kind from.
    std::map<uint32_t, std::map<uint16_t, LiveCell>> likeRows_;
};

/// The workbook part with its formulas marked to be calculated again when the book is next opened.

} // namespace

std::string EditSheetPart(std::string_view xml, const std::vector<CellChange>& changes,
                          bool& replacedFormula) {
    SheetEditor editor(xml, changes);
    std::string edited = editor.Edit();
    // Read after Edit, which sets it; if Edit throws, the caller's flag stays as it was.
    replacedFormula = editor.ReplacedFormula();
    return edited;
}

} // namespace workbook
