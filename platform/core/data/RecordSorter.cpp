/*
 * Reorders the records of the set on the same boss by a list of keys. Sort first checks the keys
 * against the field list, then works out a comparison value per record and key, sorts row numbers
 * by those values, and finally refills the set in the new order. A failed check returns false
 * before the set has been touched.
 */
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVRecordSorter.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <variant>

namespace core {
namespace {

/// What one record compares by under one key, worked out once per record.
using SortValue = std::variant<double, PMString>;

// In a number field "9" comes before "10"; in other fields the texts are compared, which puts "10"
// first. A number field's text that gives no number is compared as text too.
SortValue ValueOf(std::u16string_view text, FieldKind kind) {
    if (kind == FieldKind::Number) {
        if (const auto number = PMString(text).ToDouble())
            return *number;
    }
    return PMString(text).ToLower();
}

/// Numbers before texts; numbers by value, texts by their lower-case units.
int Compare(const SortValue& left, const SortValue& right) {
    // The index is 0 for a number and 1 for a text, so texts follow numbers in ascending order and
    // precede them in descending order.
    if (left.index() != right.index())
        return left.index() < right.index() ? -1 : 1;
    if (const auto* number = std::get_if<double>(&left)) {
        const double other = std::get<double>(right);
        return *number < other ? -1 : (other < *number ? 1 : 0);
    }
    const auto& text = std::get<PMString>(left);
    const auto& other = std::get<PMString>(right);
    return text < other ? -1 : (other < text ? 1 : 0);
}

class RecordSorter final : public CPMUnknown<IQVRecordSorter> {
public:
    using CPMUnknown::CPMUnknown;

    bool Sort(std::span<const SortKey> keys, const IQVFieldList& fields) override {
        InterfacePtr<IQVRecordSet> records(Boss());
        if (!records)
            return false;
        std::vector<FieldKind> kinds;
        for (const SortKey& key : keys) {
            const IQVFieldDefinition* definition = fields.GetFieldDefinition(key.column);
            // A key names its field by column and by name, and both must agree, so that a key made
            // for another field layout is refused.
            if (!definition || definition->GetName() != key.fieldName)
                return false;
            kinds.push_back(definition->GetKind());
        }
        const auto all = records->Records();
        std::vector<std::vector<SortValue>> values(all.size());
        for (std::size_t row = 0; row < all.size(); ++row) {
            for (std::size_t key = 0; key < keys.size(); ++key)
                values[row].push_back(ValueOf(all[row]->GetFieldText(keys[key].column), kinds[key]));
        }
        std::vector<std::size_t> order(all.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Stable, so records that are equal under the whole key list keep their present order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
            for (std::size_t key = 0; key < keys.size(); ++key) {
                const int compared = Compare(values[left][key], values[right][key]);
                if (compared != 0)
                    return keys[key].ascending ? compared < 0 : compared > 0;
            }
            return false;
        });
        // The references are copied out before Clear, because the span looks into the set's own
        // list and the records must stay alive until they are added again.
        std::vector<InterfacePtr<IQVRecord>> sorted;
        sorted.reserve(all.size());
        for (const std::size_t row : order)
            sorted.push_back(all[row]);
        records->Clear();
        for (auto& record : sorted)
            records->AddRecord(std::move(record));
        return true;
    }
};

QV_REGISTER_IMPLEMENTATION(RecordSorter, IQVRecordSorter, kRecordSorterImpl)

} // namespace
} // namespace core
