// The selection suites of the core: what data sources and records do with what a document has selected.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceSuite.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVRecord.h"
#include "core/api/IQVRecordSuite.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Commands.h"
#include "host/api/ErrorStrings.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "ids/CoreImplementations.h"
#include "tags/TagScope.h"

#include <algorithm>

namespace core {
namespace {

/// The document and its selection, on the document's boss.
struct SelectionOf {
    // Without a database the selection stays null and Kind() answers Nothing. Items() and Story()
    // use the selection unchecked, so call them after Kind() has returned PageItems or Text.
    explicit SelectionOf(IPMUnknown* boss) : document(::GetUIDRef(boss).database) {
        if (document)
            selection = Instantiate<ISelection>({document, document->GetRootUID()});
    }

    SelectionKind Kind() const { return selection ? selection->GetKind() : SelectionKind::Nothing; }
    UIDList Items() const { return {document, selection->GetPageItems()}; }
    UIDRef Story() const { return {document, selection->GetTextStory()}; }

    /// What the selection covers: the selected items with what they hold, or the selected text.
    TagScope Scope() const {
        // With nothing selected, or another kind of selection, the scope has neither frames nor
        // stories, so visitors simply find no tags. A text selection gives a single story with the
        // selected range.
        if (Kind() == SelectionKind::PageItems)
            return ItemsScope(Items());
        TagScope scope;
        if (Kind() == SelectionKind::Text)
            scope.stories.emplace_back(Story(), selection->GetTextRange());
        return scope;
    }

    IDataBase* document;
    InterfacePtr<ISelection> selection;
};

/// Every tag in a scope: the frames' tags, then the tags of the stories' ranges, in text order.
template <typename Visit> void VisitTags(const TagScope& scope, Visit&& visit) {
    // A key is reported once for each tag, so a record placed three times is visited three times;
    // a caller that wants distinct keys has to filter them.
    for (const UIDRef& frame : scope.frames) {
        if (const auto data = Instantiate<IQVFrameTagData>(frame); data && data->IsTagged())
            visit(data->GetDataSourceName(), data->GetKey());
    }
    // If the text tag utility is not available, the frames have still been visited and the stories
    // add nothing.
    const auto tags = QueryUtils<IQVTextTagUtils>();
    for (const auto& [story, range] : scope.stories) {
        for (const auto& tag :
             tags ? tags->GetTagsInRange(story, range) : std::vector<InterfacePtr<IQVTextTag>>())
            visit(tag->GetDataSourceName(), tag->GetKey());
    }
}

/// Whether a tag lies partly inside the range and partly outside: replacing the range would break it.
bool CutsThroughTag(const UIDRef& story, const TextRange& range) {
    // For a tag at 5 to 12, the range 0 to 20 holds it, 12 to 15 only touches it, and 8 to 15 cuts
    // it. A range of 7 to 9, wholly within the tag, counts as a cut as well, since the tag reaches
    // out on both sides.
    const auto tags = QueryUtils<IQVTextTagUtils>();
    if (!tags)
        return false;
    for (const auto& tag : tags->GetTagsInRange(story, range)) {
        const TextRange at = tag->GetRange();
        const bool inside = at.start >= range.start && at.end <= range.end;
        // The comparisons include equality, so a tag that ends where the range starts, or starts
        // where it ends, is outside.
        const bool outside = at.end <= range.start || at.start >= range.end;
        if (!inside && !outside)
            return true;
    }
    return false;
}

/// Removes the tags inside the range, last first, so that the text replacing it is tied to nothing else.
ErrorCode RemoveTagsIn(const UIDRef& story, const TextRange& range) {
    // Stops at the first tag that cannot be removed, with the later ones already gone; ApplyField
    // runs this inside its sequence for that reason. A missing utility is a failure here, not an
    // empty result, so the text is not replaced while its tags are still unknown.
    const auto tags = QueryUtils<IQVTextTagUtils>();
    if (!tags)
        return kFailure;
    const auto found = tags->GetTagsInRange(story, range);
    for (auto tag = found.rbegin(); tag != found.rend(); ++tag) {
        // The position is asked of the tag just before its removal rather than gathered
        // beforehand.
        if (const ErrorCode code = tags->RemoveTag(story, (*tag)->GetRange().start))
            return code;
    }
    return kSuccess;
}

class DataSourceSuite final : public CPMUnknown<IQVDataSourceSuite> {
public:
    using CPMUnknown::CPMUnknown;

    // Any text selection will do. Among page items, one that can carry a frame tag is enough, so a
    // mixed selection is accepted.
    bool CanApplyField() const override {
        const SelectionOf selected(Boss());
        if (selected.Kind() == SelectionKind::Text)
            return true;
        if (selected.Kind() != SelectionKind::PageItems)
            return false;
        const UIDList items = selected.Items();
        return std::any_of(items.uids.begin(), items.uids.end(), [&](UID item) {
            return static_cast<bool>(Instantiate<IQVFrameTagData>({items.database, item}));
        });
    }

