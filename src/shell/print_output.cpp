#include "shell/print_output.h"

#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"

#include <QPrintEngine>
#include <QPrinter>

#include <cerrno>
#include <string_view>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// A file in memory that the printer writes by its name under /proc.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("quillvane-print", MFD_CLOEXEC)), m_error(m_fd < 0 ? errno : 0) {}
    ~MemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // 0, or why there is no such file.
    int Error() const { return m_error; }
    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

    // What was written to it; false when it cannot be read.
    bool Read(std::string& bytes) const
    {
        struct stat status {};
        if (::fstat(m_fd, &status) != 0)
            return false;
        bytes.resize(static_cast<std::size_t>(status.st_size));
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::pread(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_fd;
    int m_error;
};

// Whether the bytes are a whole PDF file: its header first and its end mark
// last. A write that failed stops the engine's writing for good, so a print
// cut anywhere lacks the end mark.
bool is_whole_pdf(std::string_view bytes)
{
    const std::string_view end_mark = "%%EOF";
    const std::size_t end = bytes.find_last_not_of("\r\n");
    return bytes.substr(0, 5) == "%PDF-" && end != std::string_view::npos && end + 1 >= end_mark.size()
           && bytes.substr(end + 1 - end_mark.size(), end_mark.size()) == end_mark;
}

// Qt's PDF engine writes nothing more once a write failed; a change of the
// PDF version makes the printer a new engine with its settings.
void renew_engine(QPrinter& printer)
{
    const QPrinter::PdfVersion version = printer.pdfVersion();
    printer.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6 : QPrinter::PdfVersion_1_4);
    printer.setPdfVersion(version);
}

// The printer's file, set and read through its engine: QPrinter's own setter
// also changes the output format by the name's extension.
QString output_file(const QPrinter& printer)
{
    return printer.printEngine()->property(QPrintEngine::PPK_OutputFileName).toString();
}

void set_output_file(QPrinter& printer, const QString& name)
{
    printer.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, name);
}

} // namespace

PrintOutcome print_on(QPrinter& printer, const std::function<bool()>& paint)
{
    const QString target = output_file(printer);
    if (target.isEmpty())
        return {paint(), {}};
    const MemoryFile memory;
    if (memory.Error() != 0)
        return {false, system_message(memory.Error())};
    set_output_file(printer, memory.Path());
    const bool painted = paint();
    set_output_file(printer, target);
    std::string bytes;
    if (!painted || !memory.Read(bytes) || !is_whole_pdf(bytes)) {
        renew_engine(printer);
        return {false, shell_text("print_not_whole")};
    }
    std::string error;
    if (!save_file_safely(target.toStdString(), bytes, error))
        return {false, error};
    return {true, {}};
}

std::string print_failure_text(const QPrinter& printer, const PrintOutcome& outcome)
{
    const QString file = output_file(printer);
    if (!file.isEmpty())
        return format_text(shell_text("print_file_failed"), {file.toStdString(), outcome.reason});
    return format_text(shell_text("print_printer_failed"), {printer.printerName().toStdString()});
}

} // namespace qv
