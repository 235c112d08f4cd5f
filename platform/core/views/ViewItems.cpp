#include "views/ViewItems.h"

#include <algorithm>
#include <numeric>
#include <regex>
#include <unordered_map>

namespace core {
namespace {

std::optional<double> AsNumber(std::u16string_view text) {
    return text.empty() ? std::nullopt : PMString(text).ToDouble();
}

/// -1, 0 or 1: numbers as numbers when both are, texts by their code units otherwise.
int CompareTexts(std::u16string_view left, std::u16string_view right, bool matchCase) {
    const auto leftNumber = AsNumber(left);
    const auto rightNumber = AsNumber(right);
    if (leftNumber && rightNumber)
        return *leftNumber < *rightNumber ? -1 : (*leftNumber > *rightNumber ? 1 : 0);
    if (!matchCase) {
        const PMString a = PMString(left).ToLower();
        const PMString b = PMString(right).ToLower();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    return left < right ? -1 : (right < left ? 1 : 0);
}

bool Contains(std::u16string_view text, const PMString& value, bool matchCase) {
    if (matchCase)
        return text.find(value.view()) != std::u16string_view::npos;
    return PMString(text).ToLower().Contains(value.ToLower());
}

bool MatchesExpression(std::u16string_view text, const PMString& value, bool matchCase) {
    try {
        auto flags = std::regex::ECMAScript;
        if (!matchCase)
            flags |= std::regex::icase;
        const std::regex expression(value.ToUTF8(), flags);
        return std::regex_search(PMString(text).ToUTF8(), expression);
    } catch (const std::regex_error&) {
        return false; // an expression that does not compile matches nothing
    }
}

/// One condition ready for many records: its field's index and, for an expression, the compiled form.
struct PreparedCondition {
    int32 field = -1;
    const ViewCondition* condition = nullptr;
    std::optional<std::regex> expression;

    bool Meets(const IQVRecord& record, bool matchCase) const {
        if (field < 0)
            return false;
        const auto text = record.GetFieldText(field);
        if (!expression)
            return MeetsCondition(text, condition->op, condition->value, matchCase);
        return std::regex_search(PMString(text).ToUTF8(), *expression);
    }
};

std::vector<PreparedCondition> Prepare(const ViewFilter& filter, const IQVFieldList& fields) {
    std::vector<PreparedCondition> prepared;
    for (const ViewCondition& condition : filter.conditions) {
        PreparedCondition entry{fields.IndexOfField(condition.field), &condition, std::nullopt};
        if (condition.op == ConditionOperator::RegularExpression) {
            try {
                auto flags = std::regex::ECMAScript;
                if (!filter.matchCase)
                    flags |= std::regex::icase;
                entry.expression.emplace(condition.value.ToUTF8(), flags);
            } catch (const std::regex_error&) {
                entry.field = -1;
            }
        }
        prepared.push_back(std::move(entry));
    }
    return prepared;
}

bool Passes(const IQVRecord& record, const std::vector<PreparedCondition>& conditions,
            const ViewFilter& filter) {
    if (!filter.enabled || conditions.empty())
        return true;
    if (filter.match == ConditionMatch::Any)
        return std::any_of(conditions.begin(), conditions.end(),
                           [&](const auto& condition) { return condition.Meets(record, filter.matchCase); });
    return std::all_of(conditions.begin(), conditions.end(),
                       [&](const auto& condition) { return condition.Meets(record, filter.matchCase); });
}

/// The records a view starts from: those of its keys, in their order and each once, or all of them.
std::vector<IQVRecord*> BaseRecords(std::span<const InterfacePtr<IQVRecord>> records,
                                    const IQVDataSourceViewData& view) {
    std::vector<IQVRecord*> base;
    const auto& keys = view.GetRecordKeys();
    if (!keys) {
        base.reserve(records.size());
        for (const auto& record : records)
            base.push_back(record.get());
        return base;
    }
    std::unordered_map<PMString, IQVRecord*> byKey;
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        byKey[(*it)->GetKey()] = it->get();
    for (const PMString& key : *keys) {
        const auto found = byKey.find(key);
        if (found == byKey.end() || !found->second)
            continue;
        base.push_back(found->second);
        found->second = nullptr; // a repeated key adds nothing
    }
    return base;
}

/// A sort column: a field's index and its direction.
struct Column {
    int32 field;
    bool ascending;
};

/// A field's value prepared once per record, so that the sort compares without parsing.
struct SortValue {
    std::optional<double> number;
    PMString text; // lower case
};

int CompareValues(const SortValue& left, const SortValue& right) {
    if (left.number && right.number)
        return *left.number < *right.number ? -1 : (*left.number > *right.number ? 1 : 0);
    if (left.number != right.number)
        return left.number ? -1 : 1; // numbers before texts
    return left.text < right.text ? -1 : (right.text < left.text ? 1 : 0);
}

void StableSort(std::vector<IQVRecord*>& records, const std::vector<Column>& columns) {
    if (columns.empty() || records.size() < 2)
        return;
    const std::size_t width = columns.size();
    std::vector<SortValue> values(records.size() * width);
    for (std::size_t row = 0; row < records.size(); ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            const auto text = records[row]->GetFieldText(columns[column].field);
            values[row * width + column] = {AsNumber(text), PMString(text).ToLower()};
        }
    }
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        for (std::size_t column = 0; column < width; ++column) {
            const int compared = CompareValues(values[left * width + column], values[right * width + column]);
            if (compared != 0)
                return columns[column].ascending ? compared < 0 : compared > 0;
        }
        return false;
    });
    std::vector<IQVRecord*> sorted;
    sorted.reserve(records.size());
    for (const std::size_t index : order)
        sorted.push_back(records[index]);
    records = std::move(sorted);
}

