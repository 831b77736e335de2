#include "webexport/html_page_export.h"

#include "foundation/encoding.h"
#include "foundation/lang_strings.h"
#include "foundation/paths.h"
#include "foundation/safe_file_save.h"
#include "foundation/text_file.h"
#include "foundation/user_messages.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/items/mem_item.h"
#include "webexport/element_list_rows.h"
#include "webexport/export_file_registry.h"
#include "webexport/hobrel_ini.h"
#include "webexport/html_element_records.h"
#include "webexport/html_page_text.h"
#include "webexport/webexport_texts.h"
#include "widgets/binding_texts.h"

#include <boost/filesystem.hpp>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;

namespace {

constexpr int kStartPageText = 22047;
constexpr int kVariableText = 22138;
constexpr int kStopQuestionText = 22139;
constexpr int kNotExportedText = 22140;
constexpr int kFolderTooLongText = 22141;
constexpr int kCreateFolderText = 22142;
constexpr int kOverwriteText = 22143;
constexpr int kRuntimeMissingText = 22147;
constexpr int kConnectionFileText = 22148;

qv::ExportSummaryShower& summary_shower()
{
    static qv::ExportSummaryShower shower;
    return shower;
}

void error_box(const std::string& text)
{
    qv::message_box(text, qv::MessageButtons::Ok, qv::MessageIcon::Error);
}

void warning_box(const std::string& text)
{
    qv::message_box(text, qv::MessageButtons::Ok, qv::MessageIcon::Warning);
}

bool ask(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Question)
{
    return qv::message_box(text, qv::MessageButtons::YesNo, icon) == qv::MessageAnswer::Yes;
}

// A variable that cannot be exported, named with its element as the element
// list names it, and as the element's dialog shows the variable (by its
// address when it has no name).
std::string variable_error_text(const CUMLEntity& element, const MEMITEM& binding)
{
    std::string variable = qv::variable_text(binding);
    if (variable.empty())
        variable = format_text(qv::webexport_text("variable_at"),
                               {std::to_string(binding.address), std::to_string(binding.plc)});
    return format_lang_text(kVariableText, {variable, qv::element_list_name(&element)});
}

// The names of elements, each on a line of its own after the line that counts them.
std::string name_lines(const std::vector<std::string>& names)
{
    std::string lines;
    for (const std::string& name : names)
        lines += "\n    " + name;
    return lines;
}

bool is_folder(const std::string& path)
{
    boost::system::error_code error;
    return fs::is_directory(path, error);
}

bool exists(const std::string& path)
{
    boost::system::error_code error;
    return fs::exists(path, error);
}

std::string join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The program files a mode needs; false (the user told) when one is missing.
bool register_program_files(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (CJAVAgenerator::AddProgramFile(name, std::string()) < 0) {
            error_box(format_lang_text(kRuntimeMissingText, {"Quillvane", name}));
            warning_box(lang_text(kNotExportedText));
            return false;
        }
    }
    return true;
}

} // namespace

namespace qv {

void write_applet_page(const CUMLEntityContainer& page, Size size, const std::string& startPage,
                       std::vector<std::string>& lines)
{
    CJAVAgenerator generator(nullptr);
    generator.GenerateAppletPage(size.cx, size.cy, page.GetAppTitle(), startPage, lines,
                                 applet_page_colour(page.GetPageColor()));
}

std::string applet_page_colour(std::uint32_t colour)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned part = (colour >> shift) & 0xFFu;
        text += digits[part >> 4];
        text += digits[part & 0xFu];
    }
    return text;
}

void set_export_summary_shower(ExportSummaryShower shower)
{
    summary_shower() = std::move(shower);
}

ExportSummaryShower export_summary_shower()
{
    return summary_shower();
}

