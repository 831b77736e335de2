#pragma once
// One object on the canvas: a rectangle in page units with size limits, a type
// name, a shown title, an identifying name, a group, a look item and a text
// list, a link to its property dialog and to the document that holds it. It
// draws itself (a plain box and eight selection markers), answers hit tests,
// carries out the object commands and writes and reads its line of the page file:
//
//   <type>$VERSION#0,<format>;POSITION#1,<l>,<t>,<r>,<b>,<user name>;
//          [STRARRAY#...;]DEF#0,<name>,<group>;MISC#0,<misc 1>,<misc 2>;
//
// Every page element derives from it; the virtual functions are the points
// where a subclass extends it.

#include "canvas/entity_command.h"
#include "canvas/entity_hit_code.h"
#include "canvas/geometry.h"
#include "canvas/export_data.h"
#include "plc/items/look_item.h"
#include "plc/items/string_array.h"

#include <QtCore/qnamespace.h>

#include <memory>
#include <optional>
#include <string>

class CDiagramEntityContainer;
class CProjectSymbols;
class QFont;
class QPainter;
class QWidget;

namespace qv {
class PropertyDialogHook;
}

class CDiagramEntity {
public:
    CDiagramEntity();
    virtual ~CDiagramEntity();

    // Objects are copied through Clone and Copy only.
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    // Rectangle 0,0,0,0 (through SetRect, under the limits in force before),
    // marker size 8 x 8, limits 1 x 1 to unlimited, unselected, no parent, empty
    // name, user name and misc texts, default look item. Type, title, type
    // caption, group, default size and text list stay.
    virtual void Clear();

    // A new object of the same class holding a copy of this one's data (Copy).
    // Every subclass overrides it to create its own class.
    virtual std::unique_ptr<CDiagramEntity> Clone() const;
    // Takes src's data: parent, sizes, limits, look item, selection, type, name,
    // rectangle (under the copied limits), text list, user name and misc texts.
    // Title, type caption, group, zoom and property dialog are not copied.
    virtual void Copy(const CDiagramEntity* src);

    // Reads a whole line; true when its type equals GetType() and its sections
    // were read.
    virtual bool FromString(const std::string& text);
    // The export record of the object; the base gives an empty record.
    virtual CExportData Export(unsigned format);
    // The complete text record (the base: GetBaseString).
    virtual std::string GetString() const;
    // Turn the file paths the object holds into paths relative to the page file
    // before saving, and back after loading. The base holds none.
    virtual bool MakeRelativePaths(const std::string& pageFilePath);
    virtual bool MakeAbsolutePaths(const std::string& pageFilePath);

    // Geometry. GetRect truncates each side toward zero. SetRect stores the
    // sides as given (not normalised) and then holds width and height within
    // the limits, moving only the right and bottom sides; the Rect form
    // normalises first. The single-side setters apply no limits.
    virtual qv::Rect GetRect() const;
    virtual void SetRect(double left, double top, double right, double bottom);
    virtual void SetRect(const qv::Rect& rect);
    virtual void MoveRect(double dx, double dy);
    virtual void SetLeft(double left);
    virtual void SetRight(double right);
    virtual void SetTop(double top);
    virtual void SetBottom(double bottom);

    // Size limits; a component of -1 means no limit. A turned object (look
    // item offering the orientation, orientation 1) reports them with width
    // and height exchanged. The setters do not adjust the rectangle.
    virtual void SetMinimumSize(qv::Size minimum);
    virtual qv::Size GetMinimumSize() const;
    virtual void SetMaximumSize(qv::Size maximum);
    virtual qv::Size GetMaximumSize() const;
    virtual void SetConstraints(qv::Size minimum, qv::Size maximum);

    // Selecting an object of a group (group != 0) in a document selects the
    // rest of its group (object command 108 to every object).
    virtual void Select(bool selected);
    virtual bool IsSelected() const;
    // True when the object's box and the rectangle (both normalised) overlap in an area.
    virtual bool BodyInRect(const qv::Rect& rect) const;

    // EntityHitCode of a point for the object drawn in `rect`: 0 outside, 1 the
    // body, 2 to 9 the markers (a marker wins over the body; where markers
    // overlap the highest code wins).
    virtual int GetHitCode(qv::Point point, const qv::Rect& rect) const;
    virtual int GetHitCode(qv::Point point) const;

