/*
 * Drives the export settings dialog through its controls as a user would. Each test fills an
 * ExportSettingsValues, opens the dialog over it, reads or changes widgets looked up by their ids,
 * and presses OK or Cancel to see what comes back in m_values. Messages the dialog shows are
 * captured by scripted user messages rather than displayed, so a refused OK shows up as one
 * captured text while the dialog stays open. The IP address text helpers are checked directly as
 * well as through the address edit.
 */
#include "webexport/qt/export_property_dlg.h"

#include "foundation/user_messages.h"
#include "support/english_texts.h"
#include "support/widget_application.h"
#include "webexport/ip_address_text.h"
#include "webexport/qt/ip_address_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using Dlg = CExportPropertyDlg;

// A page's settings as the canvas hands them to the dialog: a saved page in
// /data/pages exporting into /data/pages/web, HTML mode, no connection.
ExportSettingsValues page_settings()
{
    ExportSettingsValues v;
    v.pageFilePath = "/data/pages/plant.qvb";
    // The folder lies directly below the page file's folder, which is why the dialog shows it
    // relative to the page.
    v.exportFolder = "/data/pages/web";
    v.startPage = "index.html";
    v.refresh = 5;
    v.password = 907318;
    v.passwordOn = true;
    v.askQuestions = true;
    v.showDialogFirst = true;
    v.htmlMode = 1;
    v.showIpMode = 1;
    v.connectionMode = 0;
    v.ipAddress = "192.168.0.100";
    v.ipPort = "10001";
    v.localPcPort = "50000";
    v.mode1Port = "10001";
    return v;
}

// WidgetApplication supplies the application that the Qt widgets need. The constructor loads the
// English texts, so combo entries and messages compare against English strings.
class ExportSettingsDialog : public ::testing::Test, public qv_test::WidgetApplication {
protected:
    ExportSettingsDialog() { qv_test::ensure_english_texts(); }

    // Opens the dialog over the values.
    Dlg& open(const ExportSettingsValues& values)
    {
        // Each open replaces and destroys the previous dialog, so controls fetched before it must
        // be looked up again.
        dialog = std::make_unique<Dlg>();
        // The controls are read only after show, so the values must be in place before it.
        dialog->m_values = values;
        dialog->show();
        return *dialog;
    }

    QLineEdit* edit(int id) { return dialog->ControlAs<QLineEdit>(id); }
    QCheckBox* check(int id) { return dialog->ControlAs<QCheckBox>(id); }
    QComboBox* combo(int id) { return dialog->ControlAs<QComboBox>(id); }
    CIpAddressEdit* ip() { return dialog->ControlAs<CIpAddressEdit>(Dlg::IdIpAddress); }
    // A real mouse click near the left edge at half height, rather than setChecked, so the
    // dialog's click handling runs as it would for a user.
    void click(int id) { QTest::mouseClick(check(id), Qt::LeftButton, {}, QPoint(4, check(id)->height() / 2)); }

    // OK: true when the dialog closed with it.
    bool ok()
    {
        // accept() can refuse and leave the dialog open when a field fails its check. Both
        // visibility and the result are tested, so a refused OK reads as false.
        dialog->accept();
        return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    }

    // messages is declared before scope, which takes it by reference, so it exists when the scope
    // is built. dialog is declared last and is destroyed first, while the scope still captures its
    // messages.
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages scope{messages};
    std::unique_ptr<Dlg> dialog;
};

TEST_F(ExportSettingsDialog, ConstructedValuesAreTheDialogsDefaults)
{
    // A dialog built without open holds the constructor's defaults, e.g. passwordOn false even
    // though a password value is set.
    const Dlg dlg;
    EXPECT_EQ(dlg.m_values.password, 907318);
    EXPECT_FALSE(dlg.m_values.passwordOn);
    EXPECT_EQ(dlg.m_values.showIpMode, 1);
    EXPECT_EQ(dlg.m_values.connectionMode, 0);
    EXPECT_EQ(dlg.m_values.logFile, 0);
    EXPECT_EQ(dlg.m_values.htmlPageOptions, HTMLPAGEOPTIONS{});
}

