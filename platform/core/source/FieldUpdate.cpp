// Bringing the places of one field of one record in a document up to date.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/Commands.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "source/DataSource.h"
#include "tags/TagScope.h"

namespace core {

// Looks for tags that match the data source's name, the key and the field, first on frames and
// then in text, and updates each place within one sequence. The first error ends the work without
// marking the sequence as succeeded and leaves count untouched.
ErrorCode DataSourceScriptData::UpdateFieldInDocument(IDataBase* document, const PMString& key,
                                                      const PMString& field, UpdateCount* count) {
    const InterfacePtr<IQVDataSourceState> source(Boss());
    const auto utils = QueryUtils<IQVCoreUtils>();
    const auto tags = QueryUtils<IQVTextTagUtils>();
    if (!source || !utils || !tags || !document)
        return kFailure;
    const PMString& name = source->GetName();
    const TagScope scope = DocumentScope(document);
    UpdateCount made;
    AbortableSequence sequence("Update field");
    for (const UIDRef& frame : scope.frames) {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        // A frame without tag data gets a default tag, so the comparison needs no null check.
        const FrameTag tag = data ? data->GetTag() : FrameTag();
        if (tag.kind == FrameTagKind::None || tag.dataSource != name || tag.key != key || tag.field != field)
            continue;
        if (const ErrorCode code = utils->UpdateFrameFromField(frame))
            return code;
        ++made.updated;
    }
    for (const auto& [story, range] : scope.stories) {
        const auto found = tags->GetTagsInRange(story, range);
        // Last first, so that the tags still to do stay where they were read.
        for (auto tag = found.rbegin(); tag != found.rend(); ++tag) {
            if ((*tag)->GetDataSourceName() != name || (*tag)->GetKey() != key ||
                (*tag)->GetFieldName() != field)
                continue;
            const TextRange at = (*tag)->GetRange();
            // The new text may differ in length: nine characters in place of four at position 10
            // move what follows by five, while a tag at 3, still to be done, keeps its range.
            if (const ErrorCode code = utils->UpdateTextFromField(story, at.start, at.Length()))
                return code;
            ++made.updated;
        }
    }
    // Reached when no update failed, including when no place matched.
    sequence.MarkSucceeded();
    if (count)
        *count = made;
    return kSuccess;
}

} // namespace core
