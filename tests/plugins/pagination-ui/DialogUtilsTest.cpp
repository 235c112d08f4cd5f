// The two-way option of another plug-in's dialog, read and set through the pagination interface on
// that dialog's boss.
#include "host/api/Dialogs.h"
#include "pagination-ui/api/IQVPaginationUIDialogUtils.h"
#include "support/PlugInTest.h"

namespace {

/// With the test plug-in that declares the other plug-in's dialog.
class PaginationUIDialogUtils : public PlugInTest {
protected:
    // The base class has already started a host. It is replaced by one that also loads the test
    // plug-in's folder.
    void SetUp() override {
        PlugInTest::SetUp();
        // Assigning alone would build the new host before destroying the old one; the reset keeps
        // the two from living at the same time.
        host_.reset();
        const std::filesystem::path built(QUORVEL_BINARY_DIR);
        host_ = std::make_unique<HostApplication>(
            environment_,
            HostOptions{{built / "plugins", built / "test-plugins" / "pagination-ui"}, std::nullopt});
    }
};

TEST_F(PaginationUIDialogUtils, ReadsSelectsAndEnablesTheOptionOfTheDialogItIsOn) {
    using namespace view;
    using paginationui::kDialogOptionWidgetIDs;
    // The first ID is a drop-down list, the next two are text fields and the fourth is a check
    // box.
    auto list = DropDownList(kDialogOptionWidgetIDs[0], "", {PMString("Together"), PMString("Apart")});
    const auto dialog = CreateModalDialog(
        ClassID(0x7E301), {PMString("Options"), Column({list, TextEdit(kDialogOptionWidgetIDs[1], ""),
                                                        TextEdit(kDialogOptionWidgetIDs[2], ""),
                                                        CheckBox(kDialogOptionWidgetIDs[3], "")})});
    ASSERT_TRUE(dialog);
    // The dialog is created but never run, so the interface and the panel act on its widgets
    // directly.
    const InterfacePtr<IQVPaginationUIDialogUtils> utils(dialog.get());
    ASSERT_TRUE(utils);
    const InterfacePtr<IPanelControlData> panel(dialog.get());

    utils->SelectOption(0);
    EXPECT_FALSE(utils->IsSecondOptionChosen());
    utils->SelectOption(1);
    EXPECT_TRUE(utils->IsSecondOptionChosen());
    // Reads the list itself, so the choice must have reached the widget and not just the
    // interface.
    EXPECT_EQ(panel->FindWidget(kDialogOptionWidgetIDs[0])->GetSelectedIndex(), 1);

    utils->EnableOptions(false);
    // Enabling and disabling has to reach each widget of the option, not the list alone.
    for (const WidgetID widget : kDialogOptionWidgetIDs)
        EXPECT_FALSE(panel->FindWidget(widget)->IsEnabled()) << widget.value;
    utils->EnableOptions(true);
    for (const WidgetID widget : kDialogOptionWidgetIDs)
        EXPECT_TRUE(panel->FindWidget(widget)->IsEnabled()) << widget.value;
}

} // namespace
