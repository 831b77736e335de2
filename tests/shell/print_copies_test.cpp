// Copies of a print: a printer that makes no copies itself (a PDF file) gets
// the page once for every copy asked in the print dialog, and one that does
// make copies gets the page once with the count, so nothing comes out twice.
// A print to a file that fails (a really full disk, a read-only folder, a
// file size limit) is told with its reason and leaves the file as it was;
// the next print works.

#include "shell_fixture.h"

#include "shell/print_copies.h"
#include "shell/shared_printer.h"
#include "shell/shell_texts.h"
#include "foundation/lang_strings.h"
#include "foundation/system_error_text.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

#include <QAction>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using shell_test::ShellProgram;

TEST(CopyPlan, ThePagesOnSheetsAndThePrintersCount)
{
    struct Case {
        const char* name;
        int pages, copies;
        bool collate, printerMakesCopies;
        int printerCopies;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {"one copy", 1, 1, true, false, 1, {0}},
        {"one page, three copies", 1, 3, true, false, 1, {0, 0, 0}},
        {"one page, not collated", 1, 3, false, false, 1, {0, 0, 0}},
        {"collated", 3, 2, true, false, 1, {0, 1, 2, 0, 1, 2}},
        {"not collated", 3, 2, false, false, 1, {0, 0, 1, 1, 2, 2}},
        {"the printer makes them", 3, 2, true, true, 2, {0, 1, 2}},
        {"the printer makes them, not collated", 3, 2, false, true, 2, {0, 1, 2}},
        {"no copies asked counts as one", 2, 0, true, false, 1, {0, 1}},
        {"nothing to print", 0, 3, true, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qv::CopyPlan plan = qv::plan_copies(c.pages, c.copies, c.collate, c.printerMakesCopies);
        EXPECT_EQ(plan.printerCopies, c.printerCopies);
        EXPECT_EQ(plan.pages, c.sheets);
    }
}

// The number of pages of a PDF file (pdfinfo of poppler-utils); -1 when it
// cannot be read.
int pdf_pages(const std::string& file)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(qv_test::run_tool("pdfinfo", {QString::fromStdString(file)})));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class PrintCopies : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start({QString::fromStdString(shell_test::sample_page())})); }

    // The shared printer prints to a PDF file of the case for the life of the case.
    static QPrinter& Printer() { return qv::shared_printer(); }
    qv_test::ScopedSetting<QPrinter::OutputFormat> format{
        [] { return Printer().outputFormat(); }, [](QPrinter::OutputFormat f) { Printer().setOutputFormat(f); }};
    qv_test::ScopedSetting<QString> file{[] { return Printer().outputFileName(); },
                                         [](const QString& name) { Printer().setOutputFileName(name); }};
    qv_test::ScopedSetting<int> copies{[] { return Printer().copyCount(); }, [](int n) { Printer().setCopyCount(n); }};
    qv_test::ScopedSetting<bool> collate{[] { return Printer().collateCopies(); },
                                         [](bool on) { Printer().setCollateCopies(on); }};
};

