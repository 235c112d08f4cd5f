// The settings of an Excel workbook data source.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "textfeed/api/IQVExcelDataProviderData.h"

namespace {

// Holds the settings that say which workbook, sheet and range a data source reads, and how it
// reads them. The four texts go through Plain on their way in, which stores a copy marked as not
// translatable, so that a path or a sheet name stays literal text. CopyFrom uses the same setters,
// so copied texts are treated alike.
PMString Plain(const PMString& text) {
    PMString copy = text;
    copy.SetTranslatable(false);
    return copy;
}

class QVExcelDataProviderData final : public CPMUnknown<IQVExcelDataProviderData> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override { name_ = Plain(name); }
    const PMString& GetSheet() const override { return sheet_; }
    void SetSheet(const PMString& sheet) override { sheet_ = Plain(sheet); }
    const PMString& GetRange() const override { return range_; }
    void SetRange(const PMString& range) override { range_ = Plain(range); }
    const PMString& GetFile() const override { return file_; }
    void SetFile(const PMString& path) override { file_ = Plain(path); }
    uint16 GetFlags() const override { return flags_; }
    void SetFlags(uint16 flags) override { flags_ = flags; }
    bool GetTemplate() const override { return template_; }
    void SetTemplate(bool isTemplate) override { template_ = isTemplate; }
    bool GetIgnoreSingleCellRows() const override { return ignoreSingleCellRows_; }
    void SetIgnoreSingleCellRows(bool ignore) override { ignoreSingleCellRows_ = ignore; }

    // Works through the interface, so other need not be this class. A setting added to the class
    // must be added here too, or a copy keeps its old value.
    void CopyFrom(const IQVExcelDataProviderData& other) override {
        SetName(other.GetName());
        SetFile(other.GetFile());
        SetSheet(other.GetSheet());
        SetRange(other.GetRange());
        SetFlags(other.GetFlags());
        SetIgnoreSingleCellRows(other.GetIgnoreSingleCellRows());
        SetTemplate(other.GetTemplate());
    }

private:
    PMString name_;
    PMString file_;
    // Empty stands for the first visible sheet; the all-sheets key stands for every visible one.
    PMString sheet_;
    // Empty stands for the whole sheet.
    PMString range_;
    bool ignoreSingleCellRows_ = false;
    uint16 flags_ = 0;
    bool template_ = false;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderData, IQVExcelDataProviderData,
                           textfeed::kQVExcelDataProviderDataImpl)
