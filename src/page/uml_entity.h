#pragma once
// The base of every element of a page: the fifteen widgets, the link segments
// and the class-diagram shapes. On top of the canvas object it carries the
// element's property items (four bindings, two display formats, two value
// ranges, colours, font, colours by range, three value lists), a few element
// settings (kind, package, font face, fill colour, display options,
// stereotype, copy-source name), the element's page-file line, the drawing
// helpers the widgets build their pictures from, the link points at which
// link lines attach, and the bridge to the export that checks the element.
//
// The element's line is the canvas record followed by the item records in a
// fixed order, every TAB removed:
//   MEMITEM[0..3], DATAFORMAT[0..1], MINMAX[0..1], COLORITEM, FONTITEM,
//   COLORMINMAX, FILEARRAY[0..2], LOOKITEM
//
// What a subclass must keep:
// - its Draw paints the element and calls CUMLEntity::Draw last, so the
//   problem marker lies on top;
// - its Clone creates its own class and calls Copy;
// - its FromString reads through CUMLEntity::FromString before its own fields;
// - a SetRect or SetTitle override calls the canvas object's operation and
//   then UpdateMinimumSize;
// - a GetExportData override adjusts its items and then calls the base.

#include "canvas/diagram_entity.h"
#include "canvas/geometry.h"
#include "page/export_data.h"
#include "plc/items/color_item.h"
#include "plc/items/color_min_max.h"
#include "plc/items/font_item.h"
#include "plc/items/look_item.h"
#include "plc/items/mem_item.h"
#include "plc/items/min_max.h"
#include "plc/items/show_format.h"
#include "plc/items/string_value_array.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CUMLEntityContainer;
class QPainter;

// Link codes: the sides of an element (1 left, 2 right, 4 top, 8 bottom, each
// at its midpoint) and the ends of a link segment (16 start = top-left,
// 32 end = bottom-right).
enum LinkCode : int {
    LinkNone = 0,
    LinkLeft = 1,
    LinkRight = 2,
    LinkTop = 4,
    LinkBottom = 8,
    LinkStart = 16,
    LinkEnd = 32,
};

class CUMLEntity : public CDiagramEntity {
public:
    // The name every new element starts with; the page makes it unique when
    // the element is added, placed or pasted (page/element_names.h).
    static constexpr const char* kDefaultName = "QvbI";
    static constexpr const char* kDefaultFontName = "ArialCE";
    static constexpr std::uint32_t kDefaultFillColor = 0xFFFFFF;

    // Type "uml_entity", name "QvbI", rectangle 0,0,0,0, default size 0 x 0,
    // limits 0 x 0 to 0 x 0 (each subclass sets its own), font face "ArialCE",
    // fill colour 0xFFFFFF, display options 0, MEMITEM[2] enabled with mode 0,
    // every other item at its default and unused.
    CUMLEntity();
    ~CUMLEntity() override;

    // --- canvas object operations -------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The canvas copy, then (when src is a CUMLEntity) all items, package,
    // fill colour, font face; the copy-source name becomes src's name; the
    // display options go through SetDisplayOptions. Element kind and
    // stereotype stay this object's own.
    void Copy(const CDiagramEntity* src) override;
    // The canvas record, then the item records (wherever they stand in the
    // line). False only when the canvas part is refused (type mismatch, no
    // single "$", a coordinate that is not a number); nothing is read then.
    bool FromString(const std::string& text) override;
    // Format 2: GetExportData. Any other format is a programming error (a
    // debug assertion) and gives an empty record.
    CExportData Export(unsigned format) override;
    // The canvas record followed by the item records, every TAB removed.
    std::string GetString() const override;
    // The line as a page file of that path holds it: the texts of the value
    // lists that hold file paths (ValueListHoldsPaths) written relative to the
    // file's folder, the element itself unchanged. An element without such
    // lists writes GetString.
    virtual std::string GetFileString(const std::string& pageFilePath) const;
    // Draws nothing of the element itself: only the problem marker, when the
    // page holds check messages and this element's check still fails.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // SHOWFORMAT[0] prefix + title + suffix; empty when the look item offers
    // the value option and the value is switched off.
    std::string GetTitle() const override;

