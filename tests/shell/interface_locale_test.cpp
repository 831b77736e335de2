// The program as main() starts it in Czech, on an X server of the test's
// own: the file dialogs it shows list a file's size, type and date in Czech,
// while the page files and exports it writes are byte for byte those it
// writes in English.

#include "dialog_program.h"
#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/settings_dialog.h"
#include "shell/variables_manager.h"

#include "arkhive/expstrings.h"

#include "foundation/widgets/xp_style_button.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/x_test_main.h"
#include "webexport/qt/back_set_dlg.h"
#include "webexport/qt/plc_summary_dlg.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMimeDatabase>
#include <QSettings>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

void use_language(const char* language)
{
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
}

class InterfaceLocale : public ShellProgram, public ::testing::Test {
protected:
    bool StartIn(const char* language, const QStringList& arguments = {})
    {
        use_language(language);
        return Start(arguments);
    }
};

// The texts of a row of a file dialog's listing, by column.
struct ListedRow {
    QString size;
    QString type;
    QString date;
};

// The detailed listing of the dialog, row by name, once every name is listed
// with its date; empty when they are not listed within the deadline.
std::map<QString, ListedRow> read_listing(QFileDialog& dialog, const std::vector<QString>& names)
{
    // The detailed view, as its button shows it.
    dialog.setViewMode(QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_NE(details, nullptr) << "not Qt's own file dialog";
    std::map<QString, ListedRow> rows;
    const auto read = [&] {
        rows.clear();
        const QAbstractItemModel* model = details->model();
        const QModelIndex root = details->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString name = model->index(row, 0, root).data().toString();
            if (std::find(names.begin(), names.end(), name) == names.end())
                continue;
            rows[name] = {model->index(row, 1, root).data().toString(), model->index(row, 2, root).data().toString(),
                          model->index(row, 3, root).data().toString()};
        }
        return rows.size() == names.size()
               && std::all_of(rows.begin(), rows.end(), [](const auto& r) { return !r.second.date.isEmpty(); });
    };
    if (details == nullptr || !qv_test::wait_until(read))
        rows.clear();
    return rows;
}

// The program in Czech with its messages and file choices as Qt's dialogs,
// on a page in a folder that holds a subfolder and files of a few sizes.
class CzechFileDialogs : public shell_test::DialogProgram, public ::testing::Test {
protected:
    // The files' sizes and the sizes' texts in Czech: the byte unit in the
    // form its count asks for, larger sizes with a decimal comma.
    struct Sized {
        const char* stem;
        std::size_t bytes;
        const char* text;
    };
    static constexpr Sized kSizes[] = {
        {"none", 0, "0 bajtů"},     {"one", 1, "1 bajt"},          {"three", 3, "3 bajty"},
        {"many", 593, "593 bajtů"}, {"large", 7045, "6,88 KiB"},
    };
    static constexpr const char* kSubfolder = "pictures";

