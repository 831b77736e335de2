/*
 * Edits a property container as list lines "key<TAB>value", which the list box draws in two
 * columns. exec refills the list from m_properties; Add, Replace, Delete and dragging change only
 * the lines, and accept rebuilds m_properties from the lines in their order, so the container
 * changes only on OK. A typed key and value are checked for reserved characters before they become
 * a line, and a left release in the list loads the selected line into the edits.
 */
#include "uml/qt/property_list_editor_dialog.h"

#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/prompt_layout.h"
#include "uml/member_text_rules.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/member_dialog_texts.h"
#include "uml/qt/widget_row.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The string id of the message that asks for a key.
constexpr int kStringEnterKey = 210;

QString caption(const std::string& key)
{
    return member_dialog_text(CPropertyListEditorDialog::kTemplateId, key);
}

QString caption(int id)
{
    return member_dialog_text(CPropertyListEditorDialog::kTemplateId, id);
}

} // namespace

CPropertyListEditorDialog::CPropertyListEditorDialog(QWidget* parent)
    : QDialog(parent)
    , m_keyEdit(new QLineEdit(this))
    , m_valueEdit(new QLineEdit(this))
    , m_list(new CExListBox(this))
    , m_add(new QPushButton(caption(kAddId), this))
    , m_replace(new QPushButton(caption(kReplaceId), this))
    , m_delete(new QPushButton(caption(kDeleteId), this))
    , m_addAndClose(new QPushButton(caption(kAddAndCloseId), this))
{
    setWindowTitle(caption("caption"));
    PromptLayout layout(this, "dialog " + std::to_string(kTemplateId));
    layout.AddRow(caption(kKeyEditId), m_keyEdit);
    layout.AddRow(caption(kValueEditId), m_valueEdit);
    layout.AddRow(QString(), widget_row(this, {m_add, m_replace, m_delete, m_addAndClose}));
    m_list->setToolTip(caption("187_tip"));
    m_list->setMinimumSize(360, 180);
    layout.AddRow(QString(), m_list);
    layout.AddButtons();
    // Enter keeps a typed pair: it adds a typed key before confirming.
    qv::take_enter_as_ok(this, m_addAndClose);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_replace, &QPushButton::clicked, this, [this] { OnReplace(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_addAndClose, &QPushButton::clicked, this, [this] { OnAddAndClose(); });
    connect(m_list, &CExListBox::deletePressed, this, [this] { OnDelete(); });
    // moved comes after every left release, so a plain click also loads the clicked line.
    connect(m_list, &CExListBox::moved, this, [this] { OnListMoved(); });
}

int CPropertyListEditorDialog::exec()
{
    // Refilled on each exec so the list shows the properties set before it.
    OnInitDialog();
    return QDialog::exec();
}

void CPropertyListEditorDialog::OnInitDialog()
{
    m_list->ResetContent();
    for (const auto& property : m_properties)
        m_list->AddString(PropertyLine(property->key, property->value));
    m_keyEdit->setFocus();
}

QString CPropertyListEditorDialog::PropertyLine(const std::string& key, const std::string& value)
{
    QString line = QString::fromStdString(key);
    // Example: key "a" with value "1" gives "a\t1"; key "query" with an empty value gives just
    // "query", with no TAB.
    if (!value.empty())
        line += QLatin1Char('\t') + QString::fromStdString(value);
    return line;
}

void CPropertyListEditorDialog::SplitPropertyLine(const QString& line, std::string& key, std::string& value)
{
    // Only the first TAB splits: "a\tb\tc" gives key "a" and value "b\tc"; "query" gives key
    // "query" and an empty value.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    key = (tab < 0 ? line : line.left(tab)).toStdString();
    value = tab < 0 ? std::string() : line.mid(tab + 1).toStdString();
}

bool CPropertyListEditorDialog::TypedTextsAllowed()
{
    return !refuse_reserved_chars(m_keyEdit, kPropertyReservedChars, "property_reserved") &&
           !refuse_reserved_chars(m_valueEdit, kPropertyReservedChars, "property_reserved");
}

void CPropertyListEditorDialog::OnAdd()
{
    // A key is required; an empty value is allowed.
    if (m_keyEdit->text().isEmpty()) {
        show_member_message(kStringEnterKey);
        return;
    }
    if (!TypedTextsAllowed())
        return;
    m_list->AddString(PropertyLine(m_keyEdit->text().toStdString(), m_valueEdit->text().toStdString()));
    // Both edits are cleared for the next pair.
    m_keyEdit->clear();
    m_valueEdit->clear();
    m_keyEdit->setFocus();
}

void CPropertyListEditorDialog::OnReplace()
{
    const int index = m_list->GetCurSel();
    // With no selected line nothing happens and the edits keep their text.
    if (index < 0 || !TypedTextsAllowed())
        return;
    // Deleting and inserting at the same index keeps the line's place in the list.
    m_list->DeleteString(index);
    m_list->InsertString(index, PropertyLine(m_keyEdit->text().toStdString(), m_valueEdit->text().toStdString()));
    m_list->SetCurSel(index);
}

void CPropertyListEditorDialog::OnDelete()
{
    const int index = m_list->GetCurSel();
    if (index < 0)
        return;
    m_list->DeleteString(index);
    // The line that moved up into the freed slot is selected and loaded; after deleting the last
    // line nothing is selected and the edits keep their text.
    if (index < m_list->GetCount()) {
        m_list->SetCurSel(index);
        LoadLine(index);
    } else {
        m_list->SetCurSel(-1);
    }
}

void CPropertyListEditorDialog::OnListMoved()
{
    const int index = m_list->GetCurSel();
    if (index >= 0)
        LoadLine(index);
}

void CPropertyListEditorDialog::OnAddAndClose()
{
    // An empty key confirms at once without a message; a typed key with a reserved character keeps
    // the dialog open.
    if (!m_keyEdit->text().isEmpty()) {
        if (!TypedTextsAllowed())
            return;
        OnAdd();
    }
    accept();
}

void CPropertyListEditorDialog::accept()
{
    // Replaced wholesale, so the order of the lines becomes the order of the properties.
    m_properties.RemoveAll();
    for (int i = 0; i < m_list->GetCount(); ++i) {
        std::string key;
        std::string value;
        SplitPropertyLine(m_list->GetText(i), key, value);
        m_properties.Add(key, value);
    }
    QDialog::accept();
}

void CPropertyListEditorDialog::LoadLine(int index)
{
    std::string key;
    std::string value;
    SplitPropertyLine(m_list->GetText(index), key, value);
    m_keyEdit->setText(QString::fromStdString(key));
    m_valueEdit->setText(QString::fromStdString(value));
}
