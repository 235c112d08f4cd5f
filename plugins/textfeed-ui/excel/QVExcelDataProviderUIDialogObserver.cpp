// The Excel workbook dialog's observer: choosing a sheet, a named range or whether rows with a single
// filled cell count reads the preview again from the loaded book; another book can be chosen and the
// file shown in the person's file manager.
#include "excel/ExcelLists.h"
#include "frame/FileDialogObserver.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "table/FieldTable.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace textfeedui {
namespace {

class QVExcelDataProviderUIDialogObserver final : public FileDialogObserver<IQVExcelDataProviderProcessor> {
public:
    using FileDialogObserver::FileDialogObserver;

private:
    static constexpr WidgetID kOwnWidgets[] = {kSheetWidgetID, kIgnoreSingleCellRowsWidgetID, kRangeWidgetID};

    std::span<const WidgetID> OwnWidgets() const override { return kOwnWidgets; }

    void OnOwnChange(WidgetID widget, ClassID change, PMIID protocol) override {
        if (protocol == kTriStateProtocol) {
            if (widget == kIgnoreSingleCellRowsWidgetID) {
                if (const InterfacePtr<IQVExcelDataProviderData> settings{Boss()})
                    settings->SetIgnoreSingleCellRows(change == kPressedOrOnChange);
                OnExcelSheetChanged();
            }
        } else if (protocol == kDropDownListProtocol) {
            if (widget == kSheetWidgetID) {
                OnExcelSheetChanged();
            } else if (widget == kRangeWidgetID) {
                OnExcelRangeChanged();
            }
        }
    }

    void OnExcelSheetChanged() {
        const InterfacePtr<IQVExcelDataProviderData> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !widgets)
            return;
        // A list with nothing chosen leaves the stored sheet alone.
        if (widgets->GetSelectedListIndex(kSheetWidgetID) >= 0)
            settings->SetSheet(widgets->GetSelectedListText(kSheetWidgetID));
        // The range list follows the sheet.
        FillExcelRangeList(Boss());
        PreviewAgain();
    }

    void OnExcelRangeChanged() {
        const InterfacePtr<IQVExcelDataProviderData> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !widgets)
            return;
        if (widgets->GetSelectedListIndex(kRangeWidgetID) <= 0) {
            settings->SetRange(PMString());
        } else {
            settings->SetRange(widgets->GetSelectedListText(kRangeWidgetID));
        }
        PreviewAgain();
    }

    void PreviewAgain() {
        const InterfacePtr<IQVExcelDataProviderProcessor> worker(Boss());
        if (!worker)
            return;
        worker->PreviewExcel();
        ShowPreview();
    }

    void OnOtherFile() override {
        const InterfacePtr<IQVExcelDataProviderData> settings(Boss());
        const InterfacePtr<IQVExcelDataProviderProcessor> worker(Boss());
        if (!settings || !worker)
            return;
        const auto file = ChooseExcelFile();
        if (!file)
            return;
        PMString path = file->GetPath();
        path.SetTranslatable(false);
        settings->SetFile(path);
        // A book that does not load is told; the dialog keeps the new path and starts from the default
        // sheet either way.
        PMString error;
        if (!worker->LoadBook(error))
            CAlert::ErrorAlert(error);
        settings->SetSheet(PMString());
        settings->SetRange(PMString());
        worker->PreviewExcel();
        FillExcelSheetList(Boss());
        FillExcelRangeList(Boss());
        ShowChosenFile(path);
    }
};

} // namespace
} // namespace textfeedui

using textfeedui::QVExcelDataProviderUIDialogObserver;
QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderUIDialogObserver, IObserver,
                           textfeedui::kQVExcelDataProviderUIDialogObserverImpl)