TEST_F(PrintCopies, APdfFileHoldsThePageOnceForEveryCopy)
{
    struct Case {
        const char* name;
        int copies;
        bool collate;
        bool throughTheDialog; // else the direct print
    };
    const Case cases[] = {
        {"one copy", 1, true, false},
        {"three copies", 3, true, false},
        {"two copies not collated", 2, false, false},
        {"three copies chosen in the print dialog", 3, true, true},
        {"two copies not collated in the print dialog", 2, false, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = Files() / ("print" + std::to_string(round++) + ".pdf");
        Printer().setOutputFileName(QString::fromStdString(pdf));
        ASSERT_FALSE(Printer().supportsMultipleCopies());
        if (c.throughTheDialog) {
            Printer().setCopyCount(1);
            Printer().setCollateCopies(true);
            // The user sets the copies in the dialog and prints.
            qv_test::ModalAnswer<QPrintDialog> dialog([&](QPrintDialog& d) {
                auto* count = d.findChild<QSpinBox*>("copies");
                auto* collated = d.findChild<QCheckBox*>("collate");
                ASSERT_NE(count, nullptr);
                ASSERT_NE(collated, nullptr);
                count->setValue(c.copies);
                collated->setChecked(c.collate);
                d.accept();
            });
            View()->OnFilePrint();
            EXPECT_EQ(dialog.Seen(), 1);
        } else {
            Printer().setCopyCount(c.copies);
            Printer().setCollateCopies(c.collate);
            View()->OnFilePrintDirect();
        }
        EXPECT_EQ(pdf_pages(pdf), c.copies);
        EXPECT_EQ(Printer().copyCount(), c.copies) << "the next dialog offers the same count";
    }
}

// The preview shows the page once, whatever the number of copies.
TEST_F(PrintCopies, ThePreviewShowsThePageOnce)
{
    Printer().setOutputFileName(QString::fromStdString(Files() / "preview.pdf"));
    Printer().setCopyCount(3);
    int shown = -1;
    qv_test::ModalAnswer<QPrintPreviewDialog> preview([&shown](QPrintPreviewDialog& dialog) {
        if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
            shown = widget->pageCount();
        dialog.reject();
    });
    View()->OnFilePrintPreview();
    EXPECT_EQ(preview.Seen(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Printer().copyCount(), 3);
}

// The preview's own Print button prints on the printer, with the copies
// offered in the print dialog it opens first.
TEST_F(PrintCopies, ThePreviewsPrintButtonPrintsEveryCopy)
{
    const std::string pdf = Files() / "from_preview.pdf";
    Printer().setOutputFileName(QString::fromStdString(pdf));
    Printer().setCopyCount(3);
    Printer().setCollateCopies(true);
    qv_test::ModalAnswer<QPrintDialog> print([](QPrintDialog& d) { d.accept(); });
    qv_test::ModalAnswer<QPrintPreviewDialog> preview([](QPrintPreviewDialog& dialog) {
        QAction* button = nullptr;
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QPrintPreviewDialog::tr("Print"))
                button = action;
        ASSERT_NE(button, nullptr);
        button->trigger();
    });
    View()->OnFilePrintPreview();
    EXPECT_EQ(preview.Seen(), 1);
    EXPECT_EQ(print.Seen(), 1);
    EXPECT_EQ(pdf_pages(pdf), 3);
    EXPECT_EQ(Printer().copyCount(), 3);
}

// A print engine that makes the copies itself, as a print queue does: it
// reports so, keeps the copy count it is given and prints through the engine
// of a PDF printer, whose file then holds what the program sent.
class CopyingEngine : public QPrintEngine {
public:
    explicit CopyingEngine(QPrintEngine& pdf) : m_pdf(pdf) {}

    // The copy counts set, in order.
    const std::vector<int>& CopyCounts() const { return m_counts; }

    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        if (key == PPK_CopyCount)
            m_counts.push_back(value.toInt());
        else
            m_pdf.setProperty(key, value);
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        if (key == PPK_SupportsMultipleCopies)
            return true;
        if (key == PPK_CopyCount)
            return m_counts.empty() ? 1 : m_counts.back();
        return m_pdf.property(key);
    }
    bool newPage() override { return m_pdf.newPage(); }
    bool abort() override { return m_pdf.abort(); }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override { return m_pdf.metric(metric); }
    QPrinter::PrinterState printerState() const override { return m_pdf.printerState(); }

private:
    QPrintEngine& m_pdf;
    std::vector<int> m_counts;
};

// A printer of that engine, printing into a PDF file.
class CopyingPrinter : public QPrinter {
public:
    explicit CopyingPrinter(const std::string& file)
    {
        m_pdf.setOutputFormat(QPrinter::PdfFormat);
        m_pdf.setOutputFileName(QString::fromStdString(file));
        m_engine = std::make_unique<CopyingEngine>(*m_pdf.printEngine());
        setEngines(m_engine.get(), m_pdf.paintEngine());
    }
    const CopyingEngine& Engine() const { return *m_engine; }

private:
    QPrinter m_pdf;
    std::unique_ptr<CopyingEngine> m_engine;
};

// A printer that makes copies gets the page once, with the count.
TEST_F(PrintCopies, APrinterThatMakesCopiesGetsThePageOnce)
{
    const std::string pdf = Files() / "copying_printer.pdf";
    CopyingPrinter printer(pdf);
    printer.setCopyCount(3);
    ASSERT_TRUE(printer.supportsMultipleCopies());
    ASSERT_TRUE(View()->PrintCopiesTo(printer));
    EXPECT_EQ(pdf_pages(pdf), 1);
    EXPECT_EQ(printer.Engine().CopyCounts(), (std::vector<int>{3, 3, 3})) << "given 3 for the print, 3 kept";
}