    void SetUp() override
    {
        m_folder = QString::fromStdString(Files().mkdir("listed"));
        std::filesystem::create_directory(Files() / (std::string("listed/") + kSubfolder));
        // Files of each kind that a dialog below lists: pages, projects, pictures.
        for (const char* extension : {"qvb", "prj", "png"})
            for (const Sized& sized : kSizes)
                std::ofstream(Path(sized.stem, extension).toStdString()) << std::string(sized.bytes, 'x');
        const std::string page = Files().write(
            "listed/page.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/classes.qvb"));
        use_language("CZ");
        ASSERT_TRUE(Start({QString::fromStdString(page)}));
        ASSERT_EQ(QLocale().language(), QLocale::Czech);
    }

    QString Path(const char* stem, const char* extension) const
    {
        return m_folder + "/" + stem + "." + extension;
    }

    // What the dialog lists: the subfolder, and the files of the extension
    // (none for a folder choice) in Czech.
    void CheckListing(QFileDialog& dialog, const char* extension)
    {
        EXPECT_EQ(dialog.directory().absolutePath(), m_folder);
        const QLocale czech(QLocale::Czech, QLocale::Czechia);
        const QLocale english(QLocale::English);
        std::vector<QString> names = {kSubfolder};
        if (extension != nullptr)
            for (const Sized& sized : kSizes)
                names.push_back(QString(sized.stem) + "." + extension);
        const std::map<QString, ListedRow> rows = read_listing(dialog, names);
        ASSERT_EQ(rows.size(), names.size()) << "not everything listed";

        // Every text shown whole: no column narrower than its texts take, or
        // reaching out of the view.
        const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        const auto cut_columns = [details] {
            const QAbstractItemView* view = details;
            std::string cut;
            for (const int column : {1, 2, 3})
                if (details->columnWidth(column) < view->sizeHintForColumn(column)
                    || details->columnViewportPosition(column) + details->columnWidth(column)
                           > details->viewport()->width())
                    cut += " " + std::to_string(column);
            return cut;
        };
        qv_test::wait_until([&] { return cut_columns().empty(); });
        EXPECT_EQ(cut_columns(), "") << "columns that cut their texts short";

        const ListedRow& subfolder = rows.at(kSubfolder);
        const QDateTime subfolderTime = QFileInfo(m_folder + "/" + kSubfolder).lastModified();
        EXPECT_EQ(subfolder.size, QString()) << "a folder has no size";
        EXPECT_EQ(subfolder.type, QStringLiteral("Složka"));
        EXPECT_EQ(subfolder.date, czech.toString(subfolderTime, QLocale::ShortFormat));
        ASSERT_NE(subfolder.date, english.toString(subfolderTime, QLocale::ShortFormat));
        if (extension == nullptr)
            return;
        for (const Sized& sized : kSizes) {
            const QString path = Path(sized.stem, extension);
            SCOPED_TRACE(path.toStdString());
            const ListedRow& file = rows.at(QFileInfo(path).fileName());
            EXPECT_EQ(file.size.toStdString(), sized.text);
            EXPECT_EQ(file.date, czech.toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
            // The type's name in the interface's language (the default locale's).
            const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
            EXPECT_EQ(file.type, type.comment());
            EXPECT_NE(file.type, EnglishComment(type));
        }
    }

    static QString EnglishComment(const QMimeType& type)
    {
        const qv_test::ScopedSetting<QLocale> english([] { return QLocale(); }, QLocale::setDefault,
                                                      QLocale(QLocale::English));
        return type.comment();
    }

    QString m_folder;
};

