// Screens of the shared controls and small dialogs: colour boxes and icon
// buttons, tab marks, the flat tree list, the folder picker, the prompts and
// the picture file dialog.

#include "gallery.h"

#include "foundation/float_word.h"
#include "foundation/lang_strings.h"
#include "foundation/qt/app_prop.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/image_preview.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "foundation/widgets/picture_file_dialog.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "foundation/widgets/text_dlg.h"
#include "foundation/widgets/text_value_dlg.h"
#include "foundation/widgets/tree_list_ctrl.h"
#include "foundation/widgets/xp_style_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {

// Builds a path under the project's sample pages folder. An empty sub gives the folder itself with
// no trailing slash, while "images" gives <source>/samples/pages/images.
std::string samples_folder(const std::string& sub)
{
    return qv_screens::source_folder() + "/samples/pages" + (sub.empty() ? "" : "/" + sub);
}

// The file dialogs list their folder in the background; wait until the
// listing has rows (at most two seconds).
void wait_for_listing(QWidget* dialog)
{
    // The listing is looked up by its object name. If no child has that name, list stays null and
    // the loop below runs for the full two seconds.
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QElapsedTimer timer;
    timer.start();
    // Each round handles events for at most 50 ms and then checks the rows under the listing's
    // root index. The loop stops at the first round that finds at least one row.
    while (timer.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (list != nullptr && list->model() != nullptr && list->model()->rowCount(list->rootIndex()) > 0)
            break;
    }
    // One more pass handles the events that were queued while the last check ran.
    QApplication::processEvents();
}

} // namespace

QV_SCREEN(make_colour_boxes, "controls-colour-boxes")
{
    // A form of four colour boxes in different states, with a row of tool buttons below it.
    auto frame = std::make_unique<QWidget>();
    frame->setWindowTitle(QStringLiteral("Colour boxes"));
    auto* form = new QFormLayout(frame.get());
    struct Box {
        const char* label;
        std::uint32_t colour;
        bool enabled;
        bool dark;
        const char* caption;
    };
    // The boxes differ in one setting each: Text is the only one with the dark frame, Alarm the
    // only one with a caption, and Disabled the only one turned off.
    for (const Box& b : {Box{"Background", 0x00E6D8AD, true, false, ""}, Box{"Text", 0x00202020, true, true, ""},
                         Box{"Alarm", 0x000000D0, true, false, "ABC"}, Box{"Disabled", 0x0030A030, false, false, ""}}) {
        auto* box = new CColorBox(frame.get());
        box->SetColor(b.colour);
        box->SetDarkFrame(b.dark);
        box->setEnabled(b.enabled);
        box->setText(QString::fromLatin1(b.caption));
        box->setMinimumWidth(90);
        form->addRow(QString::fromLatin1(b.label), box);
    }
    auto* buttons = new QHBoxLayout;
    struct Tool {
        int icon;
        int tooltip;
    };
    // Each tool button pairs an icon id with a language text id. The tooltip is that text with a
    // full stop added.
    for (const Tool& t : {Tool{248, 22105}, Tool{249, 22108}, Tool{251, 22102}, Tool{238, 22104}, Tool{239, 22106}}) {
        auto* button = new CXPStyleButtonST(frame.get());
        button->SetupToolButton(t.icon, lang_text(t.tooltip) + ".");
        buttons->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left of their form row.
    buttons->addStretch(1);
    form->addRow(QStringLiteral("Tool buttons"), buttons);
    return frame;
}

QV_SCREEN(make_tab_marks, "controls-tab-marks")
{
    auto tabs = std::make_unique<CTabCtrlSSL>();
    // Each page shows its language text twice, as a label inside the page and as its tab title.
    for (const int title : {22095, 22096, 22097, 22098, 22099}) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QString::fromStdString(lang_text(title))));
        layout->addStretch(1);
        tabs->addTab(page, QString::fromStdString(lang_text(title)));
    }
    // The tab images are made once all five tabs exist. Only then are marks set, on tabs 0 and 2.
    tabs->CreateTabImages();
    tabs->SetTabImage(0, 1);
    tabs->SetTabImage(2, 2);
    tabs->resize(640, 160);
    return tabs;
}

