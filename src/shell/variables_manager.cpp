/*
 * Implements the project-choosing dialog and a converter from pipe-separated file filters to Qt's
 * filter form. OnInitDialog records the project the symbol object held and resets
 * m_symbolsChanged. Show Variables and OK both go through LoadOrClear, which marks the symbols as
 * changed. Cancel then uses that flag to reload the recorded project or clear the symbols. The
 * path is rechecked after each user edit and after browsing; this only updates the warning. m_path
 * mirrors the edit's text and is refreshed before each load.
 */
#include "shell/variables_manager.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/html_static.h"
#include "plc/items/mem_item.h"
#include "plc/project_symbols.h"
#include "shell/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <sstream>
#include <vector>

namespace {

const std::string kSection = dialog_section(CUMLEditorSpravcePromDlg::kDialogId);

QString caption(const std::string& key)
{
    return dialog_text(kSection, key);
}

QPushButton* named_button(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

// getline drops a trailing empty field: "a|b|" gives {"a","b"}, while "a||b" keeps the empty
// middle field.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

} // namespace

std::string qt_file_filter(const std::string& filter)
{
    const std::vector<std::string> fields = split(filter, '|');
    std::string out;
    // Fields are read as name/pattern pairs, and an unpaired last field is ignored. An empty name
    // stops the scan, so anything after a "||" in the middle is dropped.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::string name = fields[i];
        if (name.empty())
            break;
        // Qt reads the patterns from the name's parentheses: the ones written
        // there are replaced by the pattern field.
        if (const auto open = name.rfind('('); open != std::string::npos && name.back() == ')') {
            name.erase(open);
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
        }
        std::string patterns;
        for (const std::string& pattern : split(fields[i + 1], ';')) {
            if (pattern.empty())
                continue;
            // Patterns are joined with spaces, and empty ones from ";;" are skipped. "*.*" becomes
            // "*" so that it also matches names without a dot.
            patterns += (patterns.empty() ? "" : " ") + (pattern == "*.*" ? std::string("*") : pattern);
        }
        // Entries are joined with ";;". A name that ended up empty leaves only "(patterns)".
        // Example: "All (*.*)|*.*|" gives "All (*)".
        out += (out.empty() ? "" : ";;") + (name.empty() ? "" : name + " ") + "(" + patterns + ")";
    }
    return out;
}

CUMLEditorSpravcePromDlg::CUMLEditorSpravcePromDlg(CProjectSymbols* symbols, QWidget* parent)
    : COpeningDialog(parent), m_symbols(symbols)
{
    setWindowTitle(caption("title"));

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString::number(kPathEdit));
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    m_browse = named_button(caption(std::to_string(kBrowseButton)), kBrowseButton, this);
    m_showVariables = named_button(caption(std::to_string(kShowVariablesButton)), kShowVariablesButton, this);
    m_warning = new CHTMLStatic(this);
    m_warning->setObjectName(QString::number(kWarningControl));
    // Reserves two text lines, so the warning's space exists even while it is empty.
    m_warning->setMinimumHeight(fontMetrics().height() * 2);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_edit, 1);
    pathRow->addWidget(m_browse);

    QDialogButtonBox* buttons = make_ok_cancel_box(this, kSection, true);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(caption(std::to_string(kPathEdit)), this);
    label->setBuddy(m_edit);
    layout->addWidget(label);
    layout->addLayout(pathRow);
    layout->addWidget(m_warning);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showVariables);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // textEdited fires only for user typing, not for setText. That is why OnInitDialog and
    // OnBrowse call CheckPath themselves.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { CheckPath(); });
    connect(m_browse, &QPushButton::clicked, this, &CUMLEditorSpravcePromDlg::OnBrowse);
    connect(m_showVariables, &QPushButton::clicked, this, &CUMLEditorSpravcePromDlg::OnShowVariables);
}

CUMLEditorSpravcePromDlg::~CUMLEditorSpravcePromDlg() = default;

void CUMLEditorSpravcePromDlg::OnInitDialog()
{
    // Recorded only when the symbols are loaded. An empty value makes reject clear the symbols
    // instead of reloading a project.
    m_projectAtOpening = m_symbols != nullptr && m_symbols->IsLoaded() ? m_symbols->GetProjectPath() : "";
    m_symbolsChanged = false;
    // The caller sets m_path before the dialog is shown, so the edit starts with it.
    m_edit->setText(QString::fromStdString(m_path));
    CheckPath();
}

bool CUMLEditorSpravcePromDlg::CheckPath()
{
    m_path = m_edit->text().toStdString();
    // An empty path passes and leaves whatever warning is showing.
    if (m_path.empty())
        return true;
    if (QFileInfo(QString::fromStdString(m_path)).isFile()) {
        m_warning->SetHTMLText("");
        return true;
    }
    m_warning->SetHTMLText("<b>" + lang_text(kMissingFileText) + "</b>");
    return false;
}

void CUMLEditorSpravcePromDlg::OnBrowse()
{
    qv::FileChoice choice;
    choice.start = m_edit->text().toStdString();
    choice.filter = qt_file_filter(lang_text(kFileFilterText));
    // Only a chosen, non-empty file replaces the text; the check below runs either way.
    const std::optional<std::string> chosen = qv::user_messages().choose_file(choice);
    if (chosen && !chosen->empty())
        m_edit->setText(QString::fromStdString(*chosen));
    CheckPath();
}

bool CUMLEditorSpravcePromDlg::LoadOrClear()
{
    // Set before loading, because even a failed load ends in Clear and so changes the symbols
    // reject must restore.
    m_symbolsChanged = true;
    // A non-empty result from LoadProject counts as loaded. An empty path never calls LoadProject
    // and goes straight to Clear.
    if (!m_path.empty() && !m_symbols->LoadProject(m_path, 0, 0).empty())
        return true;
    m_symbols->Clear();
    return false;
}

void CUMLEditorSpravcePromDlg::OnShowVariables()
{
    // The assertion's value gates the rest, so a null symbol object returns without loading.
    if (!QV_ASSERT(m_symbols != nullptr))
        return;
    m_path = m_edit->text().toStdString();
    // A project that fails to load has already been cleared, and no picker opens.
    if (!LoadOrClear())
        return;
    // Only a look through the variables: the choice is not used.
    SYMBINFO info;
    CHANNELREF reference;
    m_symbols->PickChannel(&info, &reference, 0);
}

void CUMLEditorSpravcePromDlg::accept()
{
    m_path = m_edit->text().toStdString();
    // With a null symbol object, OK still closes, just without loading anything.
    if (QV_ASSERT(m_symbols != nullptr))
        LoadOrClear();
    QDialog::accept();
}

void CUMLEditorSpravcePromDlg::reject()
{
    // Restores only when Show Variables changed the symbols. The recorded project is reloaded; if
    // there was none, or it no longer loads, the symbols are cleared.
    if (m_symbols != nullptr && m_symbolsChanged) {
        if (m_projectAtOpening.empty() || m_symbols->LoadProject(m_projectAtOpening, 0, 0).empty())
            m_symbols->Clear();
    }
    QDialog::reject();
}