    // --- operations the element kinds replace --------------------------------

    // The element's check record, from the export bridge (page/element_exporter.h).
    // Kind 0 when the element generates cleanly (or no exporter is installed).
    virtual CExportData GetExportData();
    // The point of a link code on the element's rectangle; (-1, -1) for any
    // other code. Sides at their midpoints (half sizes rounded up at .5).
    virtual qv::Point GetLinkPosition(int linkType) const;
    // The side a point lies on within one unit: tested top, bottom, left,
    // right, the later match winning (so a corner gives left or right); 0 none.
    virtual int GetLinkCode(qv::Point point) const;
    // A marker-sized square (marker width for both sides) centred on the link
    // position of the code.
    virtual qv::Rect GetLinkMarkerRect(int linkType) const;
    // Hook run after loading, after SetRect, SetTitle and SetDisplayOptions;
    // empty here. Widgets set their minimum size in it (SetMinimumSizeByFont).
    virtual void UpdateMinimumSize();
    // The title text in the font item's face, size and style and the colour
    // item's colours. text: the text to draw, or nullopt for GetTitle().
    // split draws the first half of the text and the rest in the two halves
    // of the rectangle, each in its own colour; vertical turns it by 270
    // degrees (reading downwards). The painter's text colour stays at the
    // colour drawn last.
    virtual void DrawTitleText(QPainter* dc, const qv::Rect& rect, const std::optional<std::string>& text,
                               bool split, bool vertical);

    // Whether the texts of value list 0, 1 or 2 are file paths (the
    // multi-state image's pictures). None here.
    virtual bool ValueListHoldsPaths(int /*index*/) const { return false; }

    // Whether a fill colour with bit 31 set may draw translucent (alpha 60).
    // The progress bar and the slider answer their translucency flag.
    virtual bool AllowsTranslucentFill() const { return true; }

    // --- element settings ---------------------------------------------------

    void SetElementKind(const std::string& kind) { m_elementKind = kind; }
    const std::string& GetElementKind() const { return m_elementKind; }
    void SetPackage(const std::string& package) { m_package = package; }
    const std::string& GetPackage() const { return m_package; }
    void SetFillColor(std::uint32_t color) { m_fillColor = color; }
    std::uint32_t GetFillColor() const { return m_fillColor; }
    void SetFontName(const std::string& face) { m_fontName = face; }
    const std::string& GetFontName() const { return m_fontName; }
    // Stores the bits, then runs UpdateMinimumSize.
    void SetDisplayOptions(int options);
    int GetDisplayOptions() const { return m_displayOptions; }
    void SetStereotype(const std::string& stereotype) { m_stereotype = stereotype; }
    const std::string& GetStereotype() const { return m_stereotype; }
    // Name of the element this one was copied from (paste and undo re-link
    // copied link segments by it).
    void SetSourceName(const std::string& name) { m_sourceName = name; }
    const std::string& GetSourceName() const { return m_sourceName; }

    // --- property items -----------------------------------------------------
    // The non-const binding getters first store the page's symbol object (null
    // without a page) in the binding. Setters copy the whole item in.

    MEMITEM* GetMemItem0() { return MemItemWithSymbols(0); }
    MEMITEM* GetMemItem1() { return MemItemWithSymbols(1); }
    MEMITEM* GetMemItem2() { return MemItemWithSymbols(2); }
    MEMITEM* GetMemItem3() { return MemItemWithSymbols(3); }
    const MEMITEM* GetMemItem0() const { return &m_memItem[0]; }
    const MEMITEM* GetMemItem1() const { return &m_memItem[1]; }
    const MEMITEM* GetMemItem2() const { return &m_memItem[2]; }
    const MEMITEM* GetMemItem3() const { return &m_memItem[3]; }
    void SetMemItem0(const MEMITEM& item) { m_memItem[0] = item; }
    void SetMemItem1(const MEMITEM& item) { m_memItem[1] = item; }
    void SetMemItem2(const MEMITEM& item) { m_memItem[2] = item; }
    void SetMemItem3(const MEMITEM& item) { m_memItem[3] = item; }

