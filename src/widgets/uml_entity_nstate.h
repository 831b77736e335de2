#pragma once
// The multi-state image: shows one of several pictures by the value of its
// variable (MEMITEM 0). Its state list (STRINGVALUEARRAY 0, list mode 1)
// holds one entry per state: the picture file's path as the text, the state's
// value as the value. Its size is fixed to the largest picture of the list in
// each direction (minimum and maximum alike), or to its default size when no
// picture loads. Its state flag is the second MISC text of its record
// (WidgetStateFlag; a new widget holds "0"). Pictures come through the
// foundation's image cache, so a redraw never decodes a file; a picture the
// loader refuses (also one beyond its size limit) counts as not loaded.

#include "widgets/widget_base.h"

#include <QImage>

#include <string>

class CUMLEntityNState : public qv::WidgetKind<CUMLEntityNState> {
public:
    static constexpr const char* kTypeName = "uml_nstate";

    CUMLEntityNState();

    STRINGVALUEARRAY* GetStateList() { return GetStringValueArray0(); }
    const STRINGVALUEARRAY* GetStateList() const { return GetStringValueArray0(); }

    // 1 when the second MISC text starts with a digit other than "0", else 0.
    int GetStateFlag() const;
    // Writes "1" or "0" into the second MISC text.
    void SetStateFlag(int flag);

    // The four-sides form only sets the rectangle (the size rule calls it);
    // the rectangle form also runs the size rule.
    void SetRect(double left, double top, double right, double bottom) override;
    void SetRect(const qv::Rect& rect) override;

    // The shown picture becomes the file's; true when it loaded (otherwise
    // none is shown).
    bool LoadStateImage(const std::string& path);
    void FreeStateImage() { m_shownImage = QImage(); }
    // The shown picture; null when none is loaded. Not stored, not cloned (a
    // clone loads its own on its next size update).
    const QImage& GetShownImage() const { return m_shownImage; }

    // The size rule: the rectangle collapsed to its top-left corner, widened
    // and heightened to each picture of the list that loads; the selected
    // index made valid (none or past the end becomes 0); the resulting size
    // (the default size when no picture loads) becomes minimum, maximum and
    // rectangle. The selected entry's picture becomes the shown one.
    void UpdateMinimumSize() override;

    // The shown picture at its own size at the top-left corner; without one
    // (or with the page's outline option) the rectangle in the fill colour
    // and outlined, and without one the title centred on it.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The title while no picture is shown; "" under a picture.
    std::string GetVisibleText() const override { return m_shownImage.isNull() ? GetTitle() : std::string(); }
    // The variable it shows, else the selected state's picture by its file
    // name ("valve closed" for ".../valve_closed.png").
    std::string GetShownContent() const override;

    // Each state path made relative to the page file before saving, and
    // turned back into an absolute path after loading (relocated by the page
    // the widget lies on).
    bool MakeRelativePaths(const std::string& pageFilePath) override;
    bool MakeAbsolutePaths(const std::string& pageFilePath) override;
    // The state list's texts are picture paths: the page file holds them
    // relative to its folder.
    bool ValueListHoldsPaths(int index) const override { return index == 0; }

private:
    QImage m_shownImage;
};
