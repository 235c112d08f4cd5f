// Tying document content to fields and bringing it up to date from the records.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"
#include "tags/RecordLookup.h"
#include "tags/TagMarkers.h"
#include "tags/TagScope.h"

#include <unordered_set>

namespace core {
namespace {

/// Updates the tags of one story that lie in a range; last first, so that the positions of the tags
/// still to do stay as they were read.
/// Which tags an update takes: all, or those of one data source.
struct SourceFilter {
    // Both pointers are borrowed and must outlive the update. A null pointer sets no limit, but a
    // set without entries takes no tag at all.
    const PMString* dataSource = nullptr;
    const std::unordered_set<PMString>* keys = nullptr;
    bool Takes(const PMString& name, const PMString& key) const {
        return (!dataSource || *dataSource == name) && (!keys || keys->contains(key));
    }
};

// A tag belongs to the range by its start alone, and both ends count. With a range of 10 to 20, a
// tag that starts at 20 is taken and replaced in full, while one that runs from 8 to 15 is left
// alone.
ErrorCode UpdateStory(const UIDRef& story, const TextRange& range, RecordLookup& lookup, UpdateCount& count,
                      SourceFilter filter) {
    const auto markers = Instantiate<ITextMarkers>(story);
    if (!markers)
        return kSuccess;
    const auto tags = ReadTags(markers->GetMarkers());
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
        if (tag->range.start < range.start || tag->range.start > range.end)
            continue;
        if (!FilledByField(tag->data.kind) || !tag->data.mayUpdate ||
            !filter.Takes(tag->data.dataSource, tag->data.key))
            continue;
        IQVRecordField field;
        // A field that can't be found is counted and its text stays as it was. It doesn't end the
        // run, so one missing record can't block the tags that remain.
        if (lookup.FindField(tag->data.dataSource, tag->data.key, tag->data.field, field) != kSuccess) {
            ++count.failed;
            continue;
        }
        const PMString text = field.GetText();
        const auto model = Instantiate<ITextModel>(story);
        // Text that already matches is not written again and counts neither as updated nor as
        // failed.
        if (model && model->GetText(tag->range) == text)
            continue;
        if (const ErrorCode code = ReplaceTagText(story, *tag, text))
            return code;
        ++count.updated;
    }
    return kSuccess;
}

// Handles the tag of the frame itself, which stands for the whole text of the frame's story.
// Frames that have no text, may not update or fall outside the filter count as success without
// touching the counters.
ErrorCode UpdateFrame(const UIDRef& frame, RecordLookup& lookup, UpdateCount& count,
                      SourceFilter filter = {}) {
    const auto data = Instantiate<IQVFrameTagData>(frame);
    const FrameTag tag = data ? data->GetTag() : FrameTag();
    const auto textFrame = Instantiate<ITextFrame>(frame);
    if (!textFrame || !FilledByField(tag.kind) || !tag.mayUpdate || !filter.Takes(tag.dataSource, tag.key))
        return kSuccess;
    IQVRecordField field;
    if (lookup.FindField(tag.dataSource, tag.key, tag.field, field) != kSuccess) {
        ++count.failed;
        return kSuccess;
    }
    // The frame gives only the UID of its story, so the reference is completed with the frame's
    // own database.
    const auto model = Instantiate<ITextModel>({frame.database, textFrame->GetStoryUID()});
    if (!model)
        return kSuccess;
    const PMString text = field.GetText();
    // The comparison covers the entire story, since the replacement below also runs from 0 to its
    // full length.
    if (model->GetText() == text)
        return kSuccess;
    if (const ErrorCode code = model->Replace({0, model->GetLength()}, text))
        return code;
    ++count.updated;
    return kSuccess;
}

/// Frames first, then the stories, so that a frame's own tag is written before the tags of its text.
ErrorCode UpdateScope(const TagScope& scope, UpdateCount& count, SourceFilter filter = {},
                      const RecordOrder* order = nullptr) {
    // One look-up serves all frames and stories of the scope. The order is handed over before the
    // first search, so that every tag is resolved under it.
    RecordLookup lookup;
    if (order)
        lookup.SetOrder(order->dataSource, order->keys);
    AbortableSequence sequence("Update links");
    for (const UIDRef& frame : scope.frames) {
        if (const ErrorCode code = UpdateFrame(frame, lookup, count, filter))
            return code;
    }
    for (const auto& [story, range] : scope.stories) {
        if (const ErrorCode code = UpdateStory(story, range, lookup, count, filter))
            return code;
    }
    // Reached only when no write returned an error. Failed look-ups don't prevent it: a run with
    // count.failed above zero still ends as a success, and callers must read the count to notice.
    sequence.MarkSucceeded();
    return kSuccess;
}

/// Renames a field in the scope's tags of a data source, frames' and text's alike.
ErrorCode RenameField(const TagScope& scope, const PMString& dataSource, const PMString& from,
                      const PMString& to, int32* renamed) {
    // Counted locally and handed out only at the end, so the caller's number stays untouched when
    // an error stops the renaming halfway.
    int32 changed = 0;
    AbortableSequence sequence("Rename field");
    for (const UIDRef& frame : scope.frames) {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        FrameTag tag = data ? data->GetTag() : FrameTag();
        // Tags of any kind but None are renamed, including those that may not update: the
        // reference to the field changes, not the text shown.
        if (tag.kind == FrameTagKind::None || tag.dataSource != dataSource || tag.field != from)
            continue;
        tag.field = to;
        if (const ErrorCode code = data->SetTag(tag))
            return code;
        ++changed;
    }
    for (const auto& [story, range] : scope.stories) {
        const auto markers = Instantiate<ITextMarkers>(story);
        if (!markers)
            continue;
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            if (tag.data.dataSource != dataSource || tag.data.field != from)
                continue;
            // Works on a copy of the tag's data, so that key, kind and the other settings are
            // written back unchanged with the new field name. The start marker carries this data,
            // so it alone is replaced, at the position where it was read. No text moves, and the
            // positions of the other tags stay valid.
            TextTagData data = tag.data;
            data.field = to;
            if (const ErrorCode code =
                    markers->ChangeMarker(tag.startMarker, tag.range.start, EncodeStart(data)))
                return code;
            ++changed;
        }
    }
    sequence.MarkSucceeded();
    if (renamed)
        *renamed = changed;
    return kSuccess;
}