TEST_F(ExportSettingsDialog, OpensWithThePageSettingsAndTheFolderRelativeToThePage)
{
    ExportSettingsValues v = page_settings();
    v.htmlPageOptions = {3, 12, 1, "a.css;b.js"};
    v.appTitle = "Boiler";
    v.shortAddress = 1;
    open(v);
    // The stored /data/pages/web is shown relative to the page file's folder /data/pages, giving
    // ./web.
    EXPECT_EQ(edit(Dlg::IdExportFolder)->text().toStdString(), "./web");
    EXPECT_EQ(edit(Dlg::IdPageFile)->text().toStdString(), "/data/pages/plant.qvb");
    EXPECT_TRUE(edit(Dlg::IdPageFile)->isReadOnly());
    EXPECT_EQ(edit(Dlg::IdStartPage)->text().toStdString(), "index.html");
    EXPECT_EQ(edit(Dlg::IdRefresh)->text().toStdString(), "5");
    EXPECT_EQ(combo(Dlg::IdExportKind)->currentIndex(), 1);
    EXPECT_EQ(combo(Dlg::IdExportKind)->currentText().toStdString(), "HTML/JavaScript, recommended");
    EXPECT_EQ(combo(Dlg::IdHtmlXyc)->currentIndex(), 3);
    EXPECT_EQ(edit(Dlg::IdHtmlDto)->text().toStdString(), "12");
    EXPECT_TRUE(check(Dlg::IdRemoveAds)->isChecked());
    EXPECT_EQ(edit(Dlg::IdExtraFiles)->text().toStdString(), "a.css;b.js");
    EXPECT_EQ(edit(Dlg::IdAppTitle)->text().toStdString(), "Boiler");
    EXPECT_TRUE(check(Dlg::IdShortAddresses)->isChecked());
    EXPECT_EQ(edit(Dlg::IdPort)->text().toStdString(), "10001");
    EXPECT_EQ(edit(Dlg::IdPassword)->toolTip().toStdString(), "Numeric password of the web connection (0 to 999999).");
    EXPECT_EQ(check(Dlg::IdPasswordOn)->toolTip(), edit(Dlg::IdPassword)->toolTip());
    EXPECT_EQ(edit(Dlg::IdPassword)->echoMode(), QLineEdit::Password);

    // OK stores the folder as typed (relative) and everything else back.
    ASSERT_TRUE(ok());
    // OK keeps the relative text as typed rather than turning it back into /data/pages/web.
    EXPECT_EQ(dialog->m_values.exportFolder, "./web");
    EXPECT_EQ(dialog->m_values.htmlPageOptions, (HTMLPAGEOPTIONS{3, 12, 1, "a.css;b.js"}));
    EXPECT_EQ(dialog->m_values.appTitle, "Boiler");
    EXPECT_EQ(dialog->m_values.shortAddress, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportSettingsDialog, ConnectionModeSetsTheChecksAndTheEnabling)
{
    struct Case {
        int mode;
        bool connection, ip;
        bool ipEnabled, portEnabled, ipCheckEnabled, passwordEnabled;
    };
    // Mode 1 checks the connection but not IP, so only the address edit stays disabled. Mode 7,
    // outside 0 to 2, is shown like mode 0: nothing checked and everything disabled.
    const Case cases[] = {
        {0, false, false, false, false, false, false},
        {1, true, false, false, true, true, true},
        {2, true, true, true, true, true, true},
        {7, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ExportSettingsValues v = page_settings();
        v.connectionMode = c.mode;
        open(v);
        EXPECT_EQ(check(Dlg::IdConnectionOn)->isChecked(), c.connection);
        EXPECT_EQ(check(Dlg::IdIpConnection)->isChecked(), c.ip);
        EXPECT_EQ(ip()->isEnabled(), c.ipEnabled);
        EXPECT_EQ(edit(Dlg::IdPort)->isEnabled(), c.portEnabled);
        EXPECT_EQ(check(Dlg::IdIpConnection)->isEnabled(), c.ipCheckEnabled);
        // page_settings has passwordOn true, so the password field and its note follow only
        // whether the connection is on.
        EXPECT_EQ(edit(Dlg::IdPassword)->isEnabled(), c.passwordEnabled); // password on
        EXPECT_EQ(dialog->Control(Dlg::IdPasswordNote)->isVisible(), c.passwordEnabled);
    }
}

TEST_F(ExportSettingsDialog, UncheckingTheConnectionStoresModeZero)
{
    ExportSettingsValues v = page_settings();
    v.connectionMode = 2;
    open(v);
    ASSERT_TRUE(ip()->isEnabled());
    // Starting from mode 2, one click on the connection check disables the IP, password and port
    // controls together.
    click(Dlg::IdConnectionOn);
    EXPECT_FALSE(check(Dlg::IdConnectionOn)->isChecked());
    EXPECT_FALSE(ip()->isEnabled());
    EXPECT_FALSE(edit(Dlg::IdPassword)->isEnabled());
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.connectionMode, 0);
}

TEST_F(ExportSettingsDialog, ChecksStoreConnectionModesOneAndTwo)
{
    open(page_settings());
    // Starting from mode 0, checking the connection alone enables the IP check but not yet the
    // address edit.
    click(Dlg::IdConnectionOn);
    EXPECT_TRUE(check(Dlg::IdIpConnection)->isEnabled());
    EXPECT_FALSE(ip()->isEnabled());
    click(Dlg::IdIpConnection);
    EXPECT_TRUE(ip()->isEnabled());
    click(Dlg::IdPasswordOn); // was on: off now
    EXPECT_FALSE(edit(Dlg::IdPassword)->isEnabled());
    EXPECT_FALSE(dialog->Control(Dlg::IdPasswordNote)->isVisible());
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.connectionMode, 2);
    EXPECT_FALSE(dialog->m_values.passwordOn);

    // A fresh dialog in which only the connection is checked gives mode 1.
    open(page_settings());
    click(Dlg::IdConnectionOn);
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.connectionMode, 1);
}

