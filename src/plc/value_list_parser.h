#pragma once
// Parser of a value list with its header: a header (a name, a quoted text or a number,
// with an optional access mark ", [W]" or ", [R]") and a value list of number
// ranges "<0,100>" and groups of named values "[!Alarm,Low=0,High=100]".

#include <memory>
#include <string>
#include <vector>

// One item of a parsed value list.
struct VALUESPEC_ITEM {
    enum : int {
        flag_marked = 1,     // an entry marked with "!"
        flag_write = 2,      // the header's access is "W"
        flag_number = 4,     // the header is a number (kept as first and second value)
        flag_name = 8,       // the header is a name or a quoted text
        flag_raw_values = 16 // the item holds the whole value text unparsed
    };
    std::string text;
    double first = 0.0;
    double second = 0.0;
    int flags = 0;
};

class CValueSpecParser {
public:
    // Token kinds of NextToken.
    enum : int {
        tok_end = 0,
        tok_equal = 1,
        tok_greater = 2,
        tok_less = 3,
        tok_comma = 4,
        tok_ident = 5,
        tok_number = 6,
        tok_open = 7,
        tok_close = 8,
        tok_quoted = 9,
        tok_mark = 10,
        tok_none = 11,
    };

    CValueSpecParser() = default;
    ~CValueSpecParser() = default;
    CValueSpecParser(const CValueSpecParser&) = delete;
    CValueSpecParser& operator=(const CValueSpecParser&) = delete;

    // Parses both texts (either may be null or empty) into the item list; returns a
    // pointer to the error code (0 on success). After a failure the code, error text,
    // line, column and position stay set and the items added so far remain.
    int* Parse(const char* values, const char* header);

    // Reads one token at text; the position after it, or null at the end of the text
    // and on an error (then GetError tells which).
    const char* NextToken(const char* text);

    // Deletes all items.
    void Clear() { items_.clear(); }

    int GetCount() const { return static_cast<int>(items_.size()); }
    const VALUESPEC_ITEM& GetItem(int i) const { return *items_[static_cast<std::size_t>(i)]; }

    int GetError() const { return error_; }
    const std::string& GetErrorText() const { return error_text_; }
    int GetLine() const { return line_; }
    int GetColumn() const { return column_; }
    int GetPosition() const { return position_; }

    int GetTokenKind() const { return token_kind_; }
    const std::string& GetTokenText() const { return token_text_; }
    double GetTokenValue() const { return token_value_; }

private:
    void BeginText(const char* text);
    bool Next();            // next token of the current text; false on an error or at the end
    bool ParseHeader(const char* header, const char* values, bool& done);
    void ParseValueList();
    bool ReadNamedEntry();  // name or quoted text, "=", number
    void Fail(int code, const std::string& text);
    void FailUnexpected();
    VALUESPEC_ITEM& AddItem();

    std::vector<std::unique_ptr<VALUESPEC_ITEM>> items_;

    std::string token_text_;
    double token_value_ = 0.0;
    int token_kind_ = tok_none;

    int error_ = 0;
    std::string error_text_;
    int column_ = 0;
    int line_ = 0;
    int position_ = 0;
    const char* text_start_ = nullptr;
    const char* line_start_ = nullptr;
    const char* cursor_ = nullptr;
};