// What a print left at its file: none, what was there before (null: none),
// a whole PDF, or bytes of neither.
std::string file_state(const std::string& path, const char* before)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return "no file";
    const std::string bytes = qv_test::read_bytes(path);
    if (before != nullptr && bytes == before)
        return "the file before";
    const std::size_t end = bytes.find_last_not_of("\r\n");
    if (bytes.rfind("%PDF-", 0) == 0 && end != std::string::npos && end >= 4 && bytes.compare(end - 4, 5, "%%EOF") == 0)
        return "a whole PDF";
    return std::to_string(bytes.size()) + " bytes of no whole PDF";
}

// A print to a file that fails is told with its reason and leaves the file as
// it was (no empty file where there was none); the prints after it work, to
// another place and to the same disk once it has room. The disk is a real
// small file system, full for real: Qt's engine met a write that failed.
TEST_F(PrintCopies, AFailedPrintToAFileIsToldAndTheNextPrintWorks)
{
    enum class Disk { Small, Other };
    struct Case {
        const char* name;
        Disk disk;
        const char* nameOnDisk;   // under the disk's folder
        const char* before;       // the file's content before the print; null: none
        bool throughTheDialog;    // else the direct print
        std::size_t sizeLimit;    // a file size limit while it prints; 0: none
        std::optional<int> error; // the system's error told; none: "not whole"
        bool printed;
    };
    const Case cases[] = {
        {"a full disk", Disk::Small, "full.pdf", nullptr, true, 0, ENOSPC, false},
        {"a full disk, over an older print", Disk::Small, "older.pdf", "older print", false, 0, ENOSPC, false},
        {"a read-only folder", Disk::Small, "read-only/page.pdf", nullptr, false, 0, EROFS, false},
        {"a folder that is not there", Disk::Small, "none/page.pdf", nullptr, false, 0, ENOENT, false},
        {"a file size limit below the print's size", Disk::Other, "limited.pdf", nullptr, false, 4096, {}, false},
        {"a disk with room, after those", Disk::Other, "after.pdf", nullptr, false, 0, {}, true},
        {"the full disk once it has room", Disk::Small, "freed.pdf", nullptr, true, 0, {}, true},
    };
    const qv_test::TempFolder mount("qv-print-full-disk");
    const qv_test::MountedSmallFileSystem small(mount.path(), 64 * 1024, "read-only");
    if (!small.Skipped().empty())
        GTEST_SKIP() << "no small file system of the test's own: " << small.Skipped();
    const std::string other = Files().mkdir("prints");
    const auto path_of = [&](const Case& c) {
        return (c.disk == Disk::Small ? small.Path() : other) + "/" + c.nameOnDisk;
    };
    for (const Case& c : cases)
        if (c.before != nullptr)
            qv_test::write_bytes(path_of(c), c.before);
    qv_test::fill_up(small.Path() + "/filler");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.printed && c.disk == Disk::Small)
            ::unlink((small.Path() + "/filler").c_str());
        const std::string target = path_of(c);
        Printer().setOutputFileName(QString::fromStdString(target));
        Printer().setCopyCount(1);
        messages.shown.clear();
        std::optional<qv_test::file_size_limit> limit;
        if (c.sizeLimit > 0)
            limit.emplace(c.sizeLimit);
        if (c.throughTheDialog) {
            qv_test::ModalAnswer<QPrintDialog> dialog([](QPrintDialog& d) { d.accept(); });
            View()->OnFilePrint();
            EXPECT_EQ(dialog.Seen(), 1);
        } else {
            View()->OnFilePrintDirect();
        }
        limit.reset();
        std::vector<std::string> told;
        for (const qv::ShownMessage& shown : messages.shown)
            told.push_back(shown.text);
        if (c.printed) {
            EXPECT_TRUE(told.empty()) << told.front();
            EXPECT_EQ(pdf_pages(target), 1);
        } else {
            const std::string reason = c.error ? qv::system_message(*c.error) : shell_text("print_not_whole");
            EXPECT_EQ(told, std::vector<std::string>{format_text(shell_text("print_file_failed"), {target, reason})});
        }
        EXPECT_EQ(file_state(target, c.before),
                  c.printed ? "a whole PDF" : c.before != nullptr ? "the file before" : "no file");
    }
    // Nothing else was left on the disk.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(small.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"freed.pdf", "older.pdf", "read-only"}));
}

} // namespace
