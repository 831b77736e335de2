/*
 * Provides the frame shared by the shape property dialogs. CreatePages places the subclass's
 * BuildPage content above a font and colour row on a single tab. The pending font name and fill
 * colour are loaded by TakeFontAndColor, changed by the choosers and written by WriteFontAndColor.
 * Close ends the dialog and returns focus to the canvas.
 */
#include "uml/qt/uml_shape_property_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "page/uml_entity.h"
#include "page/widgets/uml_link_property_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

CUMLShapePropertyDialog::CUMLShapePropertyDialog(std::string section, QWidget* parent)
    : CDiagramPropertyDlg(parent)
    , m_section(std::move(section))
    , m_fontChooser(&CUMLLinkPropertyDialog::RunFontDialog)
    , m_colorChooser(&CColorBox::RunColorDialog)
{
    // Starts white and is passed to every colour dialog this shape dialog opens, so custom colours
    // carry over between choices.
    m_customColors.fill(0x00FFFFFF);
}

CUMLShapePropertyDialog::~CUMLShapePropertyDialog() = default;

QString CUMLShapePropertyDialog::Caption(const std::string& key) const
{
    return dialog_text(m_section, key);
}

bool CUMLShapePropertyDialog::CreatePages()
{
    auto* page = new CDiagramPropertyPage(m_section);
    // Set before BuildPage, so NoteEdit can already mark the page while it is being built.
    m_page = page;
    auto* layout = new QVBoxLayout(page);
    BuildPage(page, layout);

    auto* row = new QHBoxLayout;
    m_fontButton = new QPushButton(Caption("151"), page);
    m_fontLabel = new QLabel(page);
    m_fontLabel->setMinimumWidth(100);
    m_colorButton = new QPushButton(Caption("152"), page);
    m_colorBox = new CColorBox(page);
    m_colorBox->SetSubject(Caption("152"));
    // The box shows the pending colour; the button and the box both choose.
    m_colorBox->SetSelectOnClick(false);
    row->addWidget(m_fontButton);
    row->addWidget(m_fontLabel, 1);
    row->addWidget(m_colorButton);
    row->addWidget(m_colorBox);
    layout->addLayout(row);
    // The font and colour choices and the subclass's commands report their
    // own changes (NoteEdit); the fields and boxes report themselves.

    AddPage(page, Caption("caption"));
    // With only one page, the tab bar is hidden.
    GetTabControl()->setTabBarAutoHide(true);
    GetTabControl()->setDocumentMode(true);
    // Only OK writes: there is nothing for Apply to do.
    GetApplyButton()->hide();
    connect(m_fontButton, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(m_colorButton, &QPushButton::clicked, this, [this] { OnColor(); });
    connect(m_colorBox, &QPushButton::clicked, this, [this] { OnColor(); });
    return true;
}

void CUMLShapePropertyDialog::setVisible(bool visible)
{
    // Taken before the base call, because that call changes isVisible.
    const bool opening = visible && !isVisible();
    CDiagramPropertyDlg::setVisible(visible);
    // A show the shown dialog did not give way to leaves it hidden.
    if (opening && isVisible())
        resize(sizeHint().expandedTo(minimumSizeHint()));
}

CUMLEntity* CUMLShapePropertyDialog::Shape() const
{
    return dynamic_cast<CUMLEntity*>(GetEntity());
}

void CUMLShapePropertyDialog::TakeFontAndColor()
{
    if (const CUMLEntity* shape = Shape()) {
        m_fontName = shape->GetFontName();
        m_fillColor = shape->GetFillColor();
    }
    ShowFontAndColor();
}

void CUMLShapePropertyDialog::WriteFontAndColor() const
{
    if (CUMLEntity* shape = Shape()) {
        shape->SetFillColor(m_fillColor);
        shape->SetFontName(m_fontName);
    }
}

void CUMLShapePropertyDialog::ShowFontAndColor()
{
    if (m_fontLabel != nullptr)
        m_fontLabel->setText(QString::fromStdString(m_fontName));
    if (m_colorBox != nullptr)
        m_colorBox->SetColor(m_fillColor);
}

void CUMLShapePropertyDialog::OnFont()
{
    if (!m_fontChooser)
        return;
    // The chooser starts from the shape's stored font when there is a shape, otherwise from the
    // pending one.
    const std::string current = Shape() != nullptr ? Shape()->GetFontName() : m_fontName;
    // An empty result, such as a cancelled chooser, leaves everything unchanged.
    if (const std::optional<std::string> face = m_fontChooser(current, this)) {
        m_fontName = *face;
        ShowFontAndColor();
        NoteEdit();
        Redraw();
    }
}

void CUMLShapePropertyDialog::OnColor()
{
    if (!m_colorChooser)
        return;
    const std::uint32_t current = Shape() != nullptr ? Shape()->GetFillColor() : m_fillColor;
    if (const std::optional<std::uint32_t> colour = m_colorChooser(current, m_customColors.data(), this)) {
        m_fillColor = *colour;
        ShowFontAndColor();
        NoteEdit();
        Redraw();
    }
}

void CUMLShapePropertyDialog::NoteEdit()
{
    // Before CreatePages there is no page to mark.
    if (m_page != nullptr)
        m_page->SetModified(true);
}

void CUMLShapePropertyDialog::FocusCanvas()
{
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus(Qt::OtherFocusReason);
}

void CUMLShapePropertyDialog::Close(bool ok)
{
    if (ok) {
        Redraw();
        // The base dialog finishes OK before the window is hidden; in both cases the focus goes
        // back to the canvas afterwards.
        CDiagramPropertyDlg::OnOK();
        hide();
    } else {
        CDiagramPropertyDlg::OnCancel();
    }
    FocusCanvas();
}