    SHOWFORMAT* GetShowFormat0() { return &m_showFormat[0]; }
    SHOWFORMAT* GetShowFormat1() { return &m_showFormat[1]; }
    const SHOWFORMAT* GetShowFormat0() const { return &m_showFormat[0]; }
    const SHOWFORMAT* GetShowFormat1() const { return &m_showFormat[1]; }
    void SetShowFormat0(const SHOWFORMAT& item) { m_showFormat[0] = item; }
    void SetShowFormat1(const SHOWFORMAT& item) { m_showFormat[1] = item; }

    MINMAX* GetMinMax0() { return &m_minMax[0]; }
    const MINMAX* GetMinMax0() const { return &m_minMax[0]; }
    void SetMinMax0(const MINMAX& item) { m_minMax[0] = item; }
    // The second value range (used by the calendar).
    MINMAX* GetMinMax1() { return &m_minMax[1]; }
    const MINMAX* GetMinMax1() const { return &m_minMax[1]; }

    COLORITEM* GetColorItem() { return &m_colorItem; }
    const COLORITEM* GetColorItem() const { return &m_colorItem; }
    void SetColorItem(const COLORITEM& item) { m_colorItem = item; }
    COLORMINMAX* GetColorMinMax() { return &m_colorMinMax; }
    const COLORMINMAX* GetColorMinMax() const { return &m_colorMinMax; }
    void SetColorMinMax(const COLORMINMAX& item) { m_colorMinMax = item; }
    FONTITEM* GetFontItem() { return &m_fontItem; }
    const FONTITEM* GetFontItem() const { return &m_fontItem; }
    void SetFontItem(const FONTITEM& item) { m_fontItem = item; }
    // The look item is the canvas object's: CDiagramEntity::GetLookItem / SetLookItem.

    STRINGVALUEARRAY* GetStringValueArray0() { return &m_stringValues[0]; }
    STRINGVALUEARRAY* GetStringValueArray1() { return &m_stringValues[1]; }
    STRINGVALUEARRAY* GetStringValueArray2() { return &m_stringValues[2]; }
    const STRINGVALUEARRAY* GetStringValueArray0() const { return &m_stringValues[0]; }
    const STRINGVALUEARRAY* GetStringValueArray1() const { return &m_stringValues[1]; }
    const STRINGVALUEARRAY* GetStringValueArray2() const { return &m_stringValues[2]; }
    void SetStringValueArray0(const STRINGVALUEARRAY& item) { m_stringValues[0] = item; }
    void SetStringValueArray1(const STRINGVALUEARRAY& item) { m_stringValues[1] = item; }
    void SetStringValueArray2(const STRINGVALUEARRAY& item) { m_stringValues[2] = item; }

    // Enable calls of the constructors: mark the item used (valid 1) and, where
    // given, set its mode byte.
    void EnableMemItem0(std::uint8_t mode) { m_memItem[0].Enable(mode); }
    void EnableShowFormat0(std::uint8_t mode) { m_showFormat[0].Enable(mode); }
    void EnableMinMax0() { m_minMax[0].SetUsed(); }
    void EnableColorMinMax() { m_colorMinMax.SetUsed(); }
    void EnableColorItem() { m_colorItem.SetUsed(); }
    // Marks the colour item used and stores both colours without setting
    // their "set" flags.
    void EnableColorItem(std::uint32_t background, std::uint32_t foreground);
    void EnableMemItem3() { m_memItem[3].SetUsed(); }
    // Marks the font item used; alignment: whether the user may choose the
    // title's alignment.
    void EnableFontItem(bool alignment);
    // Marks the look item used and sets which settings it offers: orientation,
    // border shown, value shown, the fourth option (scale side).
    void EnableLookItem(int orientation, int border, int value, int fourth);

