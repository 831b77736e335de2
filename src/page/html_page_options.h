#pragma once
// Options of the HTML page an export generates, kept with the page's settings
// and copied as a whole into and out of the export settings dialog.

#include <string>

struct HTMLPAGEOPTIONS {
    // Index chosen in the export settings dialog; written into the page as 'xyc'.
    int xyc = 0;
    // A number from 0 to 30; written into the page as 'dto'.
    unsigned dto = 0;
    // The "remove ads" check box.
    int removeAds = 0;
    // Further files the HTML page needs.
    std::string extraFiles;

    friend bool operator==(const HTMLPAGEOPTIONS&, const HTMLPAGEOPTIONS&) = default;
};
