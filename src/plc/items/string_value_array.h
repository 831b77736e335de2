#pragma once
// A list of states: text and value pairs (texts or picture files of a value list).

#include "plc/items/base_item.h"

#include <string>
#include <vector>

class STRINGVALUEARRAY : public BASEITEM {
public:
    // One state. A NaN value means the state has no value; the record stores it as
    // "NAN" and reads it back as the float whose bits are all set.
    struct STATE_ITEM {
        std::string text;
        float value = 0.0f;
    };

    int list_mode = 0;     // set by the owner (0 texts, 1 picture files)
    int selected = -1;     // entry chosen as current; -1 none
    int flag = 1;          // stored in the record; its meaning is the owner's
    std::vector<STATE_ITEM> entries;
    int size_field = 0;    // the entry count last requested through EnsureSize

    const char* GetTypeName() const override { return "STRINGVALUEARRAY"; }

    // The float whose bits are all set: the value of a state without one.
    static float NoValue();

    int GetSize() const { return static_cast<int>(entries.size()); }
    // Entry i, or null when there is none.
    STATE_ITEM* GetAt(int i);
    const STATE_ITEM* GetAt(int i) const;
    // The text of entry i, or "no init!" when there is none.
    std::string GetText(int i) const;
    // The value of entry i, or 0 when there is none.
    float GetValue(int i) const;
    bool HasIndex(int i) const { return i >= 0 && i < GetSize(); }

    void Add(const std::string& text, float value);
    // Inserts before entry i; an index past the end first grows the list to it.
    void InsertAt(int i, const std::string& text, float value);
    // Replaces entry i, growing the list (EnsureSize) when i is past its end.
    void SetAt(int i, const std::string& text, float value);
    // Removes entry i; i must be below the size (a debug assertion reports otherwise).
    void RemoveAt(int i);
    // Grows the list to n entries (empty text, value 0) and notes n in the size field
    // when it holds fewer; otherwise nothing changes.
    void EnsureSize(int n);
    void SetMode(int value) { list_mode = value; }
    // Everything: valid flag, mode, entries, selected index, list mode, size field, flag.
    void Copy(const STRINGVALUEARRAY& other) { *this = other; }

    // The "FILEARRAY[index]#" record, written whatever the valid flag.
    std::string GetString(int index) const;
    // Empties the list, then reads the record of the given index ("FILEARRAY#" also
    // serves index 0); a line without the record leaves the list empty.
    bool FromString(const std::string& line, int index);
};