    // --- page and sizes -------------------------------------------------------

    // The page the element lies on; null when it lies on none.
    CUMLEntityContainer* GetUMLContainer() const;

    // With g the font item's size in points: minimum size
    // (x + xNum * g / xDen, y + yNum * g / yDen), integer division truncating
    // toward zero; a zero denominator counts as 1.
    void SetMinimumSizeByFont(int x, int xNum, int xDen, int y, int yNum, int yDen);

    // A new base element that read the line, or null.
    static std::unique_ptr<CUMLEntity> CreateFromString(const std::string& text);

    // --- drawing helpers (all take the painter and the element's screen
    // rectangle, already zoomed) ----------------------------------------------

    // Fill and border. Colour: the given one, else the colour item's
    // background when set, else the fill colour. Alpha 20 when MEMITEM[2]'s
    // active user is 3, else 60 for a colour with bit 31 set (unless
    // AllowsTranslucentFill says no), else opaque. The border (1 unit, black
    // or the colour item's foreground) follows the look item. Leaves the
    // painter with the white brush, and with no pen when the border is off or
    // the black pen when it is drawn in black.
    void DrawBackground(QPainter* dc, const qv::Rect& rect, const std::uint32_t* color = nullptr);
    // 3D edges with the current pen: (l+1, b-2) (l+1, t+1) (r-2, t+1), and
    // (l+2, b-1) (r-1, b-1) (r-1, t+1).
    void DrawTopLeftEdge(QPainter* dc, const qv::Rect& rect);
    void DrawBottomRightEdge(QPainter* dc, const qv::Rect& rect);
    // One line of text in the painter's current font, in its text colour
    // (qv::set_text_color), clipped to the rectangle; "&" counts as a key
    // mark when the text is measured. align bits: 1 centre / 2 right along the text, 4 centre /
    // 8 bottom across it (the second of a pair wins). vertical turns it by
    // 270 degrees.
    void DrawAlignedText(QPainter* dc, const qv::Rect& rect, const std::string& text, bool vertical,
                         unsigned align);
    // The text in "Arial" bold, its cell 12 pixels high, aligned right at the top.
    void DrawBoldText(QPainter* dc, const qv::Rect& rect, const std::string& text);
    // A red square with a white cross in the top-left corner.
    void DrawProblemMarker(QPainter* dc, const qv::Rect& rect);

    // The font size (points) a title is drawn at under the font item's
    // default-size flag: from 12 up, the first size whose text reaches the
    // width or height of the rectangle (turned when vertical) shrunk by 10 %.
    int GetFittedFontSize(QPainter* dc, const qv::Rect& rect, const std::string& text, bool vertical) const;

protected:
    // The item records in their fixed order (without removing TABs); with a
    // page file's path, the path texts of the value lists relative to it.
    std::string GetItemsString(const std::string* pageFilePath = nullptr) const;
    // Reads the item records of a line (a loaded format version of 0 reads
    // MEMITEM[2] from the record of index 1 and leaves MEMITEM[3] alone).
    void ReadItems(const std::string& line);

private:
    MEMITEM* MemItemWithSymbols(int index);
    // The canvas record and the item records, every TAB removed.
    std::string LineText(const std::string* pageFilePath) const;

    std::string m_elementKind;
    std::string m_package;
    std::string m_fontName = kDefaultFontName;
    std::uint32_t m_fillColor = kDefaultFillColor;
    int m_displayOptions = 0;
    std::string m_stereotype;
    std::string m_sourceName;
    MEMITEM m_memItem[4];
    SHOWFORMAT m_showFormat[2];
    MINMAX m_minMax[2];
    COLORITEM m_colorItem;
    FONTITEM m_fontItem;
    COLORMINMAX m_colorMinMax;
    STRINGVALUEARRAY m_stringValues[3];
};
