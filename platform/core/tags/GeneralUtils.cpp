// Walks over tags, the tag lists scripts read, and the export of page items.
#include "core/api/IQVGeneralUtils.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"
#include "tags/TagMarkers.h"
#include "tags/TagScope.h"
#include "utils/TextCipher.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

/// Reports the scope's tags: frames first, then the stories, each in text order.
void Walk(const TagScope& scope, IQVTagProcessor& processor) {
    for (const UIDRef& frame : scope.frames) {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        if (data && data->IsTagged() && !processor.FrameTagFound(frame, *data))
            return;
    }
    for (const auto& [story, range] : scope.stories) {
        const auto markers = Instantiate<ITextMarkers>(story);
        if (!markers)
            continue;
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            const bool overlaps = tag.range.start <= range.end && range.start <= tag.range.end;
            if (!overlaps)
                continue;
            const auto held = MakeTextTag(story, tag);
            if (!processor.TextTagFound(story, tag.range.start, *held))
                return;
        }
    }
}

/// The frame of a story: the box text tags are listed with.
UIDRef FrameOf(const UIDRef& story) {
    const auto text = Instantiate<ITextModel>(story);
    return text ? UIDRef{story.database, text->GetFrameUID()} : UIDRef::gNull;
}

std::string Utf8(const PMString& text) {
    return text.ToUTF8();
}

/// The text of a story or a cell and its tags.
void TextJson(const UIDRef& story, nlohmann::json& out, ExportCount& count) {
    if (const auto text = Instantiate<ITextModel>(story))
        out["text"] = Utf8(text->GetText());
    nlohmann::json tags = nlohmann::json::array();
    if (const auto markers = Instantiate<ITextMarkers>(story)) {
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            tags.push_back({{"start", tag.range.start},
                            {"end", tag.range.end},
                            {"dataSource", Utf8(tag.data.dataSource)},
                            {"key", Utf8(tag.data.key)},
                            {"field", Utf8(tag.data.field)},
                            {"kind", static_cast<int32>(tag.data.kind)}});
            ++count.tags;
        }
    }
    out["tags"] = std::move(tags);
}

nlohmann::json ItemJson(const UIDRef& item, ExportCount& count) {
    nlohmann::json out;
    const PMRect box = PageItemUtils::GetSpreadBounds(item);
    out["bounds"] = {box.top, box.left, box.bottom, box.right};
    out["kind"] = item.database->GetClass(item.uid) == kTextFrameBoss ? "textFrame" : "group";
    if (const auto data = Instantiate<IQVFrameTagData>(item); data && data->IsTagged()) {
        out["tag"] = {{"dataSource", Utf8(data->GetDataSourceName())},
                      {"key", Utf8(data->GetKey())},
                      {"field", Utf8(data->GetFieldName())},
                      {"kind", data->GetKind()}};
        ++count.tags;
    }
    if (const auto label = Instantiate<IScriptLabel>(item); label && !label->GetTag("").empty())
        out["label"] = Utf8(label->GetTag(""));
    if (const auto frame = Instantiate<ITextFrame>(item)) {
        const UIDRef story{item.database, frame->GetStoryUID()};
        TextJson(story, out, count);
        nlohmann::json tables = nlohmann::json::array();
        const auto text = Instantiate<ITextModel>(story);
        for (int32 i = 0; text && i < text->GetTableCount(); ++i) {
            const auto table = Instantiate<ITableModel>({item.database, text->GetNthTableUID(i)});
            if (!table)
                continue;
            nlohmann::json cells = nlohmann::json::array();
            for (int32 row = 0; row < table->GetRowCount(); ++row) {
                for (int32 column = 0; column < table->GetColumnCount(); ++column) {
                    nlohmann::json cell;
                    TextJson({item.database, table->GetCellUID(row, column)}, cell, count);
                    cells.push_back(std::move(cell));
                }
            }
            tables.push_back({{"anchor", table->GetAnchor()},
                              {"rows", table->GetRowCount()},
                              {"columns", table->GetColumnCount()},
                              {"cells", std::move(cells)}});
        }
        if (!tables.empty())
            out["tables"] = std::move(tables);
    }
    if (const auto hierarchy = Instantiate<IHierarchy>(item)) {
        nlohmann::json children = nlohmann::json::array();
        for (int32 i = 0; i < hierarchy->GetChildCount(); ++i)
            children.push_back(ItemJson({item.database, hierarchy->GetChildUID(i)}, count));
        if (!children.empty())
            out["items"] = std::move(children);
    }
    ++count.items;
    return out;
}

