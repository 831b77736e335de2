/*
 * Edits one UML line segment's title, four end labels, line kind, start arrow and font face
 * through a single-page property dialog. LoadValues copies the segment into the page's fields and,
 * once the window exists, into its controls. WriteValues reads the controls back and writes to the
 * segment only what the user edited, except the font face. It then rebuilds the link style from
 * the chosen kind, marks the segment's container modified and redraws. KindOfStyle and StyleOfKind
 * convert between style bits and the radio button ids, and the font face comes from a replaceable
 * chooser function.
 */
#include "page/widgets/uml_link_property_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "canvas/diagram_entity_container.h"
#include "page/uml_line_segment.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr const char* kSection = "dialog 111";
// This point size is used only to open the font dialog. Just the family is kept afterwards.
constexpr int kFontPoints = 12;

QString caption(const std::string& key)
{
    return dialog_text(kSection, key);
}

QString to_qstring(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string to_string(const QString& text)
{
    return text.toStdString();
}

} // namespace

// ------------------------------------------------------------------ page

CUMLLinkPropertyPage::CUMLLinkPropertyPage(QWidget* parent) : CDiagramPropertyPage("link", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* titleForm = new QFormLayout;
    m_titleEdit = new QLineEdit(this);
    titleForm->addRow(caption("145"), m_titleEdit);
    layout->addLayout(titleForm);

    auto* labels = new QGroupBox(caption("group_labels"), this);
    auto* labelForm = new QFormLayout(labels);
    m_startEdit = new QLineEdit(labels);
    m_secondStartEdit = new QLineEdit(labels);
    m_endEdit = new QLineEdit(labels);
    m_secondEndEdit = new QLineEdit(labels);
    labelForm->addRow(caption("154"), m_startEdit);
    labelForm->addRow(caption("159"), m_secondStartEdit);
    labelForm->addRow(caption("155"), m_endEdit);
    labelForm->addRow(caption("160"), m_secondEndEdit);
    layout->addWidget(labels);

    auto* kinds = new QGroupBox(caption("group_kind"), this);
    auto* kindLayout = new QVBoxLayout(kinds);
    m_kinds = new QButtonGroup(this);
    // Each radio button's group id equals its kind index, which is the same index StyleOfKind
    // uses. Its caption key is "kind_0", "kind_1" and so on.
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto* button = new QRadioButton(caption("kind_" + std::to_string(kind)), kinds);
        m_kinds->addButton(button, kind);
        kindLayout->addWidget(button);
    }
    m_startArrowCheck = new QCheckBox(caption("153"), kinds);
    kindLayout->addWidget(m_startArrowCheck);
    layout->addWidget(kinds);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(caption("font_label"), this));
    m_fontLabel = new QLabel(this);
    // The font label only displays the face name. The face is changed through the font button.
    m_fontLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    fontRow->addWidget(m_fontLabel, 1);
    m_fontButton = new QPushButton(caption("151"), this);
    fontRow->addWidget(m_fontButton);
    layout->addLayout(fontRow);
    layout->addStretch(1);
}

void CUMLLinkPropertyPage::ShowFontFace()
{
    m_fontLabel->setText(to_qstring(m_fontFace));
}

bool CUMLLinkPropertyPage::UpdateData(bool save)
{
    // Saving copies every control, edited or not. WriteValues decides afterwards which values
    // reach the segment.
    if (save) {
        m_title = to_string(m_titleEdit->text());
        m_startLabel = to_string(m_startEdit->text());
        m_endLabel = to_string(m_endEdit->text());
        m_secondStartLabel = to_string(m_secondStartEdit->text());
        m_secondEndLabel = to_string(m_secondEndEdit->text());
        // checkedId() returns -1 when no radio button is checked, so that case falls back to kind
        // 0.
        m_kind = std::max(m_kinds->checkedId(), 0);
        m_startArrow = m_startArrowCheck->isChecked() ? 1 : 0;
        return true;
    }
    m_titleEdit->setText(to_qstring(m_title));
    m_startEdit->setText(to_qstring(m_startLabel));
    m_endEdit->setText(to_qstring(m_endLabel));
    m_secondStartEdit->setText(to_qstring(m_secondStartLabel));
    m_secondEndEdit->setText(to_qstring(m_secondEndLabel));
    // A kind with no button, which cannot come from KindOfStyle, leaves the radio buttons as they
    // were.
    if (QAbstractButton* button = m_kinds->button(m_kind))
        button->setChecked(true);
    m_startArrowCheck->setChecked(m_startArrow != 0);
    ShowFontFace();
    return true;
}

