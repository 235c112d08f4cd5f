#pragma once
// The frames of a pagination rule in a document, and what the rule's actions make of them for one record.

#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVRecord.h"
#include "host/api/Database.h"
#include "host/api/Geometry.h"
#include "pagination/api/QVPaginationRuleAction.h"

#include <vector>

namespace pagination {

struct RuleFrame {
    UIDRef item;
    UID page;
    PMRect bounds; ///< in the page's coordinates
    PMString text;
    std::vector<QVPaginationRuleAction> actions;
    std::optional<ViewFilter> filter;
};

struct Rule {
    std::vector<RuleFrame> frames; ///< in the document's order
    PMRect bounds;                 ///< of all its frames, in their page's coordinates
};

/// The text frames of the document whose rule attribute names the rule (without regard to case); no
/// frames when none does.
Rule FindRule(IDataBase* document, const PMString& name);

/// What one record gets: the frames to copy, back to front, or none at all.
struct RecordPlan {
    bool ignored = false;
    bool keepWithNext = false;
    std::vector<const RuleFrame*> frames;
};

/// Applies the actions of every frame of the rule whose condition holds for the record.
RecordPlan PlanRecord(const Rule& rule, const IQVRecord& record);

/// Whether the record meets a frame's filter, tested as a view tests its records: all conditions or any
/// one, texts with or without case; a filter that is off or has no conditions lets every record through.
bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record);

/// Whether an action's condition holds for the record; a field the record lacks counts as empty, and an
/// unknown comparison never holds.
bool ConditionHolds(const QVPaginationRuleAction& action, const IQVRecord& record);

} // namespace pagination
