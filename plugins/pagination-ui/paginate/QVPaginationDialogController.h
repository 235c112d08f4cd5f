#pragma once
// The paginate dialog: it edits the pagination settings of a data source, which the engine then uses
// for the view the dialog was opened with.

#include "host/api/HostEnvironment.h"
#include "paginate/PaginateSettingsTable.h"
#include "paginate/QVUIDialog.h"
#include "pagination/api/QVPaginationSettings.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <functional>

class IQVDataSourceViewData;

namespace paginationui {

class QVPaginationDialogController final : public QVUIDialog {
public:
    using QVUIDialog::QVUIDialog;

    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;
    void InitializeFields() override;
    WidgetID ValidateFields() override;
    void ApplyFields(WidgetID closingWidget) override;

private:
    InterfacePtr<IQVWidgetUtils> Widgets() const { return InterfacePtr<IQVWidgetUtils>(Boss()); }
    InterfacePtr<IQVDataSourceViewData> View() const;
    std::vector<PMString> FieldNames() const;

    void Fill(const paginate::PaginateSetting& row, const QVPaginationSettings& settings);
    void FillChoice(WidgetID widget, const PMString& value);
    void FillNameList(const paginate::PaginateSetting& row, const PMString& value);
    void FillSource(WidgetID widget, RuleSource source);
    void FillBreak(WidgetID widget, const PMString& value);
    void FillPosition(WidgetID widget, const PMString& value, const PMString& rule);
    void FillClass(WidgetID widget, const PMString& value);
    void FillSpacing(const paginate::PaginateSetting& row, const PMString& value);
    void FillImageExport(const paginate::PaginateSetting& row, const PMString& value);
    void FillType(WidgetID widget, const PMString& value);
    void FillRuleSet(WidgetID widget, const PMString& stored);
    void FillFieldList(WidgetID widget, const PMString& stored);
    void FillGuideFlow(const paginate::PaginateSetting& row, int32 packed, bool wrap);
    void RefillGuideDirections();
    void UpdateGuideWrapState();
    PMString DefaultOutputName() const;
    /// False when a widget holds no value that the settings can take.
    bool Collect(const paginate::PaginateSetting& row, QVPaginationSettings& settings) const;
    PMString CollectedField(WidgetID widget) const;
    /// None when no class is chosen.
    std::optional<PMString> CollectedClass(WidgetID widget) const;
    PMString CollectedName(const paginate::PaginateSetting& row) const;
    /// None when the chosen entry is no type.
    std::optional<PMString> CollectedType(WidgetID widget) const;
    PMString CollectedBreak(WidgetID widget) const;
    PMString CollectedPosition(WidgetID widget) const;
    PMString CollectedGuideFlow(const paginate::PaginateSetting& row) const;
    void CollectSource(WidgetID widget, QVPaginationSettings& settings) const;
    bool CollectSettings(QVPaginationSettings& settings) const;
    bool ApplySettingsByCommand();

    void ReactToWidget(WidgetID widget, bool on);
    void ShowTypeGroup(int32 index);
    void ShowSourceWidgets();
    void UpdateDependentStates();
    void ChoosePath(WidgetID text, FileChoice choice, const PMString& title,
                    std::vector<FileFilter> filters = {});
    void Reveal(WidgetID text) const;
    WidgetID ValidateSource(int32 type) const;
    WidgetID ValidateRuleSet() const;
    WidgetID ValidateSnippetFolder() const;
    WidgetID ValidateLibrary() const;
    /// Warns with the first key when the path widget is empty, with the second when the path is not
    /// usable; answers the widget then.
    WidgetID ValidatePath(WidgetID widget, const char* missingKey, const char* unusableKey,
                          const std::function<bool(const PMString&)>& usable) const;
    WidgetID ValidateNumericFields() const;
    WidgetID ValidateFileOutput() const;

    /// The position names offered by each position list, in entry order after the two fixed entries.
    std::map<WidgetID, std::vector<PMString>> positions_;
};

} // namespace paginationui
