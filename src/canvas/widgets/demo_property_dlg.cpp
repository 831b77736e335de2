/*
 * Builds the demo object's two-page property dialog. LoadValues copies the object's title, fill
 * and rectangle into the pages' public fields. UpdateData(false) shows those fields in the
 * editors; UpdateData(true) reads them back, and the text page refuses bad input there.
 * WriteValues writes the fields to the object and redraws it. Any edit marks its page modified.
 * LoadValues and WriteValues do nothing until CreatePages has made the pages.
 */
#include "canvas/widgets/demo_property_dlg.h"

#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/demo_entity.h"
#include "foundation/qt/qcolor_value.h"
#include "foundation/user_messages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Positions range from -100000 to 100000, sizes from 1 to 100000.
constexpr int kMaxCoordinate = 100000;

QSpinBox* coordinate_box(QWidget* parent, int minimum)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, kMaxCoordinate);
    return box;
}

QString fill_text(std::uint32_t colorref)
{
    // Upper case #RRGGBB, the form parse_fill accepts back.
    return qv::to_qcolor(colorref).name().toUpper();
}

bool parse_fill(const QString& text, std::uint32_t& colorref)
{
    const QString t = text.trimmed();
    // Only 7 characters starting with '#' pass; "#abc" or a colour name is refused.
    if (t.size() != 7 || t[0] != QLatin1Char('#'))
        return false;
    const QColor colour = QColor::fromString(t);
    if (!colour.isValid())
        return false;
    colorref = qv::from_qcolor(colour);
    return true;
}

} // namespace

CDemoTextPage::CDemoTextPage(QWidget* parent) : CDiagramPropertyPage("text", parent)
{
    auto* form = new QFormLayout(this);
    m_title = new QLineEdit(this);
    m_fill = new QLineEdit(this);
    form->addRow(qv::canvas_text("demo_title"), m_title);
    form->addRow(qv::canvas_text("demo_fill"), m_fill);
    // textEdited fires only on user edits, not on setText, so loading the page marks nothing.
    connect(m_title, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(m_fill, &QLineEdit::textEdited, this, [this] { SetModified(true); });
}

bool CDemoTextPage::UpdateData(bool save)
{
    if (!save) {
        m_title->setText(QString::fromStdString(title));
        m_fill->setText(fill_text(fill));
        return true;
    }
    // A title of blanks only counts as empty. Focus goes to the offending box, and the fields keep
    // their old values.
    if (m_title->text().trimmed().isEmpty()) {
        qv::message_box(qv::canvas_text("demo_title_empty").toStdString(), qv::MessageButtons::Ok,
                        qv::MessageIcon::Warning);
        m_title->setFocus();
        return false;
    }
    std::uint32_t color = 0;
    if (!parse_fill(m_fill->text(), color)) {
        qv::message_box(qv::canvas_text("demo_fill_bad").toStdString(), qv::MessageButtons::Ok,
                        qv::MessageIcon::Warning);
        m_fill->setFocus();
        return false;
    }
    // The fields change only after both checks pass.
    title = m_title->text().toStdString();
    fill = color;
    return true;
}

CDemoPositionPage::CDemoPositionPage(QWidget* parent) : CDiagramPropertyPage("position", parent)
{
    auto* form = new QFormLayout(this);
    m_left = coordinate_box(this, -kMaxCoordinate);
    m_top = coordinate_box(this, -kMaxCoordinate);
    m_width = coordinate_box(this, 1);
    m_height = coordinate_box(this, 1);
    form->addRow(qv::canvas_text("demo_left"), m_left);
    form->addRow(qv::canvas_text("demo_top"), m_top);
    form->addRow(qv::canvas_text("demo_width"), m_width);
    form->addRow(qv::canvas_text("demo_height"), m_height);
    for (QSpinBox* box : {m_left, m_top, m_width, m_height})
        connect(box, &QSpinBox::valueChanged, this, [this] { SetModified(true); });
}

bool CDemoPositionPage::UpdateData(bool save)
{
    if (save) {
        left = m_left->value();
        top = m_top->value();
        width = m_width->value();
        height = m_height->value();
        return true;
    }
    // Filling the boxes is no edit.
    for (QSpinBox* box : {m_left, m_top, m_width, m_height})
        box->blockSignals(true);
    // setValue clamps to the range, so a stored width of 0 shows as 1.
    m_left->setValue(left);
    m_top->setValue(top);
    m_width->setValue(width);
    m_height->setValue(height);
    for (QSpinBox* box : {m_left, m_top, m_width, m_height})
        box->blockSignals(false);
    return true;
}

CDemoPropertyDlg::CDemoPropertyDlg(QWidget* parent) : CDiagramPropertyDlg(parent)
{
}

bool CDemoPropertyDlg::CreatePages()
{
    m_text = new CDemoTextPage;
    m_position = new CDemoPositionPage;
    AddPage(m_text, qv::canvas_text("demo_page_text"));
    AddPage(m_position, qv::canvas_text("demo_page_position"));
    return true;
}

void CDemoPropertyDlg::LoadValues()
{
    const auto* demo = dynamic_cast<const CDemoEntity*>(GetEntity());
    // Before CreatePages the pages are null, and nothing is loaded.
    if (demo == nullptr || m_text == nullptr)
        return;
    m_text->title = demo->GetTitle();
    m_text->fill = demo->GetFillColor();
    const qv::Rect r = demo->GetRect();
    m_position->left = r.left;
    m_position->top = r.top;
    m_position->width = r.Width();
    m_position->height = r.Height();
}

bool CDemoPropertyDlg::WriteValues()
{
    auto* demo = dynamic_cast<CDemoEntity*>(GetEntity());
    if (demo == nullptr || m_text == nullptr)
        return false;
    demo->SetTitle(m_text->title);
    demo->SetFillColor(m_text->fill);
    // Right and bottom are derived: left 10 with width 120 gives right 130.
    demo->SetRect(m_position->left, m_position->top, m_position->left + m_position->width,
                  m_position->top + m_position->height);
    Redraw();
    return true;
}

void CDemoPropertyDlg::SelectPage(const std::string& pageKey)
{
    QTabWidget* tabs = GetTabControl();
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) {
        // The loop does not stop at a match, so the last tab with the key is chosen.
        if (GetPage(i) != nullptr && GetPage(i)->GetPageKey() == pageKey)
            tabs->setCurrentIndex(i);
    }
}

void CDemoPropertyDlg::OnOK()
{
    // A refused page makes OnApply fail, and the dialog stays open.
    if (!OnApply())
        return;
    CDiagramPropertyDlg::OnOK();
    Redraw();
    hide();
    // Focus goes back to the window that redraws the object, when there is one.
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus();
}
