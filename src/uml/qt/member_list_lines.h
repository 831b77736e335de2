#pragma once
// The lines of a member list box of the class dialog: one line per member,
// the line's item data pointing at the dialog's own copy of the member. The
// copies live here, so a line deleted, a list cleared or a dialog destroyed
// frees them; a dragged line takes its pointer along (the list box moves the
// item data), so the order of the lines is the order of the members.

#include "uml/qt/ex_list_box.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

template <class Member>
class MemberListLines {
public:
    using TextOf = std::function<std::string(const Member&)>;

    MemberListLines(CExListBox* list, TextOf text) : m_list(list), m_text(std::move(text)) {}
    MemberListLines(const MemberListLines&) = delete;
    MemberListLines& operator=(const MemberListLines&) = delete;

    CExListBox* List() const { return m_list; }

    // Appends a line for the member, which the lines now own; its index.
    int Add(std::unique_ptr<Member> member)
    {
        const int index = m_list->AddString(QString::fromStdString(m_text(*member)));
        m_list->SetItemDataPtr(index, member.get());
        m_owned.push_back(std::move(member));
        return index;
    }

    // The member of line index; null outside the list.
    Member* At(int index) const { return static_cast<Member*>(m_list->GetItemDataPtr(index)); }
    int Count() const { return m_list->GetCount(); }

    // Deletes line index and its member.
    void Remove(int index)
    {
        Member* member = At(index);
        m_list->DeleteString(index);
        m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                     [member](const std::unique_ptr<Member>& owned) { return owned.get() == member; }),
                      m_owned.end());
    }

    // Every line and member gone.
    void Clear()
    {
        m_list->ResetContent();
        m_owned.clear();
    }

    // Every line's text again from its member: same index, same member.
    void RenewTexts()
    {
        const int selected = m_list->GetCurSel();
        std::vector<Member*> members;
        for (int i = 0; i < Count(); ++i)
            members.push_back(At(i));
        m_list->ResetContent();
        for (Member* member : members) {
            const int index = m_list->AddString(QString::fromStdString(m_text(*member)));
            m_list->SetItemDataPtr(index, member);
        }
        m_list->SetCurSel(selected);
    }

    // Copies of the members, top line first.
    template <class Sink>
    void CopyInto(Sink sink) const
    {
        for (int i = 0; i < Count(); ++i)
            if (const Member* member = At(i))
                sink(std::make_unique<Member>(*member));
    }

private:
    CExListBox* m_list;
    TextOf m_text;
    std::vector<std::unique_ptr<Member>> m_owned;
};
