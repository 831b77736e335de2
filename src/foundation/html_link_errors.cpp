/*
 * Builds the text shown when opening a link fails: html_link_error_message puts a fixed first line
 * before the text that reason picks for the failure code. Codes without a case of their own fall
 * to the default and show the number itself; this includes any result at or above kHtmlLinkOpened.
 */
#include "foundation/html_link_errors.h"

namespace {

std::string reason(int code)
{
    switch (code) {
    case kHtmlLinkOutOfResources: return "The operating system is out\nof memory or resources.";
    case kHtmlLinkFileNotFound: return "The specified file was not found.";
    case kHtmlLinkPathNotFound: return "The specified path was not found.";
    case kHtmlLinkAccessDenied: return "The operating system denied\naccess to the specified file.";
    case kHtmlLinkOutOfMemory: return "There was not enough memory to complete the operation.";
    case kHtmlLinkBadFormat: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case kHtmlLinkSharingViolation: return "A sharing violation occurred. ";
    case kHtmlLinkAssociationIncomplete: return "The filename association is\nincomplete or invalid.";
    case kHtmlLinkDdeTimeout: return "The DDE transaction could not\nbe completed because the request timed out.";
    case kHtmlLinkDdeFailed: return "The DDE transaction failed.";
    case kHtmlLinkDdeBusy:
        return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case kHtmlLinkNoAssociation: return "There is no application associated\nwith the given filename extension.";
    case kHtmlLinkLibraryNotFound: return "The specified dynamic-link library was not found.";
    default: break;
    }
    // Every code without a case lands here, e.g. code 7 gives "Unknown Error (7) occurred."; a
    // negative code keeps its minus sign through std::to_string.
    return "Unknown Error (" + std::to_string(code) + ") occurred.";
}

} // namespace

std::string html_link_error_message(int code)
{
    return "Unable to open hyperlink:\n" + reason(code);
}