    // Object commands (EntityCommand); true when handled. `sender` is the
    // object that sent the command, `from` the canvas window.
    virtual bool DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from);
    // Shows (creating it on first use) or hides the property dialog; false
    // when its window cannot be created. Without a dialog: true.
    virtual bool ShowProperties(QWidget* parent, bool show = true);
    // Entries of the object's popup menu; the canvas window shows them and
    // passes the chosen command back through the document.
    virtual qv::PopupMenuItems GetPopupMenuItems() const;

    // Draws the object into the given (already zoomed) rectangle: the base
    // draws a black-framed white box.
    virtual void Draw(QPainter* dc, const qv::Rect& rect);
    // The mouse cursor over a hit code; none outside.
    virtual std::optional<Qt::CursorShape> GetCursor(int hitCode) const;
    // Stores the zoom, draws the object in its zoomed rectangle (each side
    // times the zoom, plus 0.5, truncated) and the markers when selected.
    virtual void DrawObject(QPainter* dc, double zoom);

    virtual std::string GetTitle() const;
    virtual void SetTitle(const std::string& title);
    // The text the eye reads on the object as drawn, which a screen reader
    // names it by: the title here; a kind that draws other texts (the first
    // of its list, a caption of its own) gives that one, a kind that draws
    // none gives "".
    virtual std::string GetVisibleText() const { return GetTitle(); }
    // The variable whose value the object shows, as the page names it; ""
    // for none.
    virtual std::string GetShownVariable() const { return {}; }
    // What names the object where it shows no words: the variable it shows,
    // or what else the eye takes in of it (a multi-state image's picture, a
    // slider's range); "" for nothing.
    virtual std::string GetShownContent() const { return GetShownVariable(); }
    // A value the object shows on a scale (a slider's thumb): the value where
    // it stands, the scale's ends and the step between its values.
    struct ScaleValue {
        double value = 0;
        double minimum = 0;
        double maximum = 0;
        double step = 0;
    };
    // The value the eye reads off the object's scale; none for an object
    // that shows no scale.
    virtual std::optional<ScaleValue> GetShownScaleValue() const { return std::nullopt; }
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);

    // Black squares on the markers 2, 3, 4, 5, 6, 7, 9, 8 (with the pen Draw left).
    virtual void DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect);
    // A marker-sized square centred on the marker's point of the rectangle;
    // the empty rectangle for any other code.
    virtual qv::Rect GetSelectionMarkerRect(int marker, const qv::Rect& rect) const;

    // The canvas part of the text record.
    virtual std::string GetBaseString() const;
    // Splits "<type>$<rest>": with exactly one "$" leaves the trimmed rest in
    // text and returns the trimmed type; otherwise returns "" and leaves text.
    virtual std::string SplitHeader(std::string& text) const;
    // Reads the VERSION, POSITION, DEF, STRARRAY and MISC sections wherever
    // they stand. False when a coordinate is not a finite number (nothing is
    // changed then); coordinates beyond the canvas range are clamped.
    virtual bool ParseBaseString(const std::string& rest);

    // FromString on the text itself: after a successful header split the text
    // holds only the trimmed rest, for a subclass to read its own part from.
    bool LoadFromString(std::string& text);
    // A new base object that read the line, or null.
    static std::unique_ptr<CDiagramEntity> CreateFromString(const std::string& text);

    // Shows the property dialog on the page named by the message's page key
    // (filled only when the window was just made); without a dialog: true.
    bool ShowPropertiesOnPage(QWidget* parent, const CExportData* message);

    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }

    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    const std::string& GetType() const { return m_type; }
    void SetType(const std::string& type) { m_type = type; }
    const std::string& GetTypeCaption() const { return m_typeCaption; }
    void SetTypeCaption(const std::string& caption) { m_typeCaption = caption; }
    qv::Size GetDefaultSize() const { return m_defaultSize; }
    void SetDefaultSize(qv::Size size) { m_defaultSize = size; }
    qv::Size GetMarkerSize() const { return m_markerSize; }
    void SetMarkerSize(qv::Size size) { m_markerSize = size; }
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    // A length given in page units (a pixel on the canvas) as drawn at the
    // zoom, rounded: the offsets and fixed sizes of an object's picture, so
    // that a print shows them in the proportions of the canvas.
    int ZoomedLength(double units) const { return qv::to_int_rounded(units * m_zoom); }
    CDiagramEntityContainer* GetParent() const { return m_parent; }
    void SetParent(CDiagramEntityContainer* parent) { m_parent = parent; }

    // The free text the user gives the element (last field of POSITION); it
    // names the element in messages and in the export.
    const std::string& GetUserName() const { return m_userName; }
    void SetUserName(const std::string& name) { m_userName = name; }
    // The two MISC texts; subclasses keep settings in them.
    const std::string& GetMiscText1() const { return m_miscText1; }
    void SetMiscText1(const std::string& text) { m_miscText1 = text; }
    const std::string& GetMiscText2() const { return m_miscText2; }
    void SetMiscText2(const std::string& text) { m_miscText2 = text; }

    // Format version written into VERSION, and the one last read (0 when absent).
    int GetFormatVersion() const { return m_formatVersion; }
    void SetFormatVersion(int version) { m_formatVersion = version; }
    int GetLoadedFormatVersion() const { return m_loadedFormatVersion; }

    LOOKITEM& GetLookItem() { return m_look; }
    const LOOKITEM& GetLookItem() const { return m_look; }
    void SetLookItem(const LOOKITEM& look) { m_look = look; }
    // A copy of the text list.
    STRINGARRAY GetStringArray() const { return m_strings; }
    void SetStringArray(const STRINGARRAY& strings) { m_strings = strings; }

    qv::PropertyDialogHook* GetPropertyDialog() const { return m_propertyDialog; }
    unsigned GetPropertyDialogTemplate() const { return m_dialogTemplate; }
    // Stores both and tells the dialog that this is its object.
    void SetPropertyDialog(qv::PropertyDialogHook* dialog, unsigned templateId);

    // The symbol object of the parent document (the page's); null without a
    // parent.
    CProjectSymbols* GetSymbolSet() const;
    // The application font with its pixel height times the zoom (rounded).
    QFont GetZoomedGuiFont() const;

protected:
    // True when the look item offers the orientation and it is turned.
    bool IsTurned() const;

private:
    int m_formatVersion = 1;
    int m_loadedFormatVersion = 0;
    std::string m_userName;
    std::string m_miscText1;
    std::string m_miscText2;
    LOOKITEM m_look;
    qv::Size m_defaultSize{0, 0};
    STRINGARRAY m_strings;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    qv::Size m_markerSize{0, 0};
    qv::Size m_minimumSize{0, 0};
    qv::Size m_maximumSize{0, 0};
    double m_zoom = 1.0;
    bool m_selected = false;
    std::string m_type;
    std::string m_title;
    std::string m_name;
    std::string m_typeCaption;
    int m_group = 0;
    qv::PropertyDialogHook* m_propertyDialog = nullptr;
    unsigned m_dialogTemplate = 0;
    CDiagramEntityContainer* m_parent = nullptr;
};
