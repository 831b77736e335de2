#pragma once
// What the web export tests share: the program's start-up installs (widget
// kinds, the export bridge), the English texts, scripted messages, and a
// program folder of the test's own holding the runtime files.

#include "arkhive/expstrings.h"
#include "foundation/user_messages.h"
#include "page/uml_entity_container.h"
#include "support/english_texts.h"
#include "support/gui_application.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "webexport/export_file_registry.h"
#include "webexport/webexport_startup.h"
#include "widgets/widget_factories.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace webexport_test {

// The start-up's part that the export relies on, once per process.
inline void start_up()
{
    static const bool done = [] {
        qv_test::ensure_gui_application();
        qv_test::ensure_english_texts();
        register_widget_factories();
        qv::install_web_export({});
        return true;
    }();
    (void)done;
}

// A page ready to export quietly into a folder of the test's own, with the
// runtime files in a program folder of its own.
class ExportFixture {
public:
    ExportFixture() : m_messagesScope(messages)
    {
        start_up();
        programFolder = folder / "program";
        folder.write("program/viz.js", "// runtime\n");
        folder.write("program/viz.css", "/* runtime */\n");
        CJAVAgenerator::SetProgramFolder(programFolder);
        CJAVAgenerator::ClearFiles();
        exportFolder = folder / "export";
        page.SetExportDirectory(exportFolder);
        page.SetShowExportDialog(0);
        page.SetQuietExport(1);
        page.SetConnectionMode(1);
        page.SetPasswordEnabled(0);
    }
    ExportFixture(const ExportFixture&) = delete;
    ExportFixture& operator=(const ExportFixture&) = delete;

    // Adds a new element of the type to the page and gives it back.
    template <class Widget>
    Widget* Add(int left = 10, int top = 10, int right = 110, int bottom = 40)
    {
        auto widget = std::make_unique<Widget>();
        Widget* raw = widget.get();
        raw->SetRect(left, top, right, bottom);
        page.Add(std::move(widget));
        return raw;
    }

    // The texts of the messages shown so far.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const qv::ShownMessage& shown : messages.shown)
            texts.push_back(shown.text);
        return texts;
    }
    // The export list of that name in the export folder.
    std::list<std::string> ExportList(const std::string& name = "index.efl") const
    {
        std::list<std::string> list;
        expstrings::FromFile(list, (exportFolder + "/" + name).c_str());
        return list;
    }

    qv::ScriptedUserMessages messages;
    qv_test::TempFolder folder{"qv-webexport"};
    std::string programFolder;
    std::string exportFolder;
    CUMLEntityContainer page;

private:
    qv::ScopedUserMessages m_messagesScope;
    qv_test::ScopedSetting<std::string> m_programFolderScope{CJAVAgenerator::ChosenProgramFolder,
                                                             CJAVAgenerator::SetProgramFolder};
};

} // namespace webexport_test