// Takes the counts by reference on purpose. Callers pass the update's result and its counts in one
// call, and the arguments may be evaluated in either order; through the reference, the counts are
// read only after the update has run. They are handed over on failure too, and then tell how far
// it came.
ErrorCode Reported(ErrorCode code, const UpdateCount& made, UpdateCount* count) {
    if (count)
        *count = made;
    return code;
}

class CoreUtils final : public CPMUnknown<IQVCoreUtils> {
public:
    using CPMUnknown::CPMUnknown;

    // Inserts the field's present text and then ties a tag to it. Everything that can be refused
    // beforehand, from the position to the look-up, is checked before the story is changed.
    ErrorCode InsertFieldTag(const UIDRef& story, int32 position, const PMString& dataSource,
                             const PMString& key, const PMString& fieldName, TagKind kind,
                             TextRange* inserted) override {
        const auto model = Instantiate<ITextModel>(story);
        const auto tags = QueryUtils<IQVTextTagUtils>();
        if (!model || !tags)
            return kObjectDeletedError;
        // A position equal to the length is valid and appends at the end of the story.
        if (position < 0 || position > model->GetLength())
            return kInvalidParameterError;
        RecordLookup lookup(true);
        IQVRecordField field;
        if (const ErrorCode code = lookup.FindField(dataSource, key, fieldName, field))
            return code;
        const PMString text = field.GetText();
        // The range the text will take once inserted: four characters placed at 5 give 5 to 9. A
        // field without text gives a range of no length at the position.
        const TextRange range{position, position + static_cast<int32>(text.size())};
        AbortableSequence sequence("Insert field");
        // The text has to be in the story before the tag is created, because the tag's range
        // covers it.
        if (const ErrorCode code = model->Replace({position, position}, text))
            return code;
        TextTagData data;
        data.kind = kind;
        data.endKind = EndKindOf(kind);
        data.dataSource = dataSource;
        data.key = key;
        data.field = fieldName;
        if (const ErrorCode code = tags->CreateTag(story, range, data))
            return code;
        sequence.MarkSucceeded();
        if (inserted)
            *inserted = range;
        return kSuccess;
    }

    // Ties existing text to a field without looking the field up, so neither record nor field has
    // to exist yet, and the text stays as it is until an update. A length of zero is let through;
    // the kind stays at the default of TextTagData.
    ErrorCode CreateTextTag(const UIDRef& story, int32 start, int32 length, const PMString& dataSource,
                            const PMString& field, const PMString& key) override {
        const auto tags = QueryUtils<IQVTextTagUtils>();
        if (!tags)
            return kFailure;
        if (length < 0)
            return kInvalidParameterError;
        TextTagData data;
        data.dataSource = dataSource;
        data.field = field;
        data.key = key;
        return tags->CreateTag(story, {start, start + length}, data);
    }

