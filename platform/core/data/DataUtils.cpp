/*
 * Makes records and field definitions for callers that know only their interfaces, and answers
 * which number formats are on offer. Neither class adds fields of its own, so an answer depends on
 * the arguments alone. The registrations at the end tie each class to its implementation ID.
 */
#include "core/api/IQVDataUtils.h"
#include "data/FieldDefinition.h"
#include "data/Record.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

namespace core {
namespace {

class DataUtils final : public CPMUnknown<IQVDataUtils> {
public:
    using CPMUnknown::CPMUnknown;

    InterfacePtr<IQVRecord> NewRecord(int32 fieldCapacity, int32 textCapacity) const override {
        return Record::Make(fieldCapacity, textCapacity);
    }
    InterfacePtr<IQVRecord> NewFilledRecord(std::u16string_view texts,
                                            std::span<const uint32> ends) const override {
        return Record::Make(texts, ends);
    }
    InterfacePtr<IQVFieldDefinition> NewFieldDefinition() const override {
        // A new definition starts with a count of one, which kAdopt hands to the pointer; counting
        // it again would keep the definition alive for good.
        return InterfacePtr<IQVFieldDefinition>(kAdopt, new FieldDefinition);
    }
};

/// The formats the workspace offers: whole numbers, two decimals, and the currencies that values are
/// commonly written with.
class NumberFormatList final : public CPMUnknown<IQVNumberFormatList> {
public:
    using CPMUnknown::CPMUnknown;

    QVNumberFormat GetDefaultFormat() const override { return {NumberStyle::Plain, 0, {}}; }

    // The currency is handed back as given: "USD" yields two decimals with "USD", not "$".
    std::optional<QVNumberFormat> FindCurrencyFormat(const PMString& currency) const override {
        static const char* const kCurrencies[] = {"$", "\u00A3", "\u20AC", "USD", "GBP", "EUR"};
        for (const char* word : kCurrencies) {
            if (currency == PMString(word))
                return QVNumberFormat{NumberStyle::Currency, 2, currency};
        }
        return std::nullopt;
    }

    // Any style but Plain, Currency included, gets two decimals and no currency.
    QVNumberFormat GetStandardFormat(NumberStyle style) const override {
        return style == NumberStyle::Plain ? QVNumberFormat{NumberStyle::Plain, 0, {}}
                                           : QVNumberFormat{NumberStyle::Decimal, 2, {}};
    }
};

QV_REGISTER_IMPLEMENTATION(DataUtils, IQVDataUtils, kDataUtilsImpl)
QV_REGISTER_IMPLEMENTATION(NumberFormatList, IQVNumberFormatList, kNumberFormatListImpl)

} // namespace
} // namespace core
