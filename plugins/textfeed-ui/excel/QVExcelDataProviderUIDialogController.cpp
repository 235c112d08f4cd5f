// The Excel workbook dialog's controller: the shared file-dialog controller with the sheet and range
// lists and the single-cell-rows box.
#include "excel/ExcelLists.h"
#include "frame/FileDialogController.h"
#include "host/api/Registration.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

namespace textfeedui {
namespace {

class QVExcelDataProviderUIDialogController final
    : public FileDialogController<IQVExcelDataProviderData, IQVExcelDataProviderProcessor> {
public:
    using FileDialogController::FileDialogController;

protected:
    void ShowSourceSettings(IQVExcelDataProviderData& settings, IQVExcelDataProviderProcessor& worker,
                            IQVWidgetUtils& widgets, bool isNew) override {
        FillExcelSheetList(Boss());
        if (FillExcelRangeList(Boss())) {
            // The preview shows the whole sheet, as the range list does.
            worker.PreviewExcel();
            if (!isNew) {
                ClearDialogKeyFlags(Boss());
                CopySourceFieldOptions(Boss());
            }
            FillFieldTable(Boss());
        }
        EnableFieldButtons(Boss(), false);
        widgets.SetCheckBoxState(kIgnoreSingleCellRowsWidgetID, settings.GetIgnoreSingleCellRows());
        widgets.EnableWidget(kIgnoreSingleCellRowsWidgetID, isNew);
    }
};

} // namespace
} // namespace textfeedui

using textfeedui::QVExcelDataProviderUIDialogController;
QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderUIDialogController, IDialogController,
                           textfeedui::kQVExcelDataProviderUIDialogControllerImpl)
