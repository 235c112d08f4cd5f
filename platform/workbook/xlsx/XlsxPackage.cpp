/*
 * Finds the parts of an XML workbook package and decodes the escapes in its text. A part's
 * relationships are read from the "_rels" folder beside it, with each target resolved to a full
 * part name that can be looked up in the archive. The workbook part is found in the same way,
 * starting from the relationships of the package itself. The unescaping stands apart from this and
 * shares no state with it.
 */
#include "xlsx/XlsxPackage.h"

#include "model/ReadError.h"
#include "model/Text.h"
#include "workbook/api/HexDigits.h"
#include "xml/XmlParser.h"

namespace workbook {

namespace {
constexpr size_t kMaxRelationships = 1'000'000;

// Appends the usable relationships to the caller's vector in document order. Entries that lack an
// id, type or target are skipped, as are external ones, whose targets are not parts of the
// package.
class RelationshipReader : public XmlHandler {
public:
    RelationshipReader(std::string base, std::vector<Relationship>& out)
        : base_(std::move(base)), out_(out) {}

    void Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name != "Relationship")
            return;
        const char* id = attributes.Find("Id");
        const char* type = attributes.Find("Type");
        const char* target = attributes.Find("Target");
        const char* mode = attributes.Find("TargetMode");
        if (!id || !type || !target || (mode && std::string_view(mode) == "External"))
            return;
        if (out_.size() >= kMaxRelationships)
            throw ReadError("The workbook has more relationships between its parts than can be read");
        out_.push_back({id, type, Resolve(target)});
    }
    void End(std::string_view) override {}

private:
    // A target is relative to the folder of the source part unless it starts with "/".
    std::string Resolve(std::string_view target) const {
        // At the start of each step the path is empty or ends in "/". From "xl/worksheets/", the
        // target "../media/a.png" first cuts the path to "xl/", then gives "xl/media/a.png".
        std::string path = target.starts_with('/') ? std::string() : base_;
        if (target.starts_with('/'))
            target.remove_prefix(1);
        while (!target.empty()) {
            const size_t cut = target.find('/');
            const std::string_view step = target.substr(0, cut);
            target = cut == std::string_view::npos ? std::string_view() : target.substr(cut + 1);
            if (step == "..") {
                // The search starts before the closing "/", which would otherwise be found itself.
                // With no folder left to leave, the path becomes empty, so ".." cannot climb above
                // the root.
                const size_t up = path.find_last_of('/', path.size() >= 2 ? path.size() - 2 : 0);
                path.erase(up == std::string::npos ? 0 : up + 1);
            } else if (!step.empty() && step != ".") {
                path.append(step);
                if (!target.empty())
                    path += '/';
            }
        }
        return path;
    }

    std::string base_;
    std::vector<Relationship>& out_;
};

// The code unit of an escape "_xHHHH_" at the start of text, or -1.
int EscapedUnit(std::string_view text) {
    // An escape is exactly seven characters with a small "x": "_x0041_" gives 4 * 16 + 1 = 65, the
    // letter A.
    if (text.size() < 7 || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return -1;
    int unit = 0;
    for (size_t i = 2; i < 6; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}
} // namespace

// "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels"; the empty name leads to "_rels/.rels",
// the relationships of the package.
std::vector<Relationship> ReadRelationships(ZipArchive& archive, const std::string& part) {
    const size_t slash = part.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    const std::string relsPart = folder + "_rels/" + file + ".rels";
    std::vector<Relationship> relationships;
    if (!archive.Has(relsPart))
        return relationships;
    RelationshipReader reader(folder, relationships);
    ParseXmlPart(archive, relsPart, reader);
    return relationships;
}

bool IsRelationship(const Relationship& relationship, std::string_view kind) {
    const std::string_view type = relationship.type;
    // The size test comes first because the character before the kind is looked at. That must be
    // "/", so a longer last word that merely ends in the kind does not match.
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

// The first matching relationship wins, and its target is not checked here; ReadXlsx does that.
std::string WorkbookPart(ZipArchive& archive) {
    for (const Relationship& relationship : ReadRelationships(archive, "")) {
        if (IsRelationship(relationship, "officeDocument"))
            return relationship.target;
    }
    if (archive.Has("xl/workbook.xml"))
        return "xl/workbook.xml";
    throw ReadError("The file is not a workbook: its package has no workbook part");
}

// The result points into text or into out, so it stands only while that one is unchanged. The text
// must not lie in out, which is cleared before the text is read.
std::string_view UnescapeXmlText(std::string_view text, std::string& out) {
    if (text.find("_x") == std::string_view::npos)
        return text;
    out.clear();
    out.reserve(text.size());
    Utf16Decoder decoder(out);
    for (size_t i = 0; i < text.size();) {
        const int unit = text[i] == '_' ? EscapedUnit(text.substr(i)) : -1;
        if (unit >= 0) {
            // No flush between neighbouring escapes, so that the two halves of a surrogate pair
            // can join: "_xD83D__xDE00_" is one character.
            decoder.Put(static_cast<uint16_t>(unit));
            i += 7;
            continue;
        }
        decoder.Flush();
        // Copy the run up to the next possible escape unchanged.
        const size_t next = text.find('_', i + 1);
        // The search began after position i, so an underscore that opens no escape is copied and
        // the loop moves on. "_x005F_x000D_" gives "_" from its escape, then "x000D_" as it
        // stands.
        const size_t end = next == std::string_view::npos ? text.size() : next;
        out.append(text.substr(i, end - i));
        i = end;
    }
    decoder.Flush();
    return out;
}

} // namespace workbook
