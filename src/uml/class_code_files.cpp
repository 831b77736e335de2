#include "uml/class_code_files.h"

#include "foundation/lang_strings.h"
#include "foundation/safe_file_save.h"
#include "page/uml_entity_container.h"
#include "uml/uml_entity_class.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kMessageSection = "class code";

// A class name that can stand as a file name in the folder: not empty, not
// "." or "..", and no path separator, drive colon or control character
// (the name comes from the page file, which must not write elsewhere).
bool is_plain_file_name(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

std::string joined(const std::string& folder, const std::string& file)
{
    if (folder.empty() || folder.back() == '/')
        return folder + file;
    return folder + "/" + file;
}

// Writes one code file; false with the page's error text set.
bool write_code_file(CUMLEntityContainer& page, const std::string& path, const std::string& text)
{
    if (text.empty() && !page.GetErrorText().empty())
        return false;
    std::string error;
    if (!qv::save_file_safely(path, text, error)) {
        page.SetErrorText(path + "\n" + error);
        return false;
    }
    return true;
}

// The class and class-template shapes of the page, in every package.
std::vector<CUMLEntityClass*> page_classes(CUMLEntityContainer& page)
{
    const std::string previous = page.GetCurrentPackage();
    page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    std::vector<CUMLEntityClass*> classes;
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        if (auto* cls = dynamic_cast<CUMLEntityClass*>(obj))
            classes.push_back(cls);
    }
    page.SetCurrentPackage(previous);
    return classes;
}

std::string section_text(const char* key)
{
    std::string text = "???";
    lang_section_text(kMessageSection, key, text);
    return text;
}

// Why code cannot be written for these classes; "" when it can.
std::string refusal_of(const std::vector<CUMLEntityClass*>& classes)
{
    for (const CUMLEntityClass* cls : classes) {
        if (!is_plain_file_name(cls->GetTitle()))
            return format_text(section_text("bad_file_name"), {cls->GetTitle()});
    }
    std::vector<std::string> shared;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string name = classes[i]->GetTitle();
        if (std::find(shared.begin(), shared.end(), name) != shared.end())
            continue;
        for (std::size_t j = i + 1; j < classes.size(); ++j) {
            if (classes[j]->GetTitle() == name) {
                shared.push_back(name);
                break;
            }
        }
    }
    if (!shared.empty()) {
        std::string names;
        for (const std::string& name : shared)
            names += (names.empty() ? "" : ", ") + name;
        return format_text(section_text("same_name"), {names});
    }
    return {};
}

} // namespace

std::string class_code_refusal(CUMLEntityContainer& page)
{
    return refusal_of(page_classes(page));
}

bool write_class_code(CUMLEntityContainer& page, const std::string& folder, int kind)
{
    const std::vector<CUMLEntityClass*> classes = page_classes(page);
    const std::string refusal = refusal_of(classes);
    if (!refusal.empty()) {
        page.SetErrorText(refusal);
        return false;
    }
    // The texts are made while the page shows every package, as the classes were found.
    const std::string previous = page.GetCurrentPackage();
    page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    bool written = true;
    for (CUMLEntityClass* cls : classes) {
        const std::string name = cls->GetTitle();
        // The texts name the files they are written to.
        cls->SetFilename(name);
        if (!write_code_file(page, joined(folder, name + ".h"), cls->GenerateHeaderText()) ||
            (kind != 0 && !write_code_file(page, joined(folder, name + ".cpp"), cls->GenerateCppText()))) {
            written = false;
            break;
        }
    }
    page.SetCurrentPackage(previous);
    return written;
}