// ------------------------------------------------------------------ dialog

CUMLLinkPropertyDialog::CUMLLinkPropertyDialog(QWidget* parent) : CDiagramPropertyDlg(kTemplate, parent)
{
    // OnFont always goes through this function pointer, so another chooser can replace the font
    // dialog.
    m_fontChooser = &CUMLLinkPropertyDialog::RunFontDialog;
}

CUMLLinkPropertyDialog::~CUMLLinkPropertyDialog() = default;

bool CUMLLinkPropertyDialog::CreatePages()
{
    m_page = new CUMLLinkPropertyPage;
    AddPage(m_page, caption("caption"));
    // With a single page, the auto-hide hides the tab bar, so the page shows without a tab.
    GetTabControl()->setTabBarAutoHide(true);
    GetTabControl()->setDocumentMode(true);
    // Only OK writes: there is nothing for Apply to do.
    GetApplyButton()->hide();
    // The page must exist before its font button can be connected.
    connect(m_page->FontButton(), &QPushButton::clicked, this, [this] { OnFont(); });
    return true;
}

CUMLLineSegment* CUMLLinkPropertyDialog::Segment() const
{
    // The cast returns nullptr when the entity is not a CUMLLineSegment, and every caller checks
    // for that.
    return dynamic_cast<CUMLLineSegment*>(GetEntity());
}

// For example, Dotted alone gives 1, Dotted|OpenArrowEnd gives 1, then 2, then 6, and
// Dotted|Hidden gives 5. StyleFilledArrowStart is ignored here and read separately.
int CUMLLinkPropertyDialog::KindOfStyle(int style)
{
    // Tested in this order; a later match replaces an earlier one.
    int kind = 0;
    if ((style & CUMLLineSegment::StyleDotted) != 0)
        kind = 1;
    if ((style & CUMLLineSegment::StyleOpenArrowEnd) != 0)
        kind = 2;
    if ((style & CUMLLineSegment::StyleDiamondEnd) != 0)
        kind = 3;
    if ((style & CUMLLineSegment::StyleCircleEnd) != 0)
        kind = 4;
    if ((style & CUMLLineSegment::StyleHidden) != 0)
        kind = 5;
    if ((style & CUMLLineSegment::StyleDotted) != 0 && (style & CUMLLineSegment::StyleOpenArrowEnd) != 0)
        kind = 6;
    return kind;
}

int CUMLLinkPropertyDialog::StyleOfKind(int kind)
{
    // The table is indexed by kind, which matches the radio button ids. Kind 6 is the only entry
    // that combines two bits.
    static constexpr std::array<int, CUMLLinkPropertyPage::kKindCount> kStyles{
        0,
        CUMLLineSegment::StyleDotted,
        CUMLLineSegment::StyleOpenArrowEnd,
        CUMLLineSegment::StyleDiamondEnd,
        CUMLLineSegment::StyleCircleEnd,
        CUMLLineSegment::StyleHidden,
        CUMLLineSegment::StyleOpenArrowEnd | CUMLLineSegment::StyleDotted,
    };
    // A kind outside the table maps to style 0, the plain line.
    return kind >= 0 && kind < static_cast<int>(kStyles.size()) ? kStyles[static_cast<std::size_t>(kind)] : 0;
}

void CUMLLinkPropertyDialog::LoadValues()
{
    // Without a segment or a page there is nothing to load, and the fields keep their old values.
    const CUMLLineSegment* segment = Segment();
    if (segment == nullptr || m_page == nullptr)
        return;
    m_page->m_endLabel = segment->GetEndLabel();
    m_page->m_startLabel = segment->GetStartLabel();
    m_page->m_secondEndLabel = segment->GetSecondEndLabel();
    m_page->m_secondStartLabel = segment->GetSecondStartLabel();
    m_page->m_title = segment->CDiagramEntity::GetTitle();
    m_page->m_fontFace = segment->GetFontName();
    const int style = segment->GetLinkStyle();
    m_page->m_kind = KindOfStyle(style);
    m_page->m_startArrow = (style & CUMLLineSegment::StyleFilledArrowStart) != 0 ? 1 : 0;
    // Before the window exists, only the fields are set, and the controls are filled later.
    if (HasWindow())
        m_page->UpdateData(false);
}

