#pragma once
// How a view's settings turn the records of its data source into items: the records it is limited to,
// the filter, a stable sort by the group fields and then the sort keys, and group items where a group
// value changes.

#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVViewItemList.h"

#include <span>

namespace core {

/// Whether a field's text meets a condition (the filter's letter-case rule applies to texts).
bool MeetsCondition(std::u16string_view text, ConditionOperator op, const PMString& value, bool matchCase);

/// Whether a record meets a filter, by its own fields' names: the view's test of each record.
bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record);

std::vector<ViewItem> ComputeViewItems(std::span<const InterfacePtr<IQVRecord>> records,
                                       const IQVFieldList& fields, const IQVDataSourceViewData& view);

} // namespace core
