#include "widgets/uml_entity_nstate.h"

#include "foundation/paths.h"
#include "page/uml_entity_container.h"
#include "widgets/widget_state_flag.h"

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityNState::kTypeName, "nstate", {100, 100}, {100, 100}, 0xF6F6D8,
                                   {.langId = 22181}, {.langId = 22182}};

// Whether the path names a regular file (not a folder, device or pipe).
bool file_exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(qv::to_stored_path(path)), error);
}

// Picture sides beyond this are taken as this, so that a picture header read
// from a file cannot push the widget's sides out of the integer range.
constexpr int kMaxPictureSide = 1 << 20;

// The size of the picture a file holds, from its header where the format
// tells it there; an empty size when the file does not load as a picture.
QSize picture_size(const std::string& path)
{
    // Only regular files: a device or pipe named in a page file must not
    // stall the size rule.
    if (path.empty() || !file_exists(path))
        return {};
    QImageReader reader(QString::fromStdString(path));
    QSize size = reader.size();
    if (!size.isValid())
        size = reader.read().size();
    if (!size.isValid())
        return {};
    return {std::min(size.width(), kMaxPictureSide), std::min(size.height(), kMaxPictureSide)};
}

} // namespace

CUMLEntityNState::CUMLEntityNState()
    : WidgetKind(qv::WidgetTraits{})
{
    EnableMemItem0(0);
    STRINGVALUEARRAY* states = GetStateList();
    states->Enable(0);
    states->SetMode(1);
    SetMiscText2(WidgetStateFlag::kNewWidgetText);
    ApplyDefaults(kDefaults);
}

int CUMLEntityNState::GetStateFlag() const
{
    return WidgetStateFlag::Parse(GetMiscText2());
}

void CUMLEntityNState::SetStateFlag(int flag)
{
    SetMiscText2(WidgetStateFlag::ToString(flag));
}

void CUMLEntityNState::SetRect(double left, double top, double right, double bottom)
{
    CDiagramEntity::SetRect(left, top, right, bottom);
}

void CUMLEntityNState::SetRect(const qv::Rect& rect)
{
    WidgetBase::SetRect(rect);
}

void CUMLEntityNState::UpdateMinimumSize()
{
    qv::Rect r = GetRect();
    r.right = r.left;
    r.bottom = r.top;

    STRINGVALUEARRAY* states = GetStateList();
    if (states->GetSize() > 0) {
        for (const STRINGVALUEARRAY::STATE_ITEM& state : states->entries) {
            const QSize size = picture_size(state.text);
            if (size.isEmpty())
                continue;
            if (size.width() > r.Width())
                r.right = r.left + size.width();
            if (size.height() > r.Height())
                r.bottom = r.top + size.height();
        }
        if (!states->HasIndex(states->selected))
            states->selected = 0;
    }

    const qv::Size size = r.Width() != 0 || r.Height() != 0 ? qv::Size{r.Width(), r.Height()} : GetDefaultSize();
    SetMinimumSize(size);
    SetMaximumSize(size);
    SetRect(static_cast<double>(r.left), r.top, r.right, r.bottom);
}

bool CUMLEntityNState::MakeRelativePaths(const std::string& pageFilePath)
{
    for (STRINGVALUEARRAY::STATE_ITEM& state : GetStateList()->entries)
        MakeFileRelative(pageFilePath, state.text);
    return true;
}

bool CUMLEntityNState::MakeAbsolutePaths(const std::string& pageFilePath)
{
    const CUMLEntityContainer* page = GetUMLContainer();
    for (STRINGVALUEARRAY::STATE_ITEM& state : GetStateList()->entries) {
        if (page != nullptr) {
            page->RelocatePath(pageFilePath, state.text);
            continue;
        }
        // Off a page: a path that names no file is looked for relative to the
        // page file and replaced only when the file is found there.
        if (state.text.empty() || file_exists(state.text))
            continue;
        std::string candidate;
        if (MakeFileAbsolute(candidate, pageFilePath, state.text) && file_exists(candidate))
            state.text = candidate;
    }
    return true;
}
