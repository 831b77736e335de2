/*
 * Gathers the page's background picture and each multi-state image's state pictures, checks that
 * no two different pictures share a file name, copies those lying elsewhere into the folder, then
 * re-points the page at the copies. The whole check runs before any copy, and re-pointing runs
 * only after every copy succeeded. Paths are split at their last '/' and compared case-folded.
 */
#include "shell/page_picture_copy.h"

#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/safe_file_save.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "widgets/uml_entity_nstate.h"

#include <QString>

#include <sys/stat.h>

#include <map>
#include <set>
#include <vector>

namespace qv {
namespace {

constexpr int kNameClashText = 22219;

QString folded(const std::string& text)
{
    return QString::fromStdString(text).toCaseFolded();
}

// Keeps the trailing '/': "a/b.png" gives "a/". With no '/', rfind's npos plus 1 wraps to 0 and
// the result is empty.
std::string folder_part(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

// "a/b.png" gives "b.png"; a path with no '/' is returned whole.
std::string name_part(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

bool is_folder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies the file's bytes over the target through the safe writer, after
// giving a read-only target its owner's write permission back.
bool copy_over(const std::string& source, const std::string& target)
{
    struct stat st {};
    // Only an existing regular file that is judged read-only gets the owner's write bit added.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && is_read_only_mode(st.st_mode))
        ::chmod(target.c_str(), st.st_mode | S_IWUSR);
    std::string error;
    return copy_file_safely(source, target, error);
}

std::vector<CUMLEntityNState*> state_images(CUMLEntityContainer& page)
{
    std::vector<CUMLEntityNState*> widgets;
    for (const auto& obj : page.GetData()) {
        if (auto* nstate = dynamic_cast<CUMLEntityNState*>(obj.get()))
            widgets.push_back(nstate);
    }
    return widgets;
}

} // namespace

bool copy_page_pictures(CUMLEntityContainer& page, const std::string& folderIn)
{
    if (!is_folder(folderIn))
        return false;
    std::string folder = folderIn;
    // With a trailing '/' the folder compares equal to folder_part of a path inside it and joins
    // directly with a file name.
    if (folder.back() != '/')
        folder += '/';

    std::vector<std::string> sources;
    if (!page.GetBackgroundImage().empty())
        sources.push_back(page.GetBackgroundImage());
    const std::vector<CUMLEntityNState*> nstates = state_images(page);
    for (CUMLEntityNState* nstate : nstates) {
        const STRINGVALUEARRAY* list = nstate->GetStateList();
        for (int i = 0; i < list->GetSize(); ++i)
            sources.push_back(list->GetText(i));
    }

    // Check pass: every target name is taken by one source only.
    std::map<QString, std::string> targets;
    std::set<QString> listed;
    std::vector<std::string> toCopy;
    for (const std::string& source : sources) {
        if (!QV_ASSERT(source.find('/') != std::string::npos))
            return false;
        // "a/Pic.png" and "b/pic.PNG" both map to "pic.png" and clash, while the same path listed
        // twice, in any case, does not.
        const QString target = folded(name_part(source));
        const auto taken = targets.find(target);
        if (taken != targets.end() && folded(taken->second) != folded(source)) {
            message_box(format_lang_text(kNameClashText, {taken->second, source}), MessageButtons::Ok,
                        MessageIcon::Error);
            return false;
        }
        targets.emplace(target, source);
        // A path already seen is not queued again, so a picture listed twice is copied once.
        if (!listed.insert(folded(source)).second)
            continue;
        if (folded(folder_part(source)) != folded(folder))
            toCopy.push_back(source);
    }

    for (const std::string& source : toCopy) {
        if (!copy_over(source, folder + name_part(source)))
            return false;
    }

    // The page points at the copies.
    if (!page.GetBackgroundImage().empty())
        page.SetBackgroundImage(folder + name_part(page.GetBackgroundImage()));
    for (CUMLEntityNState* nstate : nstates) {
        STRINGVALUEARRAY* list = nstate->GetStateList();
        for (int i = 0; i < list->GetSize(); ++i)
            list->SetAt(i, folder + name_part(list->GetText(i)), list->GetValue(i));
        // An out-of-range selection falls back to the first state before the size is recomputed
        // from the new pictures.
        if (list->selected < 0 || list->selected >= list->GetSize())
            list->selected = 0;
        nstate->UpdateMinimumSize();
    }
    return true;
}

} // namespace qv