TEST_F(ExportSettingsDialog, OkStoresThePortIntoAllThreePortsWhateverTheMode)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ExportSettingsValues v = page_settings();
        v.connectionMode = mode;
        open(v);
        // The one port field feeds ipPort, localPcPort and mode1Port, even with the connection off
        // in mode 0.
        edit(Dlg::IdPort)->setText("8080");
        ASSERT_TRUE(ok());
        EXPECT_EQ(dialog->m_values.ipPort, "8080");
        EXPECT_EQ(dialog->m_values.localPcPort, "8080");
        EXPECT_EQ(dialog->m_values.mode1Port, "8080");
    }
}

TEST_F(ExportSettingsDialog, IpAddressTextSplitsIntoFourBytes)
{
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
    };
    // Each dot-separated field becomes one byte, wrapping modulo 256: 300 gives 44, 256 gives 0
    // and -1 gives 255. An empty field ends the split and leaves the rest zero, so a leading dot
    // gives all zeros and 10..7.7 keeps only 10. A non-number field gives 0 and the split goes on.
    // Fields past the fourth are dropped.
    const Case cases[] = {
        {"192.168.0.100", {192, 168, 0, 100}},
        {".1.2.3", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"10.0", {10, 0, 0, 0}},
        {"10..7.7", {10, 0, 0, 0}},
        {"300.256.-1.7", {44, 0, 255, 7}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"abc.5.6.7", {0, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qv::split_ip_address(c.text), c.bytes);
    }
    EXPECT_EQ(qv::format_ip_address({192, 168, 0, 100}), "192.168.0.100");

    ExportSettingsValues v = page_settings();
    v.connectionMode = 2;
    open(v);
    EXPECT_EQ(ip()->GetAddress(), (std::array<std::uint8_t, 4>{192, 168, 0, 100}));
    ip()->Field(3)->setValue(7);
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.ipAddress, "192.168.0.7");

    // v still has mode 2, so the address edit is enabled and filled from this text.
    v.ipAddress = ".1.2.3";
    open(v);
    EXPECT_EQ(ip()->GetAddress(), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(ExportSettingsDialog, WindowModeSelectsFourChoicesAndDisablesTheWindowFieldsInsideThePage)
{
    ExportSettingsValues v = page_settings();
    // Each hex digit, from the lowest up, is one combo's index: 0x1201 gives Mode0 1, Mode1 0,
    // Mode2 2, Mode3 1.
    v.appWindowMode = 0x1201;
    open(v);
    EXPECT_EQ(combo(Dlg::IdWindowMode0)->currentIndex(), 1);
    EXPECT_EQ(combo(Dlg::IdWindowMode1)->currentIndex(), 0);
    EXPECT_EQ(combo(Dlg::IdWindowMode2)->currentIndex(), 2);
    EXPECT_EQ(combo(Dlg::IdWindowMode3)->currentIndex(), 1);
    // With Mode3 at index 1, the title and the other three window choices are disabled.
    for (int id : {int(Dlg::IdAppTitle), int(Dlg::IdWindowMode0), int(Dlg::IdWindowMode1), int(Dlg::IdWindowMode2)})
        EXPECT_FALSE(dialog->Control(id)->isEnabled()) << id;

    combo(Dlg::IdWindowMode3)->setCurrentIndex(0);
    for (int id : {int(Dlg::IdAppTitle), int(Dlg::IdWindowMode0), int(Dlg::IdWindowMode1), int(Dlg::IdWindowMode2)})
        EXPECT_TRUE(dialog->Control(id)->isEnabled()) << id;
    combo(Dlg::IdWindowMode1)->setCurrentIndex(1);
    ASSERT_TRUE(ok());
    // Mode0 1, Mode1 now 1, Mode2 2 and Mode3 0 assemble to 0x0211.
    EXPECT_EQ(dialog->m_values.appWindowMode, 0x0211);
}

TEST_F(ExportSettingsDialog, LogFileChoiceByValueAndAnUnknownValueSelectsNothing)
{
    struct Case {
        int value;
        int index;
    };
    // The four entries stand for the values 0, 1, 3 and 7. Value 5 has no entry, so nothing is
    // selected (-1).
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{7, 3}, Case{5, -1}}) {
        SCOPED_TRACE(c.value);
        ExportSettingsValues v = page_settings();
        v.logFile = c.value;
        open(v);
        EXPECT_EQ(combo(Dlg::IdLogFile)->currentIndex(), c.index);
        ASSERT_TRUE(ok());
        // Nothing chosen keeps the value the page holds.
        EXPECT_EQ(dialog->m_values.logFile, c.value);
    }
    open(page_settings());
    // Index 3 stores 7, the entry's value, not the index.
    combo(Dlg::IdLogFile)->setCurrentIndex(3);
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.logFile, 7);
}

