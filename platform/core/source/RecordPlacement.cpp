// Which fields of a data source's records page items show, worked out again from the documents' tags
// whenever they or the records changed.
#include "core/api/IQVRecordSet.h"
#include "source/DataSource.h"
#include "tags/Placement.h"

#include <algorithm>
#include <tuple>

namespace core {
namespace {

/// A record's field as placed, and how many page items show it.
using Shown = std::tuple<const IQVRecord*, int32, int32>;

/// Clears what the records showed, and answers it.
std::vector<Shown> ClearPlacement(const std::vector<InterfacePtr<IQVRecord>>& records) {
    std::vector<Shown> shown;
    for (const auto& record : records) {
        for (int32 field = 0; field < record->GetFieldCount(); ++field) {
            const FieldPlacement placement = record->GetFieldPlacement(field);
            if (!placement.placed)
                continue;
            shown.emplace_back(record.get(), field, placement.count);
            record->SetFieldPlacement(field, FieldPlacement());
        }
        record->SetMark(RecordMark::Placed, false);
    }
    return shown;
}

} // namespace

void DataSource::RefreshPlacement() {
    const InterfacePtr<IQVRecordSet> records(Boss());
    if (!records)
        return;
    const Placement& placement = CurrentPlacement();
    const auto all = records->Records();
    // Asked before each look at a view's items: unchanged, it answers without copying anything.
    if (placementStamp_.changeCount == placement.changeCount && placementStamp_.generation == generation_ &&
        placementStamp_.records == all.data() && placementStamp_.recordCount == all.size() &&
        placementStamp_.name == name_)
        return;
    PlacementStamp stamp{placement.changeCount, generation_, all.data(), all.size(), name_};

    std::vector<Shown> before = ClearPlacement(placed_);
    placed_.clear();
    std::vector<Shown> after;
    if (const auto tagged = placement.counts.find(name_); tagged != placement.counts.end()) {
        // The first record of a key is the one that tags of the key show, as a look-up finds it.
        std::unordered_map<PMString, IQVRecord*> byKey;
        byKey.reserve(all.size());
        for (const auto& record : all)
            byKey.try_emplace(record->GetKey(), record.get());
        for (const auto& [key, fields] : tagged->second) {
            const auto found = byKey.find(key);
            if (found == byKey.end())
                continue;
            IQVRecord* record = found->second;
            bool shown = false;
            for (const auto& [field, count] : fields) {
                const int32 index = record->GetFieldIndex(field);
                if (index < 0)
                    continue;
                record->SetFieldPlacement(index, {true, count, FieldPlacementKind::Text});
                after.emplace_back(record, index, count);
                shown = true;
            }
            if (shown) {
                record->SetMark(RecordMark::Placed, true);
                placed_.push_back(InterfacePtr<IQVRecord>::Share(record));
            }
        }
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Views that choose records by their placement compute again.
    if (before != after)
        ++generation_;
    stamp.generation = generation_;
    placementStamp_ = stamp;
}

} // namespace core