bool is_safe_start_page(const std::string& startPage)
{
    if (startPage.empty() || is_absolute_path(startPage))
        return false;
    const std::string stored = to_stored_path(startPage);
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = stored.find('/', start);
        const std::string part = stored.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

int ExportHTML(CUMLEntityContainer* page, const HtmlExportHooks& hooks)
{
    // 1. The page; the registry starts empty.
    if (page == nullptr)
        return 0;
    CJAVAgenerator::ClearFiles();
    // 2. The settings dialog.
    if (page->GetExportDirectoryAsStored().empty() || page->GetShowExportDialog() != 0) {
        if (!hooks.editExportSettings || !hooks.editExportSettings())
            return 0;
        if (page->GetExportDirectoryAsStored().empty())
            return 0;
    }
    // 3. The mode.
    const bool htmlMode = page->GetHtmlMode();
    // 4. The page check.
    std::vector<std::string> parameterLines;
    if (!page->Export(parameterLines, CUMLEntityContainer::kExportFormatApplet)) {
        if (hooks.showCheckMessages)
            hooks.showCheckMessages();
        return 0;
    }
    // 5. Warnings alone.
    if (page->CountExportData(CExportData::Warning) > 0 && page->CountExportData(CExportData::Error) == 0 &&
        hooks.showWarnings)
        hooks.showWarnings();
    // 6. The element list and the records.
    page->BuildPlcList();
    HtmlElementRecords records(page->GetPlcList().size());
    // 7. HTML mode: the element and variable records.
    if (htmlMode) {
        records.Build(page->GetPlcList(), page->GetShortAddress(),
                      [](const CUMLEntity& element, const MEMITEM& binding) {
                          error_box(variable_error_text(element, binding));
                      });
        const HtmlExportCounts& counts = records.Counts();
        if (counts.unexportable > 0 || counts.unsupported > 0) {
            const std::string question =
                format_lang_text(kStopQuestionText,
                                 {std::to_string(counts.unexportable), name_lines(records.UnexportableElements()),
                                  std::to_string(counts.unsupported), name_lines(records.UnsupportedElements())});
            if (ask(question, MessageIcon::Warning)) {
                warning_box(lang_text(kNotExportedText));
                return 0;
            }
        }
    }
    // 8. The folder's length, and a start page that stays inside the folder.
    const std::string folder = page->GetExportDirectory();
    if (utf8_character_count(folder) > kMaxExportFolderLength) {
        error_box(lang_text(kFolderTooLongText));
        return 0;
    }
    const std::string startPage = page->GetStartPage();
    if (!is_safe_start_page(startPage)) {
        error_box(lang_text(kStartPageText));
        return 0;
    }
    const bool quiet = page->GetQuietExport() != 0;
    // 9. The folder.
    if (!is_folder(folder)) {
        if (!quiet && !ask(format_lang_text(kCreateFolderText, {folder})))
            return 0;
        boost::system::error_code error;
        fs::create_directories(folder, error);
    }
    // 10. The target file.
    const std::string pageFile = join(folder, to_stored_path(startPage));
    if (exists(pageFile) && !quiet && !ask(lang_text(kOverwriteText)))
        return 0;
    // 11. Applet mode: the applet page's lines, then the parameter lines. The
    // applet's jars must be in the program folder.
    const Size size = hooks.pageSize ? hooks.pageSize() : page->GetVirtualSize();
    std::vector<std::string> pageLines;
    if (!htmlMode) {
        if (!register_program_files(CJAVAgenerator::AppletFiles()))
            return 0;
        if (hooks.writeAppletPage)
            hooks.writeAppletPage(pageLines, startPage);
        else
            write_applet_page(*page, size, startPage, pageLines);
        pageLines.insert(pageLines.end(), parameterLines.begin(), parameterLines.end());
    }
    // 12 to 21. The page.
    bool pageFailed = true;
    std::string writeFailure; // the page file and the system's reason when it could not be written
    HtmlPageResult built = build_html_page(*page, records, size);
    if (built.failureText != 0 && built.failureText != kNotExportedText)
        error_box(lang_text(built.failureText));
    if (built.failureText == 0) {
        create_file_folder(pageFile);
        std::string error;
        if (save_file_safely(pageFile, html_page_file_bytes(built.text), error))
            pageFailed = false;
        else
            writeFailure = "\n\n" + pageFile + "\n" + error;
    }
    // 22. HTML mode: a page that was not written stops the export.
    if (htmlMode && pageFailed) {
        warning_box(lang_text(kNotExportedText) + writeFailure);
        return 0;
    }
    // 23. Applet mode: the applet page replaces it.
    if (!htmlMode) {
        create_file_folder(pageFile);
        CTextFile file("html", "\n");
        std::string name = pageFile;
        if (!file.WriteLines(name, pageLines)) {
            if (!file.GetLastErrorText().empty())
                message_box(file.GetLastErrorText(), MessageButtons::Ok, MessageIcon::None);
            return 0;
        }
    }
    // 24. HTML mode: the runtime files.
    if (htmlMode && !register_program_files({"viz.js", "viz.css"}))
        return 0;
    // 25. Copy beside the page.
    const std::string copyFolder = GetPathPart(pageFile, path_part_parent);
    std::list<std::string> names{startPage};
    if (!CJAVAgenerator::CopyFiles(copyFolder))
        return 0;
    // 26. Applet mode with a connection: the connection file, listed after the page.
    if (!htmlMode && page->GetConnectionMode() != 0) {
        names.emplace_back(kConnectionFileName);
        std::string path;
        if (!write_hobrel_ini(folder, *page, path)) {
            message_box(format_lang_text(kConnectionFileText, {path}), MessageButtons::Ok, MessageIcon::None);
            return 0;
        }
    }
    // 27. The export list; a page without its list is no complete export.
    if (!CJAVAgenerator::WriteFileList(folder, names))
        return 0;
    // 28. The summary.
    if (summary_shower())
        summary_shower()(*page);
    return 1;
}

} // namespace qv
