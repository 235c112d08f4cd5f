#pragma once
// A row of the preview table: one record of the dialog's preview, kept alive while the row lives.

#include "core/api/IQVRecord.h"
#include "widgets/api/QVTableRow.h"

namespace textfeedui {

// Rows are counted: releasing the last reference alone destroys one.
class ProviderRow final : public QVTableRow { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    explicit ProviderRow(IQVRecord* record) : record_(record) {
        if (record_)
            record_->AddRef();
    }
    IQVRecord* GetRecord() const { return record_; }
    /// The record's text of the field in that column: the preview's columns are the fields in order.
    PMString GetText(int32 column) const override {
        if (!record_ || column < 0 || column >= record_->GetFieldCount())
            return PMString();
        return PMString(record_->GetFieldText(column));
    }

private:
    ~ProviderRow() override {
        if (record_)
            record_->Release();
    }

    IQVRecord* record_;
};

} // namespace textfeedui
