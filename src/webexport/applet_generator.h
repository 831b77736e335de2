#pragma once
// The applet generator: the element parameter blocks and the HTML lines of
// the applet form of the export, and the program-wide export file registry
// with the element counter (its static part, export_file_registry.cpp).
//
// A generator object is made on the stack for one task and bound to a page,
// whose short-address flag resolves the bindings. Every value written into a
// parameter line is one line: a line break inside a text is written as a
// blank, so no text can start a parameter line of its own.

#include <list>
#include <string>
#include <vector>

class CExportData;
class CUMLEntity;
class CUMLEntityContainer;
class COLORITEM;
class FONTITEM;
class LOOKITEM;
class MEMITEM;
class MINMAX;
class SHOWFORMAT;
class STRINGVALUEARRAY;
class STRINGARRAY;

class CJAVAgenerator {
public:
    // A generator for the page (null: no page, bindings resolve with long
    // addresses).
    explicit CJAVAgenerator(CUMLEntityContainer* page = nullptr);
    virtual ~CJAVAgenerator() = default;
    CJAVAgenerator(const CJAVAgenerator&) = delete;
    CJAVAgenerator& operator=(const CJAVAgenerator&) = delete;

    // --- element parameters --------------------------------------------------

    // The parameter block of one element of that applet kind ("button",
    // "textfield", ...): kind 0 with the block as text, the element counter
    // raised; or kind 2 with the message, the element and the type name of
    // the failing item ("MEMITEM", "STRINGVALUEARRAY"), the counter kept.
    void GenerateElement(const std::string& elementKind, CUMLEntity* element, CExportData* out);

    // "key = value\n"; line breaks in the value become blanks.
    static std::string MakeLine(const std::string& key, const std::string& value);
    // The line of "prvek<n>_<suffix>".
    static std::string MakeElementLine(int n, const std::string& suffix, const std::string& value);
    // The line of "<key>_<suffix>".
    static std::string MakeKeyLine(const std::string& suffix, const std::string& key, const std::string& value);
    // ":" as "%%colon", ";" as "%%semicolon".
    static std::string EscapeText(const std::string& text);
    static std::string GetBoxParams(const CUMLEntity& element);
    static std::string GetStringArrayParams(const STRINGARRAY& strings);
    static std::string GetFontParams(const FONTITEM& font);
    static std::string GetColorParams(const COLORITEM& color);
    static std::string GetColorItemParams(const COLORITEM& color);
    static std::string GetPrintFormat(const SHOWFORMAT& format);
    static std::string GetShowFormatParams(const SHOWFORMAT& format);
    static std::string GetMinMaxParams(const MINMAX& range);
    // The "_limitMin" and "_limitMax" lines of the colour ranges that have a colour.
    static std::string GetColorMinMaxParams(const std::string& key, const CUMLEntity& element);
    // The look parts the widget offers; empty when none is written.
    static std::string GetLookParams(const LOOKITEM& look);
    // The value-list lines of key; false with out filled as the error.
    bool GetStringValueParams(const STRINGVALUEARRAY* list, const std::string& key, CUMLEntity* element,
                              CExportData* out);
    // The binding lines of key (kind 0, empty text for a binding not in use);
    // kind 2 with the resolution's error when the binding does not resolve.
    CExportData GetMemItemParams(const std::string& key, const MEMITEM* binding) const;

    // --- applet page ---------------------------------------------------------

    // The program-folder files of the applet: the applet's jar first (named
    // in the page), then the jars it loads.
    static const std::vector<std::string>& AppletFiles();
    // Registers the applet's files and appends the HTML lines of the applet
    // page (the title escaped for HTML, mainINI the file name of pagePath,
    // colour six hexadecimal digits). False, nothing appended, when the
    // applet's jar is not in the program folder.
    bool GenerateAppletPage(int width, int height, const std::string& title, const std::string& pagePath,
                            std::vector<std::string>& lines, const std::string& colour);

    // --- export file registry (program-wide) --------------------------------

    // Empties the registry and sets the element counter to 0.
    static void ClearFiles();
    // Registers the file for the target folder (relative to the export
    // folder; empty for the export folder itself). Its index; the index of
    // the entry that already has the same file (the same path after both are
    // made absolute and normalised; its target folder stays); -1 when no file
    // or folder exists at the path.
    static int AddFile(const std::string& path, const std::string& targetFolder);
    // AddFile of the named file of the program folder (ProgramFolder()).
    static int AddProgramFile(const std::string& name, const std::string& targetFolder);
    // The entry's target folder joined with the file name of its path. An
    // index no registration gave is a programming error: a debug assertion
    // and an empty text.
    static std::string GetTargetPath(int index);
    // Number of registered files.
    static int GetFileCount();
    // The registered path of the entry (empty for an index outside the list).
    static std::string GetSourcePath(int index);

    // Copies every registered file to the folder joined with its target path,
    // creating the folders on the way. Checks every entry before copying
    // anything: two different files with the same target stop the copy with
    // a message naming both, and nothing is copied. A file that already is its
    // own target (the same file on disk) is not copied; a read-only target
    // loses its read-only bit and is overwritten. The first failed copy stops
    // all further copying (their folders are still created) and shows
    // language text 22073. True when every file is in place.
    static bool CopyFiles(const std::string& folder);
    // Appends every entry's target path to the list (which must hold the
    // page's file name first) and writes the list as the export list into the
    // export folder: the first entry's file name cut before its last "." (a
    // name without "." taken whole) with ".efl". An empty list is a
    // programming error ("Application bug: 54615461", false, nothing
    // written); a failed write shows language text 22074, ": " and the path
    // and gives false.
    static bool WriteFileList(const std::string& exportFolder, std::list<std::string>& list);
    // The export list's path for that export folder and start page name.
    static std::string FileListPath(const std::string& exportFolder, const std::string& startPage);

    // The element counter of the applet export.
    static int& ElementCounter();

    // The folder AddProgramFile looks in: the program's own folder unless one
    // was set (an empty text goes back to the program's folder).
    static std::string ProgramFolder();
    static void SetProgramFolder(const std::string& folder);
    // The folder set ("" when none).
    static std::string ChosenProgramFolder();

private:
    CUMLEntityContainer* m_page;
};