QV_SCREEN(make_tree_list, "controls-tree-list")
{
    auto list = std::make_unique<CTreeListCtrlExt>();
    list->setColumnCount(7);
    list->setHeaderLabels({"PLC", "", "Symbol", "Type", "Address", "Count", "Bit mask"});
    list->SetGlyphImages(CTreeListCtrlExt::DefaultGlyphImages());
    list->SetToggleHandler(2, nullptr, nullptr);
    struct Row {
        const char* plc;
        const char* head;
        const char* symbol;
        const char* type;
        const char* address;
        const char* count;
        const char* mask;
        int expandable; // 0 no, 1 collapsed, 2 expanded
    };
    const Row rows[] = {
        {"1", "CH1 Analog inputs", "", "", "", "", "", 0},
        {"1", "", "AI_CH1", "struct", "0x00000100", "1", "", 2},
        {"1", "", "   STAT", "word", "0x00000100", "1", "", 0},
        {"1", "", "   VALUE[]", "real", "0x00000104", "8", "", 2},
        {"1", "", "      VALUE[0]", "real", "0x00000104", "1", "", 0},
        {"1", "", "      VALUE[1]", "real", "0x00000108", "1", "", 0},
        {"1", "", "      VALUE[2]", "real", "0x0000010C", "1", "", 0},
        {"1", "", "   LIMITS", "struct", "0x00000124", "1", "", 1},
        {"1", "CH2 Digital outputs", "", "", "", "", "", 0},
        {"1", "", "DO_CH2", "struct", "0x00000200", "1", "", 1},
        {"2", "CH1 Serial line", "", "", "", "", "", 0},
        {"2", "", "COM_CH1", "struct", "0x00000080", "1", "", 1},
        {"2", "", "BITS[]", "bool", "0x00000090", "16", "0x01", 1},
    };
    // Every row becomes a top-level item, so nesting shows only through the indented symbol text.
    // The row record is then looked up by the item's index to set its expand state: expandable 2
    // gives expandable 1 and expanded 1, 1 gives 1 and 0, and 0 gives 0 and 0.
    for (const Row& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.plc, r.head, r.symbol, r.type, r.address, r.count, r.mask});
        list->addTopLevelItem(item);
        const auto record = list->GetRowData(list->indexOfTopLevelItem(item));
        record->expandable = r.expandable != 0 ? 1 : 0;
        record->expanded = r.expandable == 2 ? 1 : 0;
    }
    // There are seven widths, one for each of the seven columns set above.
    const int widths[] = {40, 150, 150, 60, 100, 55, 70};
    for (int c = 0; c < 7; ++c)
        list->setColumnWidth(c, widths[c]);
    // Counting from 0, top-level item 4 is the VALUE[0] row, under the expanded VALUE[] row.
    list->setCurrentItem(list->topLevelItem(4));
    list->resize(660, 320);
    return list;
}

QV_SCREEN(make_folder_picker, "controls-folder-picker")
{
    // The picker opens on the sample pages folder itself, since samples_folder("") adds no
    // subfolder.
    auto dialog = std::make_unique<CSelectFolderDialog>(false, samples_folder(""));
    dialog->resize(640, 420);
    wait_for_listing(dialog.get());
    return dialog;
}

QV_SCREEN(make_text_prompt, "controls-text-prompt")
{
    // OnInitDialog is called by hand so the caption and text are already in the controls when the
    // screen is shown and grabbed.
    auto dialog = std::make_unique<CTextDlg>();
    dialog->m_caption = lang_text(22016);
    dialog->m_text = "Pump running";
    dialog->OnInitDialog();
    return dialog;
}

// Shared by both text-value screens. The no-value flag is set in each case, so the same dialog can
// show either a number or no value.
static std::unique_ptr<QWidget> value_prompt(int caption, const char* text, float value)
{
    auto dialog = std::make_unique<CTextValueDlg>();
    dialog->m_caption = lang_text(caption);
    dialog->m_text = text;
    dialog->m_value = value;
    dialog->m_noValueAllowed = true;
    dialog->OnInitDialog();
    return dialog;
}

QV_SCREEN(make_text_value_prompt, "controls-text-value-prompt")
{
    return value_prompt(22017, "Tank full", 2.5f);
}

QV_SCREEN(make_text_value_prompt_no_value, "controls-text-value-prompt-no-value")
{
    return value_prompt(22016, "Other state", no_value_float());
}

// The picture dialog at its own size, in the listing's view.
static std::unique_ptr<QWidget> picture_dialog(const char* view)
{
    // The application's picture folder is pointed at the sample images before the dialog is
    // created.
    g_appProp.m_pathDirectoryPic = samples_folder("images");
    auto dialog = std::make_unique<CSpecialFileDialog>(true, "", "", "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)");
    dialog->m_value = 1.0f;
    dialog->setDirectory(QString::fromStdString(samples_folder("images")));
    dialog->OnInitDialog();
    // The view string picks the mode. "thumbnails" goes through the dialog's own toggle, "details"
    // sets the Qt detail view, and any other string, such as "list", leaves the mode the dialog
    // opened with.
    if (std::string(view) == "thumbnails")
        dialog->OnToggleView();
    else if (std::string(view) == "details")
        dialog->setViewMode(QFileDialog::Detail);
    // The wait comes after the view mode is set, so the listing being waited for is the one in the
    // chosen view.
    wait_for_listing(dialog.get());
    // The same picture is selected in the listing and shown in the preview.
    const std::string picture = samples_folder("images/tank_full.png");
    dialog->selectFile(QString::fromStdString(picture));
    dialog->SetPreview(picture);
    return dialog;
}

QV_SCREEN(make_image_file_dialog, "controls-image-file-dialog")
{
    return picture_dialog("list");
}

QV_SCREEN(make_image_file_dialog_details, "controls-image-file-dialog-details")
{
    return picture_dialog("details");
}

QV_SCREEN(make_image_file_dialog_thumbnails, "controls-image-file-dialog-thumbnails")
{
    return picture_dialog("thumbnails");
}
