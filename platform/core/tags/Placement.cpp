#include "tags/Placement.h"

#include "core/api/IQVFrameTagData.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "tags/TagMarkers.h"
#include "tags/TagScope.h"

#include <optional>

namespace core {
namespace {

void Count(PlacementCounts& counts, const PMString& dataSource, const PMString& key, const PMString& field) {
    if (!dataSource.empty() && !field.empty())
        ++counts[dataSource][key][field];
}

void CountDocument(IDataBase* document, PlacementCounts& counts) {
    const TagScope scope = DocumentScope(document);
    for (const UIDRef& frame : scope.frames) {
        const auto data = Instantiate<IQVFrameTagData>(frame);
        const FrameTag tag = data ? data->GetTag() : FrameTag();
        if (FilledByField(tag.kind))
            Count(counts, tag.dataSource, tag.key, tag.field);
    }
    for (const auto& [story, range] : scope.stories) { // whole stories
        const auto markers = Instantiate<ITextMarkers>(story);
        if (!markers)
            continue;
        for (const MarkedTag& tag : ReadTags(markers->GetMarkers())) {
            if (FilledByField(tag.data.kind))
                Count(counts, tag.data.dataSource, tag.data.key, tag.data.field);
        }
    }
}

} // namespace

const Placement& CurrentPlacement() {
    static std::optional<Placement> current;
    const uint64 changes = CmdUtils::GetChangeCount();
    if (current && current->changeCount == changes)
        return *current;
    current.emplace();
    current->changeCount = changes;
    if (const auto documents = QuerySessionInterface<IDocumentList>()) {
        for (int32 i = 0; i < documents->GetDocCount(); ++i)
            CountDocument(documents->GetNthDoc(i), current->counts);
    }
    return *current;
}

} // namespace core
