#pragma once
// The numbers of the widgets plug-in's block 0x8CC00: its interfaces, classes, implementations, the
// table control's widget ID and the changes the table reports.

#include "host/api/Widgets.h"

inline constexpr PluginID kWidgetsPrefix{0x8CC00};

inline constexpr PMIID kQVTableWidgetDataIID{0x8CC0A};
inline constexpr PMIID kQVTableEventHandlerIID{0x8CC0B};
inline constexpr PMIID kQVWidgetUtilsIID{0x8CC0D};
inline constexpr PMIID kQVProductUIUtilsIID{0x8CC0E};
inline constexpr PMIID kQVUISessionPrefsIID{0x8CC1C};
inline constexpr PMIID kQVUIFontProviderIID{0x8CC1D};
inline constexpr PMIID kQVUITableRendererIID{0x8CC1E};
/// The table model keeps the number that the table's callers know it by.
inline constexpr PMIID kQVTableViewIID{0x53500};

/// The preview and rule tables: a custom widget of this class.
inline constexpr WidgetID kQVTableWidgetID{0x8CC02};
inline constexpr ClassID kQVTableWidgetBoss{0x8CC02};
/// The field-options editor's dialog.
inline constexpr ClassID kQVFieldOptionsDialogBoss{0x8CC03};
/// The filter editor's dialog.
inline constexpr ClassID kQVFilterEditorDialogBoss{0x8CC04};

/// The numbers of the panels that the rule editor holds (PanelDeclaration::resourceID).
inline constexpr int32 kFormattingRulePanelResource = 1000;
inline constexpr int32 kContainerRulePanelResource = 1300;

inline constexpr ImplementationID kQVTableViewImpl{0x8CC01};
inline constexpr ImplementationID kQVTableWidgetDataImpl{0x8CC02};
inline constexpr ImplementationID kQVTableEventHandlerImpl{0x8CC03};
inline constexpr ImplementationID kQVWidgetUtilsImpl{0x8CC0D};
inline constexpr ImplementationID kQVProductUIUtilsImpl{0x8CC0E};
inline constexpr ImplementationID kQVFieldOptionsControllerImpl{0x8CC10};
inline constexpr ImplementationID kQVFieldOptionsObserverImpl{0x8CC11};
inline constexpr ImplementationID kQVFieldOptionsDataImpl{0x8CC12};
inline constexpr ImplementationID kQVTableWidgetViewImpl{0x8CC13};
inline constexpr ImplementationID kQVFilterEditorDataImpl{0x8CC14};
inline constexpr ImplementationID kQVFilterEditorControllerImpl{0x8CC15};
inline constexpr ImplementationID kQVFilterEditorObserverImpl{0x8CC16};
/// The table's handler of the host's mouse events: clicks by position, the wheel scrolls.
inline constexpr ImplementationID kQVTableMouseHandlerImpl{0x8CC17};
inline constexpr ImplementationID kQVUISessionPrefsImpl{0x8CC1C};
inline constexpr ImplementationID kQVUIFontProviderImpl{0x8CC1D};

/// The table tells its observers of clicks under this protocol.
inline constexpr PMIID kQVTableChangeProtocol{0x5351A};
inline constexpr ClassID kQVTableClickChange{0x8CC71};
inline constexpr ClassID kQVTableDoubleClickChange{0x8CC72};
inline constexpr ClassID kQVTableRightClickChange{0x8CC73};

// The field-options editor's widgets.
inline constexpr WidgetID kFieldNameWidgetID{0x8CC20};
inline constexpr WidgetID kFieldKindWidgetID{0x8CC21};
inline constexpr WidgetID kFieldKeyWidgetID{0x8CC22};
inline constexpr WidgetID kFieldDecimalPlacesWidgetID{0x8CC23};

// The filter editor's widgets.
inline constexpr WidgetID kFilterMatchGroupWidgetID{0x8CC30};
inline constexpr WidgetID kFilterMatchAllWidgetID{0x8CC31};
inline constexpr WidgetID kFilterMatchAnyWidgetID{0x8CC32};
inline constexpr WidgetID kFilterFieldWidgetID{0x8CC33};
inline constexpr WidgetID kFilterOperatorWidgetID{0x8CC34};
inline constexpr WidgetID kFilterValueWidgetID{0x8CC35};
inline constexpr WidgetID kFilterAddWidgetID{0x8CC36};
inline constexpr WidgetID kFilterConditionsWidgetID{0x8CC37};
inline constexpr WidgetID kFilterRemoveConditionWidgetID{0x8CC38};
inline constexpr WidgetID kFilterRemoveFilterWidgetID{0x8CC39};

// The rule editor's panels.
inline constexpr WidgetID kRuleFormattingPanelWidgetID{0x8CC40};
inline constexpr WidgetID kRuleContainerPanelWidgetID{0x8CC41};
