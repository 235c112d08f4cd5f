#include "views/ViewItems.h"

#include "views/TextExpression.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <numeric>
#include <unordered_map>

namespace core {
namespace {

/// A field's text as a number, read as PMString::ToDouble reads it. Called for every record of a filter
/// or sort, so a short text is read in place: a number is ASCII, and any other character makes none.
std::optional<double> AsNumber(std::u16string_view text) {
    constexpr std::size_t kShort = 64;
    if (text.empty())
        return std::nullopt;
    // from_chars reads nothing that starts otherwise.
    if (std::u16string_view(u"0123456789+-.iInN").find(text.front()) == std::u16string_view::npos)
        return std::nullopt;
    if (text.size() > kShort)
        return PMString(text).ToDouble();
    std::array<char, kShort> bytes{};
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] >= 0x80)
            return std::nullopt;
        bytes[index] = static_cast<char>(text[index]);
    }
    const char* begin = bytes.data() + (bytes[0] == '+' ? 1 : 0);
    const char* end = bytes.data() + text.size();
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

/// Lower case as PMString::ToLower gives it, without the case tables for ASCII.
PMString LowerCase(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower) {
        if (unit >= 0x80)
            return PMString(text).ToLower();
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    }
    return PMString(std::move(lower));
}

/// -1, 0 or 1: numbers as numbers when both are, texts by their code units otherwise.
/// The same with the texts' numbers read already.
int CompareTexts(std::u16string_view left, std::optional<double> leftNumber, std::u16string_view right,
                 std::optional<double> rightNumber, bool matchCase) {
    if (leftNumber && rightNumber)
        return *leftNumber < *rightNumber ? -1 : (*leftNumber > *rightNumber ? 1 : 0);
    if (!matchCase) {
        const PMString a = PMString(left).ToLower();
        const PMString b = PMString(right).ToLower();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    return left < right ? -1 : (right < left ? 1 : 0);
}

int CompareTexts(std::u16string_view left, std::u16string_view right, bool matchCase) {
    return CompareTexts(left, AsNumber(left), right, AsNumber(right), matchCase);
}

bool Contains(std::u16string_view text, const PMString& value, bool matchCase) {
    if (matchCase)
        return text.find(value.view()) != std::u16string_view::npos;
    return PMString(text).ToLower().Contains(value.ToLower());
}

bool MatchesExpression(std::u16string_view text, const PMString& value, bool matchCase) {
    PMString message;
    const auto expression = TextExpression::Compile(value, matchCase, message);
    return expression && expression->Search(text); // an expression that does not compile matches nothing
}

bool MeetsPrepared(std::u16string_view text, ConditionOperator op, const PMString& value,
                   std::optional<double> valueNumber, bool matchCase);

/// One condition ready for many records: its field's index and, for an expression, the compiled form.
struct PreparedCondition {
    int32 field = -1;
    const ViewCondition* condition = nullptr;
    std::optional<double> number; ///< the condition's value as a number, read once
    std::optional<TextExpression> expression;

    bool Meets(const IQVRecord& record, bool matchCase) const {
        if (field < 0)
            return false;
        const auto text = record.GetFieldText(field);
        if (!expression)
            return MeetsPrepared(text, condition->op, condition->value, number, matchCase);
        return expression->Search(text);
    }
};

/// The filter's conditions prepared; indexOf answers a field name's index, or -1 for none.
template <typename IndexOf>
std::vector<PreparedCondition> Prepare(const ViewFilter& filter, IndexOf indexOf) {
    std::vector<PreparedCondition> prepared;
    for (const ViewCondition& condition : filter.conditions) {
        PreparedCondition entry{indexOf(condition.field), &condition, AsNumber(condition.value.view()),
                                std::nullopt};
        if (condition.op == ConditionOperator::RegularExpression) {
            PMString message;
            entry.expression = TextExpression::Compile(condition.value, filter.matchCase, message);
            if (!entry.expression)
                entry.field = -1; // checked when the filter is set; a stored one matches nothing
        }
        prepared.push_back(std::move(entry));
    }
    return prepared;
}

bool Passes(const IQVRecord& record, const std::vector<PreparedCondition>& conditions,
            const ViewFilter& filter) {
    if (!filter.enabled || conditions.empty())
        return true;
    if (filter.match == ConditionMatch::Any) {
        return std::any_of(conditions.begin(), conditions.end(),
                           [&](const auto& condition) { return condition.Meets(record, filter.matchCase); });
    }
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

/// The first column's value of a record as one integer that orders as the value does, beside the
/// record's row, so that the comparisons of a sort read neither the record nor the text: a number's bits
/// made to order as unsigned integers, or a text's rank among the column's distinct texts.
struct SortEntry {
    uint64 key = 0;
    uint32 row = 0;
    bool text = false;
};

uint64 NumberKey(double number) {
    const auto bits = std::bit_cast<uint64>(number == 0 ? 0.0 : number); // -0 equals 0
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

/// The rank of each text of the first column, by row; the distinct texts are sorted once each.
std::vector<uint32> TextRanks(const std::vector<SortValue>& values, std::size_t width, std::size_t rows) {
    std::unordered_map<std::u16string_view, uint32> ids;
    std::vector<std::u16string_view> distinct;
    std::vector<uint32> idOfRow(rows, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        const SortValue& value = values[row * width];
        if (value.number)
            continue;
        const auto [found, added] = ids.try_emplace(value.text.view(), static_cast<uint32>(distinct.size()));
        if (added)
            distinct.push_back(found->first);
        idOfRow[row] = found->second;
    }
    std::vector<uint32> order(distinct.size());
    std::iota(order.begin(), order.end(), uint32{0});
    std::sort(order.begin(), order.end(),
              [&](uint32 left, uint32 right) { return distinct[left] < distinct[right]; });
    std::vector<uint32> rankOfId(distinct.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        rankOfId[order[rank]] = static_cast<uint32>(rank);
    for (uint32& id : idOfRow)
        id = distinct.empty() ? 0 : rankOfId[id];
    return idOfRow;
}

void StableSort(std::vector<IQVRecord*>& records, const std::vector<Column>& columns) {
    if (columns.empty() || records.size() < 2)
        return;
    const std::size_t width = columns.size();
    const std::size_t rows = records.size();
    std::vector<SortValue> values(rows * width);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            // A number compares as a number, so only a text needs its lower case.
            const auto text = records[row]->GetFieldText(columns[column].field);
            SortValue& value = values[row * width + column];
            value.number = AsNumber(text);
            if (!value.number)
                value.text = LowerCase(text);
        }
    }
    const std::vector<uint32> ranks = TextRanks(values, width, rows);
    std::vector<SortEntry> entries(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const SortValue& value = values[row * width];
        entries[row] = value.number ? SortEntry{NumberKey(*value.number), static_cast<uint32>(row), false}
                                    : SortEntry{ranks[row], static_cast<uint32>(row), true};
    }
    const auto compare = [&](const SortEntry& left, const SortEntry& right) {
        int compared = 0;
        if (left.text != right.text) {
            compared = left.text ? 1 : -1; // numbers before texts
        } else if (left.key != right.key) {
            compared = left.key < right.key ? -1 : 1;
        }
        if (compared != 0)
            return columns[0].ascending ? compared < 0 : compared > 0;
        for (std::size_t column = 1; column < width; ++column) {
            compared = CompareValues(values[left.row * width + column], values[right.row * width + column]);
            if (compared != 0)
                return columns[column].ascending ? compared < 0 : compared > 0;
        }
        return false;
    };
    std::stable_sort(entries.begin(), entries.end(), compare);
    std::vector<IQVRecord*> sorted;
    sorted.reserve(rows);
    for (const SortEntry& entry : entries)
        sorted.push_back(records[entry.row]);
    records = std::move(sorted);
}

ViewItem RecordItem(IQVRecord* record, int32 level) {
    return {ViewItemKind::Record, InterfacePtr<IQVRecord>::Share(record), record->GetKey(), level, 0};
}

} // namespace

bool MeetsCondition(std::u16string_view text, ConditionOperator op, const PMString& value, bool matchCase) {
    return MeetsPrepared(text, op, value, AsNumber(value.view()), matchCase);
}

namespace {

bool MeetsPrepared(std::u16string_view text, ConditionOperator op, const PMString& value,
                   std::optional<double> valueNumber, bool matchCase) {
    const bool ordering = op == ConditionOperator::Greater || op == ConditionOperator::GreaterOrEqual ||
                          op == ConditionOperator::Less || op == ConditionOperator::LessOrEqual;
    const bool comparing = ordering || op == ConditionOperator::NotEqual || op == ConditionOperator::Equal;
    // Built in two steps: GCC's -O3 otherwise takes the empty optional's value for uninitialised.
    std::optional<double> textNumber;
    if (comparing)
        textNumber = AsNumber(text);
    // Against a number, a text that is none (an empty field among them) is neither greater nor less.
    if (ordering && valueNumber && !textNumber)
        return false;
    const auto compare = [&] { return CompareTexts(text, textNumber, value.view(), valueNumber, matchCase); };
    switch (op) {
    case ConditionOperator::Greater:
        return compare() > 0;
    case ConditionOperator::GreaterOrEqual:
        return compare() >= 0;
    case ConditionOperator::Less:
        return compare() < 0;
    case ConditionOperator::LessOrEqual:
        return compare() <= 0;
    case ConditionOperator::NotEqual:
        return compare() != 0;
    case ConditionOperator::Equal:
        return compare() == 0;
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

} // namespace

bool MeetsFilter(const ViewFilter& filter, const IQVRecord& record) {
    return Passes(record, Prepare(filter, [&](const PMString& name) { return record.GetFieldIndex(name); }),
                  filter);
}

std::vector<ViewItem> ComputeViewItems(std::span<const InterfacePtr<IQVRecord>> records,
                                       const IQVFieldList& fields, const IQVDataSourceViewData& view) {
    std::vector<IQVRecord*> shown;
    {
        const ViewFilter& filter = view.GetFilter();
        const auto conditions =
            Prepare(filter, [&](const PMString& name) { return fields.IndexOfField(name); });
        const PlacementFilter placement = view.GetPlacementFilter();
        for (IQVRecord* record : BaseRecords(records, view)) {
            const bool placed = record->HasMark(RecordMark::Placed);
            if ((placement == PlacementFilter::PlacedOnly && !placed) ||
                (placement == PlacementFilter::UnplacedOnly && placed))
                continue;
            if (Passes(*record, conditions, filter))
                shown.push_back(record);
        }
    }

    std::vector<Column> groupColumns;
    std::vector<const PMString*> titles;
    for (const QVFieldGroupEntry& group : view.GetGroups()) {
        if (const int32 field = fields.IndexOfField(group.field); field >= 0) {
            groupColumns.push_back({field, group.ascending});
            titles.push_back(&group.title);
        }
    }
    // Narrowed to a group: only its records, and only the group levels below it.
    const auto& path = view.GetDrillPath();
    const std::size_t drilled = std::min(path.size(), groupColumns.size());
    std::erase_if(shown, [&](const IQVRecord* record) {
        for (std::size_t level = 0; level < drilled; ++level) {
            if (CompareTexts(record->GetFieldText(groupColumns[level].field), path[level].view(), false) != 0)
                return true;
        }
        return false;
    });
    groupColumns.erase(groupColumns.begin(), groupColumns.begin() + static_cast<std::ptrdiff_t>(drilled));
    titles.erase(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(drilled));

    std::vector<Column> columns = groupColumns;
    for (const QVFieldGroupEntry& group : view.GetGroups()) {
        if (const int32 field = fields.IndexOfField(group.sortField); field >= 0)
            columns.push_back({field, group.ascending});
    }
    for (const ViewSortKey& key : view.GetSortKeys()) {
        if (const int32 field = fields.IndexOfField(key.field); field >= 0)
            columns.push_back({field, key.ascending});
    }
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
