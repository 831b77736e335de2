#pragma once
// A list of texts (the canvas object's free text list).

#include "plc/items/base_item.h"

#include <string>
#include <vector>

class STRINGARRAY : public BASEITEM {
public:
    std::vector<std::string> texts;

    const char* GetTypeName() const override { return "STRINGARRAY"; }

    int GetSize() const { return static_cast<int>(texts.size()); }
    // Sets the number of texts; new ones are empty, texts past n are dropped.
    void SetSize(int n);
    // Text i, or an empty text when there is none.
    std::string GetAt(int i) const;
    // Replaces text i; i must be below the size (a debug assertion reports otherwise).
    void SetAt(int i, const std::string& text);
    void Add(const std::string& text) { texts.push_back(text); }
    // Removes text i; i must be below the size (a debug assertion reports otherwise).
    void RemoveAt(int i);
    void RemoveAll() { texts.clear(); }
    // Valid flag, mode and all texts.
    void Copy(const STRINGARRAY& other) { *this = other; }

    // The "STRARRAY#" record, written whenever the list holds a text (whatever the
    // valid flag); empty for an empty list.
    std::string GetString() const;
    // Replaces the list by the record's texts; a line without the record keeps it.
    bool FromString(const std::string& line);
};
