// The paginate dialog's view, built from the table of pairs: the rule's source and the shared choices at
// the top, then one group per pagination type, of which one shows at a time.
#include "paginate/PaginateDialogView.h"

#include "paginate/PaginateSettingsTable.h"
#include "paginate/PaginateWidgets.h"

namespace paginationui {

using namespace paginate;
using enum SettingKind;

namespace {

// Turns the rows of PaginateSettings into widgets and arranges them as the dialog's declaration.
// Declare maps one row to its widget by kind, RowsOf gathers the rows of a group in table order,
// and TypeGroup adds what the table does not hold, such as buttons and hints. A new plain setting
// therefore needs a table row and no change here, while buttons are placed by hand in
// PaginateDialogDeclaration.
WidgetDeclaration List(WidgetID id, const char* label, std::vector<PMString> entries) {
    return view::DropDownList(id, label, std::move(entries));
}

// A row yields one declaration even when it has several widgets: spacing and image export put two
// in a row, and guide flow stacks three in a column.
WidgetDeclaration Declare(const PaginateSetting& row) {
    switch (row.kind) {
    case Field:
    case StoredField:
    case Position: {
        // A copy, because the "-" entry is for the drop-down and must not end up in the shared
        // table.
        std::vector<PMString> entries = row.entries;
        entries.emplace_back("-");
        return List(row.widget, row.labelKey, entries);
    }
    case Check:
    case StoredCheck:
        return view::CheckBox(row.widget, row.labelKey);
    case Text:
    case StoredText:
    case LibraryPath:
    case SnippetFolder:
        return view::TextEdit(row.widget, row.labelKey);
    case Spacing:
        return view::Row({view::TextEdit(row.widget, row.labelKey),
                          view::TextEdit(row.second, "0x92100kQVPaginationUIGuideDownSpacingKey")});
    case ImageExport:
        return view::Row({view::CheckBox(row.widget, row.labelKey),
                          List(row.second, "0x92100kQVPaginationUIImageFormatKey", row.entries)});
    case GuideFlow:
        // The direction list is declared empty, as its entries depend on the corner;
        // RefillGuideDirections in the controller supplies them.
        return view::Column({List(row.widget, row.labelKey, row.entries),
                             List(row.second, "0x92100kQVPaginationUIGuideDirectionKey", {}),
                             view::CheckBox(row.third, "0x92100kQVPaginationUIGuideWrapKey")});
    default:
        // Kinds without a case become a drop-down of the row's own entries, with no "-" added.
        return List(row.widget, row.labelKey, row.entries);
    }
}

std::vector<WidgetDeclaration> RowsOf(WidgetID group) {
    std::vector<WidgetDeclaration> widgets;
    for (const PaginateSetting& row : PaginateSettings()) {
        if (row.group == group)
            widgets.push_back(Declare(row));
    }
    return widgets;
}

// The extra widgets come after the group's table rows, in the order given.
WidgetDeclaration TypeGroup(WidgetID group, const char* label, std::vector<WidgetDeclaration> extra = {}) {
    auto widgets = RowsOf(group);
    for (auto& widget : extra)
        widgets.push_back(std::move(widget));
    return view::Group(group, label, std::move(widgets));
}

} // namespace

const DialogDeclaration& PaginateDialogDeclaration() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference; later calls do not read the table again.
    static const DialogDeclaration declaration = [] {
        // The empty group ID selects the rows that belong to no pagination type.
        auto shared = RowsOf({});
        // The buttons go in after the first five shared rows, at position 5 counting from 0. The
        // table must hold at least five such rows, and adding or moving one among them shifts the
        // buttons against their neighbours.
        shared.insert(
            shared.begin() + 5,
            view::Row({view::Button(kBrowseSourceButton, "0x92100kQVPaginationUIBrowseKey"),
                       view::Button(kRevealSourceButton, "0x92100kQVPaginationUIRevealKey"),
                       view::Button(kSourceOptionsButton, "0x92100kQVPaginationUISourceOptionsKey")}));
        return DialogDeclaration{
            view::Key("0x92100kQVPaginationUIDialogTitleKey"),
            view::Column({
                view::Column(std::move(shared)),
                TypeGroup(kSelectedTextGroup, "0x92100kQVPaginationUITypeSelectedTextKey",
                          {view::StaticText({}, "0x92100kQVPaginationUIDetailHintKey")}),
                TypeGroup(kPageNumbersGroup, "0x92100kQVPaginationUITypePageNumbersKey"),
                TypeGroup(kGuidesGroup, "0x92100kQVPaginationUITypeGuidesKey"),
                TypeGroup(kGroupingGroup, "0x92100kQVPaginationUITypeGroupsKey"),
                TypeGroup(
                    kFilesGroup, "0x92100kQVPaginationUITypeFilesKey",
                    {view::Row(
                         {view::Button(kChooseTemplateButton, "0x92100kQVPaginationUIChooseTemplateKey"),
                          view::Button(kRevealTemplateButton, "0x92100kQVPaginationUIRevealKey")}),
                     view::Row(
                         {view::Button(kChooseOutputFolderButton, "0x92100kQVPaginationUIChooseFolderKey"),
                          view::Button(kRevealOutputFolderButton, "0x92100kQVPaginationUIRevealKey")})}),
                TypeGroup(kContainersGroup, "0x92100kQVPaginationUITypeContainersKey",
                          {view::StaticText({}, "0x92100kQVPaginationUIContainerHintKey")}),
                view::Hidden(view::Group(kSpareGroup, "", {})),
                view::Hidden(view::Group(kSpareGroup2, "", {})),
                view::Row({view::Button(kCopyAsTextButton, "0x92100kQVPaginationUICopyAsTextKey"),
                           view::Button(kOKButtonWidgetID, "0x92100kQVPaginationUIOKKey"),
                           view::Button(kCancelButtonWidgetID, "0x92100kQVPaginationUICancelKey")}),
            })};
    }();
    return declaration;
}

std::vector<StringTableEntry> PaginateDialogStrings() {
    std::vector<StringTableEntry> strings;
    // Each row gives its main label; the labels written out in the declarations above, such as
    // those of second widgets and buttons, are not among these strings.
    for (const PaginateSetting& row : PaginateSettings())
        strings.push_back({row.labelKey, row.label});
    return strings;
}

} // namespace paginationui