// Every file dialog as the program shows it: File › Open and File › Save as,
// the variables manager's Browse (a project file), the page background's
// Browse (the picture dialog) and the settings' Browse (a folder). The case
// reads the dialog's listing, whose columns show their texts whole, and
// closes it.
TEST_F(CzechFileDialogs, ListSizesTypesAndDatesInCzech)
{
    using Reader = std::function<void(QFileDialog&)>;
    const auto read_and_close = [](const Reader& read) {
        return [read](QFileDialog& dialog) {
            read(dialog);
            dialog.reject();
        };
    };
    const struct {
        const char* name;
        const char* extension; // of the files the dialog lists; none for a folder choice
        std::function<void(const Reader&)> open;
    } cases[] = {
        {"File > Open", "qvb",
         [&](const Reader& read) {
             qv_test::ModalAnswer<QFileDialog> files(read_and_close(read));
             Choose("file", ID_FILE_OPEN);
             EXPECT_EQ(files.Seen(), 1);
         }},
        {"File > Save as", "qvb",
         [&](const Reader& read) {
             qv_test::ModalAnswer<QFileDialog> files(read_and_close(read));
             Choose("file", ID_FILE_SAVE_AS);
             EXPECT_EQ(files.Seen(), 1);
         }},
        {"variables manager > Browse", "prj",
         [&](const Reader& read) {
             qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> manager([&](CUMLEditorSpravcePromDlg& shown) {
                 shown.PathEdit()->setText(m_folder);
                 qv_test::ModalAnswer<QFileDialog> files(read_and_close(read));
                 QTest::mouseClick(shown.BrowseButton(), Qt::LeftButton);
                 EXPECT_EQ(files.Seen(), 1);
                 shown.reject();
             });
             Choose("page", ID_VARIABLES_MANAGER);
             EXPECT_EQ(manager.Seen(), 1);
         }},
        {"page background > Browse", "png",
         [&](const Reader& read) {
             qv_test::ModalAnswer<CBackSetDlg> background([&](CBackSetDlg& shown) {
                 shown.PictureEdit()->setText(m_folder + "/");
                 qv_test::ModalAnswer<QFileDialog> files(read_and_close(read));
                 QTest::mouseClick(shown.BrowseButton(), Qt::LeftButton);
                 EXPECT_EQ(files.Seen(), 1);
                 shown.reject();
             });
             Choose("page", ID_PAGE_BACKGROUND);
             EXPECT_EQ(background.Seen(), 1);
         }},
        {"settings > Browse", nullptr,
         [&](const Reader& read) {
             qv_test::ModalAnswer<CMainFramePropDlg> settings([&](CMainFramePropDlg& shown) {
                 shown.FolderEdit()->setText(m_folder);
                 qv_test::ModalAnswer<QFileDialog> files(read_and_close(read));
                 QTest::mouseClick(shown.BrowseButton(), Qt::LeftButton);
                 EXPECT_EQ(files.Seen(), 1);
                 shown.reject();
             });
             Choose("tools", ID_SETTINGS);
             EXPECT_EQ(settings.Seen(), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open([&](QFileDialog& dialog) { CheckListing(dialog, c.extension); });
    }
}

// The page and its export, written by the program in Czech and in English:
// the same bytes (the export's file list is masked afresh each time: its
// entries are compared). The edge-case page's export stops at the page check,
// which finds elements that cannot be exported: its page file alone is
// written. Its input box without a text is made wider when the page is opened
// in Czech, whatever the locale: there the program in Czech opens and writes
// it with an English default locale, then with its own.
TEST_F(InterfaceLocale, PagesAndExportsAreTheSameInBothLanguages)
{
    CopySampleFolders();
    struct Run {
        const char* name;
        const char* language;
        bool englishLocale; // the default locale made English after the start
    };
    const Run languages[] = {{"EN", "EN", false}, {"CZ", "CZ", false}};
    const Run locales[] = {{"EN locale", "CZ", true}, {"CZ", "CZ", false}};
    const struct {
        const char* sample;
        bool exported;
        const Run* runs;
    } cases[] = {{"sample.qvb", true, languages}, {"edge_cases.qvb", false, locales}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        std::map<std::string, std::map<std::string, std::string>> written; // run: file: bytes
        for (const Run* run = c.runs; run != c.runs + 2; ++run) {
            SCOPED_TRACE(run->name);
            const char* language = run->name;
            // The same paths for both: the page and the export name them.
            const std::string source = Files().write(
                "pages/source.qvb", qv_test::TempFolder::read(std::string(QV_SOURCE_DIR) + "/samples/pages/" + c.sample));
            ASSERT_TRUE(StartIn(run->language));
            ASSERT_EQ(QLocale().language() == QLocale::Czech, std::string(run->language) == "CZ");
            std::optional<qv_test::ScopedSetting<QLocale>> english;
            if (run->englishLocale)
                english.emplace([] { return QLocale(); }, QLocale::setDefault, QLocale(QLocale::English));
            ASSERT_NE(App().OpenDocumentFile(source), nullptr);
            const std::string saved = SampleCopyFolder() + "/saved.qvb";
            ASSERT_TRUE(Frame().GetActiveDocument()->OnSaveDocument(saved));
            written[language]["page"] = qv_test::read_bytes(saved);

            const std::string exportFolder = Files() / "export";
            std::filesystem::remove_all(exportFolder);
            Page()->SetExportDirectory(exportFolder);
            Page()->SetShowExportDialog(0);
            Page()->SetQuietExport(1);
            Page()->SetConnectionMode(1);
            // Go on past the element that has no form in the export.
            messages.answers = {qv::MessageAnswer::No};
            std::optional<qv_test::ModalAnswer<CSeznamExportuDlg>> summary;
            if (c.exported)
                summary.emplace([](CSeznamExportuDlg& shown) { shown.reject(); });
            ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
            if (c.exported) {
                for (const auto& entry : std::filesystem::directory_iterator(exportFolder)) {
                    const std::string name = entry.path().filename().string();
                    std::list<std::string> entries;
                    if (entry.path().extension() == ".efl" && expstrings::FromFile(entries, entry.path().c_str())) {
                        for (const std::string& listed : entries)
                            written[language][name] += listed + "\n";
                    } else {
                        written[language][name] = qv_test::read_bytes(entry.path().string());
                    }
                }
                EXPECT_EQ(written[language].count("index.html"), 1u);
                EXPECT_EQ(written[language].count("index.efl"), 1u);
            } else {
                EXPECT_FALSE(std::filesystem::exists(exportFolder));
            }
            Stop();
        }
        const std::string first = c.runs[0].name;
        ASSERT_EQ(written["CZ"].size(), written[first].size());
        for (const auto& [name, bytes] : written[first]) {
            SCOPED_TRACE(name);
            const std::string& czech = written["CZ"][name];
            const auto [differs, _] = std::mismatch(bytes.begin(), bytes.end(), czech.begin(), czech.end());
            EXPECT_TRUE(czech == bytes) << "first difference at byte " << (differs - bytes.begin()) << ": "
                                        << bytes.substr(differs - bytes.begin(), 80) << " | "
                                        << czech.substr(std::min(czech.size(), std::size_t(differs - bytes.begin())), 80);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "interface_locale_test");
}
