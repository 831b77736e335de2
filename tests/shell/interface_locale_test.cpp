// The program as main() starts it in Czech: Qt's file dialogs list a file's
// size, type and date in Czech, while the page files and exports it writes
// are byte for byte those it writes in English.

#include "shell_fixture.h"

#include "shell/command_ids.h"

#include "arkhive/expstrings.h"

#include "foundation/widgets/picture_file_dialog.h"
#include "foundation/widgets/qt_dialog_messages.h"
#include "foundation/widgets/select_folder_dialog.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "webexport/qt/plc_summary_dlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRandomGenerator>
#include <QSettings>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class InterfaceLocale : public ShellProgram, public ::testing::Test {
protected:
    bool StartIn(const char* language, const QStringList& arguments = {})
    {
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        return Start(arguments);
    }
};

// The texts of the listing's row for the file, by column.
struct ListedRow {
    QString size;
    QString type;
    QString date;
};

// The detailed listing of the dialog showing the folder, once the file and
// the folder's subfolder are listed with their sizes.
bool read_listing(QFileDialog& dialog, const QString& folder, const QString& file, const QString& subfolder,
                  ListedRow& fileRow, ListedRow& subfolderRow)
{
    dialog.setDirectory(folder);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr)
        return false;
    const auto read = [&] {
        const QAbstractItemModel* model = details->model();
        const QModelIndex root = details->rootIndex();
        bool file_found = false;
        bool subfolder_found = false;
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString name = model->index(row, 0, root).data().toString();
            ListedRow* listed = name == file ? &fileRow : name == subfolder ? &subfolderRow : nullptr;
            if (listed == nullptr)
                continue;
            listed->size = model->index(row, 1, root).data().toString();
            listed->type = model->index(row, 2, root).data().toString();
            listed->date = model->index(row, 3, root).data().toString();
            (name == file ? file_found : subfolder_found) = !listed->date.isEmpty();
        }
        return file_found && subfolder_found && !fileRow.size.isEmpty();
    };
    return qv_test::wait_until(read);
}

// Every file dialog of the program: the picture dialog, the one that opens a
// page or chooses a project (the variables manager's Browse), the folder
// picker that shows files.
TEST_F(InterfaceLocale, CzechFileDialogsListSizesTypesAndDatesInCzech)
{
    ASSERT_TRUE(StartIn("CZ"));
    const QString folder = QString::fromStdString(Files().mkdir("listed"));
    std::filesystem::create_directory(Files() / "listed/pictures");
    // A picture of noise, over a kilobyte: its size has a decimal comma.
    QImage noise(48, 48, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    const QString picture = folder + "/tank.png";
    ASSERT_TRUE(noise.save(picture));
    const QFileInfo info(picture);
    ASSERT_GT(info.size(), 1024);

    const QLocale czech(QLocale::Czech, QLocale::Czechia);
    const QLocale english(QLocale::English);
    // The texts as the two languages write them differ.
    ASSERT_NE(czech.formattedDataSize(info.size()), english.formattedDataSize(info.size()));
    ASSERT_NE(czech.toString(info.lastModified(), QLocale::ShortFormat),
              english.toString(info.lastModified(), QLocale::ShortFormat));

    struct Case {
        const char* name;
        std::function<std::unique_ptr<QFileDialog>()> make;
    };
    const Case cases[] = {
        {"picture dialog",
         [] { return std::make_unique<CSpecialFileDialog>(true, "", "", CSpecialFileDialog::PictureFilter()); }},
        {"open and browse",
         [&] { return qv::make_file_dialog({"Open", folder.toStdString(), "Pictures (*.png)", false}, true, nullptr); }},
        {"save", [&] { return qv::make_file_dialog({"Save", folder.toStdString(), "", true}, true, nullptr); }},
        {"folder picker", [&] { return std::make_unique<CSelectFolderDialog>(true, folder.toStdString(), "*.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QFileDialog> dialog = c.make();
        ListedRow file;
        ListedRow subfolder;
        ASSERT_TRUE(read_listing(*dialog, folder, QStringLiteral("tank.png"), QStringLiteral("pictures"), file,
                                 subfolder));
        EXPECT_EQ(file.size, czech.formattedDataSize(info.size()));
        EXPECT_EQ(file.date, czech.toString(info.lastModified(), QLocale::ShortFormat));
        EXPECT_NE(file.type, QStringLiteral("PNG image"));
        EXPECT_TRUE(file.type.contains(QStringLiteral("PNG"))) << file.type.toStdString();
        EXPECT_EQ(subfolder.type, QStringLiteral("Složka"));
        EXPECT_EQ(subfolder.date, czech.toString(QFileInfo(folder + "/pictures").lastModified(), QLocale::ShortFormat));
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