    // Puts a field of the record at the selection: text is replaced by a tagged field, page items
    // are tagged and then filled. Each failing return sets the message; on success it is left
    // alone.
    ErrorCode ApplyField(const PMString& dataSource, IQVRecord& record, const PMString& field,
                         PMString& message) override {
        const SelectionOf selected(Boss());
        const auto utils = QueryUtils<IQVCoreUtils>();
        // CanApplyField reads the selection afresh. Once it has passed, the kind is Text or
        // PageItems, which is why the plain else further down can take page items for granted.
        if (!utils || !CanApplyField()) {
            message = "Select text or frames to put the field into.";
            return kFailure;
        }
        // Checked before the sequence begins, so a wrong field name changes nothing in the
        // document.
        if (record.GetFieldIndex(field) < 0) {
            message = PMString("The record has no field ") + field + PMString(".");
            return kFieldNotFoundError;
        }
        AbortableSequence sequence("Apply field");
        ErrorCode code = kSuccess;
        if (selected.Kind() == SelectionKind::Text) {
            const UIDRef story = selected.Story();
            const TextRange range = selected.selection->GetTextRange();
            // This must come before the tags are removed: a tag that is partly selected also has
            // text outside the selection, which would lose its link or be torn apart.
            if (CutsThroughTag(story, range)) {
                message = "The selected text cuts through a field's text: select all of it, or none.";
                return kTagOverlapError;
            }
            const auto text = Instantiate<ITextModel>(story);
            TextRange inserted;
            // The steps depend on their order: tags go first, then the text is emptied, then the
            // field goes in at the start. Each step runs only if the one before succeeded. With 10
            // to 15 selected, the field is inserted at 10.
            code = text ? RemoveTagsIn(story, range) : kFailure;
            if (code == kSuccess)
                code = text->Replace(range, PMString());
            if (code == kSuccess) {
                code = utils->InsertFieldTag(story, range.start, dataSource, record.GetKey(), field,
                                             TagKind::FieldStart, &inserted);
            }
            // Leaves an empty selection behind the new text, so that applying another field adds
            // it after this one instead of replacing it. If the inserted text runs from 10 to 18,
            // the caret ends at 18.
            if (code == kSuccess)
                selected.selection->SelectText(story.uid, {inserted.end, inserted.end});
        } else {
            const UIDList items = selected.Items();
            // Tagging comes first because the update works from the frames' tags; the other way
            // round, the frames would be filled from their former tags or not at all.
            code = utils->TagPageItems(items, dataSource, field, record.GetKey());
            if (code == kSuccess)
                code = utils->UpdatePageItems(items);
        }
        // Both branches end here with their code. Returning now skips MarkSucceeded, so the
        // sequence ends without being marked.
        if (code != kSuccess) {
            message = ErrorUtils::PMGetErrorString(code);
            return code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    // Lists each key once, in the order of its first tag, frames before text. Tags of other data
    // sources are passed over.
    std::vector<PMString> GetSelectedKeys(const PMString& dataSource) const override {
        std::vector<PMString> keys;
        VisitTags(SelectionOf(Boss()).Scope(), [&](const PMString& source, const PMString& key) {
            if (source == dataSource && std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        });
        return keys;
    }

    // Looks through the whole document, not the present selection, and selects the first match.
    // Frames are tried before text, so a field placed in both selects the frame. False means that
    // no placement was found or the selecting itself failed.
    bool SelectPlacedField(const PMString& dataSource, const PMString& key, const PMString& field) override {
        const SelectionOf selected(Boss());
        if (!selected.selection)
            return false;
        const TagScope scope = DocumentScope(selected.document);
        for (const UIDRef& frame : scope.frames) {
            const auto data = Instantiate<IQVFrameTagData>(frame);
            const FrameTag tag = data ? data->GetTag() : FrameTag();
            // The kind is tested along with the names so that an untagged frame cannot match a
            // search with empty names.
            if (tag.kind != FrameTagKind::None && tag.dataSource == dataSource && tag.key == key &&
                tag.field == field)
                return selected.selection->SelectPageItems({frame.uid});
        }
        const auto tags = QueryUtils<IQVTextTagUtils>();
        for (const auto& [story, range] : scope.stories) {
            for (const auto& tag :
                 tags ? tags->GetTagsInRange(story, range) : std::vector<InterfacePtr<IQVTextTag>>()) {
                if (tag->GetDataSourceName() == dataSource && tag->GetKey() == key &&
                    tag->GetFieldName() == field)
                    return selected.selection->SelectText(story.uid, tag->GetRange());
            }
        }
        return false;
    }
};

class RecordSuite final : public CPMUnknown<IQVRecordSuite> {
public:
    using CPMUnknown::CPMUnknown;

    // A tag of any data source counts, and the walk goes over all tags even after the first is
    // found.
    bool HasLinkedContent() const override {
        bool linked = false;
        VisitTags(SelectionOf(Boss()).Scope(), [&](const PMString&, const PMString&) { linked = true; });
        return linked;
    }

    // Updates whole items for a selection of page items, but no more than the selected range for
    // text.
    ErrorCode UpdateFromRecords(UpdateCount* count) override {
        const SelectionOf selected(Boss());
        const auto utils = QueryUtils<IQVCoreUtils>();
        if (!utils)
            return kFailure;
        if (selected.Kind() == SelectionKind::PageItems)
            return utils->UpdatePageItems(selected.Items(), count);
        if (selected.Kind() == SelectionKind::Text)
            return utils->UpdateText(selected.Story(), selected.selection->GetTextRange(), count);
        // Nothing to update is no error, but the count is not written on this path, so the caller
        // has to set it beforehand.
        return kSuccess;
    }
};

} // namespace

QV_REGISTER_IMPLEMENTATION(DataSourceSuite, IQVDataSourceSuite, kDataSourceSuiteImpl)
QV_REGISTER_IMPLEMENTATION(RecordSuite, IQVRecordSuite, kRecordSuiteImpl)

} // namespace core
