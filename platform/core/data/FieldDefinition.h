/*
 * Holds the settings of one field as plain values, storing what is set without checking or
 * converting it. The reference count comes from Counted and starts at one, so whoever makes a
 * definition has to adopt that first reference. Records reach definitions through their shared
 * bindings, so a setter's change is seen by each record bound to the same object; Clone gives a
 * separate one.
 */
#pragma once

#include "core/api/IQVFieldDefinition.h"
#include "data/Counted.h"

namespace core {

class FieldDefinition final : public Counted<IQVFieldDefinition> {
public:
    // The reference is to the member itself: a later SetName changes the text behind it, so copy
    // the name to keep the old one.
    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override { name_ = name; }
    void SetNameFromColumnNumber(int32 columnNumber) override;
    FieldKind GetKind() const override { return kind_; }
    void SetKind(FieldKind kind) override { kind_ = kind; }
    bool GetKeyFlag() const override { return key_; }
    void SetKeyFlag(bool key) override { key_ = key; }
    int32 GetColumnIndex() const override { return column_; }
    void SetColumnIndex(int32 column) override { column_ = column; }
    bool IsCustom() const override { return custom_; }
    // Flag and value are set apart from each other: clearing the flag leaves the custom value in
    // place.
    void SetCustomFlag(bool custom) override { custom_ = custom; }
    const PMString& GetCustomFieldValue() const override { return customValue_; }
    void SetCustomFieldValue(const PMString& value) override { customValue_ = value; }
    const QVNumberFormat& GetNumberFormat() const override { return numberFormat_; }
    void SetNumberFormat(const QVNumberFormat& format) override { numberFormat_ = format; }
    const PMString& GetDecimalSeparator() const override { return decimalSeparator_; }
    void SetDecimalSeparator(const PMString& separator) override { decimalSeparator_ = separator; }
    const PMString& GetThousandsSeparator() const override { return thousandsSeparator_; }
    void SetThousandsSeparator(const PMString& separator) override { thousandsSeparator_ = separator; }
    const PMString& GetDateInputFormat() const override { return dateInputFormat_; }
    void SetDateInputFormat(const PMString& format) override { dateInputFormat_ = format; }
    const PMString& GetDateOutputFormat() const override { return dateOutputFormat_; }
    void SetDateOutputFormat(const PMString& format) override { dateOutputFormat_ = format; }
    void CopyOptionsFrom(const IQVFieldDefinition& other) override;
    InterfacePtr<IQVFieldDefinition> Clone() const override;

private:
    PMString name_;
    FieldKind kind_ = FieldKind::Text;
    bool key_ = false;
    int32 column_ = 0;
    bool custom_ = false;
    PMString customValue_;
    QVNumberFormat numberFormat_;
    // Until set otherwise, numbers are taken as in 1,234.5.
    PMString decimalSeparator_{"."};
    PMString thousandsSeparator_{","};
    PMString dateInputFormat_;
    PMString dateOutputFormat_;
};

} // namespace core