ViewItem RecordItem(IQVRecord* record, int32 level) {
    return {ViewItemKind::Record, InterfacePtr<IQVRecord>::Share(record), record->GetKey(), level, 0};
}

} // namespace

bool MeetsCondition(std::u16string_view text, ConditionOperator op, const PMString& value, bool matchCase) {
    const bool ordering = op == ConditionOperator::Greater || op == ConditionOperator::GreaterOrEqual ||
                          op == ConditionOperator::Less || op == ConditionOperator::LessOrEqual;
    // Against a number, a text that is none (an empty field among them) is neither greater nor less.
    if (ordering && AsNumber(value.view()) && !AsNumber(text))
        return false;
    switch (op) {
    case ConditionOperator::Greater:
        return CompareTexts(text, value.view(), matchCase) > 0;
    case ConditionOperator::GreaterOrEqual:
        return CompareTexts(text, value.view(), matchCase) >= 0;
    case ConditionOperator::Less:
        return CompareTexts(text, value.view(), matchCase) < 0;
    case ConditionOperator::LessOrEqual:
        return CompareTexts(text, value.view(), matchCase) <= 0;
    case ConditionOperator::NotEqual:
        return CompareTexts(text, value.view(), matchCase) != 0;
    case ConditionOperator::Equal:
        return CompareTexts(text, value.view(), matchCase) == 0;
    case ConditionOperator::Contains:
        return Contains(text, value, matchCase);
    case ConditionOperator::DoesNotContain:
        return !Contains(text, value, matchCase);
    case ConditionOperator::RegularExpression:
        return MatchesExpression(text, value, matchCase);
    case ConditionOperator::IsEmpty:
        return text.empty();
    case ConditionOperator::IsNotEmpty:
        return !text.empty();
    }
    return false;
}

std::vector<ViewItem> ComputeViewItems(std::span<const InterfacePtr<IQVRecord>> records,
                                       const IQVFieldList& fields, const IQVDataSourceViewData& view) {
    std::vector<IQVRecord*> shown;
    if (view.GetPlacementFilter() != PlacementFilter::PlacedOnly) { // no record is placed in a document yet
        const ViewFilter& filter = view.GetFilter();
        const auto conditions = Prepare(filter, fields);
        for (IQVRecord* record : BaseRecords(records, view))
            if (Passes(*record, conditions, filter))
                shown.push_back(record);
    }

    std::vector<Column> groupColumns;
    std::vector<const PMString*> titles;
    for (const FieldGroup& group : view.GetGroups()) {
        if (const int32 field = fields.IndexOfField(group.field); field >= 0) {
            groupColumns.push_back({field, group.ascending});
            titles.push_back(&group.title);
        }
    }
    // Narrowed to a group: only its records, and only the group levels below it.
    const auto& path = view.GetDrillPath();
    const std::size_t drilled = std::min(path.size(), groupColumns.size());
    std::erase_if(shown, [&](const IQVRecord* record) {
        for (std::size_t level = 0; level < drilled; ++level)
            if (CompareTexts(record->GetFieldText(groupColumns[level].field), path[level].view(), false) != 0)
                return true;
        return false;
    });
    groupColumns.erase(groupColumns.begin(), groupColumns.begin() + static_cast<std::ptrdiff_t>(drilled));
    titles.erase(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(drilled));

    std::vector<Column> columns = groupColumns;
    for (const FieldGroup& group : view.GetGroups())
        if (const int32 field = fields.IndexOfField(group.sortField); field >= 0)
            columns.push_back({field, group.ascending});
    for (const ViewSortKey& key : view.GetSortKeys())
        if (const int32 field = fields.IndexOfField(key.field); field >= 0)
            columns.push_back({field, key.ascending});
    StableSort(shown, columns);

    std::vector<ViewItem> items;
    items.reserve(shown.size());
    if (groupColumns.empty()) {
        for (IQVRecord* record : shown)
            items.push_back(RecordItem(record, 0));
        return items;
    }
    std::vector<std::size_t> open; // the group item of each level
    const IQVRecord* previous = nullptr;
    const auto depth = static_cast<int32>(groupColumns.size());
    for (IQVRecord* record : shown) {
        int32 changed = 0;
        if (previous) {
            changed = depth;
            for (int32 level = 0; level < depth; ++level) {
                const int32 field = groupColumns[static_cast<std::size_t>(level)].field;
                if (CompareTexts(record->GetFieldText(field), previous->GetFieldText(field), false) != 0) {
                    changed = level;
                    break;
                }
            }
        }
        open.resize(static_cast<std::size_t>(changed));
        for (int32 level = changed; level < depth; ++level) {
            const PMString value(record->GetFieldText(groupColumns[static_cast<std::size_t>(level)].field));
            const PMString& title = *titles[static_cast<std::size_t>(level)];
            if (!open.empty())
                ++items[open.back()].childCount;
            open.push_back(items.size());
            items.push_back(
                {ViewItemKind::Group, {}, title.empty() ? value : title + PMString(" ") + value, level, 0});
        }
        ++items[open.back()].childCount;
        items.push_back(RecordItem(record, depth));
        previous = record;
    }
    return items;
}

} // namespace core
