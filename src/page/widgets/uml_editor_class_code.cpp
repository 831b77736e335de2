// The page canvas's class-code command: a folder is chosen, the page's
// classes are prepared and their code files written into it.

#include "page/widgets/uml_editor.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "page/class_code_steps.h"
#include "page/uml_entity_container.h"

namespace {

// Caption of the folder picker, and the message after the code was written.
constexpr int kStringChooseFolder = 209;
constexpr int kStringCodeGenerated = 219;

CUMLEditor::GenerationFolderChooser& folder_chooser()
{
    static CUMLEditor::GenerationFolderChooser chooser;
    return chooser;
}

std::string pick_folder(const std::string& start, QWidget* parent)
{
    CSelectFolderDialog picker(false, start, {}, parent);
    picker.SetCaption(LoadLangString(kStringChooseFolder));
    if (picker.DoModal() != QDialog::Accepted)
        return {};
    return picker.GetFolderPath();
}

} // namespace

void CUMLEditor::SetGenerationFolderChooser(GenerationFolderChooser chooser)
{
    folder_chooser() = std::move(chooser);
}

CUMLEditor::GenerationFolderChooser CUMLEditor::GetGenerationFolderChooser()
{
    return folder_chooser();
}

std::string CUMLEditor::ChooseGenerationFolder()
{
    const std::string chosen =
        folder_chooser() ? folder_chooser()(m_generationFolder, this) : pick_folder(m_generationFolder, this);
    if (!chosen.empty())
        m_generationFolder = chosen;
    return chosen;
}

void CUMLEditor::GenerateClassCode(const std::string& text, int kind)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    const qv::ClassCodeSteps& steps = qv::class_code_steps();
    // A refusal comes before the folder is asked for and leaves the page as it was.
    if (steps.refusal) {
        const std::string refusal = steps.refusal(*page);
        if (!refusal.empty()) {
            qv::message_box(refusal, qv::MessageButtons::Ok, qv::MessageIcon::Warning);
            return;
        }
    }
    const std::string folder = ChooseGenerationFolder();
    if (folder.empty())
        return;
    const bool changed = steps.prepare && steps.prepare(*page);
    page->SetGeneratorOptions(m_generatorOptions);
    page->SetGenerationFolder(folder);
    page->SetGenerationText(text);
    page->SetErrorText({});
    if (steps.generate)
        steps.generate(*page, folder, kind);
    if (changed) {
        AdjustSelectedLinks();
        page->SetModified(true);
        RedrawWindow();
    }
    if (!page->GetErrorText().empty()) {
        qv::message_box(page->GetErrorText(), qv::MessageButtons::Ok, qv::MessageIcon::Error);
        return;
    }
    qv::message_box(LoadLangString(kStringCodeGenerated));
}
