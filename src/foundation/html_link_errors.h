#pragma once
// The message shown when a link of a formatted text cannot be opened. The
// texts are fixed English ones, not language texts.

#include <string>

// Failure codes of opening a link.
enum HtmlLinkError : int {
    kHtmlLinkOutOfResources = 0,
    kHtmlLinkFileNotFound = 2,
    kHtmlLinkPathNotFound = 3,
    kHtmlLinkAccessDenied = 5,
    kHtmlLinkOutOfMemory = 8,
    kHtmlLinkBadFormat = 11,
    kHtmlLinkSharingViolation = 26,
    kHtmlLinkAssociationIncomplete = 27,
    kHtmlLinkDdeTimeout = 28,
    kHtmlLinkDdeFailed = 29,
    kHtmlLinkDdeBusy = 30,
    kHtmlLinkNoAssociation = 31,
    kHtmlLinkLibraryNotFound = 32,
};

// Results above this value mean the link was opened.
inline constexpr int kHtmlLinkOpened = 33;

// "Unable to open hyperlink:" and, on the next line, the text for the code
// ("Unknown Error (<code>) occurred." for a code without a text of its own).
std::string html_link_error_message(int code);
