#pragma once
// The settings of an Excel workbook data source: which file, which sheet and which named range.

#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"
#include "textfeed/api/TextfeedIDs.h"

namespace textfeed {
/// The sheet setting that reads every visible sheet of the book into one data source.
inline constexpr const char* kExcelAllSheetsKey = "0x8CF00kTFEEDExcelAllSheetsTextKey";
/// The field that tells, in the all-sheets mode, which sheet a record comes from.
inline constexpr const char* kExcelSheetNameField = "Sheet Name";
} // namespace textfeed

class IQVExcelDataProviderData : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeed::kExcelDataIID;

    virtual const PMString& GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    /// The sheet's name; empty for the first visible sheet, the all-sheets key for all of them.
    virtual const PMString& GetSheet() const = 0;
    virtual void SetSheet(const PMString& sheet) = 0;
    /// A named range of the sheet; empty for the whole sheet.
    virtual const PMString& GetRange() const = 0;
    virtual void SetRange(const PMString& range) = 0;
    virtual const PMString& GetFile() const = 0;
    virtual void SetFile(const PMString& path) = 0;
    /// A flag word that the core hands over; kept, not interpreted.
    virtual uint16 GetFlags() const = 0;
    virtual void SetFlags(uint16 flags) = 0;
    virtual bool GetTemplate() const = 0;
    virtual void SetTemplate(bool isTemplate) = 0;
    /// Whether a row with exactly one cell that holds something is left out.
    virtual bool GetIgnoreSingleCellRows() const = 0;
    virtual void SetIgnoreSingleCellRows(bool ignore) = 0;

    virtual void CopyFrom(const IQVExcelDataProviderData& other) = 0;
};
