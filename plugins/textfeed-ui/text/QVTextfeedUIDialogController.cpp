// The delimited-text dialog's controller: the shared file-dialog controller with the separator and
// encoding lists and the header and type boxes.
#include "frame/FileDialogController.h"
#include "host/api/Registration.h"
#include "text/SeparatorLists.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

namespace textfeedui {
namespace {

class QVTextfeedUIDialogController final
    : public FileDialogController<IQVTextfeedData, IQVTextfeedProcessor> {
public:
    using FileDialogController::FileDialogController;

protected:
    void ShowSourceSettings(IQVTextfeedData& settings, IQVTextfeedProcessor&, IQVWidgetUtils& widgets,
                            bool isNew) override {
        ShowTextSettings(Boss());
        EnableFieldButtons(Boss(), false);
        widgets.SetCheckBoxState(kHeaderWidgetID, settings.GetHeader());
        widgets.SetCheckBoxState(kDetermineTypesWidgetID, settings.GetAutoDetermineTypes());
        for (const WidgetID id :
             {kRecordSeparatorWidgetID, kFieldSeparatorWidgetID, kEncodingWidgetID, kDetermineTypesWidgetID})
            widgets.EnableWidget(id, true);
        // The fields of an existing data source keep their names.
        widgets.EnableWidget(kHeaderWidgetID, isNew);
    }
};

} // namespace
} // namespace textfeedui

using textfeedui::QVTextfeedUIDialogController;
QV_REGISTER_IMPLEMENTATION(QVTextfeedUIDialogController, IDialogController,
                           textfeedui::kQVTextfeedUIDialogControllerImpl)
