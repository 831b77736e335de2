/*
 * Builds a modal dialog that holds a page canvas's settings as plain fields and moves them between
 * those fields, its controls and a CUMLEditor. FillFrom copies the editor's state into the fields
 * and pushes them into the controls. OK runs DoDataExchange(true), which checks the three numbers
 * and copies the controls back. The host then calls ApplyTo to write the fields into the editor.
 * The check boxes are tied to their bool fields through a table of member pointers built in the
 * constructor, so one loop fills or reads them all, while the canvas colour skips the exchange and
 * is stored whenever the colour box is clicked.
 */
#include "page/widgets/uml_editor_property_dialog.h"

#include "canvas/edit_step.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/checked_ddx.h"
#include "foundation/widgets/colour_box.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/tab_chain.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every caption and group title in this dialog is looked up in this text section.
constexpr const char* kSection = "dialog 107";
constexpr int kTextPageTooSmall = 22109;
// Ids of the OK and Cancel buttons' captions.
constexpr int kCaptionOk = 1;
constexpr int kCaptionCancel = 2;

// The numeric id becomes the decimal key string, so kCaptionOk looks up key "1" and IdShowGrid
// looks up key "176".
QString caption(int id)
{
    return dialog_text(kSection, std::to_string(id));
}

// Wide enough for the numbers the dialog takes, not stretched across the form.
QLineEdit* number_edit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // Six characters cover every range the dialog checks, whose largest bound is kMaxPageSide
    // (5000). The width allows seven zeros plus 16 pixels of margin.
    edit->setMaxLength(6);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    return edit;
}

} // namespace

