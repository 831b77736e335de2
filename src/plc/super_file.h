#pragma once
// Sectioned files: text files divided into sections, each opened by a header line
// whose first token starts with "$" ("$VIS_GEN Version 1 2 Time 01D8..."). A section
// may carry one binary block between the lines "*** Binary ***" and the marker
// "*** End_Of_Binary ***". The device files of a PLC project are such files; the
// channel description of a device lives in the binary block of its "$VIS_GEN".

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <string_view>

// The record of one section.
struct SECTIONINFO {
    std::string name;            // with its "$"
    int32_t header_start = -1;   // first byte of the header line
    int32_t content_start = -1;  // first byte after the header line
    int32_t content_end = -1;    // first byte after the content
    int16_t version[3] = {0, 0, 0};  // major, minor, third
    int16_t build[3] = {0, 0, 0};    // year, month (1 to 12, 0 none), day
    int16_t firmware[3] = {0, 0, 0};
    int32_t binary_start = -1;   // first byte of the binary block; -1 without one
    int32_t binary_end = -1;     // first byte after it
    std::time_t time = 0;        // the header's "Time", else the file's modification time

    SECTIONINFO();
    // Empty name, numbers 0, the current time; the offsets -1 unless kept.
    void Reset(bool keepOffsets = false);
};

class CSuperFile {
public:
    // Open flags.
    enum : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020, // accepted; Linux has no mandatory share modes
        modeCreate = 0x1000,
    };

    // Token kinds of NextToken.
    enum TokenKind : int {
        tokenWord = 0,
        tokenNumber = 1,
        tokenVersion = 2,
        tokenBuild = 3,
        tokenSection = 4,
        tokenFirmware = 5,
        tokenTime = 6,
        tokenEnd = 7,
    };

    CSuperFile();
    virtual ~CSuperFile();
    CSuperFile(const CSuperFile&) = delete;
    CSuperFile& operator=(const CSuperFile&) = delete;

    // Opens the file and scans its sections. False on failure (GetLastError tells
    // the errno of the failure).
    virtual bool Open(const std::string& path, unsigned flags);
    // Opens the file and makes the named section current, positioned at its content
    // start. On failure the reason waits in the error text (TakeErrorText).
    virtual bool OpenSection(const std::string& path, const std::string& name, unsigned flags);
    virtual void Close();
    virtual void Abort();
    // Reads at the file position; the number of bytes read.
    virtual unsigned Read(void* buffer, unsigned count);
    // Writing forgets the section list: a written file has no sections until it is
    // opened again.
    virtual bool Write(const void* buffer, unsigned count);
    virtual bool WriteString(std::string_view text);

    bool IsOpen() const { return fd_ >= 0; }
    // The errno of the last open, read, write or close (0 none).
    int GetLastError() const { return last_error_; }

    // The length of the current section's binary block; -1 without a current section
    // or without a block.
    int GetSectionLength() const;
    // Reads from the current section's binary block at its read position; the number
    // of bytes read (0 at its end, without a block or on a read error).
    unsigned ReadSectionData(void* buffer, unsigned count);
    // The message of the last failed OpenSection, handed out once.
    std::string TakeErrorText();

    // Finds the section named in the record (the last of that name in the file) and
    // copies its record into it.
    bool FindSection(SECTIONINFO& record) const;
    bool SelectSection(const std::string& name);
    void SeekToSectionStart();
    // The sections, the last one of the file first; null while closed or empty.
    const std::list<SECTIONINFO>* GetSections() const;
    const SECTIONINFO* GetCurrentSection() const { return current_; }
    int32_t GetBinaryPos() const { return binary_pos_; }
    int32_t GetTextPos() const { return text_pos_; }

    // Header line parsing, for the scanner and its tests. False when the line's first
    // token is no section name.
    bool ParseHeader(std::string_view line, SECTIONINFO& record) const;
    // The next token from the cursor, which moves past it.
    static int NextToken(std::string_view line, std::size_t& cursor, std::string& token);
    // A "Time" token: up to 16 hexadecimal digits of a 64-bit file time (100 ns units
    // since 1601 in local wall-clock time), stored as the section's time.
    static void ParseTime(SECTIONINFO& record, std::string_view token);

private:
    void ScanSections();
    void ClearSections();
    bool SeekTo(int64_t position);

    int fd_ = -1;
    unsigned flags_ = 0;
    int last_error_ = 0;
    std::string error_text_;
    std::time_t file_time_ = 0;
    std::list<SECTIONINFO> sections_; // the last section of the file first
    const SECTIONINFO* current_ = nullptr;
    int32_t binary_pos_ = -1;
    int32_t text_pos_ = -1;
};

// " Time " and the 16 upper-case hexadecimal digits of the current local wall-clock
// time as a 64-bit file time, high part first, as a header line carries it.
std::string FormatSectionTime();
// The 64-bit file time of a local wall-clock time, and back.
uint64_t section_time_to_file_time(std::time_t time);
std::time_t section_file_time_to_time(uint64_t fileTime);
