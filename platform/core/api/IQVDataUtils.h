#pragma once
// Makes the core's data objects, and knows the number formats of the workspace.

#include "core/api/IQVRecord.h"

#include <optional>
#include <span>
#include <string_view>

class IQVDataUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataUtilsIID;

    /// An empty record with room for a number of fields and of UTF-16 units of text, so that a reader
    /// that knows the size of the records before fills them without growing them.
    virtual InterfacePtr<IQVRecord> NewRecord(int32 fieldCapacity = 0, int32 textCapacity = 0) const = 0;
    /// A record of fields as read from the source, at its exact size: texts holds their texts one after
    /// another and ends where each one ends in it, in ascending order (an end past the text is taken as
    /// its end).
    virtual InterfacePtr<IQVRecord> NewFilledRecord(std::u16string_view texts,
                                                    std::span<const uint32> ends) const = 0;
    /// A text field without a name, not a key, in column 0.
    virtual InterfacePtr<IQVFieldDefinition> NewFieldDefinition() const = 0;
};

/// The number formats that number fields may take; on the workspace.
class IQVNumberFormatList : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kNumberFormatListIID;

    virtual QVNumberFormat GetDefaultFormat() const = 0;
    /// The format for values written with a currency word; none when the list has none for it.
    virtual std::optional<QVNumberFormat> FindCurrencyFormat(const PMString& currency) const = 0;
    /// The standard format of a style: whole numbers or numbers with decimals.
    virtual QVNumberFormat GetStandardFormat(NumberStyle style) const = 0;
};
