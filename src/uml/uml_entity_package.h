#pragma once
// The package symbol of a class diagram: a folder (a tab over a body) with
// its title in the body. Every page element names the package it lies in by
// the package shape's element name; opening a package (object command 199
// from its popup menu) makes that name the canvas's current package.
// Titles are kept unique across the page by Rename.
//
// Line: the widget base's line (type "uml_package") and the title section.

#include "uml/uml_shape.h"

#include <memory>
#include <string>

class CUMLEntityPackage : public CUMLShape {
public:
    static constexpr const char* kTypeName = "uml_package";
    static constexpr unsigned kDialogTemplate = 110;
    // The name a new package gets, and the message of a refused rename.
    static constexpr int kDefaultNameString = 123;
    static constexpr int kTitleTakenString = 208;
    static constexpr int kDefaultWidth = 112;
    static constexpr int kDefaultHeight = 80;
    static constexpr std::uint32_t kDefaultFill = 0x00FFDDDD;
    // The bundle section holding the captions of the package's popup entries.
    static constexpr const char* kMenuSection = "menu 103";

    CUMLEntityPackage();

    std::unique_ptr<CDiagramEntity> Clone() const override;
    bool FromString(const std::string& text) override;
    std::string GetString() const override;
    // Open (199), then the entries of any canvas object.
    qv::PopupMenuItems GetPopupMenuItems() const override;
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The title trimmed, without CR, LF and blanks; then the minimum size.
    void SetTitle(const std::string& title) override;
    // Left and right at the middles of the sides, top at the middle of the
    // tab (5 marker widths right of the left edge), bottom at the middle.
    qv::Point GetLinkPosition(int linkType) const override;
    // Width from the title (bold, height 12, word-wrapped into the default
    // box) plus two marker widths, at least the default width and the widest
    // link offset on a vertical side, rounded to 8; height the default.
    void UpdateMinimumSize() override;

    // The rename of the package dialog: on a page, a new name that is not
    // empty and not the default name becomes the title unless another
    // element of the page (any package) has it, which is refused with
    // message 208 (false). Everything else changes nothing and gives true.
    // The name counts as the title will hold it, without its blanks.
    bool Rename(const std::string& name);

    // Tab and body of the folder drawn into the (zoomed) rectangle.
    qv::Rect TabRect(const qv::Rect& rect) const;
    qv::Rect BodyRect(const qv::Rect& rect) const;

    static std::unique_ptr<CUMLEntityPackage> CreateFromString(const std::string& line);

private:
    int ZoomedMarker() const;
};
