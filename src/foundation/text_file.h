#pragma once
// Reading and writing whole text files in one call: as one text or as lines.
// Bytes pass unchanged (no encoding is applied). Line-by-line reading accepts
// CR LF, LF and a lone CR as line ends; line-by-line writing puts CR LF on
// disk for every line feed. Writing replaces a file through the safe writer,
// so a failed write leaves the old file as it was.
//
// Every operation takes the file name in and out: an empty name is asked of
// the user first (AskFileName), and the chosen name is handed back. Nothing
// throws: an operation returns false and keeps the error text of the failure
// (the system's message and the file's path).
// The window and list-box operations live in foundation/widgets/text_file_window.h.

#include <string>
#include <vector>

class CTextFile {
public:
    // defaultExtension without the dot ("html"), empty for none; lineEnd is
    // appended after every line read or written line by line (callers pass "\n").
    explicit CTextFile(std::string defaultExtension = std::string(), std::string lineEnd = "\n");
    virtual ~CTextFile() = default;

    // The text is emptied, then every line is appended followed by the line end.
    bool ReadText(std::string& name, std::string& text);
    // On success lines holds one element per line, without its line end.
    bool ReadLines(std::string& name, std::vector<std::string>& lines);
    // The text's bytes exactly, as the file's whole new content.
    bool WriteText(std::string& name, const std::string& text);
    // Every line followed by the line end, line feeds written as CR LF.
    bool WriteLines(std::string& name, const std::vector<std::string>& lines);
    // As WriteText and WriteLines, at the end of the file (created when
    // missing). A failed append cuts the file back to its old length. These two
    // do not empty the error text first: after a successful append it still
    // holds the last failure's text.
    bool AppendText(std::string& name, const std::string& text);
    bool AppendLines(std::string& name, const std::vector<std::string>& lines);

    std::string GetLastErrorText() const { return m_error; }

    // Asks the user for a file through the installed user messages: an open
    // (save false) or save choice filtered to the default extension. True with
    // the chosen path; a typed name without extension gets the default one.
    virtual bool AskFileName(bool save, std::string& name);

protected:
    void SetLastErrorText(std::string text) { m_error = std::move(text); }
    // The text of lines as written line by line.
    std::string LinesText(const std::vector<std::string>& lines) const;
    // Empties the error text unless appending; asks for an empty name. False
    // when the user gave none.
    bool Prepare(std::string& name, bool save, bool append);

private:
    bool Append(std::string& name, const std::string& bytes);

    std::string m_error;
    std::string m_extension;
    std::string m_lineEnd;
};
