#include "widgets/qt/script_page.h"

#include "foundation/qt/font_faces.h"
#include "foundation/widgets/colour_box.h"
#include "page/uml_entity.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

enum : int { IdCheckButton = 313, IdScript = 356, IdLentLabel = 357, IdLentEdit = 359, IdLentColorBox = 360 };

constexpr int kScriptPoints = 9;

// Line breaks as the editor holds them (LF), from CR LF, CR or LF.
QString editor_text(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

idlgCElemSpecials::idlgCElemSpecials(QWidget* parent) : CItemPage(kPageKey, parent)
{
    auto* scriptLabel = new QLabel(qv::page_text(kTemplateId, IdScript), this);
    m_script = new QPlainTextEdit(this);
    QFont font = qv::face_font("Courier New");
    font.setPointSize(kScriptPoints);
    m_script->setFont(font);
    m_script->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control, as in every field of a dialog; Enter stays the text's.
    m_script->setTabChangesFocus(true);
    scriptLabel->setBuddy(m_script);

    m_checkButton = new QCheckBox(this);
    m_lentLabel = new QLabel(this);
    m_lentEdit = new QLineEdit(this);
    m_lentColorBox = new CColorBox(this);
    for (QWidget* lent : std::initializer_list<QWidget*>{m_checkButton, m_lentLabel, m_lentEdit, m_lentColorBox})
        lent->hide();
    m_lentLabel->setBuddy(m_lentEdit);

    auto* lentRow = new QHBoxLayout;
    lentRow->addWidget(m_checkButton);
    lentRow->addWidget(m_lentLabel);
    lentRow->addWidget(m_lentEdit, 1);
    lentRow->addWidget(m_lentColorBox);
    lentRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scriptLabel);
    layout->addWidget(m_script, 1);
    layout->addLayout(lentRow);

    // The script reports the user's edits itself, not the page's filling.
    connect(m_script, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            SetModified(true);
    });
    KeepOutOfEditReports(m_script);
    connect(m_checkButton, &QCheckBox::clicked, this, [this] { OnCheckButton(); });
}

void idlgCElemSpecials::Load(const CUMLEntity& widget)
{
    m_filled = widget.GetMiscText1();
    m_loading = true;
    m_script->setPlainText(editor_text(m_filled));
    m_loading = false;
}

std::string idlgCElemSpecials::ScriptText() const
{
    QString text = m_script->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

void idlgCElemSpecials::Store(CUMLEntity& widget)
{
    // A script left as filled is written back as it was stored.
    if (m_script->toPlainText() == editor_text(m_filled)) {
        widget.SetMiscText1(m_filled);
        return;
    }
    SetModified(true);
    widget.SetMiscText1(ScriptText());
}

void idlgCElemSpecials::OnCheckButton()
{
    if (m_callback)
        m_callback(*this);
}
