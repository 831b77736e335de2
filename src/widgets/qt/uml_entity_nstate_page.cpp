/*
 * Runs the multi-state image's state list, where each row holds a picture path and a value. The
 * preview follows the selected row. Add and edit get their pictures through m_chooser, which opens
 * the picture dialog unless it is replaced. Store writes the list and then reruns the widget's
 * minimum size.
 */
#include "widgets/qt/uml_entity_nstate_page.h"

#include "foundation/debug_assert.h"
#include "foundation/qt/image_cache.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/image_preview.h"
#include "foundation/widgets/picture_file_dialog.h"
#include "widgets/qt/string_value_array_list_ctrl.h"
#include "widgets/uml_entity_nstate.h"

#include <QBoxLayout>
#include <QDialog>

namespace {

constexpr int kPictureHeadingId = 22183;
constexpr int kValueHeadingId = 22018;
constexpr int kChangePictureId = 22184;

} // namespace

CUMLEntityNStatePage::CUMLEntityNStatePage(QWidget* parent)
    : CListItemPage(kPageKey, 0, new CStringValueArrayListCtrl, kValueHeadingId, parent)
    , m_states(static_cast<CStringValueArrayListCtrl*>(ListControl()))
{
    m_states->SetupColumns(lang_qtext(kPictureHeadingId), lang_qtext(kValueHeadingId));
    m_preview = new CImagePreview(this);
    m_preview->SetTopLeft(true);
    // The preview joins the base page's layout only when that layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(m_preview);
    connect(m_states, &QTreeWidget::itemSelectionChanged, this, [this] { UpdatePreview(); });
    m_chooser = [this](bool several, const std::string& current) { return RunPictureDialog(several, current); };
}

void CUMLEntityNStatePage::Load(const CUMLEntity& widget)
{
    CListItemPage::Load(widget);
    UpdatePreview();
}

void CUMLEntityNStatePage::Store(CUMLEntity& widget)
{
    CListItemPage::Store(widget);
    widget.UpdateMinimumSize();
}

CUMLEntityNStatePage::Choice CUMLEntityNStatePage::RunPictureDialog(bool several, const std::string& current)
{
    CSpecialFileDialog dialog(true, std::string(), current, CSpecialFileDialog::PictureFilter(), this);
    // For several files the dialog accepts many existing files; for a single file it keeps one
    // choice and gets the change-picture title.
    if (several)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setWindowTitle(lang_qtext(kChangePictureId));
    Choice choice;
    // A cancelled dialog returns an empty Choice, which OnAdd and OnEdit treat as no change.
    if (dialog.DoModal() != QDialog::Accepted)
        return choice;
    for (const QString& file : dialog.selectedFiles())
        choice.paths.push_back(file.toStdString());
    choice.value = dialog.m_value;
    return choice;
}

void CUMLEntityNStatePage::OnAdd()
{
    const Choice choice = m_chooser(true, std::string());
    // Every chosen path becomes its own row with the same value; for example, three files typed
    // with value 2 add three rows of value 2.
    for (const std::string& path : choice.paths) {
        m_states->AddEntry(path, choice.value);
        SetModified(true);
    }
    m_states->Refill();
    UpdatePreview();
}

void CUMLEntityNStatePage::OnEdit()
{
    if (!m_states->HasSelection())
        return;
    const Choice choice = m_chooser(false, m_states->GetSelectedText());
    // The selected row's path is replaced only by a non-empty first path; its value stays.
    if (!choice.paths.empty() && !choice.paths.front().empty()) {
        m_states->SetSelectedText(choice.paths.front());
        SetModified(true);
    }
    UpdatePreview();
}

void CUMLEntityNStatePage::UpdatePreview()
{
    const std::string path = m_states->HasSelection() ? m_states->GetSelectedText() : std::string();
    m_preview->SetImage(cached_image_file(path));
}
