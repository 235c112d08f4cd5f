#include "engine/RuleFrames.h"

#include "core/api/IQVDataSourceViewList.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

#include <algorithm>

namespace pagination {
namespace {

/// Collects the rule's text frames under an item, depth first in child order.
void Collect(IDataBase* document, UID page, UID item, const PMString& name, Rule& rule) {
    const UIDRef ref{document, item};
    const auto hierarchy = Instantiate<IHierarchy>(ref);
    if (!hierarchy)
        return;
    const auto frame = Instantiate<ITextFrame>(ref);
    const auto records = Instantiate<IQVPaginationRuleActionList>(ref);
    if (frame && records && records->GetAttribute(kRuleNameAttribute).EqualsIgnoringCase(name)) {
        const auto geometry = Instantiate<IGeometry>(ref);
        const auto story = Instantiate<ITextModel>({document, frame->GetStoryUID()});
        RuleFrame each{ref, page, {}, story ? story->GetText() : PMString(), {}, records->GetFilter()};
        each.bounds = PageItemUtils::InnerToArbitraryParentMatrix(ref, page).Transform(geometry->GetBounds());
        for (const auto& record : records->GetAll()) {
            if (!record.IsAttribute())
                each.actions.push_back(record);
        }
        rule.bounds = rule.frames.empty() ? each.bounds : rule.bounds.Union(each.bounds);
        rule.frames.push_back(std::move(each));
    }
    for (int32 index = 0; index < hierarchy->GetChildCount(); ++index)
        Collect(document, page, hierarchy->GetChildUID(index), name, rule);
}

PMString FieldText(const IQVRecord& record, const PMString& field) {
    const int32 index = record.GetFieldIndex(field);
    return index < 0 ? PMString() : PMString(record.GetFieldText(index));
}

/// Numbers compare as numbers, other texts by their units; answers less than, equal to or more than 0.
int Compare(const PMString& left, const PMString& right) {
    const auto a = left.ToDouble();
    const auto b = right.ToDouble();
    if (a && b)
        return *a < *b ? -1 : (*a > *b ? 1 : 0);
    return left < right ? -1 : (right < left ? 1 : 0);
}

} // namespace

bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record) {
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    return !views || views->MeetsFilter(filter, record);
}

Rule FindRule(IDataBase* document, const PMString& name) {
    Rule rule;
    const auto pages = Instantiate<IPageList>({document, document->GetRootUID()});
    if (!pages || name.empty())
        return rule;
    for (int32 index = 0; index < pages->GetPageCount(); ++index) {
        const UID page = pages->GetNthPageUID(index);
        const auto hierarchy = Instantiate<IHierarchy>({document, page});
        for (int32 child = 0; hierarchy && child < hierarchy->GetChildCount(); ++child)
            Collect(document, page, hierarchy->GetChildUID(child), name, rule);
    }
    return rule;
}

bool ConditionHolds(const QVPaginationRuleAction& action, const IQVRecord& record) {
    namespace C = RuleConditions;
    const PMString text = FieldText(record, action.fieldName);
    const PMString& key = action.conditionKey;
    if (key == PMString(C::kIsEmpty))
        return text.empty();
    if (key == PMString(C::kIsNotEmpty))
        return !text.empty();
    if (key == PMString(C::kEquals))
        return Compare(text, action.value) == 0;
    if (key == PMString(C::kNotEquals))
        return Compare(text, action.value) != 0;
    if (key == PMString(C::kContains))
        return text.Contains(action.value);
    if (key == PMString(C::kDoesNotContain))
        return !text.Contains(action.value);
    if (key == PMString(C::kGreaterThan))
        return Compare(text, action.value) > 0;
    if (key == PMString(C::kLessThan))
        return Compare(text, action.value) < 0;
    return false;
}

RecordPlan PlanRecord(const Rule& rule, const IQVRecord& record) {
    RecordPlan plan;
    std::vector<const RuleFrame*> back, middle, front;
    for (const RuleFrame& frame : rule.frames) {
        bool placed = !frame.filter || MeetsFilter(*frame.filter, record);
        int layer = 0; // -1 back, 0 as it is, 1 front
        for (const auto& action : frame.actions) {
            const bool holds = ConditionHolds(action, record);
            switch (static_cast<RuleActionKind>(action.kind)) {
            case RuleActionKind::Ignore:
                plan.ignored = plan.ignored || holds;
                break;
            case RuleActionKind::Delete:
            case RuleActionKind::Hide:
                placed = placed && !holds;
                break;
            case RuleActionKind::Show:
                placed = placed && holds;
                break;
            case RuleActionKind::BringToFront:
                layer = holds ? 1 : layer;
                break;
            case RuleActionKind::SendToBack:
                layer = holds ? -1 : layer;
                break;
            case RuleActionKind::KeepWithNext:
                plan.keepWithNext = plan.keepWithNext || holds;
                break;
            default:
                break;
            }
        }
        if (placed)
            (layer < 0 ? back : layer > 0 ? front : middle).push_back(&frame);
    }
    plan.frames = std::move(back);
    plan.frames.insert(plan.frames.end(), middle.begin(), middle.end());
    plan.frames.insert(plan.frames.end(), front.begin(), front.end());
    return plan;
}

} // namespace pagination
