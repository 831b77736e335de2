// The page file: the page line and one line per element, written safely and
// read back, with the page's paths relative to the file on disk and absolute
// in memory.

#include "foundation/debug_assert.h"
#include "foundation/encoding.h"
#include "foundation/paths.h"
#include "foundation/user_messages.h"
#include "foundation/whole_file.h"
#include "page/page_document.h"
#include "page/page_line.h"
#include "page/safe_file_save.h"
#include "page/uml_control_factory.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "plc/items/item_load_context.h"

#include <boost/filesystem/operations.hpp>

#include <array>
#include <cerrno>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Rough size of one element's line, to size the text in one step.
constexpr std::size_t kLineSizeGuess = 600;

std::string system_error_text(int error)
{
    return std::system_category().message(error);
}

bool file_exists(const std::string& path)
{
    boost::system::error_code ec;
    return !path.empty() && boost::filesystem::exists(path, ec);
}

// The lines of a text without their line ends; "\r\n", "\n" and a lone "\r"
// each end a line.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / kLineSizeGuess + 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// A line of an older page file (windows-1250) in UTF-8. A byte the code page
// leaves undefined becomes U+FFFD, so that the rest of the line is kept.
std::string legacy_line_to_utf8(std::string_view line)
{
    std::string out;
    if (qv::legacy_to_utf8(line, out))
        return out;
    out.clear();
    std::string one;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) < 0x80)
            out += line[i];
        else if (qv::legacy_to_utf8(line.substr(i, 1), one))
            out += one;
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

// Lines holding nothing, or one blank or control character, are passed by.
bool is_empty_line(std::string_view line)
{
    return line.empty() || (line.size() == 1 && static_cast<unsigned char>(line[0]) <= 32);
}

// The path relative to a folder ("../x/a.png" forms included); empty when
// none can be formed.
std::string relative_to_folder(const std::string& folder, const std::string& path)
{
    std::string relative;
    MakeRelativePath(folder, path, relative);
    return relative;
}

} // namespace

bool CUMLEntityContainer::GetText(std::string& out, const std::string& file) const
{
    // Every element, whatever package the page shows; the paths go down to
    // the writers, so nothing on the page changes while the text is built.
    out.clear();
    out.reserve(static_cast<std::size_t>(GetSize() + 1) * kLineSizeGuess);
    out += GetFileString(file);
    out += kLineEnd;
    for (const auto& obj : GetData()) {
        if (const auto* element = dynamic_cast<const CUMLEntity*>(obj.get()))
            out += element->GetFileString(file);
        else
            out += obj->GetString();
        out += kLineEnd;
    }
    return true;
}

bool CUMLEntityContainer::SaveFailed(const std::string& file, const std::string& text)
{
    m_lastErrorText = text;
    qv::message_box(file + "\n\n" + text, qv::MessageButtons::Ok, qv::MessageIcon::Error);
    return false;
}

bool CUMLEntityContainer::Save(const std::string& file)
{
    std::string text;
    try {
        GetText(text, file);
    } catch (const std::bad_alloc&) {
        return SaveFailed(file, system_error_text(ENOMEM));
    }

    std::string error;
    if (!qv::save_file_safely(file, text, error))
        return SaveFailed(file, error);

    m_lastErrorText.clear();
    m_fileStamp.remember(file, std::move(text));
    SetModified(false);
    return true;
}

bool CUMLEntityContainer::Load(const std::string& file)
{
    // A page whose elements are kept (an edit in a property dialog) reads nothing.
    if (!Clear())
        return false;
    qv::ItemLoadContext context;
    qv::ItemLoadScope scope(context);
    m_pageLineVersion = -1;
    m_lastErrorText.clear();
    m_fileStamp.forget();

    std::string data;
    if (!qv::read_whole_file(file, data, m_lastErrorText))
        return false;
    const bool read = ReadPageText(data, file);
    m_fileStamp.remember(file, std::move(data));
    return read;
}

bool CUMLEntityContainer::LoadFromData(std::string_view data, const std::string& file)
{
    if (!Clear())
        return false;
    qv::ItemLoadContext context;
    qv::ItemLoadScope scope(context);
    m_pageLineVersion = -1;
    m_lastErrorText.clear();
    m_fileStamp.forget(); // the bytes need not be what the file holds
    return ReadPageText(data, file);
}

