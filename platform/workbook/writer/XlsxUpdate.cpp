// Changes of cells written into a copy of an XML workbook: the changed sheets' parts are edited where
// their cells stand and every other part is copied as it is.
#include "container/ZipArchive.h"
#include "model/ReadError.h"
#include "writer/Update.h"
#include "writer/XlsxSheetEdit.h"
#include "writer/XmlEdit.h"
#include "xlsx/XlsxPackage.h"
#include "xml/XmlParser.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <zip.h>

namespace workbook {

namespace {

// Ties the name a user sees to the relationship id through which the sheet's part is found.
struct SheetEntry {
    std::string name;
    std::string relationship;
};

// Collects the workbook's sheets in document order. A missing attribute becomes an empty string,
// so the sheet is still listed.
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

// Stored formula results may no longer fit the changed cells, so the workbook is marked to be
// calculated in full when opened. An existing calcPr element is adjusted; otherwise one is
// inserted.
std::string RecalculateOnLoad(std::string xml) {
    const size_t root = xml.find("workbook");
    const size_t open = root == std::string::npos ? std::string::npos : xml.rfind('<', root);
    // The text between "<" and the root's name: "x:" for x:workbook, empty for an unprefixed root.
    const std::string prefix =
        open == std::string::npos ? std::string() : xml.substr(open + 1, root - open - 1);
    if (const Tag calc = FindTag(xml, prefix + "calcPr", 0, xml.size())) {
        const std::string tag = xml.substr(calc.start, calc.end - calc.start);
        // Any old value is removed first, since an attribute given twice would make the XML
        // malformed. The new one goes in front of the tag's end, two characters for "/>" or one
        // for ">".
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
        // Elements with content are passed over, because erasing the start tag alone would leave
        // the content and closing tag behind.
        if (tag.empty && found && *found == value) {
            xml.erase(tag.start, tag.end - tag.start);
            break;
        }
    }
    return xml;
}

// Discarding drops all pending changes, so an early return leaves the copy as the plain duplicate
// first written.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

} // namespace

// Prepares all changed parts in memory before the copy is created, so an unknown sheet or a
// damaged part ends the update without touching the target path. Then it duplicates the file and
// swaps the changed parts inside the duplicate.
WriteStatus UpdateXlsx(const std::filesystem::path& file, const std::vector<SheetChanges>& changes,
                       const std::string& copy) {
    const std::string bytes = ReadWholeFile(file);
    const ReadLimits limits;
    // The archive gets a view of bytes, which must therefore live as long as the archive; the same
    // bytes are written out as the copy later.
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
                // The type is checked besides the id, because a workbook can also list sheets
                // without cells, such as chart sheets.
                return r.id == entry->relationship && IsRelationship(r, "worksheet");
            });
        if (part == relationships.end() || !archive.Has(part->target))
            return {"The workbook's sheet \"" + sheet.sheet + "\" has no cells to change"};
        const std::string xml = archive.Read(part->target);
        // EditSheetPart overwrites its flag, so each sheet gets a fresh one and the results are
        // combined afterwards.
        bool replaced = false;
        parts[part->target] = EditSheetPart(xml, sheet.cells, replaced);
        replacedFormula = replacedFormula || replaced;
    }
    // Done on every update, not only when a formula was replaced: formulas elsewhere may depend on
    // the changed cells.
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
            // For xl/workbook.xml this gives xl/_rels/workbook.xml.rels. For a name without a
            // slash, npos + 1 wraps to 0 and the whole name is used.
            const std::string rels =
                (slash == std::string::npos ? std::string() : workbookPart.substr(0, slash + 1)) + "_rels/" +
                workbookPart.substr(slash + 1) + ".rels";
            // The relationship, the content type entry and the part itself have to go together; an
            // entry left behind would point to a part that is gone.
            parts[rels] = WithoutElement(archive.Read(rels), "Relationship", "Id", relationship.id);
            parts["[Content_Types].xml"] = WithoutElement(archive.Read("[Content_Types].xml"), "Override",
                                                          "PartName", "/" + relationship.target);
        }
    }

    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors, such as a full disk, before the zip library opens the
        // file.
        if (!out.flush())
            return {"cannot write the new workbook", SaveFailure::Incomplete};
    }
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(copy.c_str(), 0, &code));
    if (!zip)
        return {"cannot open the new workbook"};
    // Finds a part whatever its letter case, and also when the archive's names use backslashes.
    // Negative when neither spelling exists.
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
        // Allocated with malloc because the zip library releases it with free. At least one byte
        // is asked for, since malloc(0) may return null and would pass for a lack of memory.
        auto* data = static_cast<char*>(malloc(std::max<size_t>(content.size(), 1)));
        if (!data)
            return {"out of memory"};
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): bytes, not a C string
        std::memcpy(data, content.data(), content.size());
        // The final 1 hands data over to the source. The library reads it only in zip_close, after
        // content's loop turn has ended, and frees it itself; only if no source is made does it
        // remain ours to free.
        zip_source_t* source = zip_source_buffer(zip.get(), data, content.size(), 1);
        if (!source) {
            free(data);
            return {"out of memory"};
        }
        // A part that keeps its place keeps the zip library's slowest compression too: the new one
        // takes a place of its own, at the fastest.
        const char* stored = zip_get_name(zip.get(), static_cast<zip_uint64_t>(index), 0);
        // Copied before the deletion, because the pointer belongs to the entry. Reusing the stored
        // name keeps the archive's own spelling.
        const std::string storedName = stored ? stored : name;
        // The old entry has to go first: without the overwrite flag, adding a name that exists
        // fails.
        if (zip_delete(zip.get(), static_cast<zip_uint64_t>(index)) != 0) {
            zip_source_free(source);
            return {"cannot replace the part " + name};
        }
        const zip_int64_t added = zip_file_add(zip.get(), storedName.c_str(), source, 0);
        // A successful add gives the source to the archive, so it is freed here only on failure.
        if (added < 0) {
            zip_source_free(source);
            return {"cannot replace the part " + name};
        }
        zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, 1);
    }
    if (dropped) {
        const zip_int64_t index = locate(*dropped);
        if (index >= 0 && zip_delete(zip.get(), static_cast<zip_uint64_t>(index)) != 0)
            return {"cannot leave out the part " + *dropped};
    }
    // A closed archive is freed; one that failed to close is discarded with the pointer.
    if (zip_close(zip.get()) != 0) {
        return {std::string("cannot write the new workbook: ") + zip_strerror(zip.get()),
                SaveFailure::Incomplete};
    }
    // zip_close has freed the archive, so the pointer is given up to keep ZipCloser from freeing
    // it again.
    static_cast<void>(zip.release());
    return {};
}

} // namespace workbook