CUMLEditorPropertyDialog::CUMLEditorPropertyDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(dialog_text(kSection, "caption"));

    auto* canvasBox = new QGroupBox(dialog_text(kSection, "group_canvas"), this);
    auto* canvasForm = new QFormLayout(canvasBox);
    // Each call parents the new box to the layout's widget and records it with the bool member it
    // mirrors. The order of calls sets the order in which DoDataExchange walks the boxes and
    // CheckBox searches them.
    auto addCheck = [this](QLayout* layout, int id, bool CUMLEditorPropertyDialog::*field) {
        auto* box = new QCheckBox(caption(id), layout->parentWidget());
        layout->addWidget(box);
        m_checks.push_back({id, field, box});
    };
    auto* canvasChecks = new QVBoxLayout;
    // The inner layout is placed in the form before any box goes into it, so parentWidget()
    // already returns the group box when addCheck parents the boxes.
    canvasForm->addRow(canvasChecks);
    addCheck(canvasChecks, IdShowGrid, &CUMLEditorPropertyDialog::m_showGrid);
    addCheck(canvasChecks, IdSnapToGrid, &CUMLEditorPropertyDialog::m_snapToGrid);
    addCheck(canvasChecks, IdShowMargins, &CUMLEditorPropertyDialog::m_showMargins);
    m_gridEdit = number_edit(canvasBox);
    canvasForm->addRow(caption(IdGridSize), m_gridEdit);
    m_colorBox = new CColorBox(canvasBox);
    canvasForm->addRow(caption(IdCanvasColor), m_colorBox);

    auto* pageBox = new QGroupBox(dialog_text(kSection, "group_page"), this);
    auto* pageForm = new QFormLayout(pageBox);
    m_widthEdit = number_edit(pageBox);
    m_heightEdit = number_edit(pageBox);
    m_startPageEdit = new QLineEdit(pageBox);
    // The start page field is free text, so it gets a minimum of about 24 character widths instead
    // of the narrow number width.
    m_startPageEdit->setMinimumWidth(m_startPageEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    pageForm->addRow(caption(IdPageWidth), m_widthEdit);
    pageForm->addRow(caption(IdPageHeight), m_heightEdit);
    pageForm->addRow(caption(IdStartPage), m_startPageEdit);
    auto* pageChecks = new QVBoxLayout;
    // As with the canvas checks, the layout joins the form before addCheck needs its parent
    // widget.
    pageForm->addRow(pageChecks);
    addCheck(pageChecks, IdShowOutline, &CUMLEditorPropertyDialog::m_showOutline);

    auto* displayBox = new QGroupBox(dialog_text(kSection, "group_display"), this);
    auto* displayLayout = new QVBoxLayout(displayBox);
    addCheck(displayLayout, IdDisplayOption1, &CUMLEditorPropertyDialog::m_displayOption1);
    addCheck(displayLayout, IdDisplayOption2, &CUMLEditorPropertyDialog::m_displayOption2);
    addCheck(displayLayout, IdDisplayOption4, &CUMLEditorPropertyDialog::m_displayOption4);
    addCheck(displayLayout, IdDisplayOption8, &CUMLEditorPropertyDialog::m_displayOption8);
    addCheck(displayLayout, IdDisplayOption10, &CUMLEditorPropertyDialog::m_displayOption10);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(caption(kCaptionOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(caption(kCaptionCancel));
    // Because of ActionRole, this button neither accepts nor rejects the dialog, so the dialog
    // stays open while the command is requested.
    m_variablesButton = buttons->addButton(caption(IdVariablesManager), QDialogButtonBox::ActionRole);
    // accepted goes to the overridden accept, so the exchange and its range checks run before the
    // dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CUMLEditorPropertyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CUMLEditorPropertyDialog::reject);
    qv::take_enter_as_ok(this, buttons->button(QDialogButtonBox::Ok));
    connect(m_variablesButton, &QPushButton::clicked, this, [this] { OnVariablesManager(); });
    // The box has set its new colour by the time this runs.
    connect(m_colorBox, &QPushButton::clicked, this, [this] { OnCanvasColor(); });

    // The canvas and display groups sit side by side in row 0, the page group spans both columns
    // in row 1, and the buttons span row 2.
    auto* layout = new QGridLayout(this);
    layout->addWidget(canvasBox, 0, 0);
    layout->addWidget(displayBox, 0, 1);
    layout->addWidget(pageBox, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // Row 3 is empty and takes any extra height, so the groups keep their natural size.
    layout->setRowStretch(3, 1);
    // This runs last, once every control exists, so the tab order covers all of them.
    qv::order_tab_chain(this);
}

CUMLEditorPropertyDialog::~CUMLEditorPropertyDialog() = default;

// This is a linear search over the bound boxes. Ids without a check box, such as IdGridSize or
// IdPageWidth, return nullptr.
QCheckBox* CUMLEditorPropertyDialog::CheckBox(int controlId) const
{
    for (const CheckBinding& check : m_checks) {
        if (check.id == controlId)
            return check.box;
    }
    return nullptr;
}

bool CUMLEditorPropertyDialog::DoDataExchange(bool save)
{
    // The loading direction cannot fail and also sets the colour box, which the saving direction
    // never reads back.
    if (!save) {
        for (const CheckBinding& check : m_checks)
            check.box->setChecked(this->*check.field);
        m_startPageEdit->setText(QString::fromStdString(m_startPage));
        m_widthEdit->setText(QString::number(m_pageWidth));
        m_heightEdit->setText(QString::number(m_pageHeight));
        m_gridEdit->setText(QString::number(m_gridSize));
        m_colorBox->SetColor(m_canvasColor);
        return true;
    }
    // All three numbers are parsed before the result is checked. For example, a width of "6000" is
    // above kMaxPageSide, so the dialog returns false before any field, check boxes included, is
    // touched.
    qv::CDataExchange dx(true);
    const auto width = qv::ParseCheckedInteger(dx, m_widthEdit, kMinPageWidth, kMaxPageSide);
    const auto height = qv::ParseCheckedInteger(dx, m_heightEdit, kMinPageHeight, kMaxPageSide);
    const auto grid = qv::ParseCheckedInteger(dx, m_gridEdit, kMinGridSize, kMaxGridSize);
    if (dx.HasFailed())
        return false;
    // This is reached only when every number was in range, so the fields change together or not at
    // all.
    for (const CheckBinding& check : m_checks)
        this->*check.field = check.box->isChecked();
    m_startPage = m_startPageEdit->text().toStdString();
    // The checked ranges have no negative bound, so these casts keep the parsed values.
    m_pageWidth = static_cast<std::uint32_t>(width);
    m_pageHeight = static_cast<std::uint32_t>(height);
    m_gridSize = static_cast<std::uint32_t>(grid);
    return true;
}

void CUMLEditorPropertyDialog::accept()
{
    // A refused number returns false, and QDialog::accept is then skipped, so the dialog stays
    // open.
    if (DoDataExchange(true))
        QDialog::accept();
}

void CUMLEditorPropertyDialog::OnCanvasColor()
{
    // The colour field is updated here on each click, not by the exchange at OK.
    m_canvasColor = m_colorBox->GetColor();
}

void CUMLEditorPropertyDialog::OnVariablesManager()
{
    // The signal only names the command, and the main window acts on it.
    emit commandRequested(CommandVariablesManager);
}

void CUMLEditorPropertyDialog::FillFrom(const CUMLEditor& editor)
{
    m_canvasColor = editor.GetBackgroundColor();
    m_showGrid = editor.IsGridVisible();
    m_snapToGrid = editor.GetSnapToGrid();
    m_showMargins = editor.IsMarginVisible();
    // The editor holds the outline setting as an int, so any non-zero value reads as checked.
    m_showOutline = editor.GetShowOutline() != 0;
    m_startPage = editor.GetStartPage();
    const qv::Size page = editor.GetVirtualSize();
    m_pageWidth = static_cast<std::uint32_t>(page.cx);
    m_pageHeight = static_cast<std::uint32_t>(page.cy);
    // Only the five low bits are read. For example, options 0x15 sets options 1, 4 and 10 and
    // clears options 2 and 8.
    const int options = editor.GetDisplayOptions();
    m_displayOption1 = (options & 0x01) != 0;
    m_displayOption2 = (options & 0x02) != 0;
    m_displayOption4 = (options & 0x04) != 0;
    m_displayOption8 = (options & 0x08) != 0;
    m_displayOption10 = (options & 0x10) != 0;
    // Only the horizontal grid step is read, and ApplyTo writes it back as a square grid.
    m_gridSize = static_cast<std::uint32_t>(editor.GetGridSize().cx);
    // The controls must show the freshly copied fields before the dialog opens.
    DoDataExchange(false);
}

void CUMLEditorPropertyDialog::ApplyTo(CUMLEditor& editor) const
{
    // One undo step, none when nothing changed.
    const qv::EditStep step(editor.GetDiagramEntityContainer());
    editor.ShowGrid(m_showGrid);
    editor.ShowMargins(m_showMargins);
    editor.SetSnapToGrid(m_snapToGrid);
    editor.SetCanvasColor(m_canvasColor);
    editor.SetShowOutline(m_showOutline ? 1 : 0);
    editor.SetStartPage(m_startPage);
    // The bits are rebuilt from the five fields alone. For example, options 1 and 8 checked give
    // 0x09.
    int options = 0;
    options |= m_displayOption1 ? 0x01 : 0;
    options |= m_displayOption2 ? 0x02 : 0;
    options |= m_displayOption4 ? 0x04 : 0;
    options |= m_displayOption8 ? 0x08 : 0;
    options |= m_displayOption10 ? 0x10 : 0;
    editor.SetDisplayOptions(options);
    const qv::Size used = editor.GetUsedSize();
    const int width = static_cast<int>(m_pageWidth);
    const int height = static_cast<int>(m_pageHeight);
    // Both sides must hold the used area. For example, a used area of 800×600 with fields of
    // 700×900 shows the warning and keeps the old size, while the grid size below is still
    // applied.
    if (used.cx <= width && used.cy <= height)
        editor.SetVirtualSize({width, height});
    else
        qv::message_box(lang_text(kTextPageTooSmall), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
    // One field sets both axes, so the grid is always square.
    editor.SetGridSize({static_cast<int>(m_gridSize), static_cast<int>(m_gridSize)});
    // The redraw happens once, after every setting is in place.
    editor.RedrawWindow();
}
