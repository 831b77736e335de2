#pragma once
// The page export: turns a page into an export folder for the PLC's web
// server (the HTML page from the fixed template with one "div" per widget,
// the runtime files viz.js and viz.css, the registered pictures and the
// export list), or in the applet mode into the applet page with its
// parameter lines, the connection file hobrel.ini and the applet's jars. It talks to the user through the installed user messages
// and reaches the windows it needs (the export settings dialog, the page's
// check-message window, the summary) through hooks, so it never includes Qt
// Widgets.

#include "canvas/geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CUMLEntityContainer;

namespace qv {

// What the window the export runs for does on its behalf.
struct HtmlExportHooks {
    // The export settings dialog on the page's settings (the canvas's
    // EditExportSettings): true when it ended with OK.
    std::function<bool()> editExportSettings;
    // Refills and shows the page's check-message window and redraws the
    // canvas at once (the page check found errors).
    std::function<void()> showCheckMessages;
    // The modal check-message window over the page's warnings.
    std::function<void()> showWarnings;
    // The canvas's page size; the page's own virtual size when empty.
    std::function<Size()> pageSize;
    // The applet page's lines (applet mode) for the start page: the canvas's
    // WriteAppletPage; write_applet_page with the page size when empty.
    std::function<void(std::vector<std::string>& lines, const std::string& startPage)> writeAppletPage;
};

// Exports the page. 1 when the export is complete; 0 when it stopped (no
// page, cancelled, the page check found errors, a failure the user was
// told of). Shows the summary (see set_export_summary_shower) at the end.
int ExportHTML(CUMLEntityContainer* page, const HtmlExportHooks& hooks);

// The summary shown after a complete export, over the page's element list
// (plc_summary.h gives its rows). Installed at start-up; none: nothing shown.
using ExportSummaryShower = std::function<void(CUMLEntityContainer& page)>;
void set_export_summary_shower(ExportSummaryShower shower);
ExportSummaryShower export_summary_shower();

// The applet page's lines for the page of that size exported as startPage
// (the applet's jars registered): its title, the start page's file name as
// the applet's parameter file, the page colour.
void write_applet_page(const CUMLEntityContainer& page, Size size, const std::string& startPage,
                       std::vector<std::string>& lines);
// A page colour as the applet page writes it: "%02x%02x%02x", red first.
std::string applet_page_colour(std::uint32_t colour);

// The longest export folder path (in characters) the export accepts.
inline constexpr std::size_t kMaxExportFolderLength = 239;

// Whether the start page may be written below the export folder: not empty,
// not absolute, no ".." part. A subfolder is allowed.
bool is_safe_start_page(const std::string& startPage);

} // namespace qv