TEST_F(ExportSettingsDialog, ExportKindAndErrorModeAreSelectionIndexes)
{
    open(page_settings());
    combo(Dlg::IdExportKind)->setCurrentIndex(0);
    combo(Dlg::IdErrorMode)->setCurrentIndex(2);
    ASSERT_TRUE(ok());
    // Unlike the log file, these two store the selected index itself.
    EXPECT_EQ(dialog->m_values.htmlMode, 0);
    EXPECT_EQ(dialog->m_values.errorMode, 2);

    ExportSettingsValues v = page_settings();
    v.htmlMode = 0;
    open(v);
    EXPECT_EQ(combo(Dlg::IdExportKind)->currentText().toStdString(), "JAVA/Hobrel");
    combo(Dlg::IdExportKind)->setCurrentIndex(1);
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.htmlMode, 1);
}

TEST_F(ExportSettingsDialog, OkRefusesBadFieldsAndStaysOpenOnThem)
{
    struct Case {
        const char* name;
        int field;
        const char* text;
        const char* message; // the start of the message shown
    };
    // Refresh must be 1 to 360, password 0 to 999999 and dto at most 30, as
    // RangeLimitsThemselvesPass shows. For the cases with no expected message, only the count of
    // one message is checked, not its wording.
    const Case cases[] = {
        {"refresh 0", Dlg::IdRefresh, "0", nullptr},
        {"refresh 361", Dlg::IdRefresh, "361", nullptr},
        {"refresh not a number", Dlg::IdRefresh, "x", nullptr},
        {"password 1000000", Dlg::IdPassword, "1000000", nullptr},
        {"password -1", Dlg::IdPassword, "-1", nullptr},
        {"dto 31", Dlg::IdHtmlDto, "31", nullptr},
        {"folder with a doubled separator", Dlg::IdExportFolder, "web//out", "The export folder is not a valid path."},
        {"folder with a star", Dlg::IdExportFolder, "web*", "The export folder is not a valid path."},
        {"start page in a folder", Dlg::IdStartPage, "sub/index.html", "The start page must be"},
        {"start page going up", Dlg::IdStartPage, "..index.html", "The start page must be"},
        {"start page not htm", Dlg::IdStartPage, "index.txt", "The start page must be"},
        {"start page empty", Dlg::IdStartPage, "", "The start page must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportSettingsValues v = page_settings();
        v.connectionMode = 1; // the password field is enabled
        open(v);
        // Cleared after opening, so only the message from OK is counted.
        messages.shown.clear();
        edit(c.field)->setText(c.text);
        EXPECT_FALSE(ok());
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        if (c.message != nullptr) {
            // rfind from position 0 checks that the text starts with the expected words.
            EXPECT_EQ(messages.shown[0].text.rfind(c.message, 0), 0u) << messages.shown[0].text;
        }
    }
}

TEST_F(ExportSettingsDialog, RangeLimitsThemselvesPass)
{
    open(page_settings());
    // Each value sits at the top of its range, one below the refused cases. start.htm shows that
    // .htm counts as a page.
    edit(Dlg::IdRefresh)->setText("360");
    edit(Dlg::IdPassword)->setText("999999");
    edit(Dlg::IdHtmlDto)->setText("30");
    edit(Dlg::IdStartPage)->setText("start.htm");
    ASSERT_TRUE(ok());
    EXPECT_EQ(dialog->m_values.refresh, 360);
    EXPECT_EQ(dialog->m_values.password, 999999);
    EXPECT_EQ(dialog->m_values.htmlPageOptions.dto, 30u);
    EXPECT_EQ(dialog->m_values.startPage, "start.htm");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportSettingsDialog, ARelativeFolderNeedsASavedPage)
{
    ExportSettingsValues v = page_settings();
    // Without a page file, a relative folder has nothing to be relative to, so OK refuses it with
    // the path message.
    v.pageFilePath.clear();
    v.exportFolder = "web";
    open(v);
    EXPECT_FALSE(ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The export folder is not a valid path.");
    // An absolute folder needs none.
    edit(Dlg::IdExportFolder)->setText("/tmp/web");
    // Cleared so that the second OK must add no message of its own.
    messages.shown.clear();
    EXPECT_TRUE(ok());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportSettingsDialog, OpeningAndTheConnectionChecksShowNoMessages)
{
    ExportSettingsValues v = page_settings();
    v.pageFilePath.clear();
    v.exportFolder.clear(); // would be refused by OK
    v.startPage = "bad";
    // These values would be refused by OK. Opening and toggling the checks must not validate them;
    // only OK does.
    open(v);
    click(Dlg::IdConnectionOn);
    click(Dlg::IdIpConnection);
    click(Dlg::IdPasswordOn);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportSettingsDialog, CancelKeepsTheValues)
{
    open(page_settings());
    edit(Dlg::IdStartPage)->setText("other.html");
    // Cancel leaves m_values as they were when opened, so the edited start page is not copied
    // back.
    dialog->reject();
    EXPECT_EQ(dialog->m_values.startPage, "index.html");
}

} // namespace
