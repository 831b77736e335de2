/*
 * Keeps a capped, newest-first list of recent file paths in memory and mirrors it to QSettings
 * under a fixed organisation, application and group, with keys numbered from File1 up to the size.
 * Add and Remove change only the memory list. ReadList replaces it from the settings, and
 * WriteList stores it back.
 */
#include "shell/recent_file_list.h"

#include <QSettings>
#include <QString>

#include <algorithm>

namespace {

// These names choose where QSettings keeps the list; changing them leaves earlier lists unread.
constexpr char kOrganisation[] = "KORVESSA";
constexpr char kApplication[] = "Quillvane";
constexpr char kSection[] = "Recent File List";

} // namespace

void RecentFileList::Add(const std::string& path)
{
    // Removing first keeps each path once, so re-adding an existing path moves it to the top.
    Remove(path);
    m_files.insert(m_files.begin(), path);
    // With size 4 and four entries, adding a new path pushes the fourth one off the end.
    if (static_cast<int>(m_files.size()) > m_size)
        m_files.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::Remove(const std::string& path)
{
    // Only exact string matches go, so the same file written two ways stays twice.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
}

std::string RecentFileList::GetDisplayName(int index) const
{
    // An index out of range gives an empty name.
    if (index < 0 || index >= static_cast<int>(m_files.size()))
        return {};
    const QString path = QString::fromStdString(m_files[static_cast<std::size_t>(index)]);
    if (path.size() <= m_displayWidth)
        return path.toStdString();
    // Keep the start and the file name's end, joined by an ellipsis.
    const int keep = m_displayWidth - 3;
    // With width 20 and a 30-character path: keep is 17 and head is 5, giving 5 + 3 + 12 = 20
    // characters.
    const int head = keep / 3;
    return (path.left(head) + QStringLiteral("...") + path.right(keep - head)).toStdString();
}

void RecentFileList::ReadList()
{
    m_files.clear();
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kSection);
    // Empty or missing keys are skipped, so gaps close up, and keys beyond the size are never
    // read.
    for (int i = 1; i <= m_size; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty())
            m_files.push_back(path.toStdString());
    }
}

void RecentFileList::WriteList() const
{
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kSection);
    // Only what changed is written, so an unchanged list leaves the profile alone.
    for (int i = 1; i <= m_size; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Keys past the list's end are deleted, so a shorter list leaves no stale entries.
        if (i <= static_cast<int>(m_files.size())) {
            const QString path = QString::fromStdString(m_files[static_cast<std::size_t>(i - 1)]);
            if (settings.value(key).toString() != path)
                settings.setValue(key, path);
        } else if (settings.contains(key)) {
            settings.remove(key);
        }
    }
}