    // Overwrites whatever tag an item had and leaves its text alone. The first item that can't
    // carry a tag ends the call before the sequence is marked as succeeded.
    ErrorCode TagPageItems(const UIDList& items, const PMString& dataSource, const PMString& field,
                           const PMString& key) override {
        AbortableSequence sequence("Tag frames");
        for (const UID item : items.uids) {
            const auto data = Instantiate<IQVFrameTagData>({items.database, item});
            if (!data)
                return kInvalidParameterError;
            if (const ErrorCode code = data->SetTag({FrameTagKind::Field, dataSource, key, field, true}))
                return code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    ErrorCode UpdateTextFromField(const UIDRef& story, int32 start, int32 length) override {
        const auto markers = Instantiate<ITextMarkers>(story);
        if (!markers)
            return kObjectDeletedError;
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            // Only a tag that starts exactly here counts. The first such tag decides the result,
            // even if it turns out to be one that isn't filled.
            if (tag.range.start != start)
                continue;
            (void)length; // the tag's own end counts: the text may have changed since the caller read it
            if (!FilledByField(tag.data.kind) || !tag.data.mayUpdate)
                return kSuccess;
            RecordLookup lookup(true);
            IQVRecordField field;
            if (const ErrorCode code =
                    lookup.FindField(tag.data.dataSource, tag.data.key, tag.data.field, field))
                return code;
            // Unlike the updates of a whole scope, this writes without first comparing the present
            // text.
            return ReplaceTagText(story, tag, field.GetText());
        }
        return kTagNotFoundError;
    }

    // UpdateFrame only counts a field it can't find and still returns success. With a single frame
    // the caller needs to know, so that count is turned into an error here. A frame that has
    // nothing to update remains a success.
    ErrorCode UpdateFrameFromField(const UIDRef& frame) override {
        RecordLookup lookup(true);
        UpdateCount count;
        const ErrorCode code = UpdateFrame(frame, lookup, count);
        return code != kSuccess ? code : count.failed ? kRecordNotFoundError : kSuccess;
    }

    ErrorCode UpdateDocument(IDataBase* document, UpdateCount* count) override {
        UpdateCount made;
        return Reported(UpdateScope(DocumentScope(document), made), made, count);
    }

    ErrorCode UpdatePage(const UIDRef& page, UpdateCount* count) override {
        UpdateCount made;
        return Reported(UpdateScope(PageScope(page), made), made, count);
    }

    ErrorCode UpdateText(const UIDRef& story, const TextRange& range, UpdateCount* count) override {
        UpdateCount made;
        const TagScope scope = TextScope(story, range);
        return Reported(UpdateScope(scope, made), made, count);
    }

    ErrorCode UpdatePageItems(const UIDList& items, UpdateCount* count) override {
        UpdateCount made;
        return Reported(UpdateScope(ItemsScope(items), made), made, count);
    }

    ErrorCode UpdateTextInOrder(const UIDRef& story, const TextRange& range, const RecordOrder& order,
                                UpdateCount* count) override {
        UpdateCount made;
        const TagScope scope = TextScope(story, range);
        // The empty filter takes tags of every data source; the order affects only how their
        // records are looked up.
        return Reported(UpdateScope(scope, made, {}, &order), made, count);
    }

    ErrorCode UpdatePageItemsInOrder(const UIDList& items, const RecordOrder& order,
                                     UpdateCount* count) override {
        UpdateCount made;
        return Reported(UpdateScope(ItemsScope(items), made, {}, &order), made, count);
    }

    ErrorCode UpdateDocumentFromSource(IDataBase* document, const PMString& dataSource,
                                       UpdateCount* count) override {
        UpdateCount made;
        // Only the data source is set in the filter; its keys stay null, so all records of that
        // source are taken.
        return Reported(UpdateScope(DocumentScope(document), made, {&dataSource}), made, count);
    }

    ErrorCode UpdateTextFromSource(const UIDRef& story, const TextRange& range, const PMString& dataSource,
                                   UpdateCount* count) override {
        UpdateCount made;
        const TagScope scope = TextScope(story, range);
        return Reported(UpdateScope(scope, made, {&dataSource}), made, count);
    }

    ErrorCode UpdateDocumentRecords(IDataBase* document, const PMString& dataSource,
                                    const std::vector<PMString>& keys, UpdateCount* count) override {
        UpdateCount made;
        // The set lives until the update has returned, as the filter only points to it. Repeated
        // keys fall together. Without any keys nothing is updated, because the filter gets a set
        // that contains none rather than a null pointer.
        const std::unordered_set<PMString> wanted(keys.begin(), keys.end());
        return Reported(UpdateScope(DocumentScope(document), made, {&dataSource, &wanted}), made, count);
    }

    ErrorCode RenameFieldInDocument(IDataBase* document, const PMString& dataSource, const PMString& from,
                                    const PMString& to, int32* renamed) override {
        return RenameField(DocumentScope(document), dataSource, from, to, renamed);
    }

    ErrorCode RenameFieldInItems(const UIDList& items, const PMString& dataSource, const PMString& from,
                                 const PMString& to, int32* renamed) override {
        return RenameField(ItemsScope(items), dataSource, from, to, renamed);
    }

    // Points the tags of a data source at the given record and fills them from it directly,
    // without a look-up. Every matching tag gets the new key, but only those that are filled by a
    // field and may update get new text.
    ErrorCode FillTags(const UIDList& items, const PMString& dataSource, IQVRecord& record) override {
        const TagScope scope = ItemsScope(items);
        AbortableSequence sequence("Fill tags");
        // Answers false and leaves the text alone when the record lacks the field. The tag then
        // has the new key but keeps showing its old text, whereas a field that exists but is blank
        // does clear it.
        const auto fieldText = [&record](const PMString& name, PMString& text) {
            const int32 index = record.GetFieldIndex(name);
            if (index >= 0)
                text = PMString(record.GetFieldText(index));
            return index >= 0;
        };
        for (const UIDRef& frame : scope.frames) {
            const auto data = Instantiate<IQVFrameTagData>(frame);
            FrameTag tag = data ? data->GetTag() : FrameTag();
            if (tag.kind == FrameTagKind::None || tag.dataSource != dataSource)
                continue;
            tag.key = record.GetKey();
            if (const ErrorCode code = data->SetTag(tag))
                return code;
            const auto textFrame = Instantiate<ITextFrame>(frame);
            const auto model = textFrame ? Instantiate<ITextModel>({frame.database, textFrame->GetStoryUID()})
                                         : InterfacePtr<ITextModel>();
            PMString text;
            if (model && FilledByField(tag.kind) && tag.mayUpdate && fieldText(tag.field, text)) {
                if (const ErrorCode code = model->Replace({0, model->GetLength()}, text))
                    return code;
            }
        }
        for (const auto& [story, range] : scope.stories) {
            const auto markers = Instantiate<ITextMarkers>(story);
            if (!markers)
                continue;
            const auto tags = ReadTags(markers->GetMarkers());
            // Goes from the last tag to the first, since replacing text shifts what follows it and
            // the ranges were read only once.
            for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
                if (tag->data.dataSource != dataSource)
                    continue;
                TextTagData data = tag->data;
                data.key = record.GetKey();
                // The marker is looked up again for its current position, because text may have
                // been replaced since the tags were read. A marker that is gone is passed over.
                const TextMarker* start = markers->FindMarker(tag->startMarker);
                if (!start)
                    continue;
                if (const ErrorCode code =
                        markers->ChangeMarker(tag->startMarker, start->position, EncodeStart(data)))
                    return code;
                PMString text;
                if (FilledByField(data.kind) && data.mayUpdate && fieldText(data.field, text)) {
                    if (const ErrorCode code = ReplaceTagText(story, *tag, text))
                        return code;
                }
            }
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    // The start alone identifies the tag. Any error, including a missing tag, comes back as false.
    bool RemoveTextLink(const UIDRef& story, int32 start, int32 /*length*/) override {
        const auto tags = QueryUtils<IQVTextTagUtils>();
        return tags && tags->RemoveTag(story, start) == kSuccess;
    }

    ErrorCode RemoveFrameLink(const UIDRef& frame) override {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        if (!data || !data->IsTagged())
            return kTagNotFoundError;
        return data->SetTag({});
    }

    // Starts from the frame's present tag, so that its permission to update survives the change.
    ErrorCode RetagFrame(const UIDRef& frame, FrameTagKind kind, const PMString& dataSource,
                         const PMString& key, const PMString& field) override {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        if (!data)
            return kObjectDeletedError;
        FrameTag tag = data->GetTag();
        // None would make SetTag clear the stored tag, so it is replaced by Field; removing a tag
        // is left to RemoveFrameLink.
        tag.kind = kind == FrameTagKind::None ? FrameTagKind::Field : kind;
        tag.dataSource = dataSource;
        tag.key = key;
        tag.field = field;
        return data->SetTag(tag);
    }
};

QV_REGISTER_IMPLEMENTATION(CoreUtils, IQVCoreUtils, kCoreUtilsImpl)

} // namespace
} // namespace core