bool CUMLLinkPropertyDialog::WriteValues()
{
    CUMLLineSegment* segment = Segment();
    if (segment != nullptr && m_page != nullptr) {
        m_page->UpdateData(true);
        // What the user left alone stays as the segment holds it (a title
        // the field cannot hold, a style the kinds do not name).
        const auto edited = [this](const QWidget* control) { return IsControlEdited(control); };
        if (edited(m_page->EndLabelEdit()))
            segment->SetEndLabel(m_page->m_endLabel);
        if (edited(m_page->StartLabelEdit()))
            segment->SetStartLabel(m_page->m_startLabel);
        if (edited(m_page->SecondEndLabelEdit()))
            segment->SetSecondEndLabel(m_page->m_secondEndLabel);
        if (edited(m_page->SecondStartLabelEdit()))
            segment->SetSecondStartLabel(m_page->m_secondStartLabel);
        if (edited(m_page->TitleEdit()))
            segment->SetTitle(m_page->m_title);
        // The font face is written whether or not it changed, because OnFont updates the field
        // directly.
        segment->SetFontName(m_page->m_fontFace);
        const QList<QAbstractButton*> kinds = m_page->KindGroup()->buttons();
        // Touching any kind button or the start arrow rewrites the whole style. For example, kind
        // 6 with the start arrow set becomes OpenArrowEnd, then Dotted is added, then
        // FilledArrowStart is added.
        if (edited(m_page->StartArrowCheck()) || std::any_of(kinds.begin(), kinds.end(), edited)) {
            // Kind 6 is the arrow first, then the dots added to every segment.
            segment->SetLinkStyle(StyleOfKind(m_page->m_kind) & ~CUMLLineSegment::StyleDotted);
            if ((StyleOfKind(m_page->m_kind) & CUMLLineSegment::StyleDotted) != 0)
                segment->AddLinkStyle(CUMLLineSegment::StyleDotted);
            if (m_page->m_startArrow != 0)
                segment->AddLinkStyle(CUMLLineSegment::StyleFilledArrowStart);
        }
        // The containing page is marked modified whenever a segment was present, even if no field
        // was edited.
        if (CDiagramEntityContainer* page = segment->GetParent())
            page->SetModified(true);
    }
    // The redraw and the base write run even when there is no segment.
    Redraw();
    return CDiagramPropertyDlg::WriteValues();
}

void CUMLLinkPropertyDialog::OnOK()
{
    // The values are applied before the base OnOK runs.
    ApplyValues();
    CDiagramPropertyDlg::OnOK();
    // The dialog is hidden and focus goes back to the canvas.
    hide();
    FocusCanvas();
}

void CUMLLinkPropertyDialog::OnCancel()
{
    CDiagramPropertyDlg::OnCancel();
    FocusCanvas();
}

void CUMLLinkPropertyDialog::FocusCanvas()
{
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus(Qt::OtherFocusReason);
}

void CUMLLinkPropertyDialog::OnFont()
{
    if (m_page == nullptr || !m_fontChooser)
        return;
    // The segment's current face takes precedence, and the page field is used only when there is
    // no segment.
    const std::string current = Segment() != nullptr ? Segment()->GetFontName() : m_page->m_fontFace;
    // An empty result means the chooser was cancelled, and the face and the page's modified state
    // stay unchanged.
    if (const std::optional<std::string> face = m_fontChooser(current, this)) {
        m_page->m_fontFace = *face;
        m_page->ShowFontFace();
        m_page->SetModified(true);
    }
}

std::optional<std::string> CUMLLinkPropertyDialog::RunFontDialog(const std::string& face, QWidget* parent)
{
    bool ok = false;
    // The dialog opens on the current family at a fixed 12 points.
    QFont initial(to_qstring(face));
    initial.setPointSize(kFontPoints);
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    // Only the family name is returned, so any size or style chosen is dropped.
    return to_string(chosen.family());
}