bool CUMLEntityContainer::ReadPageText(std::string_view data, const std::string& file)
{
    // A byte-order mark, as some editors put before UTF-8 text, is no part of
    // the page line.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (data.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        data.remove_prefix(kUtf8Mark.size());
    const std::vector<std::string_view> lines = split_lines(data);

    // The first page line tells the encoding of the whole file: UTF-8 from
    // version 20, windows-1250 before (and when there is no page line). It is
    // decided before anything is read, so every line is read once.
    bool utf8 = false;
    for (const std::string_view line : lines) {
        int version = 0;
        if (qv::read_page_line_version(line, version)) {
            utf8 = version >= kPageLineVersion;
            break;
        }
    }

    bool objectsRead = false;
    std::string text;
    for (const std::string_view line : lines) {
        if (is_empty_line(line))
            continue;
        if (utf8)
            text.assign(line);
        else
            text = legacy_line_to_utf8(line);

        if (FromString(text)) {
            // A page line belongs before the elements (a report only; the
            // elements read before it stay).
            QV_ASSERT(!objectsRead);
            QV_ASSERT(m_pageLineVersion >= 0);
            continue;
        }
        if (std::unique_ptr<CUMLEntity> obj = CUMLControlFactory::CreateFromString(text)) {
            // Names read from the file are kept as they are.
            CDiagramEntityContainer::Add(std::move(obj));
            objectsRead = true;
        }
    }

    RelocatePaths(file);
    SettleMinimumSizes();
    SetModified(false);
    return m_pageLineVersion >= 0;
}

void CUMLEntityContainer::SettleMinimumSizes()
{
    // A shape's minimum size counts its links' offsets by how the segments
    // lie, and a shape grown to its minimum moves its links, which can turn a
    // segment at a shape measured before it (a link read lying across the
    // side it attaches to, or links of elements sharing a name). So the
    // shapes are measured again until a round moves nothing: the page read is
    // then the page its written text reads back as. Objects move only where a
    // shape grows, and shapes only grow, each side to one of the few sizes
    // its content and link offsets allow, so rounds that move something are
    // few; the limit is a guard, far above what any page needs.
    using Sides = std::vector<std::array<double, 4>>;
    const auto sides = [this](Sides& out) {
        out.clear();
        for (const auto& obj : GetData())
            out.push_back({obj->GetLeft(), obj->GetTop(), obj->GetRight(), obj->GetBottom()});
    };
    Sides before;
    Sides after;
    sides(before);
    const std::size_t rounds = 4 * GetData().size() + 4;
    for (std::size_t round = 0; round < rounds; ++round) {
        for (const auto& obj : GetData()) {
            if (auto* element = dynamic_cast<CUMLEntity*>(obj.get()))
                element->UpdateMinimumSize();
        }
        sides(after);
        if (after == before)
            return;
        before.swap(after);
    }
}

bool CUMLEntityContainer::IsModified()
{
    if (!CDiagramEntityContainer::IsModified())
        return false;
    if (m_document == nullptr)
        return true;
    const std::string path = m_document->GetPathName();

    CUMLEntityContainer fromFile;
    fromFile.SetDocument(m_document);
    fromFile.SetEditor(m_editor);
    {
        // Read only to compare: the user saw its messages when the page was opened.
        qv::SilentUserMessages silent;
        qv::ScopedUserMessages quiet(silent);
        if (!fromFile.Load(path))
            return true;
    }
    if (fromFile.GetPageLineVersion() < kPageLineVersion)
        return true;

    std::string mine;
    std::string theirs;
    if (!GetText(mine, path) || !fromFile.GetText(theirs, path))
        return true;
    if (mine != theirs)
        return true;
    SetModified(false);
    return false;
}

void CUMLEntityContainer::RelocatePaths(const std::string& file)
{
    RelocatePath(file, m_backgroundImage);
    RelocatePath(file, m_projectPath);
    for (const auto& obj : GetData())
        obj->MakeAbsolutePaths(file);
}

void CUMLEntityContainer::RelocatePath(const std::string& newFile, std::string& path) const
{
    const std::string stored = qv::to_stored_path(path);
    const bool wasRelative = !stored.empty() && stored.front() == '.';

    // A relative path is joined to the page file's folder; an absolute one
    // (or an empty one) is left as it is.
    std::string absolute = path;
    if (!MakeFolderAbsolute(newFile, absolute))
        return;
    path = absolute;
    if (file_exists(path))
        return;

    // Look where the page file lay when it was written.
    const std::string earlier = qv::to_stored_path(m_previousPagePath);
    if (!qv::is_absolute_path(path) || !qv::is_absolute_path(earlier))
        return;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::size_t earlierSlash = earlier.rfind('/');
    if (earlierSlash == slash && path.compare(0, slash, earlier, 0, slash) == 0)
        return; // the file's folder is the earlier page folder: nothing to look for
    const std::string earlierFolder = earlierSlash == 0 ? "/" : earlier.substr(0, earlierSlash);

    std::string candidate;
    if (wasRelative) {
        candidate = qv::lexically_normal_path(earlierFolder + "/" + stored);
    } else {
        const std::string relative = relative_to_folder(earlierFolder, path);
        const std::string newFolder = GetPathPart(qv::to_stored_path(newFile), path_part_parent);
        if (relative.empty() || newFolder.empty())
            return;
        candidate = qv::lexically_normal_path(newFolder + "/" + relative);
    }
    if (file_exists(candidate))
        path = candidate;
}
