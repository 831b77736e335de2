#pragma once
// The list of recently opened page files, newest first, kept in the profile
// (section "Recent File List", keys "File1" ...) and shown in the file menu.

#include <string>
#include <vector>

class RecentFileList {
public:
    RecentFileList(int size, int displayWidth) : m_size(size), m_displayWidth(displayWidth) {}

    // Puts the file at the top (once; the oldest falls off a full list).
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& GetFiles() const { return m_files; }
    // The entry as the menu shows it: at most the display width, the middle
    // of a longer path left out.
    std::string GetDisplayName(int index) const;

    void ReadList();
    void WriteList() const;

private:
    int m_size;
    int m_displayWidth;
    std::vector<std::string> m_files;
};