class GeneralUtils final : public CPMUnknown<IQVGeneralUtils> {
public:
    using CPMUnknown::CPMUnknown;

    void WalkDocumentTags(IDataBase* document, IQVTagProcessor& processor) const override {
        Walk(DocumentScope(document), processor);
    }
    void WalkPageTags(const UIDRef& page, IQVTagProcessor& processor) const override {
        Walk(PageScope(page), processor);
    }
    void WalkPageItemTags(const UIDList& items, IQVTagProcessor& processor) const override {
        Walk(ItemsScope(items), processor);
    }
    void WalkTextRangeTags(const UIDRef& story, const TextRange& range,
                           IQVTagProcessor& processor) const override {
        const TagScope scope = TextScope(story, range);
        Walk(scope, processor);
    }

    void WalkTableTags(const UIDRef& table, IQVTagProcessor& processor) const override {
        Walk(TableScope(table), processor);
    }

    std::vector<TagEntry> ListPageItemTags(const UIDList& items) const override {
        struct Lister final : IQVTagProcessor {
            std::vector<TagEntry> entries;
            bool TextTagFound(const UIDRef& story, int32, IQVTextTag& tag) override {
                entries.push_back({tag.GetDataSourceName(), tag.GetKey(), tag.GetFieldName(), tag.GetKind(),
                                   PageItemUtils::GetSpreadBounds(FrameOf(story))});
                return true;
            }
            bool FrameTagFound(const UIDRef& frame, IQVFrameTagData& tag) override {
                entries.push_back({tag.GetDataSourceName(), tag.GetKey(), tag.GetFieldName(), tag.GetKind(),
                                   PageItemUtils::GetSpreadBounds(frame)});
                return true;
            }
        } lister;
        Walk(ItemsScope(items), lister);
        return std::move(lister.entries);
    }

    std::vector<std::vector<PMString>> ListTextRangeTags(const UIDRef& story,
                                                         const TextRange& range) const override {
        std::vector<std::vector<PMString>> records;
        const auto markers = Instantiate<ITextMarkers>(story);
        const auto text = Instantiate<ITextModel>(story);
        if (!markers || !text)
            return records;
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            if (tag.range.start < range.end && range.start < tag.range.end) {
                records.push_back(
                    {tag.data.dataSource, tag.data.key, tag.data.field, text->GetText(tag.range)});
            }
        }
        return records;
    }

    ErrorCode ExportPageItems(const IDFile& file, const UIDList& items, ExportCount& count) const override {
        count = {};
        nlohmann::json out;
        out["items"] = nlohmann::json::array();
        for (const UID item : items.uids) {
            const UIDRef ref{items.database, item};
            if (!items.database || !items.database->IsValidUID(item))
                return kInvalidParameterError;
            out["items"].push_back(ItemJson(ref, count));
        }
        FileError error;
        if (!FileUtils::WriteFileAtomically(file, out.dump(2) + "\n", &error)) {
            count = {};
            return kWriteFailedError;
        }
        return kSuccess;
    }

    bool EncryptText(std::string& text, std::string_view keyText) const override {
        return core::EncryptText(text, keyText);
    }
};

QV_REGISTER_IMPLEMENTATION(GeneralUtils, IQVGeneralUtils, kGeneralUtilsImpl)

} // namespace
} // namespace core
