#pragma once
// The definition of one field (column) of a data source: its name, kind, key flag and formats.

#include "core/api/CoreIDs.h"
#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"

enum class FieldKind : int32 {
    Text = 1,
    Number = 2,
    Date = 3,
    Table = 7,
};

/// How a number field shows its values.
enum class NumberStyle : int32 {
    Plain = 0,   ///< whole numbers
    Decimal = 1, ///< numbers with decimals
    Currency = 2,
    Percent = 3,
};

struct QVNumberFormat {
    NumberStyle style = NumberStyle::Plain;
    int32 decimalPlaces = 0;
    /// The currency word as it appears in the values ("$", "USD"); empty for other styles.
    PMString currency;
    bool operator==(const QVNumberFormat&) const = default;
};

/// Counted; made by IQVDataUtils::NewFieldDefinition and held by field lists and record fields.
class IQVFieldDefinition : public IPMUnknown {
public:
    virtual const PMString& GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    /// Names a column that has no header: "Field 1" for the column number 1.
    virtual void SetNameFromColumnNumber(int32 columnNumber) = 0;

    virtual FieldKind GetKind() const = 0;
    virtual void SetKind(FieldKind kind) = 0;
    virtual bool GetKeyFlag() const = 0;
    virtual void SetKeyFlag(bool key) = 0;
    /// The column of the source that fills the field.
    virtual int32 GetColumnIndex() const = 0;
    virtual void SetColumnIndex(int32 column) = 0;

    /// A custom field is computed by the core, not read from the source.
    virtual bool IsCustom() const = 0;
    virtual void SetCustomFlag(bool custom) = 0;
    virtual const PMString& GetCustomFieldValue() const = 0;
    virtual void SetCustomFieldValue(const PMString& value) = 0;

    virtual const QVNumberFormat& GetNumberFormat() const = 0;
    virtual void SetNumberFormat(const QVNumberFormat& format) = 0;
    virtual const PMString& GetDecimalSeparator() const = 0;
    virtual void SetDecimalSeparator(const PMString& separator) = 0;
    virtual const PMString& GetThousandsSeparator() const = 0;
    virtual void SetThousandsSeparator(const PMString& separator) = 0;
    virtual const PMString& GetDateInputFormat() const = 0;
    virtual void SetDateInputFormat(const PMString& format) = 0;
    virtual const PMString& GetDateOutputFormat() const = 0;
    virtual void SetDateOutputFormat(const PMString& format) = 0;

    /// Takes over what a person chose for the field: key flag, formats and custom value; not the name,
    /// kind or column.
    virtual void CopyOptionsFrom(const IQVFieldDefinition& other) = 0;
    /// A new definition with every property of this one.
    virtual InterfacePtr<IQVFieldDefinition> Clone() const = 0;
};
